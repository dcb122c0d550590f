#include "PresetData.h"

#include "Vantry/Encoder.h"
#include "kescore/String.h"

namespace Vantry::detail {

Tov::InterfaceRef<IPreset> Preset::Clone(bool inNewID)
{
    PresetData copy = mData;
    copy.mTargets = Pell::CloneParamList(mData.mTargets);
    if (mData.mEffects) copy.mEffects = Pell::CloneParamList(mData.mEffects);
    if (inNewID) copy.mID = Tov::Guid::CreateUnique();
    return MakePreset(std::move(copy));
}

std::u16string Preset::GetName(bool inLocalized)
{
    return inLocalized ? kescore::Localize(kescore::ToUTF8(mData.mName)) : mData.mName;
}

std::u16string Preset::GetDescription(bool inLocalized)
{
    return inLocalized ? kescore::Localize(kescore::ToUTF8(mData.mDescription)) : mData.mDescription;
}

void Preset::GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight, std::int32_t& outBottom)
{
    outLeft = mData.mCrop.left;
    outTop = mData.mCrop.top;
    outRight = mData.mCrop.right;
    outBottom = mData.mCrop.bottom;
}

PresetData* DataOf(const Tov::InterfaceRef<IPreset>& inPreset)
{
    auto* preset = dynamic_cast<Preset*>(inPreset.Get());
    return preset ? &preset->Data() : nullptr;
}

Tov::InterfaceRef<IPreset> MakePreset(PresetData inData)
{
    if (!inData.mTargets) inData.mTargets = Corv::CreateExporterParamList();
    return Tov::InterfaceRef<IPreset>(Tov::MakeRef<Preset>(std::move(inData)).Get());
}

namespace {

Tov::InterfaceRef<Corv::IExporterParam> FindMember(const Tov::InterfaceRef<Corv::IExporterParamList>& inList,
                                                   const std::u16string& inIdentifier)
{
    for (const auto& param : inList->GetParams())
        if (param->GetIdentifier() == inIdentifier) return param;
    return inList->FindParam(inIdentifier);
}

bool IsGroupType(Corv::ExporterParamType inType)
{
    return inType == Corv::kExParamType_Group || inType == Corv::kExParamType_Container ||
           inType == Corv::kExParamType_MultiGroup;
}

} // namespace

void ApplyStoredValues(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                       const Tov::InterfaceRef<Corv::IExporterParam>& inTarget)
{
    const auto editor = inTarget.Query<Corv::IExporterParamEditor>();
    if (!editor) return;
    if (inTarget->GetDataType() == Corv::kExParamType_AudioStreams) {
        editor->SetBinaryData(inStored->GetBinaryData());
    } else {
        Corv::AnyParamValue value;
        if (inStored->GetValue(value)) editor->SetValue(value);
    }
    if (inTarget->IsOptional()) editor->SetEnabled(inStored->IsEnabled());
    if (IsGroupType(inTarget->GetDataType())) editor->SetDisabled(inStored->IsDisabled());
    if (inTarget->GetDataType() == Corv::kExParamType_MultiGroup) {
        editor->SetDisplayName(inStored->GetDisplayName());
        editor->SetTargetNumber(inStored->GetTargetNumber());
        editor->SetBitRate(inStored->GetBitRate());
    }
    const auto storedChildren = inStored->GetChildren();
    const auto targetChildren = inTarget->GetChildren();
    if (!storedChildren || !targetChildren) return;
    for (const auto& child : storedChildren->GetParams())
        if (const auto match = FindMember(targetChildren, child->GetIdentifier())) ApplyStoredValues(child, match);
}

Tov::InterfaceRef<Corv::IExporterParamList>
BuildFromTemplate(const Tov::InterfaceRef<Corv::IExporterParamList>& inStored,
                  const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate)
{
    auto result = Corv::CreateExporterParamList();
    Tov::InterfaceRef<Corv::IExporterParam> firstTarget;
    for (const auto& param : inTemplate->GetParams())
        if (param->GetIdentifier() != kPublishMultiGroup) {
            firstTarget = param;
            break;
        }
    for (const auto& stored : inStored->GetParams()) {
        Tov::InterfaceRef<Corv::IExporterParam> pattern;
        for (const auto& param : inTemplate->GetParams())
            if (param->GetIdentifier() == stored->GetIdentifier()) pattern = param;
        if (!pattern && stored->GetIdentifier() != kPublishMultiGroup) pattern = firstTarget;
        if (!pattern) continue;
        const auto copy = pattern->Duplicate(result);
        if (const auto editor = copy.Query<Corv::IExporterParamEditor>())
            editor->SetIdentifier(stored->GetIdentifier());
        ApplyStoredValues(stored, copy);
    }
    return result;
}

} // namespace Vantry::detail
