#include "ItemText.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoFloatEditWindow.h"
#include "orvowindow/OrvoPopUpWindow.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace Orvo {
namespace {

constexpr float kRowHeight = 20;
constexpr float kFieldColumn = 60;
constexpr float kFieldLeft = 55;
constexpr float kFieldRight = 5;
constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr double kTicksPerSecond = 254016000000.0;
/// The tick count that stands for "no frame rate".
constexpr std::int64_t kNoTicks = std::numeric_limits<std::int64_t>::max();

/// How the number field shows a value type: decimals and range.
struct FieldFormat {
    std::uint32_t mDecimals;
    double mMinimum;
    double mMaximum;
};

bool IsKnownType(std::uint32_t inType)
{
    return inType == kVDataType_Float || inType == kVDataType_Double || inType == kVDataType_Int32 ||
           inType == kVDataType_Ticks;
}

FieldFormat FormatOf(std::uint32_t inType)
{
    switch (inType) {
    case kVDataType_Int32: return {0, 1.0, 60.0};
    case kVDataType_Ticks: return {3, 1.0, 99.0};
    default: return {3, 1.0, 60.0};
    }
}

/// The size the value type needs; 0 when any size will do.
std::uint32_t SizeOf(std::uint32_t inType)
{
    switch (inType) {
    case kVDataType_Double:
    case kVDataType_Ticks: return 8;
    case kVDataType_Float:
    case kVDataType_Int32: return 4;
    default: return 0;
    }
}

template <class T>
T Read(const std::vector<std::uint8_t>& inBytes)
{
    T value{};
    if (inBytes.size() >= sizeof(T)) std::memcpy(&value, inBytes.data(), sizeof(T));
    return value;
}

template <class T>
std::vector<std::uint8_t> Bytes(T inValue)
{
    std::vector<std::uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &inValue, sizeof(T));
    return bytes;
}

/// The number the field shows for a value's bytes; frames per second for ticks per frame.
double NumberOf(std::uint32_t inType, const std::vector<std::uint8_t>& inBytes)
{
    if (inBytes.empty()) return 0.0;
    switch (inType) {
    case kVDataType_Float: return Read<float>(inBytes);
    case kVDataType_Double: return Read<double>(inBytes);
    case kVDataType_Int32: return Read<std::int32_t>(inBytes);
    case kVDataType_Ticks: {
        const auto ticks = Read<std::int64_t>(inBytes);
        return ticks == kNoTicks || ticks == 0 ? 0.0 : kTicksPerSecond / double(ticks);
    }
    default: return 0.0;
    }
}

/// A double cut to a whole number of the type, within its range.
template <class T>
T TruncateTo(double inValue)
{
    if (std::isnan(inValue)) return 0;
    const double limited =
        std::clamp(std::trunc(inValue), double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max()));
    return limited >= double(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max() : static_cast<T>(limited);
}

/// The bytes for a number typed into the field; none for a type the field does not edit.
std::vector<std::uint8_t> BytesOf(std::uint32_t inType, double inNumber)
{
    switch (inType) {
    case kVDataType_Double: return Bytes(inNumber);
    case kVDataType_Float: return Bytes(static_cast<float>(inNumber));
    case kVDataType_Int32: return Bytes(TruncateTo<std::int32_t>(inNumber));
    case kVDataType_Ticks:
        return Bytes(inNumber == 0.0 ? kNoTicks : TruncateTo<std::int64_t>(kTicksPerSecond / inNumber));
    default: return {};
    }
}

/// An item with its own copy of the bytes; mItem.mData points into it.
struct StoredItem {
    OrvoExEnumItem mItem;
    std::vector<std::uint8_t> mBytes;

    void SetBytes(std::vector<std::uint8_t> inBytes)
    {
        mBytes = std::move(inBytes);
        mItem.mData = mBytes.empty() ? nullptr : mBytes.data();
        mItem.mSize = static_cast<std::uint32_t>(mBytes.size());
    }
};

/// A popup of typed values; while the marked ("Custom") item is chosen, a number field to the right edits it.
class ExEnumPropertyWidget final : public RowWidget<IOrvoExEnumPropertyWidgetImpl>
{
public:
    ~ExEnumPropertyWidget() override
    {
        mItems.clear();
        mPopup.Reset();
        mField.Reset();
        mRow = nullptr;
    }

    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inFitHeight, std::uint32_t inValueType)
    {
        mValueType = inValueType;
        mRect = ioRect;
        mFitHeight = inFitHeight;
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        if (const auto result = MakeWindow(mPopup, [&](auto** out) { return CreatePopUpWindow(out, inID, parent); }))
            return result;
        if (const auto result = InitRow(mPopup.Get(), inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink),
                                        inParam, std::move(inModel))) {
            return result;
        }
        if (const auto result =
                MakeWindow(mField, [&](auto** out) { return CreateFloatEditWindow(out, inID, parent); })) {
            return result;
        }
        if (IsKnownType(mValueType)) {
            const auto format = FormatOf(mValueType);
            mField->SetDecimalPlaces(format.mDecimals);
            mField->SetMinValue(format.mMinimum);
            mField->SetMaxValue(format.mMaximum);
        } else {
            // A number can edit no other value type (a list of texts, say): the field stays out of sight.
            mField->SetState(0);
        }
        mField->SetValueChangedCallback(&ExEnumPropertyWidget::OnFieldChanged, this);
        mPopup->SetChangeCallback(&ExEnumPropertyWidget::OnPopupChosen, this);
        SetState(kWidgetState_Shown);
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t SetState(std::uint32_t inState) override
    {
        const auto result = Row().SetState(inState);
        UpdateField();
        return result;
    }
    OrvoRect GetRect() override { return mRect; }
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        mRect = *ioRect;
        PlaceWindow(*mField, mRect.right - kFieldLeft, mRect.top, mRect.right - kFieldRight, mRect.bottom);
        OrvoRect rowRect{mRect.left, mRect.top, mRect.right - kFieldColumn, mRect.bottom};
        return Row().SetRect(&rowRect);
    }
    std::uint32_t HideLabel() override { return mPopup->SetState(0); }

    // IOrvoExEnumPropertyWidget
    std::uint32_t AddItem(const OrvoExEnumItem* inItem, bool inSelect) override
    {
        if (!inItem) return kWidgetResult_BadArgument;
        auto stored = std::make_unique<StoredItem>();
        stored->mItem.mText = ItemText(inItem->mText, inItem->mValue);
        stored->mItem.mValue = inItem->mValue;
        stored->mItem.mMarked = inItem->mMarked;
        if (inItem->mData && inItem->mSize > 0) {
            stored->SetBytes({inItem->mData, inItem->mData + inItem->mSize});
        }
        if (stored->mItem.mMarked) mMarkedValue = stored->mItem.mValue;
        mPopup->AddItem(stored->mItem.mText.c_str(), stored->mItem.mValue, false);
        mItems.push_back(std::move(stored));
        if (inSelect || mItems.size() == 1) SetSelection(static_cast<std::uint32_t>(mItems.size() - 1));
        return kWidgetResult_OK;
    }
    std::uint32_t GetItemCount() override { return static_cast<std::uint32_t>(mItems.size()); }
    const OrvoExEnumItem* GetItem(std::uint32_t inIndex) override
    {
        return inIndex < mItems.size() ? &mItems[inIndex]->mItem : nullptr;
    }
    std::uint32_t RemoveAllItems() override
    {
        mItems.clear();
        mPopup->DeleteAllItems();
        return kWidgetResult_OK;
    }
    std::uint32_t SetSelection(std::uint32_t inIndex) override
    {
        mSelection = inIndex;
        mPopup->SetSelection(inIndex);
        UpdateField();
        return kWidgetResult_OK;
    }
    std::uint32_t SelectByValue(std::uint32_t inValue) override
    {
        for (std::uint32_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i]->mItem.mValue != inValue) continue;
            mSelection = i;
            const auto result = mPopup->SetSelection(i);
            UpdateField();
            return result;
        }
        return kWidgetResult_NotFound;
    }
    std::uint32_t SetSelectedValue(std::uint32_t inValue) override
    {
        mMarkedValue = inValue;
        for (auto& item : mItems) {
            item->mItem.mMarked = item->mItem.mValue == inValue;
            if (!item->mItem.mMarked) item->SetBytes({});
        }
        return SetSelection(mSelection);
    }
    std::uint32_t GetSelectedValue() override { return mMarkedValue; }
    std::uint32_t SetSelectedData(const std::uint8_t* inData, std::uint32_t inSize) override
    {
        if (!inData) return kWidgetResult_BadArgument;
        if (!FitsType(inSize)) return kWidgetResult_NotFound;
        StoreSelectedData(inData, inSize);
        UpdateField();
        return kWidgetResult_OK;
    }
    const OrvoExEnumItem* GetSelectedItem() override
    {
        return mSelection < mItems.size() ? &mItems[mSelection]->mItem : nullptr;
    }

    // IOrvoExEnumPropertyWidgetImpl
    std::uint32_t GetSelectedData(std::uint8_t* outBuffer, std::uint32_t* ioSize) override
    {
        if (!ioSize) return kWidgetResult_BadArgument;
        auto* marked = FirstMarked();
        if (!marked) return kWidgetResult_OK;
        *ioSize = static_cast<std::uint32_t>(marked->mBytes.size());
        if (outBuffer && !marked->mBytes.empty()) std::memcpy(outBuffer, marked->mBytes.data(), marked->mBytes.size());
        return kWidgetResult_OK;
    }
    std::uint32_t StoreSelectedData(const std::uint8_t* inData, std::uint32_t inSize) override
    {
        if (!inData) return kWidgetResult_BadArgument;
        auto* marked = FirstMarked();
        if (!FitsType(inSize) || !marked) return kWidgetResult_NotFound;
        marked->SetBytes({inData, inData + inSize});
        return kWidgetResult_OK;
    }

private:
    bool FitsType(std::uint32_t inSize) const
    {
        const auto needed = SizeOf(mValueType);
        return needed == 0 || inSize == needed;
    }
    StoredItem* FirstMarked() const
    {
        for (const auto& item : mItems) {
            if (item->mItem.mMarked) return item.get();
        }
        return nullptr;
    }

    /// The field is shown exactly while the widget is shown and enabled and the popup shows the marked item.
    void UpdateField()
    {
        mSelection = mPopup->GetSelection();
        if (mSelection >= mItems.size() || !IsKnownType(mValueType)) return;
        const auto& selected = *mItems[mSelection];
        const auto state = GetState();
        const bool editable = !(state & kWidgetState_Disabled) && selected.mItem.mMarked;
        mField->SetValue(NumberOf(mValueType, selected.mBytes));
        mField->SetState(editable ? state & kWidgetState_Shown : kWidgetState_Disabled);
    }

    static std::uint32_t OnPopupChosen(OrvoPopUpWindow* inPopup, void* inContext)
    {
        if (!inContext || !inPopup) return 0;
        const auto self = KeepWidget<ExEnumPropertyWidget>(inContext);
        self->SetSelection(inPopup->GetSelection());
        self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnFieldChanged(OrvoFloatEditWindow* inField, void* inContext)
    {
        if (!inContext || !inField) return 0;
        const auto self = KeepWidget<ExEnumPropertyWidget>(inContext);
        const double number = inField->GetValue();
        const auto* selected = self->GetSelectedItem();
        if (!selected || !selected->mMarked) return 0;
        const auto bytes = BytesOf(self->mValueType, number);
        if (!bytes.empty()) self->StoreSelectedData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        self->NotifyChanged();
        return 0;
    }

    WindowRef<OrvoPopUpWindow> mPopup;
    WindowRef<OrvoFloatEditWindow> mField;
    OrvoRect mRect;
    std::uint32_t mValueType = kVDataType_None;
    std::vector<std::unique_ptr<StoredItem>> mItems;
    std::uint32_t mSelection = kNone;
    std::uint32_t mMarkedValue = kNone;
    bool mFitHeight = false;
};

} // namespace

PropertyWidgetRef CreateExEnumPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                             VDataType inValueType, const char16_t* inLabel, const char16_t* inToolTip,
                                             PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                             TranscoderPtr inModel)
{
    return MakePropertyWidget<ExEnumPropertyWidget>(inParent, [&](ExEnumPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inFitHeight, inValueType);
    });
}

} // namespace Orvo
