/*
 * Builds property rows for floating-point and whole numbers, each with a number field and
 * optionally a slider. A shared template creates the windows, lays them out and keeps field and
 * slider at the same value, while the two final classes supply limits, row height and typed
 * accessors. The field holds the value that the getters read; the slider mirrors it. User input
 * arrives in static callbacks, which copy the number to the other control and then may notify the
 * sink. The factories run Build before anything else, and the other methods rely on the windows it
 * makes.
 */
#include "LabelUnit.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoFloatEditWindow.h"
#include "orvowindow/OrvoSliderWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvo {
namespace {

constexpr float kMinimumWidth = 60;
constexpr float kFieldWidth = 50;
// The field's 50 plus a gap of 5. At the minimum width of 60 the row itself is left with 5.
constexpr float kFieldColumn = 55;

kesui::ui::UI_Node* AsNode(void* inParent)
{
    return static_cast<kesui::ui::UI_Node*>(inParent);
}

/// A number field and, when asked for, a slider that moves with it. Without a slider the field is the row's value
/// control and a unit in the label is shown after the number; with one the slider is, and the field sits in the
/// last 50 of the row.
template <class Interface>
class NumericPropertyWidget : public RowWidget<Interface>
{
public:
    ~NumericPropertyWidget() override
    {
        // The row has its own reference to its value control, so these resets give up just the
        // widget's references. The row follows last.
        mField.Reset();
        mSlider.Reset();
        this->mRow = nullptr;
    }

    // Makes the field first, then the slider if wanted, then the row around whichever of them is
    // the value control. It returns early on the first failure. inSink and inModel are moved in
    // one of the two branches, so neither may be used afterwards.
    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inFitHeight, bool inShowSlider)
    {
        mFitHeight = inFitHeight;
        mShowSlider = inShowSlider;
        // Holds during Build; the factory sets the caller's choice once Build has succeeded.
        mNotifyWhileTracking = true;
        if (const auto result =
                MakeWindow(mField, [&](auto** out) { return CreateFloatEditWindow(out, inID, AsNode(inParent)); })) {
            return result;
        }
        mField->SetValueChangedCallback(&NumericPropertyWidget::OnEditChanged, this);
        mField->SetValueTrackingCallback(&NumericPropertyWidget::OnEditTracking, this);
        // A virtual call, possible here because Build runs on a complete object and not in the
        // constructor. It must come before the slider is set up, which copies its limits from the
        // field.
        ConfigureField(*mField);
        // A null label becomes an empty one, since a string must not be built from a null pointer.
        const std::u16string label = inLabel ? inLabel : u"";
        if (!inShowSlider) {
            const auto split = SplitLabelUnit(label);
            if (const auto result = this->InitRow(mField.Get(), inID, inParent, ioRect, split.mLabel.c_str(), inToolTip,
                                                  std::move(inSink), inParam, std::move(inModel))) {
                return result;
            }
            // Empty brackets, as in "Size ()", still shorten the label but set no unit.
            if (!split.mUnit.empty()) mField->SetUnitLabel(split.mUnit.c_str());
        } else {
            if (const auto result =
                    MakeWindow(mSlider, [&](auto** out) { return CreateSliderWindow(out, inID, AsNode(inParent)); })) {
                return result;
            }
            mSlider->SetValueChangedCallback(&NumericPropertyWidget::OnSliderChanged, this);
            mSlider->SetValueTrackingCallback(&NumericPropertyWidget::OnSliderTracking, this);
            // The slider starts with the limits ConfigureField gave the field; later changes go
            // through SetMin and SetMax, which update both.
            mSlider->SetMinValue(mField->GetMinValue());
            mSlider->SetMaxValue(mField->GetMaxValue());
            // Here the label keeps its bracketed unit, as it is passed on whole.
            if (const auto result = this->InitRow(mSlider.Get(), inID, inParent, ioRect, label.c_str(), inToolTip,
                                                  std::move(inSink), inParam, std::move(inModel))) {
                return result;
            }
        }
        // A rectangle too narrow to lay out still gives a widget; a later SetRect places it.
        this->SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    void SetNotifyWhileTracking(bool inNotify) { mNotifyWhileTracking = inNotify; }

    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        // With mFitHeight the caller's bottom is overwritten even if the width is then refused;
        // mRect and the windows change only for an accepted rectangle. Example with a slider: from
        // 0 to 200, the field takes 150 to 200 and the row gets 0 to 145.
        if (!ioRect) return kWidgetResult_BadArgument;
        if (mFitHeight) ioRect->bottom = ioRect->top + RowHeight();
        if (ioRect->Width() < kMinimumWidth) return kWidgetResult_NotFound;
        mRect = *ioRect;
        PlaceWindow(*mField, mRect.right - kFieldWidth, mRect.top, mRect.right, mRect.bottom);
        OrvoRect rowRect{mRect.left, mRect.top, mRect.right - kFieldColumn, mRect.bottom};
        return this->Row().SetRect(&rowRect);
    }
    std::uint32_t SetState(std::uint32_t inState) override
    {
        // The field takes just the shown and disabled bits, while the row receives the full state.
        // With a slider the row does not hold the field, so it has to be set here.
        mField->SetState(inState & (kWidgetState_Shown | kWidgetState_Disabled));
        return this->Row().SetState(inState);
    }
    std::uint32_t HideLabel() override { return mField->SetState(0); }
    bool HasSlider() override { return mShowSlider; }

protected:
    virtual float RowHeight() const = 0;
    virtual void ConfigureField(OrvoFloatEditWindow& ioField) = 0;

    // SetMin, SetMax and SetNumber keep both controls in step and return the field's result. They
    // test mShowSlider, which is set before the slider exists, so they may be called only after
    // Build has succeeded.
    std::uint32_t SetMin(double inMinimum)
    {
        if (mShowSlider) mSlider->SetMinValue(inMinimum);
        return mField->SetMinValue(inMinimum);
    }
    std::uint32_t SetMax(double inMaximum)
    {
        if (mShowSlider) mSlider->SetMaxValue(inMaximum);
        return mField->SetMaxValue(inMaximum);
    }
    std::uint32_t SetNumber(double inValue)
    {
        if (mShowSlider) mSlider->SetValue(inValue);
        return mField->SetValue(inValue);
    }

    WindowRef<OrvoFloatEditWindow> mField;
    // Empty when the widget was built without a slider.
    WindowRef<OrvoSliderWindow> mSlider;

private:
    static std::uint32_t OnEditChanged(OrvoFloatEditWindow* inField, void* inContext)
    {
        return FieldMoved(inField, inContext, true);
    }
    static std::uint32_t OnEditTracking(OrvoFloatEditWindow* inField, void* inContext)
    {
        return FieldMoved(inField, inContext, false);
    }
    // Shared by the finished and the tracking callback of the field. The slider follows in both
    // cases; the sink hears of a finished edit every time, and of tracking only while
    // mNotifyWhileTracking is set.
    static std::uint32_t FieldMoved(OrvoFloatEditWindow* inField, void* inContext, bool inFinished)
    {
        if (!inContext) return 0;
        const auto self = KeepWidget<NumericPropertyWidget>(inContext);
        // Tests the slider itself, because this callback also runs in widgets that have none.
        if (inField && self->mSlider) self->mSlider->SetValue(inField->GetValue());
        if (inFinished || self->mNotifyWhileTracking) self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnSliderChanged(OrvoSliderWindow* inSlider, void* inContext)
    {
        return SliderMoved(inSlider, inContext, true);
    }
    static std::uint32_t OnSliderTracking(OrvoSliderWindow* inSlider, void* inContext)
    {
        return SliderMoved(inSlider, inContext, false);
    }
    // The mirror of FieldMoved: the field shows the number while the slider is dragged, and the
    // sink is notified once the move is finished. mNotifyWhileTracking plays no part here.
    static std::uint32_t SliderMoved(OrvoSliderWindow* inSlider, void* inContext, bool inFinished)
    {
        if (!inContext) return 0;
        const auto self = KeepWidget<NumericPropertyWidget>(inContext);
        if (inSlider) self->mField->SetValue(inSlider->GetValue());
        if (inFinished) self->NotifyChanged();
        return 0;
    }

    // The last rectangle SetRect accepted.
    OrvoRect mRect;
    bool mFitHeight = false;
    bool mShowSlider = false;
    bool mNotifyWhileTracking = true;
};

// Passes doubles straight through to the field. Decimal places, increment, unit and display text
// concern the field alone; limits and value also go to the slider.
class FloatingPropertyWidget final : public NumericPropertyWidget<IOrvoFloatingPropertyWidgetImpl>
{
public:
    std::uint32_t SetMinValue(double inMinimum) override { return SetMin(inMinimum); }
    double GetMinValue() override { return mField->GetMinValue(); }
    std::uint32_t SetMaxValue(double inMaximum) override { return SetMax(inMaximum); }
    double GetMaxValue() override { return mField->GetMaxValue(); }
    std::uint32_t SetValue(double inValue) override { return SetNumber(inValue); }
    double GetValue() override { return mField->GetValue(); }
    std::uint32_t SetDecimalPlaces(int inPlaces) override
    {
        // Negative counts become 0 before the cast; -1 would otherwise turn into 4294967295.
        return mField->SetDecimalPlaces(static_cast<std::uint32_t>(std::max(inPlaces, 0)));
    }
    int GetDecimalPlaces() override { return static_cast<int>(mField->GetDecimalPlaces()); }
    std::uint32_t SetIncrement(double inIncrement) override { return mField->SetIncrement(inIncrement); }
    double GetIncrement() override { return mField->GetIncrement(); }
    // Null clears the unit, as an empty text does.
    std::uint32_t SetUnitLabel(const char16_t* inText) override { return mField->SetUnitLabel(inText ? inText : u""); }
    std::uint32_t EnableDisplayText() override
    {
        mDisplayText = true;
        mField->EnableDisplayText();
        return kWidgetResult_OK;
    }
    std::uint32_t SetDisplayText(const std::u16string& inText) override
    {
        // Until EnableDisplayText has been called the text is dropped and the call still reports
        // success; GetDisplayText then returns an empty string.
        return mDisplayText ? mField->SetDisplayText(inText) : kWidgetResult_OK;
    }
    std::u16string GetDisplayText() override { return mDisplayText ? mField->GetDisplayText() : std::u16string(); }

private:
    // Used when the widget fits its own height: a rectangle with top 100 gets bottom 120.
    float RowHeight() const override { return 20; }
    void ConfigureField(OrvoFloatEditWindow& ioField) override
    {
        // The smallest positive normal double: a new widget takes no zero or negative values until told so.
        ioField.SetMinValue(std::numeric_limits<double>::min());
        ioField.SetMaxValue(std::numeric_limits<double>::max());
    }

    bool mDisplayText = false;
};

/// A whole number from the field's double: truncated toward zero, within the range of int.
int TruncateToInt(double inValue)
{
    // NaN has to be caught first: clamp would let it through, and casting it to int is undefined.
    if (std::isnan(inValue)) return 0;
    // Clamping comes before the cast because an out-of-range cast is undefined too. Examples: -2.9
    // gives -2, and 3e9 gives 2147483647 with a 32-bit int.
    return static_cast<int>(std::clamp(std::trunc(inValue), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

// Offers an int interface over a field that works in doubles. Setters widen the int; getters
// convert back through TruncateToInt, so a limit or value outside the range of int is clamped.
class IntegerPropertyWidget final : public NumericPropertyWidget<IOrvoIntegerPropertyWidgetImpl>
{
public:
    std::uint32_t SetMinValue(int inMinimum) override { return SetMin(inMinimum); }
    int GetMinValue() override { return TruncateToInt(mField->GetMinValue()); }
    std::uint32_t SetMaxValue(int inMaximum) override { return SetMax(inMaximum); }
    int GetMaxValue() override { return TruncateToInt(mField->GetMaxValue()); }
    std::uint32_t SetValue(int inValue) override { return SetNumber(inValue); }
    // Rounds to the nearest whole number, halves upward: 3.7 becomes 4.2 and gives 4, and -2.5
    // becomes -2.0 and gives -2. After floor the truncation changes nothing more, and
    // TruncateToInt just adds the NaN and range handling.
    int GetValue() override { return TruncateToInt(std::floor(mField->GetValue() + 0.5)); }
    float GetRightEdge() override { return Row().GetRightEdge(); }
    std::uint32_t SetUnitLabel(const char16_t* inText) override { return mField->SetUnitLabel(inText ? inText : u""); }

private:
    float RowHeight() const override { return 17; }
    void ConfigureField(OrvoFloatEditWindow& ioField) override
    {
        ioField.SetDecimalPlaces(0);
        ioField.SetIncrement(1.0);
        // A double holds each 32-bit int exactly, so the limits are not rounded. Unlike the
        // floating widget, this one starts with zero and negative values allowed.
        ioField.SetMinValue(std::numeric_limits<int>::min());
        ioField.SetMaxValue(std::numeric_limits<int>::max());
    }
};

// Common body of both factories; Widget fixes the interface, the limits and the row height. The
// lambda moves inSink and inModel on, so it is good for one run.
template <class Widget>
PropertyWidgetRef MakeNumericWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                    bool inShowSlider, const char16_t* inLabel, const char16_t* inToolTip,
                                    PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                    TranscoderPtr inModel, bool inNotifyWhileTracking)
{
    return MakePropertyWidget<Widget>(inParent, [&](Widget& ioWidget) {
        const auto result = ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                                           std::move(inModel), inFitHeight, inShowSlider);
        // Comes after Build because Build sets the flag to true itself. Tracking callbacks read
        // the caller's choice from here on.
        if (result == kWidgetResult_OK) ioWidget.SetNotifyWhileTracking(inNotifyWhileTracking);
        return result;
    });
}

} // namespace

// With inFitHeight the bottom of ioRect is changed to top + 20 for the caller to read back.
PropertyWidgetRef CreateFloatingPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                               bool inShowSlider, const char16_t* inLabel, const char16_t* inToolTip,
                                               PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                               TranscoderPtr inModel, bool inNotifyWhileTracking)
{
    return MakeNumericWidget<FloatingPropertyWidget>(inParent, ioRect, inID, inFitHeight, inShowSlider, inLabel,
                                                     inToolTip, std::move(inSink), inParam, std::move(inModel),
                                                     inNotifyWhileTracking);
}

// With inFitHeight the bottom of ioRect becomes top + 17, lower than the floating row, so callers
// stacking rows should read it back.
PropertyWidgetRef CreateIntegerPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                              bool inShowSlider, const char16_t* inLabel, const char16_t* inToolTip,
                                              PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                              TranscoderPtr inModel, bool inNotifyWhileTracking)
{
    return MakeNumericWidget<IntegerPropertyWidget>(inParent, ioRect, inID, inFitHeight, inShowSlider, inLabel,
                                                    inToolTip, std::move(inSink), inParam, std::move(inModel),
                                                    inNotifyWhileTracking);
}

} // namespace Orvo
