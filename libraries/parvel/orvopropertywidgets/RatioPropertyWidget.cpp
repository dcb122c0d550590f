/*
 * Lets the user pick a ratio from a popup or type one into two number fields. The item list runs
 * parallel to the popup's entries, so one index serves both, and the popup is the authority on
 * what is selected. Build creates the windows and the common row, and items are added afterwards.
 * A selection, a state change or an applied ratio ends in UpdateRatioFields, which refills the
 * fields, shows or hides them and resizes the row. User edits arrive through static callbacks that
 * store the change first and then tell the sink, except for the match-source box, which goes to
 * the model.
 */
#include "Corv/ExporterParam.h"
#include "ItemText.h"
#include "MatchSourceBox.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "Transcoder.h"
#include "WindowRef.h"
#include "kescore/String.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoFloatEditWindow.h"
#include "orvowindow/OrvoPopUpWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace Orvo {
namespace {

constexpr float kRowHeight = 20;
constexpr float kBoxSize = 14;
constexpr float kBoxColumn = 18;
constexpr float kInitialBoxColumn = 20;
constexpr float kRatioColumn = 70;
// Doubles as "no index" and "no value". As an index it lies past the end of the list, so the
// ordinary bounds checks reject it, and it equals the popup's own answer for no selection.
constexpr std::uint32_t kNone = 0xFFFFFFFF;
// The two fields share one callback, which tells them apart by these window IDs.
constexpr std::uint32_t kNumeratorID = 1;
constexpr std::uint32_t kDenominatorID = 2;
constexpr std::uint32_t kAlignCentre = 1;

// Converts a field's number by cutting off the fraction and clamping to the range of the result,
// because casting an out-of-range double is undefined. 4.9 gives 4, 0.5 and -3 give 0, and 5e9
// gives 4294967295.
std::uint32_t WholeNumber(double inValue)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // up as 0.
    if (!(inValue > 0)) return 0;
    return inValue >= double(std::numeric_limits<std::uint32_t>::max()) ? std::numeric_limits<std::uint32_t>::max()
                                                                        : static_cast<std::uint32_t>(inValue);
}

/// A popup of named ratios; while the marked ("Custom") item is chosen, numerator and denominator fields joined
/// by a colon stand to its right and the popup narrows to make room. A match-source box ends the row when the
/// model can match the source.
class RatioPropertyWidget final : public RowWidget<IOrvoRatioPropertyWidgetImpl>
{
public:
    ~RatioPropertyWidget() override
    {
        // Reset clears each pointer before it releases the window, so the member destructors that
        // run afterwards find nothing left to release. A widget whose Build stopped halfway passes
        // through here too, with some of these still null.
        mItems.clear();
        mPopup.Reset();
        mBox.Reset();
        mNumerator.Reset();
        mDenominator.Reset();
        mColon.Reset();
        mRow = nullptr;
    }

    // Any failing step returns its code at once, and the factory then drops the half-built widget.
    // The caller's rectangle is written only by the SetRect near the end, so a failed Build leaves
    // it as it was.
    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inFitHeight)
    {
        mRect = ioRect;
        mFitHeight = inFitHeight;
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        // The popup has to exist before InitRow, which takes it as the row's value control.
        if (const auto result = MakeWindow(mPopup, [&](auto** out) { return CreatePopUpWindow(out, inID, parent); }))
            return result;
        // Must be worked out before InitRow, because inModel is moved away there and would be
        // empty afterwards.
        const bool wantsBox = inModel && inModel->HasMatchableSource() && !inModel->IsMatchSourceForced();
        if (const auto result = InitRow(mPopup.Get(), inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink),
                                        inParam, std::move(inModel))) {
            return result;
        }
        if (const auto result =
                MakeWindow(mNumerator, [&](auto** out) { return CreateFloatEditWindow(out, kNumeratorID, parent); }))
            return result;
        if (const auto result = MakeWindow(
                mDenominator, [&](auto** out) { return CreateFloatEditWindow(out, kDenominatorID, parent); })) {
            return result;
        }
        if (const auto result =
                MakeWindow(mColon, [&](auto** out) { return CreateStaticTextWindow(out, inID, parent); }))
            return result;
        if (wantsBox) {
            if (const auto result =
                    MakeWindow(mBox, [&](auto** out) { return CreateCheckBoxWindow(out, inID, parent); }))
                return result;
        }
        // Whole numbers from 1 to 256 are what the user may enter; SetValue on the field is not
        // clamped, so a ratio set by code can lie outside this range.
        for (auto* field : Fields()) {
            field->SetDecimalPlaces(0);
            field->SetAlignment(kAlignCentre);
            field->SetMinValue(1.0);
            field->SetMaxValue(256.0);
            field->SetValueChangedCallback(&RatioPropertyWidget::OnFieldChanged, this);
        }
        mPopup->SetChangeCallback(&RatioPropertyWidget::OnPopupChosen, this);
        for (auto* field : Fields()) {
            field->SetState(kWidgetState_Shown);
            field->SetIncrement(1.0);
        }
        mColon->SetState(kWidgetState_Shown);
        mColon->SetAlignment(kAlignCentre);
        mColon->SetText(u":");
        // The box is optional, so every later use tests mBox first; going through an empty
        // WindowRef throws.
        if (mBox) {
            // A provisional position only: the SetRect below places the box again, centred and in
            // a narrower column.
            PlaceWindow(*mBox, mRect.right - kInitialBoxColumn, mRect.top, mRect.right, mRect.bottom);
            DescribeMatchSourceBox(*mBox, inLabel ? inLabel : u"");
            mBox->SetChangeCallback(&RatioPropertyWidget::OnBoxChanged, this);
        }
        // Needs the row and the windows in place. With mFitHeight it also hands the corrected
        // bottom back to the caller through ioRect.
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t SetState(std::uint32_t inState) override
    {
        // The row takes the state first, because UpdateRatioFields reads it back through GetState.
        const auto result = Row().SetState(inState);
        UpdateRatioFields();
        if (!mBox) return result;
        std::uint32_t boxState = 0;
        if (inState & kWidgetState_Shown) {
            boxState = kWidgetState_Shown;
            const auto param = GetExporterParam();
            const auto model = GetTranscoder();
            // The box is ticked when the model already matches this parameter to the source, and
            // greyed as well when the model says that the match is fixed.
            if (param && model && model->IsParamMatchingSource(param->GetIdentifier())) {
                mBox->SetValue(true);
                if (model->IsParamMatchSourceFixed(param->GetIdentifier())) boxState |= kWidgetState_Disabled;
            }
        }
        mBox->SetState(boxState);
        return result;
    }
    std::uint32_t SetParent(void* inParent) override
    {
        if (mBox) mBox->SetParent(inParent);
        mNumerator->SetParent(inParent);
        mDenominator->SetParent(inParent);
        mColon->SetParent(inParent);
        return Row().SetParent(inParent);
    }
    OrvoRect GetRect() override { return mRect; }
    // Lays out from the right edge: box, then the ratio fields, then the row with what remains.
    // For a rectangle from 0 to 300 with a box, the box takes 286 to 300, the right edge moves to
    // 282 and x is 212. The numerator gets 218 to 248, the colon 246 to 254 and the denominator
    // 252 to 282. The row ends at 212 while the marked item is chosen, otherwise at 282.
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        mRect = *ioRect;
        float right = mRect.right;
        if (mBox) {
            const float height = mRect.Height();
            // Centres a box of 14 in the row: at a height of 20 the top moves down by 3. A row of
            // 14 or less starts the box at its own top.
            const float top = height > kBoxSize ? mRect.top + (height - kBoxSize) * 0.5f : mRect.top;
            PlaceWindow(*mBox, right - kBoxSize, top, right, mRect.bottom);
            right -= kBoxColumn;
            // From here on mRect leaves out the box column, so UpdateRatioFields can measure from
            // its right edge without knowing about the box. GetRect answers this narrower
            // rectangle, while ioRect keeps the full width.
            mRect.right = right;
        }
        const float x = right - kRatioColumn;
        // The fields are placed even while hidden, so choosing the marked item later only has to
        // show them and narrow the row.
        PlaceWindow(*mNumerator, x + 6, mRect.top, x + 36, mRect.bottom);
        PlaceWindow(*mColon, x + 34, mRect.top, x + 42, mRect.bottom);
        PlaceWindow(*mDenominator, x + 40, mRect.top, x + 70, mRect.bottom);
        OrvoRect rowRect{mRect.left, mRect.top, ShowsCustom() ? x : right, mRect.bottom};
        return Row().SetRect(&rowRect);
    }
    std::uint32_t HideLabel() override
    {
        mNumerator->SetState(0);
        mColon->SetState(0);
        mDenominator->SetState(0);
        mPopup->SetState(0);
        return kWidgetResult_OK;
    }

    // IOrvoRatioPropertyWidget
    std::uint32_t AddItem(const OrvoRatioItem* inItem, bool inSelect) override
    {
        if (!inItem) return kWidgetResult_BadArgument;
        OrvoRatioItem copy = *inItem;
        copy.mText = ItemText(inItem->mText, inItem->mValue);
        if (copy.mMarked) mMarkedValue = copy.mValue;
        mPopup->AddItem(copy.mText.c_str(), copy.mValue, false);
        mItems.push_back(std::move(copy));
        if (inSelect || mItems.size() == 1) SetSelection(static_cast<std::uint32_t>(mItems.size() - 1));
        return kWidgetResult_OK;
    }
    std::uint32_t GetItemCount() override { return static_cast<std::uint32_t>(mItems.size()); }
    // The pointer leads into the vector, so a later AddItem or RemoveAllItems can invalidate it.
    const OrvoRatioItem* GetItem(std::uint32_t inIndex) override
    {
        return inIndex < mItems.size() ? &mItems[inIndex] : nullptr;
    }
    std::uint32_t RemoveAllItems() override
    {
        mItems.clear();
        mPopup->DeleteAllItems();
        mMarkedValue = kNone;
        return kWidgetResult_OK;
    }
    // Does not notify the sink, since the popup calls back only for a user's choice.
    // UpdateRatioFields then replaces mSelection with the index the popup really holds.
    std::uint32_t SetSelection(std::uint32_t inIndex) override
    {
        mSelection = inIndex;
        mPopup->SetSelection(inIndex);
        UpdateRatioFields();
        return kWidgetResult_OK;
    }
    // With duplicate values the first item wins; when none matches, the selection stays as it was.
    std::uint32_t SelectByValue(std::uint32_t inValue) override
    {
        for (std::uint32_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i].mValue == inValue) return SetSelection(i);
        }
        return kWidgetResult_NotFound;
    }
    // Changes which items are marked, not which one is selected: each item with this value becomes
    // marked and the others lose their mark. Selecting the current index again brings the fields
    // and the row width into line.
    std::uint32_t SetSelectedValue(std::uint32_t inValue) override
    {
        mMarkedValue = inValue;
        for (auto& item : mItems)
            item.mMarked = item.mValue == inValue;
        return SetSelection(mSelection);
    }
    std::uint32_t GetSelectedValue() override { return mMarkedValue; }
    // Stores the ratio and shows it in the fields, whereas SetSelectedRatio only stores it.
    std::uint32_t ApplySelectedRatio(std::uint32_t inNumerator, std::uint32_t inDenominator) override
    {
        const auto result = SetSelectedRatio(inNumerator, inDenominator);
        UpdateRatioFields();
        return result;
    }
    const OrvoRatioItem* GetSelectedItem() override
    {
        return mSelection < mItems.size() ? &mItems[mSelection] : nullptr;
    }

    // IOrvoRatioPropertyWidgetImpl
    std::uint32_t GetSelectedRatio(std::uint32_t* outNumerator, std::uint32_t* outDenominator) override
    {
        if (!outNumerator || !outDenominator) return kWidgetResult_BadArgument;
        const auto* marked = FirstMarked();
        if (!marked) return kWidgetResult_NoCustomRatio;
        *outNumerator = marked->mNumerator;
        *outDenominator = marked->mDenominator;
        return kWidgetResult_OK;
    }
    std::uint32_t SetSelectedRatio(std::uint32_t inNumerator, std::uint32_t inDenominator) override
    {
        auto* marked = FirstMarked();
        if (!marked) return kWidgetResult_NotFound;
        marked->mNumerator = inNumerator;
        marked->mDenominator = inDenominator;
        return kWidgetResult_OK;
    }

private:
    std::array<OrvoFloatEditWindow*, 2> Fields() const { return {mNumerator.Get(), mDenominator.Get()}; }

    OrvoRatioItem* FirstMarked()
    {
        for (auto& item : mItems) {
            if (item.mMarked) return &item;
        }
        return nullptr;
    }

    /// Whether the popup shows the marked item, so that the fields stand beside it.
    bool ShowsCustom() const
    {
        // Asks the popup rather than mSelection, so the layout follows what the popup holds at
        // this moment.
        const auto selection = mPopup->GetSelection();
        return selection < mItems.size() && mItems[selection].mMarked;
    }

    void SetRatioFieldStates(std::uint32_t inState)
    {
        mNumerator->SetState(inState);
        mDenominator->SetState(inState);
        mColon->SetState(inState);
    }

    // Brings the fields, the colon and the row width into line with the popup's selection and the
    // row's state. Without a valid selection it hides the fields and leaves the row as it is.
    void UpdateRatioFields()
    {
        mSelection = mPopup->GetSelection();
        if (mSelection >= mItems.size()) {
            SetRatioFieldStates(0);
            return;
        }
        const auto& selected = mItems[mSelection];
        const auto state = GetState();
        // The fields show only when the widget is shown and the selected item is marked; the
        // disabled bit is carried over either way.
        std::uint32_t fieldState = (state & kWidgetState_Shown) && selected.mMarked ? kWidgetState_Shown : 0;
        fieldState |= state & kWidgetState_Disabled;
        mNumerator->SetValue(selected.mNumerator);
        mDenominator->SetValue(selected.mDenominator);
        const auto param = GetExporterParam();
        if (!param) Tov::ThrowNullInterface();
        const auto model = GetTranscoder();
        // While the parameter matches the source, the fields disappear if the model supports
        // matching, and otherwise keep their visibility but are disabled.
        if (model && model->IsParamMatchingSource(param->GetIdentifier())) {
            fieldState = model->IsMatchSourceSupported() ? 0 : fieldState | kWidgetState_Disabled;
        }
        SetRatioFieldStates(fieldState);
        OrvoRect rowRect{mRect.left, mRect.top, ShowsCustom() ? mRect.right - kRatioColumn : mRect.right, mRect.bottom};
        Row().SetRect(&rowRect);
    }

    static std::uint32_t OnPopupChosen(OrvoPopUpWindow* inPopup, void* inContext)
    {
        if (!inContext || !inPopup) return 0;
        // Holds a reference until the callback returns, because the sink told by NotifyChanged may
        // release the widget.
        const auto self = KeepWidget<RatioPropertyWidget>(inContext);
        self->SetSelection(inPopup->GetSelection());
        self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnFieldChanged(OrvoFloatEditWindow* inField, void* inContext)
    {
        if (!inContext || !inField) return 0;
        const auto self = KeepWidget<RatioPropertyWidget>(inContext);
        const auto* selected = self->GetSelectedItem();
        // Only the marked item has an editable ratio, so a change reported under another selection
        // is dropped without telling the sink.
        if (!selected || !selected->mMarked) return 0;
        std::uint32_t numerator = 1;
        std::uint32_t denominator = 1;
        // Starts from the stored ratio so that the side not edited survives: with 4:3 stored,
        // typing 16 into the numerator gives 16:3.
        self->GetSelectedRatio(&numerator, &denominator);
        const auto value = WholeNumber(inField->GetValue());
        if (inField->GetID() == kNumeratorID) numerator = value;
        if (inField->GetID() == kDenominatorID) denominator = value;
        self->SetSelectedRatio(numerator, denominator);
        self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnBoxChanged(OrvoCheckBoxWindow* inBox, void* inContext)
    {
        if (!inContext || !inBox) return 0;
        const auto self = KeepWidget<RatioPropertyWidget>(inContext);
        const auto param = self->GetExporterParam();
        const auto model = self->GetTranscoder();
        if (!param || !model) Tov::ThrowNullInterface();
        // The model announces the change itself.
        model->SetParamMatchingSource(param->GetIdentifier(), inBox->GetValue());
        return 0;
    }

    WindowRef<OrvoPopUpWindow> mPopup;
    WindowRef<OrvoFloatEditWindow> mNumerator;
    WindowRef<OrvoFloatEditWindow> mDenominator;
    WindowRef<OrvoStaticTextWindow> mColon;
    // The area without the match-source column, as last set by SetRect.
    OrvoRect mRect;
    std::vector<OrvoRatioItem> mItems;
    std::uint32_t mSelection = kNone;
    // The value of the item marked last, or the one given to SetSelectedValue, even if no item
    // carries it.
    std::uint32_t mMarkedValue = kNone;
    bool mFitHeight = false;
    WindowRef<OrvoCheckBoxWindow> mBox;
};

} // namespace

// Returns an empty reference for a null parent or a failed Build. With inFitHeight, success sets
// the bottom of ioRect to 20 below its top, so the caller can stack the next row there.
PropertyWidgetRef CreateRatioPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                            const char16_t* inLabel, const char16_t* inToolTip,
                                            PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                            TranscoderPtr inModel)
{
    return MakePropertyWidget<RatioPropertyWidget>(inParent, [&](RatioPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inFitHeight);
    });
}

} // namespace Orvo
