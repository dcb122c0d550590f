#include "Corv/ExporterParam.h"

#include "kescore/Error.h"

#include <algorithm>

namespace Corv {

namespace {

class ExporterParam;

// The children of a parameter; it tells its members who their parent is.
class ExporterParamList final : public Tov::UnknownImpl<IExporterParamList>
{
public:
    explicit ExporterParamList(ExporterParam* inOwner) : mOwner(inOwner) {}
    ~ExporterParamList() override { DetachOwner(); }

    std::uint32_t GetCount() override { return std::uint32_t(mParams.size()); }
    Tov::InterfaceRef<IExporterParam> GetParam(std::uint32_t inIndex) override
    {
        return inIndex < mParams.size() ? mParams[inIndex] : Tov::InterfaceRef<IExporterParam>();
    }
    std::vector<Tov::InterfaceRef<IExporterParam>> GetParams() override { return mParams; }
    Tov::InterfaceRef<IExporterParam> FindParam(const std::u16string& inIdentifier) override;
    void AddParam(const Tov::InterfaceRef<IExporterParam>& inParam) override;
    bool RemoveParam(const std::u16string& inIdentifier) override;

    void DetachOwner();

private:
    ExporterParam* mOwner;
    std::vector<Tov::InterfaceRef<IExporterParam>> mParams;
};

class ExporterParam final : public Tov::UnknownImpl<IExporterParam, IExporterParamEditor>
{
public:
    explicit ExporterParam(ExporterParamInfo inInfo) : mInfo(std::move(inInfo))
    {
        // A time parameter may carry its rate and display as hidden members.
        if (IsGroupType(mInfo.mDataType) || mInfo.mDataType == kExParamType_Time)
            mChildren = Tov::MakeRef<ExporterParamList>(this);
        mEnabled = (mInfo.mFlags & kExParamFlag_OptionalOff) == 0;
    }
    ~ExporterParam() override
    {
        if (mChildren) static_cast<ExporterParamList*>(mChildren.Get())->DetachOwner();
    }

    static bool IsGroupType(ExporterParamType inType)
    {
        return inType == kExParamType_Group || inType == kExParamType_Container || inType == kExParamType_MultiGroup;
    }

    void SetParent(ExporterParam* inParent) { mParent = inParent; }

    // IExporterParam
    std::u16string GetIdentifier() override { return mInfo.mIdentifier; }
    std::uint32_t GetNumericID() override { return mInfo.mNumericID; }
    std::u16string GetDisplayName() override { return mInfo.mDisplayName; }
    std::u16string GetDescription() override { return mInfo.mDescription; }
    ExporterParamType GetDataType() override { return mInfo.mDataType; }
    bool GetValue(ParamValueBase& outValue) override
    {
        return mInfo.mValue.index() != 0 && outValue.Assign(mInfo.mValue);
    }
    bool GetRange(ParamValueBase& outMinimum, ParamValueBase& outMaximum) override
    {
        if (mInfo.mMinimum.index() == 0 && mInfo.mMaximum.index() == 0) {
            outMinimum.Assign(ParamData(std::int32_t(0)));
            outMaximum.Assign(ParamData(std::int32_t(0)));
            return false;
        }
        return outMinimum.Assign(mInfo.mMinimum) && outMaximum.Assign(mInfo.mMaximum);
    }
    bool HasValueList() override { return !mInfo.mValueList.empty(); }
    bool HasTypedValueList() override { return (mInfo.mFlags & kExParamFlag_TypedValueList) != 0; }
    std::uint32_t GetListCount() override { return std::uint32_t(mInfo.mValueList.size()); }
    std::u16string GetListName(std::uint32_t inIndex) override
    {
        return inIndex < mInfo.mValueList.size() ? mInfo.mValueList[inIndex].mName : std::u16string();
    }
    bool GetListValue(std::uint32_t inIndex, ParamValueBase& outValue) override
    {
        return inIndex < mInfo.mValueList.size() && outValue.Assign(mInfo.mValueList[inIndex].mValue);
    }
    std::uint32_t FindListIndex(const ParamValueBase& inValue) override
    {
        for (std::uint32_t i = 0; i < mInfo.mValueList.size(); ++i) {
            AnyParamValue converted(mInfo.mValueList[i].mValue);
            if (converted.Assign(inValue) && converted.GetData() == mInfo.mValueList[i].mValue) return i;
        }
        return kExParamListIndex_None;
    }
    bool HasSlider() override { return Has(kExParamFlag_Slider); }
    bool IsHidden() override { return Has(kExParamFlag_Hidden); }
    bool IsDisabled() override { return Has(kExParamFlag_Disabled); }
    bool IsEnabled() override { return !IsOptional() || mEnabled; }
    bool IsOptional() override { return Has(kExParamFlag_Optional); }
    bool IsFileOrFolder() override { return Has(kExParamFlag_FileOrFolder); }
    bool IsEditStyle5() override { return Has(kExParamFlag_EditStyle5); }
    bool IsMultiLine() override { return Has(kExParamFlag_MultiLine); }
    bool IsGroupLike() override { return bool(mChildren); }
    Tov::InterfaceRef<IExporterParamList> GetChildren() override { return mChildren; }
    Tov::InterfaceRef<IExporterParam> GetParent() override
    {
        return Tov::InterfaceRef<IExporterParam>(static_cast<IExporterParam*>(mParent));
    }
    BinaryData GetBinaryData() override { return mInfo.mBinaryData; }
    std::uint32_t GetTargetNumber() override { return mInfo.mTargetNumber; }
    std::uint32_t GetBitRate() override { return mInfo.mBitRate; }
    Tov::InterfaceRef<IExporterParam> Duplicate(const Tov::InterfaceRef<IExporterParamList>& inInto) override
    {
        auto copy = DeepCopy();
        if (inInto) inInto->AddParam(copy);
        return copy;
    }

    // IExporterParamEditor
    bool SetValue(const ParamValueBase& inValue) override
    {
        if (mInfo.mValue.index() == 0) return false;
        AnyParamValue value(mInfo.mValue);
        if (!value.Assign(inValue)) return false;
        mInfo.mValue = value.GetData();
        return true;
    }
    void SetRange(const ParamValueBase& inMinimum, const ParamValueBase& inMaximum) override
    {
        mInfo.mMinimum = inMinimum.GetData();
        mInfo.mMaximum = inMaximum.GetData();
    }
    void SetValueList(std::vector<ExporterParamListEntry> inEntries, bool inTyped) override
    {
        mInfo.mValueList = std::move(inEntries);
        SetFlag(kExParamFlag_TypedValueList, inTyped);
    }
    void SetEnabled(bool inEnabled) override { mEnabled = inEnabled; }
    void SetDisabled(bool inDisabled) override { SetFlag(kExParamFlag_Disabled, inDisabled); }
    void SetHidden(bool inHidden) override { SetFlag(kExParamFlag_Hidden, inHidden); }
    void SetBinaryData(const BinaryData& inData) override { mInfo.mBinaryData = inData; }
    void SetDisplayName(const std::u16string& inName) override { mInfo.mDisplayName = inName; }
    void SetDescription(const std::u16string& inDescription) override { mInfo.mDescription = inDescription; }
    void SetIdentifier(const std::u16string& inIdentifier) override { mInfo.mIdentifier = inIdentifier; }
    void SetTargetNumber(std::uint32_t inNumber) override { mInfo.mTargetNumber = inNumber; }
    void SetBitRate(std::uint32_t inBitRate) override { mInfo.mBitRate = inBitRate; }

private:
    bool Has(std::uint32_t inFlag) const { return (mInfo.mFlags & inFlag) != 0; }
    void SetFlag(std::uint32_t inFlag, bool inOn)
    {
        mInfo.mFlags = inOn ? mInfo.mFlags | inFlag : mInfo.mFlags & ~inFlag;
    }

    Tov::InterfaceRef<IExporterParam> DeepCopy()
    {
        auto copy = Tov::MakeRef<ExporterParam>(mInfo);
        copy->mEnabled = mEnabled;
        if (mChildren)
            for (const auto& child : mChildren->GetParams())
                child->Duplicate(copy->mChildren);
        return Tov::InterfaceRef<IExporterParam>(copy.Get());
    }

    ExporterParamInfo mInfo;
    bool mEnabled = true;
    Tov::InterfaceRef<IExporterParamList> mChildren;
    ExporterParam* mParent = nullptr;
};

Tov::InterfaceRef<IExporterParam> FindIn(const std::vector<Tov::InterfaceRef<IExporterParam>>& inParams,
                                         const std::u16string& inIdentifier)
{
    for (const auto& param : inParams) {
        if (param->GetIdentifier() == inIdentifier) return param;
        if (const auto children = param->GetChildren())
            if (auto found = children->FindParam(inIdentifier)) return found;
    }
    return {};
}

Tov::InterfaceRef<IExporterParam> ExporterParamList::FindParam(const std::u16string& inIdentifier)
{
    return FindIn(mParams, inIdentifier);
}

void ExporterParamList::AddParam(const Tov::InterfaceRef<IExporterParam>& inParam)
{
    kescore::Require(bool(inParam), "inParam");
    if (auto* param = dynamic_cast<ExporterParam*>(inParam.Get())) param->SetParent(mOwner);
    mParams.push_back(inParam);
}

bool ExporterParamList::RemoveParam(const std::u16string& inIdentifier)
{
    const auto found = std::find_if(mParams.begin(), mParams.end(),
                                    [&](const auto& inParam) { return inParam->GetIdentifier() == inIdentifier; });
    if (found == mParams.end()) return false;
    if (auto* param = dynamic_cast<ExporterParam*>(found->Get())) param->SetParent(nullptr);
    mParams.erase(found);
    return true;
}

void ExporterParamList::DetachOwner()
{
    if (!mOwner) return;
    for (const auto& member : mParams)
        if (auto* param = dynamic_cast<ExporterParam*>(member.Get())) param->SetParent(nullptr);
    mOwner = nullptr;
}

} // namespace

Tov::InterfaceRef<IExporterParam> CreateExporterParam(ExporterParamInfo inInfo)
{
    return Tov::InterfaceRef<IExporterParam>(Tov::MakeRef<ExporterParam>(std::move(inInfo)).Get());
}

Tov::InterfaceRef<IExporterParamList> CreateExporterParamList()
{
    return Tov::InterfaceRef<IExporterParamList>(Tov::MakeRef<ExporterParamList>(nullptr).Get());
}

namespace ExporterParams {

Tov::InterfaceRef<IExporterParamEditor> EditorOf(const Tov::InterfaceRef<IExporterParam>& inParam)
{
    return inParam.Query<IExporterParamEditor>();
}

Tov::InterfaceRef<IExporterParam> AddChild(const Tov::InterfaceRef<IExporterParam>& inParent, ExporterParamInfo inInfo)
{
    auto child = CreateExporterParam(std::move(inInfo));
    inParent->GetChildren()->AddParam(child);
    return child;
}

} // namespace ExporterParams

} // namespace Corv
