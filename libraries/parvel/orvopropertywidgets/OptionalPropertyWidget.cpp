/*
 * Joins a switch, which a row object lays out with its label, to a second, wrapped widget that is
 * enabled only while the switch is on. Build takes over the wrapped widget, puts a relay in as its
 * sink, makes the controls and then runs the first layout and state pass. After that SetRect
 * divides the rectangle between the parts, and UpdateStates derives the wrapped widget's state
 * from the widget's own state and the switch. User changes come in through the control callbacks,
 * pass through SwitchChanged and leave through the sink.
 */
#include "LabelUnit.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "kesui/ui/Node.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoRadioButtonGroupWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include <cmath>

namespace Orvo {
namespace {

constexpr float kRowHeight = 18;
constexpr float kPlainSwitchWidth = 18;
constexpr float kSwitchAfterLabel = 22;
constexpr float kCheckBoxDrop = 2;
/// Keeps the number clear of a label that ends without a space.
constexpr float kAfterLabelText = 4;
constexpr std::uint64_t kOff = 0;
constexpr std::uint64_t kOn = 1;

/// Takes the wrapped widget's place as its sink's caller: reports reach the former sink as changes of the optional
/// widget. It does not keep the optional widget alive; the widget detaches it when it goes.
class OptionalRelay final : public Tov::UnknownImpl<IOrvoOptionalPropertyNotificationImpl>
{
public:
    OptionalRelay(PropertyWidgetSinkRef inOuter, IOrvoPropertyWidget* inWidget)
        : mOuter(std::move(inOuter)), mWidget(inWidget)
    {
    }

    std::uint32_t OnPropertyChanged(PropertyWidgetRef inWidget) override
    {
        // Which widget reported does not matter here: its reference is dropped, and the optional
        // widget is named as the sender below.
        inWidget = nullptr;
        if (!mOuter || !mWidget) return kWidgetResult_NoSink;
        // The outer sink may drop the optional widget; the relay lives on through this reference.
        const Tov::InterfaceRef<OptionalRelay> keepAlive(this);
        const auto outer = mOuter;
        return outer->OnPropertyChanged(PropertyWidgetRef(mWidget));
    }

    // The wrapped widget may still hold the relay as its sink. After this call a late report from
    // it gets kWidgetResult_NoSink and does not touch a destroyed widget.
    void Detach() { mWidget = nullptr; }

private:
    PropertyWidgetSinkRef mOuter;
    // A bare pointer, because the optional widget already holds the relay through mRelay; a
    // counted reference back would keep both alive for good.
    IOrvoPropertyWidget* mWidget;
};

/// The number widget's unit label, for a wrapped integer or floating-point widget without a slider.
void SetWrappedUnit(const PropertyWidgetRef& inWrapped, const std::u16string& inUnit)
{
    if (const auto integer = inWrapped.Query<IOrvoIntegerPropertyWidget>()) {
        integer->SetUnitLabel(inUnit.c_str());
    } else if (const auto floating = inWrapped.Query<IOrvoFloatingPropertyWidget>()) {
        floating->SetUnitLabel(inUnit.c_str());
    }
}

bool IsPlainNumber(const PropertyWidgetRef& inWrapped)
{
    // Enum widgets are ruled out first, so one that also answers the integer interface is not
    // taken for a plain number.
    if (inWrapped.Query<IOrvoEnumPropertyWidget>()) return false;
    if (const auto integer = inWrapped.Query<IOrvoIntegerPropertyWidget>()) {
        if (!integer->HasSlider()) return true;
    }
    const auto floating = inWrapped.Query<IOrvoFloatingPropertyWidget>();
    return floating && !floating->HasSlider();
}

/// A switch (a check box, or two radio buttons) in front of another widget, which is enabled only while the switch
/// is on. A plain number widget gets a compact form: its label follows the check box as a clickable text.
class OptionalPropertyWidget final : public RowWidget<IOrvoOptionalPropertyWidgetImpl>
{
public:
    ~OptionalPropertyWidget() override
    {
        mCheckBox.Reset();
        mLabelText.Reset();
        mRadio.Reset();
        // The relay can outlive this object in the wrapped widget's sink, so its bare pointer is
        // cleared before the references are given up.
        if (mRelay) mRelay->Detach();
        mRelay = nullptr;
        mRow = nullptr;
        mWrapped = nullptr;
    }

    std::uint32_t Build(void* inParent, OrvoRect& ioRect, PropertyWidgetRef inWrapped, TranscoderPtr inModel,
                        bool inFitHeight, bool inCheckBoxMode)
    {
        mCheckBoxMode = inCheckBoxMode;
        mFitHeight = inFitHeight;
        mRect = ioRect;
        mWrapped = std::move(inWrapped);
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        const auto id = mWrapped->GetID();

        PropertyWidgetSinkRef outer;
        // The former sink and the label setting are read before the lines below replace them: the
        // relay forwards to the first, and the row takes over the second unless the compact form
        // is used.
        mWrapped->GetNotification(&outer);
        const bool wrappedShowsLabel = mWrapped->GetShowLabel();
        mWrapped->SetShowLabel(false);
        mWrapped->SetState(kWidgetState_Disabled);
        mRelay = Tov::MakeRef<OptionalRelay>(outer, this);
        mWrapped->SetNotification(PropertyWidgetSinkRef(mRelay), nullptr);

        const std::u16string wrappedLabel = mWrapped->GetLabel();
        const std::u16string toolTip = mWrapped->GetToolTip();
        const bool plain = IsPlainNumber(mWrapped);
        LabelAndUnit split{wrappedLabel, {}, false};
        if (plain) {
            split = SplitLabelUnit(wrappedLabel);
            if (const auto result =
                    MakeWindow(mLabelText, [&](auto** out) { return CreateStaticTextWindow(out, id, parent); }))
                return result;
            mLabelText->SetText(split.mLabel.c_str());
            mLabelText->SetToolTip(toolTip.c_str());
            mLabelText->SetClickHandler([this](OrvoStaticTextWindow* inText) { OnLabelClicked(inText); });
        }
        OrvoWindow* switchControl = nullptr;
        if (mCheckBoxMode) {
            if (const auto result =
                    MakeWindow(mCheckBox, [&](auto** out) { return CreateCheckBoxWindow(out, id, parent); }))
                return result;
            switchControl = mCheckBox.Get();
        } else {
            if (const auto result =
                    MakeWindow(mRadio, [&](auto** out) { return CreateRadioButtonGroupWindow(out, id, parent); }))
                return result;
            mRadio->AddButton(u"", kOff);
            mRadio->AddButton(u"", kOn);
            // Selected before the change callback is installed further down, so the starting value
            // cannot be reported as a change.
            mRadio->SelectByData(kOff);
            switchControl = mRadio.Get();
        }
        // The row gets the relay as its sink too, so a change of the switch takes the same way to
        // the former sink as a change of the wrapped value.
        if (const auto result =
                InitRow(switchControl, id, inParent, ioRect, split.mLabel.c_str(), toolTip.c_str(),
                        PropertyWidgetSinkRef(mRelay), mWrapped->GetExporterParam(), std::move(inModel))) {
            return result;
        }
        if (mCheckBox) {
            mCheckBox->SetChangeCallback(&OptionalPropertyWidget::OnCheckBoxChanged, this);
            mCheckBox->SetValue(false);
            // The label beside the box is a text of its own; the box switches the value that the label names.
            if (auto* const node = mCheckBox->GetNode()) node->UI_SetAccessibleName(split.mLabel);
        } else {
            mRadio->SetChangeCallback(&OptionalPropertyWidget::OnRadioChanged, this);
        }
        if (plain) {
            // In the compact form mLabelText already shows the label, and the row's own label
            // would be a second copy of it.
            Row().SetShowLabel(false);
            if (!split.mUnit.empty()) SetWrappedUnit(mWrapped, split.mUnit);
        } else {
            Row().SetShowLabel(wrappedShowsLabel);
        }
        // SetRect reads mPlain, so it is stored before the first layout. Passing ioRect itself
        // lets the caller see the bottom edge that SetRect may fit.
        mPlain = plain;
        SetRect(&ioRect);
        UpdateStates();
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t SetState(std::uint32_t inState) override
    {
        // Stored first, because UpdateStates works from mState. The wrapped widget is not handed
        // inState directly, since it has to stay disabled while the switch is off.
        mState = inState;
        const auto result = Row().SetState(inState);
        if (mLabelText) mLabelText->SetState(inState & (kWidgetState_Shown | kWidgetState_Disabled));
        UpdateStates();
        return result;
    }
    std::uint32_t GetState() override { return mState; }
    OrvoRect GetRect() override { return mRect; }
    ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) override
    {
        Wrapped().SetExporterParam(inParam);
        return Row().SetExporterParam(inParam);
    }
    std::uint32_t SetParent(void* inParent) override
    {
        Wrapped().SetParent(inParent);
        return Row().SetParent(inParent);
    }
    std::uint32_t SetToolTip(const char16_t* inText) override
    {
        if (mLabelText) mLabelText->SetToolTip(inText ? inText : u"");
        return Row().SetToolTip(inText);
    }
    std::uint32_t SetLabelWidth(float inWidth) override
    {
        // The row only arranges its own controls for the new width. SetRect then moves the end of
        // the switch area, and with it the left edge of the wrapped widget.
        Wrapped().SetLabelWidth(inWidth);
        const auto result = Row().SetLabelWidth(inWidth);
        SetRect(&mRect);
        return result;
    }
    std::uint32_t SetNotification(PropertyWidgetSinkRef inSink, PropertyWidgetSinkRef* outPrevious) override
    {
        Wrapped().SetNotification(inSink, outPrevious);
        return Row().SetNotification(std::move(inSink), outPrevious);
    }
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        const float labelWidth = Row().GetLabelWidth();
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        mRect = *ioRect;
        OrvoRect switchArea = mRect;
        OrvoRect wrappedArea = mRect;
        // Finds the right edge of the switch. With a left edge of 10 and a label width of 100, the
        // compact box ends at 28 and the box behind a label at 132. Radio buttons get two thirds
        // of the width the label leaves, rounded down: in a widget 410 wide that is 206 of 310, so
        // they end at 316.
        if (mCheckBoxMode) {
            switchArea.right = mPlain ? mRect.left + kPlainSwitchWidth : mRect.left + labelWidth + kSwitchAfterLabel;
        } else {
            switchArea.right = mRect.left + labelWidth + std::trunc(2 * (mRect.Width() - labelWidth) / 3);
        }
        float x = switchArea.right;
        if (mLabelText) {
            // The clickable text takes just its own width: starting at 28 and 60 wide, it ends at
            // 88, and the wrapped widget begins at 92.
            const float labelRight = switchArea.right + mLabelText->GetTextWidth();
            PlaceWindow(*mLabelText, switchArea.right, mRect.top, labelRight, mRect.bottom);
            x = labelRight + kAfterLabelText;
        }
        wrappedArea.left = x;
        Wrapped().SetRect(&wrappedArea);
        // A widget may adjust the rectangle it is given, as this class does with its bottom edge.
        // The wrapped widget is therefore placed first, and the switch follows its height.
        switchArea.bottom = wrappedArea.bottom;
        Row().SetRect(&switchArea);
        if (!mCheckBox) return kWidgetResult_OK;
        // Only the top edge moves, so the box becomes 2 shorter and keeps its bottom. This has to
        // come after the row's SetRect, which places the box afresh and would undo the shift.
        auto bounds = mCheckBox->GetBounds();
        bounds.top += kCheckBoxDrop;
        return mCheckBox->SetBounds(&bounds);
    }
    std::uint32_t HideLabel() override
    {
        // State 0 hides the whole switch, not just a text. mRadio needs no test, because Build
        // makes it whenever there is no check box.
        if (mCheckBox) return mCheckBox->SetState(0);
        return mRadio->SetState(0);
    }

    // IOrvoOptionalPropertyWidget
    bool IsCheckBoxMode() override { return mCheckBoxMode; }
    std::uint32_t SetOffText(const char16_t* inText) override { return SetButtonText(kOff, inText); }
    const char16_t* GetOffText() override { return mRadio ? mRadio->GetButtonText(kOff) : nullptr; }
    std::uint32_t SetOnText(const char16_t* inText) override { return SetButtonText(kOn, inText); }
    const char16_t* GetOnText() override { return mRadio ? mRadio->GetButtonText(kOn) : nullptr; }
    std::uint32_t SetEnabled(bool inOn) override
    {
        mEnabled = inOn;
        if (mCheckBox) mCheckBox->SetValue(inOn);
        if (mRadio) mRadio->SelectByData(inOn ? kOn : kOff);
        UpdateStates();
        return kWidgetResult_OK;
    }
    bool GetEnabled() override { return mEnabled; }
    std::uint32_t GetWrappedWidget(PropertyWidgetRef* outWidget) override
    {
        if (!outWidget) return kWidgetResult_BadArgument;
        *outWidget = mWrapped;
        return kWidgetResult_OK;
    }

private:
    IOrvoPropertyWidget& Wrapped() const { return *mWrapped; }

    std::uint32_t SetButtonText(std::uint64_t inButton, const char16_t* inText)
    {
        // Texts belong to the radio buttons. With a check box the setters answer
        // kWidgetResult_NotFound, and the getters return null.
        if (!mRadio) return kWidgetResult_NotFound;
        return mRadio->SetButtonText(static_cast<std::uint32_t>(inButton), inText);
    }

    /// The wrapped widget is shown with this one, and enabled only while this one is enabled and switched on.
    void UpdateStates()
    {
        // The two bits are worked out separately: a shown widget with its switch off gives shown
        // plus disabled, while a hidden one that is enabled and switched on gives 0.
        const std::uint32_t shown = mState & kWidgetState_Shown;
        const bool usable = !(mState & kWidgetState_Disabled) && mEnabled;
        Wrapped().SetState(usable ? shown : shown | kWidgetState_Disabled);
    }

    /// A switch change by the user: only reported, and only taken, when someone listens.
    void SwitchChanged(bool inOn)
    {
        PropertyWidgetSinkRef sink;
        GetNotification(&sink);
        if (!sink) return;
        // The value is taken before the report, so a listener that asks GetEnabled or looks at the
        // wrapped widget finds the new state.
        SetEnabled(inOn);
        sink->OnPropertyChanged(PropertyWidgetRef(this));
    }

    void OnLabelClicked(OrvoStaticTextWindow* inText)
    {
        if (inText != mLabelText.Get()) return;
        const Tov::InterfaceRef<OptionalPropertyWidget> keepAlive(this);
        SetEnabled(!mEnabled);
        SwitchChanged(mEnabled);
    }

    static std::uint32_t OnCheckBoxChanged(OrvoCheckBoxWindow* inCheckBox, void* inContext)
    {
        if (!inContext || !inCheckBox) return 0;
        KeepWidget<OptionalPropertyWidget>(inContext)->SwitchChanged(inCheckBox->GetValue());
        return 0;
    }
    static std::uint32_t OnRadioChanged(OrvoRadioButtonGroupWindow* inRadio, void* inContext)
    {
        if (!inContext || !inRadio) return 0;
        const auto* selected = inRadio->GetSelectedButton();
        // Without a selected button there is no value to take over, so the current one stays.
        if (!selected) return 0;
        KeepWidget<OptionalPropertyWidget>(inContext)->SwitchChanged(selected->mData != kOff);
        return 0;
    }

    PropertyWidgetRef mWrapped;
    WindowRef<OrvoCheckBoxWindow> mCheckBox;
    WindowRef<OrvoStaticTextWindow> mLabelText;
    WindowRef<OrvoRadioButtonGroupWindow> mRadio;
    std::uint32_t mState = kWidgetState_Shown;
    bool mCheckBoxMode = true;
    OrvoRect mRect;
    bool mEnabled = false;
    bool mFitHeight = false;
    bool mPlain = false;
    Tov::InterfaceRef<OptionalRelay> mRelay;
};

} // namespace

PropertyWidgetRef CreateOptionalPropertyWidget(void* inParent, OrvoRect& ioRect, PropertyWidgetRef inWrapped,
                                               TranscoderPtr inModel, bool inFitHeight, bool inCheckBoxMode)
{
    // Build uses the wrapped widget untested, so an empty reference is answered here with an empty
    // result.
    if (!inWrapped) return {};
    return MakePropertyWidget<OptionalPropertyWidget>(inParent, [&](OptionalPropertyWidget& ioWidget) {
        return ioWidget.Build(inParent, ioRect, std::move(inWrapped), std::move(inModel), inFitHeight, inCheckBoxMode);
    });
}

} // namespace Orvo
