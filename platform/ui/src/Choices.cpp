/*
 * Connects a combo box, a slider and a progress bar of Qt to the nodes that stand for them. User
 * input reaches the popup and the slider through Qt signals and peer overrides; it updates mValue
 * and runs the begin, continue, finish and cancel steps of UI_ControlView. Values set by the
 * program go the other way, from mValue to the widget: the popup's SetValue then reports through
 * ProgramChanged, while the slider and the bar report nothing. During such writes mSettingValue is
 * true, which keeps the slider's valueChanged handler from taking them for the user's.
 */
#include "kesui/controls/Choices.h"
#include "Controls.h"
#include "kescore/Lifetime.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>
#include <limits>

namespace kesui::controls {

using kescore::utility::ScopedValue;

// Popup.

class PopupPeerAccess
{
public:
    static void Chosen(UI_Popup& inPopup, int inIndex) { inPopup.OnChosen(inIndex); }
};

namespace {

class PopupPeer : public ui::PeerWidget<QComboBox>
{
public:
    PopupPeer() { setMaxVisibleItems(24); }

protected:
    void showPopup() override
    {
        // Opening the list begins a user change; choosing or closing it ends the change.
        if (auto* const popup = static_cast<UI_Popup*>(node)) {
            const ui::HoldNode hold(popup);
            ui::DispatchGuarded([&] { ControlAccess::Begin(*popup); });
        }
        // The list opens after the kBegin handlers have run, so items that a handler changes are
        // already in it.
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // QComboBox hides its list before it emits activated. The check below is queued for that
        // reason: a choice has then been through OnChosen, which ended the change, and only an
        // opening without a choice is still in one.
        QComboBox::hidePopup();
        // When nothing was chosen, the change is cancelled after the list has closed.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (auto* const popup = static_cast<UI_Popup*>(node); popup && ControlAccess::InChange(*popup)) {
                    const ui::HoldNode hold(popup);
                    ui::DispatchGuarded([&] { ControlAccess::Cancel(*popup); });
                }
            },
            Qt::QueuedConnection);
    }
};

// An empty text stands for a separator. It takes up an index like any other entry, so it counts in
// GetItemCount and in the popup's value.
void AddEntry(QComboBox& ioCombo, int inIndex, const std::u16string& inText)
{
    if (inText.empty())
        ioCombo.insertSeparator(inIndex);
    else
        ioCombo.insertItem(inIndex, ToQString(inText));
}

} // namespace

UI_Popup::UI_Popup(int, bool) : UI_ControlView(new PopupPeer)
{
    auto* const combo = PeerOf<QComboBox>(*this);
    KeepConnection(*this, QObject::connect(combo, &QComboBox::activated, combo, [this](int inIndex) {
        const ui::HoldNode hold(this);
        DispatchGuarded([&] { OnChosen(inIndex); });
    }));
}

UI_Popup::~UI_Popup() = default;

// Compares with mValue, because the combo box has already moved to the chosen entry. With value 2
// and the list open, choosing 3 finishes the change and choosing 2 again cancels it. With the list
// closed, as for a key or the wheel, no change is open yet: 3 begins and finishes one, and 2 does
// nothing.
void UI_Popup::OnChosen(int inIndex)
{
    const bool changed = inIndex != mValue;
    if (!changed && !IsInInteractiveChange()) return;
    mValue = inIndex;
    if (!IsInInteractiveChange()) BeginUserChange();
    if (changed)
        FinishUserChange();
    else
        CancelUserChange();
}

void UI_Popup::AppendItem(std::u16string inText)
{
    InsertItem(GetItemCount(), std::move(inText));
}

void UI_Popup::InsertItem(std::size_t inIndex, std::u16string inText)
{
    const ScopedValue setting(mSettingValue, true);
    auto* const combo = PeerOf<QComboBox>(*this);
    AddEntry(*combo, int(std::min(inIndex, GetItemCount())), inText);
    // Qt selects the first entry put into an empty combo box and shifts its current index when an
    // entry goes in before it. Setting the index again keeps the widget in step with mValue, which
    // stays the same number.
    combo->setCurrentIndex(mValue);
}

void UI_Popup::DeleteItem(std::size_t inIndex)
{
    if (inIndex >= GetItemCount()) return;
    const ScopedValue setting(mSettingValue, true);
    auto* const combo = PeerOf<QComboBox>(*this);
    combo->removeItem(int(inIndex));
    // A value past the new end becomes -1, no selection: with 3 items and value 2, a deletion
    // leaves 2 items and clears it. Handlers are not told.
    if (mValue >= int(GetItemCount())) mValue = -1;
    combo->setCurrentIndex(mValue);
}

void UI_Popup::DeleteAllItems()
{
    const ScopedValue setting(mSettingValue, true);
    PeerOf<QComboBox>(*this)->clear();
    mValue = -1;
}

// Replaces the whole list but keeps the value as an index if the new list reaches that far. The
// index is set once the list is full, since clearing and refilling move Qt's own current index.
void UI_Popup::SetItems(const std::vector<std::u16string>& inTexts)
{
    const ScopedValue setting(mSettingValue, true);
    auto* const combo = PeerOf<QComboBox>(*this);
    combo->clear();
    for (const auto& text : inTexts)
        AddEntry(*combo, combo->count(), text);
    if (mValue >= int(inTexts.size())) mValue = -1;
    combo->setCurrentIndex(mValue);
}

std::size_t UI_Popup::GetItemCount() const
{
    return std::size_t(PeerOf<QComboBox>(*this)->count());
}

std::u16string UI_Popup::GetItemText(std::size_t inIndex) const
{
    return FromQString(PeerOf<QComboBox>(*this)->itemText(int(inIndex)));
}

void UI_Popup::SetItemText(std::size_t inIndex, std::u16string inText)
{
    PeerOf<QComboBox>(*this)->setItemText(int(inIndex), ToQString(inText));
}

void UI_Popup::SetItemEnabled(std::size_t inIndex, bool inEnabled)
{
    auto* const model = qobject_cast<QStandardItemModel*>(PeerOf<QComboBox>(*this)->model());
    // An index outside the list yields no item, so the call does nothing; IsItemEnabled answers
    // false for it.
    if (QStandardItem* const item = model ? model->item(int(inIndex)) : nullptr) item->setEnabled(inEnabled);
}

bool UI_Popup::IsItemEnabled(std::size_t inIndex) const
{
    const auto* const model = qobject_cast<const QStandardItemModel*>(PeerOf<QComboBox>(*this)->model());
    const QStandardItem* const item = model ? model->item(int(inIndex)) : nullptr;
    return item && item->isEnabled();
}

void UI_Popup::SetValue(int inIndex)
{
    // An index outside the list selects nothing and is stored as -1.
    const int index = inIndex >= 0 && inIndex < int(GetItemCount()) ? inIndex : -1;
    {
        const ScopedValue setting(mSettingValue, true);
        PeerOf<QComboBox>(*this)->setCurrentIndex(index);
    }
    mValue = index;
    // Runs after mValue is stored and mSettingValue is restored, so handlers already read the new
    // value. They are told even when the value is the same as before.
    ProgramChanged();
}

int UI_Popup::GetValue() const
{
    return mValue;
}

SizeF UI_Popup::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    float widest = 0;
    // The widest entry sets the width, whichever is selected: a widest text of 80.4 gives 110.4,
    // rounded up to 111. An empty list gives 30.
    for (std::size_t i = 0; i < GetItemCount(); ++i)
        widest = std::max(widest, inSupplier.MeasureText(GetFont(), GetItemText(i)));
    return {std::ceil(widest + 30), kRowHeight};
}

// Slider.

class SliderPeerAccess
{
public:
    static void Value(UI_Slider& inSlider, int inPosition, bool inDragging)
    {
        inSlider.OnPeerValue(inPosition, inDragging);
    }
};

namespace {
constexpr int kSliderSteps = 1000;

/// A slider that leaves the toolkit's groove and handle out when its node draws the whole control.
class SliderPeer final : public ui::PeerWidget<QSlider>
{
public:
    using PeerWidget::PeerWidget;
    bool drawsTrack = true;
    bool jumpsToPointer = false;

private:
    /// A press beside the handle puts the handle under the pointer, so that the press goes on as its drag; the
    /// answer is the handle's vertical centre.
    int JumpTo(int inX)
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (inX >= handle.left() && inX <= handle.right()) return handle.center().y();
        const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
        // The handle's left edge can travel the groove's width less its own. With a groove of 210
        // from x 0 and a handle of 10, a press at x 105 is 100 into a span of 200, so a range of 0
        // to 1000 goes to 500.
        const int span = groove.width() - handle.width();
        setSliderPosition(QStyle::sliderValueFromPosition(minimum(), maximum(), inX - groove.x() - handle.width() / 2,
                                                          span, option.upsideDown));
        return handle.center().y();
    }

protected:
    void paintEvent(QPaintEvent* inEvent) override
    {
        if (drawsTrack)
            PeerWidget::paintEvent(inEvent);
        else if (node)
            ui::PaintNode(*this, *node);
    }
    void mousePressEvent(QMouseEvent* inEvent) override
    {
        if (!jumpsToPointer || inEvent->button() != Qt::LeftButton) return PeerWidget::mousePressEvent(inEvent);
        // The node draws a bar of its own height: a press anywhere across it takes the handle.
        const QPoint onHandle(inEvent->position().toPoint().x(), JumpTo(inEvent->position().toPoint().x()));
        // QSlider starts a drag only if the press hits its handle, so it gets a copy of the event
        // moved to the handle's height. The answer is copied back, because Qt looks at the
        // original event to decide whether the parent gets it.
        QMouseEvent press(inEvent->type(), onHandle, inEvent->globalPosition(), inEvent->button(), inEvent->buttons(),
                          inEvent->modifiers());
        PeerWidget::mousePressEvent(&press);
        inEvent->setAccepted(press.isAccepted());
    }
    // The node steps the slider itself (UI_Slider::UI_DoKeyboardEvent); a key it leaves travels to the parent.
    void keyPressEvent(QKeyEvent* inEvent) override { inEvent->ignore(); }
};
} // namespace

UI_Slider::UI_Slider(int, bool) : UI_ControlView(new SliderPeer(Qt::Horizontal))
{
    mPositions = kSliderSteps;
    SetPositions(mPositions);
    auto* const slider = PeerOf<QSlider>(*this);
    KeepConnection(*this, QObject::connect(slider, &QSlider::sliderPressed, slider, ForNode(*this, [this] {
                                               mDragging = true;
                                               BeginUserChange();
                                           })));
    KeepConnection(*this, QObject::connect(slider, &QSlider::sliderReleased, slider, ForNode(*this, [this] {
                                               mDragging = false;
                                               FinishUserChange();
                                           })));
    // Qt emits valueChanged for the program's writes too; those stop at the mSettingValue check.
    // For the rest, isSliderDown tells a step of a drag from a single change.
    KeepConnection(*this, QObject::connect(slider, &QSlider::valueChanged, slider, [this, slider](int inPosition) {
        if (mSettingValue) return;
        const ui::HoldNode hold(this);
        DispatchGuarded([&] { OnPeerValue(inPosition, slider->isSliderDown()); });
    }));
}

UI_Slider::~UI_Slider() = default;

void UI_Slider::SetDrawsTrack(bool inDraws)
{
    PeerOf<SliderPeer>(*this)->drawsTrack = inDraws;
    UI_Invalidate();
}

void UI_Slider::SetJumpsToPointer(bool inJumps)
{
    PeerOf<SliderPeer>(*this)->jumpsToPointer = inJumps;
}

// The number of positions depends on this setting, so the extent is applied again.
void UI_Slider::SetSnapsToWholeNumbers(bool inSnaps)
{
    mSnapsToWholeNumbers = inSnaps;
    SetExtent(mMinimum, mMaximum);
}

// Callers set mPositions first. A new range can clamp the slider's value and emit valueChanged,
// hence the guard. Steps are a hundredth and a tenth of the range but at least 1: 1000 positions
// give 10 and 100, 7 positions give 1 and 1.
void UI_Slider::SetPositions(int inPositions)
{
    auto* const slider = PeerOf<QSlider>(*this);
    const ScopedValue setting(mSettingValue, true);
    slider->setRange(0, inPositions);
    slider->setSingleStep(std::max(1, inPositions / 100));
    slider->setPageStep(std::max(1, inPositions / 10));
}

int UI_Slider::ToPosition(double inValue) const
{
    // An empty or reversed extent has no span to divide by, so the handle stays at the start.
    if (mMaximum <= mMinimum) return 0;
    return int(std::lround((inValue - mMinimum) / (mMaximum - mMinimum) * mPositions));
}

void UI_Slider::OnPeerValue(int inPosition, bool inDragging)
{
    // The reverse of ToPosition: from -1 to 1 with 1000 positions, position 750 gives -1 + 2 *
    // 0.75 = 0.5. mPositions is never zero, as SetExtent picks either a span of at least 1 or
    // kSliderSteps.
    mValue = mMinimum + (mMaximum - mMinimum) * double(inPosition) / mPositions;
    if (mSnapsToWholeNumbers) mValue = std::round(mValue);
    if (inDragging) {
        ContinueUserChange();
    } else {
        // A key or a click on the track: one whole change.
        UserChangedAtOnce();
    }
}

bool UI_Slider::UI_DoKeyboardEvent(const ui::KeyboardEvent& inEvent)
{
    if (inEvent.kind != ui::KeyEventKind::kDown || inEvent.modifiers != ui::kModifier_None) return false;
    struct KeyAction {
        ui::KeyCode code;
        QAbstractSlider::SliderAction action;
    };
    static constexpr KeyAction kActions[] = {
        {ui::kKey_Left, QAbstractSlider::SliderSingleStepSub},   {ui::kKey_Down, QAbstractSlider::SliderSingleStepSub},
        {ui::kKey_Right, QAbstractSlider::SliderSingleStepAdd},  {ui::kKey_Up, QAbstractSlider::SliderSingleStepAdd},
        {ui::kKey_PageDown, QAbstractSlider::SliderPageStepSub}, {ui::kKey_PageUp, QAbstractSlider::SliderPageStepAdd},
        {ui::kKey_Home, QAbstractSlider::SliderToMinimum},       {ui::kKey_End, QAbstractSlider::SliderToMaximum}};
    for (const auto& [code, action] : kActions)
        if (inEvent.code == code) {
            // The step comes back through valueChanged to OnPeerValue, which stores and reports
            // it. At the end of the range nothing changes and no signal comes, yet the key still
            // counts as handled.
            PeerOf<QSlider>(*this)->triggerAction(action);
            return true;
        }
    return false;
}

void UI_Slider::SetExtent(double inMinimum, double inMaximum)
{
    mMinimum = inMinimum;
    mMaximum = inMaximum;
    // A slider of whole numbers has a position for each of them, so that a drag or a step lands on one; the
    // toolkit counts positions in an int.
    const double span = inMaximum - inMinimum;
    // With snapping on, an extent of 0 to 12 gets 12 positions, while 0 to 2.5 falls back to
    // kSliderSteps.
    const bool perUnit = mSnapsToWholeNumbers && span >= 1 && span <= double(std::numeric_limits<int>::max()) &&
                         span == std::floor(span);
    const int positions = perUnit ? int(span) : kSliderSteps;
    if (positions != mPositions) {
        mPositions = positions;
        SetPositions(positions);
    }
    // Comes last, since ToPosition needs the new extent and position count. It also clamps the old
    // value to the new extent.
    SetValue(mValue);
}

void UI_Slider::SetValue(double inValue)
{
    // mValue keeps the exact number and only the handle is rounded to a position. Without the
    // guard below, valueChanged would write the rounded value back and report a user change.
    mValue = mMaximum >= mMinimum ? std::max(mMinimum, std::min(mMaximum, inValue)) : inValue;
    const ScopedValue setting(mSettingValue, true);
    PeerOf<QSlider>(*this)->setValue(ToPosition(mValue));
}

// Progress bar.

UI_ProgressBar::UI_ProgressBar() : UI_Node(new ui::PeerWidget<QProgressBar>)
{
    auto* const bar = PeerOf<QProgressBar>(*this);
    bar->setRange(0, 1000);
    bar->setTextVisible(false);
}

UI_ProgressBar::~UI_ProgressBar() = default;

void UI_ProgressBar::SetValue(double inFraction)
{
    mValue = std::max(0.0, std::min(1.0, inFraction));
    auto* const bar = PeerOf<QProgressBar>(*this);
    // Qt shows a range of 0 to 0 as a busy bar, so setting a value also ends the indeterminate
    // state. Fractions are clamped first: 0.256 shows as 256 of 1000, and 1.7 as full.
    if (bar->maximum() == 0) bar->setRange(0, 1000);
    bar->setValue(int(std::lround(mValue * 1000)));
}

void UI_ProgressBar::SetIndeterminate(bool inIndeterminate)
{
    auto* const bar = PeerOf<QProgressBar>(*this);
    bar->setRange(0, inIndeterminate ? 0 : 1000);
    // The busy range drops a bar value above 0, so the value is put back from mValue, which the
    // busy state leaves alone.
    if (!inIndeterminate) bar->setValue(int(std::lround(mValue * 1000)));
}

} // namespace kesui::controls
