/*
 * Implements the clickable controls in two ways. Text, picture, check box and radio buttons wrap a
 * toolkit button, which holds their state and is connected through WireButton. The disclosure
 * triangle and the link have a plain peer, keep their own state, draw themselves and turn mouse
 * and key events into changes: a press begins one, and a release finishes it inside the bounds or
 * cancels it outside. Setters called by the program take a separate path from changes made by the
 * user.
 */
#include "kesui/controls/Buttons.h"
#include "Controls.h"
#include "Images.h"
#include "kesui/utility/Resources.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace kesui::controls {

namespace {

using TextButtonPeer = ButtonPeer<QPushButton>;
using CheckboxPeer = ButtonPeer<QCheckBox>;
using RadioPeer = ButtonPeer<QRadioButton>;
using PicturePeer = ButtonPeer<QToolButton>;

template <class Peer>
Peer* MakeButtonPeer()
{
    auto* const peer = new Peer;
    // Buttons start outside the tab order. SetTakesFocusOnClick tests for this policy and leaves
    // such a button as it is.
    peer->setFocusPolicy(Qt::NoFocus);
    return peer;
}

} // namespace

// Text button.

UI_TextButton::UI_TextButton() : UI_ControlView(MakeButtonPeer<TextButtonPeer>())
{
    auto* const peer = PeerOf<TextButtonPeer>(*this);
    // In a dialog the toolkit makes a focused auto-default button the one that Return presses.
    // Switching this off leaves that role to the button chosen with SetDefault.
    peer->setAutoDefault(false);
    WireButton(*this, peer);
}

UI_TextButton::~UI_TextButton() = default;

void UI_TextButton::SetText(std::u16string inText)
{
    PeerOf<QPushButton>(*this)->setText(ToQString(inText));
}

std::u16string UI_TextButton::GetText() const
{
    return FromQString(PeerOf<QPushButton>(*this)->text());
}

void UI_TextButton::SetAlignment(Alignment) {}

void UI_TextButton::SetDefault(bool inDefault)
{
    auto* const peer = PeerOf<QPushButton>(*this);
    peer->setAutoDefault(inDefault);
    peer->setDefault(inDefault);
}

SizeF UI_TextButton::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    const float text = inSupplier.MeasureText(GetFont(), GetText());
    // The text gets 24 units of padding in all, rounded up so that it is not cut: a text of 50.3
    // gives a width of 75.
    return {std::ceil(text + 24), 22};
}

// Picture button.

UI_PictureButton::UI_PictureButton() : UI_ControlView(MakeButtonPeer<PicturePeer>())
{
    auto* const peer = PeerOf<PicturePeer>(*this);
    peer->setAutoRaise(true);
    peer->setToolButtonStyle(Qt::ToolButtonIconOnly);
    WireButton(*this, peer);
}

UI_PictureButton::~UI_PictureButton() = default;

void UI_PictureButton::SetImage(const utility::ImageProvider& inProvider, const std::string& inBaseName)
{
    // The lambda keeps a reference to the provider, and Refresh calls it again later, so the
    // provider must outlive the button or its next supplier.
    SetImageSupplier([&inProvider](const std::string& inName) { return inProvider.GetImage(inName); }, inBaseName);
}

void UI_PictureButton::SetImageSupplier(ImageSupplier inSupplier, const std::string& inBaseName)
{
    mSupplier = std::move(inSupplier);
    mBaseName = inBaseName;
    Refresh();
}

// Asks the supplier for the image again under the stored base name. A missing supplier, a null
// image or one that is not an SvgImage clears the icon but keeps the former icon size, and with it
// the recommended size.
void UI_PictureButton::Refresh()
{
    auto* const peer = PeerOf<QToolButton>(*this);
    const auto image = mSupplier ? std::dynamic_pointer_cast<const utility::SvgImage>(mSupplier(mBaseName)) : nullptr;
    peer->setIcon(image ? image->MakeIcon() : QIcon());
    if (image) {
        const SizeF size = image->GetSize();
        peer->setIconSize(QSize(int(std::lround(size.width)), int(std::lround(size.height))));
    }
}

void UI_PictureButton::SetDisplayBorderAlways(bool inAlways)
{
    PeerOf<QToolButton>(*this)->setAutoRaise(!inAlways);
}

void UI_PictureButton::SetIsToggle(bool inToggle)
{
    PeerOf<QToolButton>(*this)->setCheckable(inToggle);
}

void UI_PictureButton::SetValue(int inValue)
{
    auto* const peer = PeerOf<QToolButton>(*this);
    // Keeps the peer from emitting toggled for a value set by the program. The toolkit ignores
    // setChecked on a button that is not checkable, so SetIsToggle(true) has to come first.
    const QSignalBlocker block(peer);
    peer->setChecked(inValue != 0);
}

int UI_PictureButton::GetValue() const
{
    return PeerOf<QToolButton>(*this)->isChecked() ? 1 : 0;
}

void UI_PictureButton::SetTakesFocusOnClick(bool inTakes)
{
    auto* const peer = PeerOf<QToolButton>(*this);
    // Tab reaches the button under both policies; StrongFocus adds focus by click. A button
    // without any focus policy stays that way, so this has an effect only once the button takes
    // part in keyboard focus.
    if (peer->focusPolicy() != Qt::NoFocus) peer->setFocusPolicy(inTakes ? Qt::StrongFocus : Qt::TabFocus);
}

SizeF UI_PictureButton::UI_GetRecommendedSize(const skribo::SupplierInterface&) const
{
    const QSize icon = PeerOf<QToolButton>(*this)->iconSize();
    return {float(icon.width() + 6), float(icon.height() + 6)};
}

// Check box.

UI_Checkbox::UI_Checkbox() : UI_ControlView(MakeButtonPeer<CheckboxPeer>())
{
    auto* const peer = PeerOf<CheckboxPeer>(*this);
    // From mixed a click checks the box; the toolkit would cycle through mixed again.
    WireButton(*this, peer, [peer] {
        if (peer->checkState() == Qt::PartiallyChecked) peer->setCheckState(Qt::Checked);
        // With the third state off, later clicks alternate between checked and unchecked; mixed
        // returns only through SetValue.
        peer->setTristate(false);
    });
}

UI_Checkbox::~UI_Checkbox() = default;

void UI_Checkbox::SetText(std::u16string inText)
{
    PeerOf<QCheckBox>(*this)->setText(ToQString(inText));
}

std::u16string UI_Checkbox::GetText() const
{
    return FromQString(PeerOf<QCheckBox>(*this)->text());
}

void UI_Checkbox::SetValue(int inValue)
{
    auto* const peer = PeerOf<QCheckBox>(*this);
    peer->setTristate(inValue == kMixed);
    // Any nonzero value other than kMixed counts as checked.
    peer->setCheckState(inValue == kMixed ? Qt::PartiallyChecked : inValue ? Qt::Checked : Qt::Unchecked);
    ProgramChanged();
}

int UI_Checkbox::GetValue() const
{
    switch (PeerOf<QCheckBox>(*this)->checkState()) {
    case Qt::Checked: return kChecked;
    case Qt::PartiallyChecked: return kMixed;
    default: return kUnchecked;
    }
}

SizeF UI_Checkbox::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    const std::u16string text = GetText();
    // The gap of 5 belongs to the label, so a box without text is 13 + 2 = 15 wide, while a label
    // of 40 gives 13 + 45 + 2 = 60.
    const float label = text.empty() ? 0 : inSupplier.MeasureText(GetFont(), text) + 5;
    return {std::ceil(13 + label + 2), kCheckBoxSize};
}

// Radio buttons.

UI_RadioButton::UI_RadioButton() : UI_ControlView(MakeButtonPeer<RadioPeer>())
{
    auto* const peer = PeerOf<RadioPeer>(*this);
    // The toolkit would otherwise uncheck sibling radio buttons under the same parent; here,
    // turning one on leaves the others unchanged.
    peer->setAutoExclusive(false);
    WireButton(*this, peer);
}

UI_RadioButton::~UI_RadioButton() = default;

void UI_RadioButton::SetText(std::u16string inText)
{
    PeerOf<QRadioButton>(*this)->setText(ToQString(inText));
}

std::u16string UI_RadioButton::GetText() const
{
    return FromQString(PeerOf<QRadioButton>(*this)->text());
}

void UI_RadioButton::SetValue(bool inOn)
{
    PeerOf<QRadioButton>(*this)->setChecked(inOn);
    ProgramChanged();
}

bool UI_RadioButton::GetValue() const
{
    return PeerOf<QRadioButton>(*this)->isChecked();
}

SizeF UI_RadioButton::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    return {std::ceil(13 + 5 + inSupplier.MeasureText(GetFont(), GetText()) + 2), kCheckBoxSize};
}

namespace {
/// Moves the focus between the radio buttons of a group with the arrow keys, as one group of the tab order.
class RadioGroupPeer : public ui::PeerWidget<QWidget>
{
protected:
    // Handles plain arrow keys while one of the group's own buttons has the focus; other keys, and
    // arrows with the focus elsewhere, go to the toolkit's default handling.
    void keyPressEvent(QKeyEvent* inEvent) override
    {
        const int key = inEvent->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
            return QWidget::keyPressEvent(inEvent);
        QList<QRadioButton*> buttons = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        // Hidden and disabled buttons are dropped before the index is taken, so that a step passes
        // over them.
        buttons.removeIf([](QRadioButton* inButton) { return !inButton->isVisible() || !inButton->isEnabled(); });
        const int at = int(buttons.indexOf(qobject_cast<QRadioButton*>(focusWidget())));
        if (buttons.isEmpty() || at < 0) return QWidget::keyPressEvent(inEvent);
        const int step = key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 1;
        // Adding the size keeps the dividend from going negative, as % would then give a negative
        // index. Among three buttons, Up from the first gives (0 - 1 + 3) % 3 = 2, the last; Down
        // from the last gives (2 + 1 + 3) % 3 = 0.
        QRadioButton* const next = buttons[(at + step + int(buttons.size())) % int(buttons.size())];
        next->setFocus(Qt::TabFocusReason);
        // A click, unlike setChecked, emits the clicked signal, as a press by the user does. The
        // focus has moved by then, so handlers find it on the new button.
        next->click();
    }
};
} // namespace

UI_RadioGroup::UI_RadioGroup(bool) : UI_ControlView(new RadioGroupPeer) {}

UI_RadioGroup::~UI_RadioGroup() = default;

// Disclosure triangle.

UI_DisclosureTriangleButton::UI_DisclosureTriangleButton() : UI_ControlView(new PlainPeer)
{
    // Space, Return and the arrows work the triangle: it is a stop of the tab order wherever it is shown.
    SetWantsKeyboardFocus(true);
}

UI_DisclosureTriangleButton::~UI_DisclosureTriangleButton() = default;

void UI_DisclosureTriangleButton::SetValue(bool inOpen)
{
    // Setting the present value again neither redraws nor calls ProgramChanged.
    if (mOpen == inOpen) return;
    mOpen = inOpen;
    UI_Invalidate();
    ProgramChanged();
}

void UI_DisclosureTriangleButton::SetText(std::u16string inText)
{
    mText = std::move(inText);
    // The text is painted by UI_Draw and the plain peer knows nothing of it, so assistive
    // technology gets it as the peer's name.
    GetPeer()->setAccessibleName(ToQString(mText));
    UI_Invalidate();
}

// Finishes a user change, so callers call BeginUserChange first, as both the mouse and the key
// handler do.
void UI_DisclosureTriangleButton::Toggle(std::uint32_t inModifiers)
{
    mOpen = !mOpen;
    UI_Invalidate();
    FinishUserChange(inModifiers);
}

void UI_DisclosureTriangleButton::UI_Draw(skribo::DrawContext& inContext)
{
    const RectF bounds = UI_GetBoundsF();
    const float side = 9;
    const float x = 2;
    // Centres the 9-unit triangle on a whole unit: a height of 14 gives floor(2.5) = 2. The open
    // triangle then points down from (2, 4) and (11, 4) to (6.5, 10), the closed one right to (10,
    // 6.5).
    const float y = std::floor((bounds.height - side) / 2);
    const auto color = skribo::GetThemeColor(!UI_IsEnabled() ? skribo::kColor_DisabledText
                                             : mPressed      ? skribo::kColor_Accent
                                                             : skribo::kColor_Text);
    if (mOpen)
        inContext.FillPolygon({{x, y + 2}, {x + side, y + 2}, {x + side / 2, y + side - 1}}, color);
    else
        inContext.FillPolygon({{x + 2, y}, {x + side - 1, y + side / 2}, {x + 2, y + side}}, color);
    if (!mText.empty())
        inContext.DrawText(mText, {x + side + 5, 0, bounds.width - side - 7, bounds.height}, GetFont(), color);
    if (UI_HasKeyboardFocus())
        inContext.FrameRect({0, y - 2, side + 4, side + 4}, skribo::GetThemeColor(skribo::kColor_Accent));
}

bool UI_DisclosureTriangleButton::UI_DoMouseEvent(const MouseEvent& inEvent)
{
    if (inEvent.button != kMouseButton_Primary && inEvent.action != PointerAction::kLeave) return false;
    switch (inEvent.action) {
    case PointerAction::kPress:
        mPressed = true;
        UI_Invalidate();
        BeginUserChange(inEvent.modifiers);
        return true;
    case PointerAction::kRelease:
        // A release that follows no press here is swallowed without changing the value.
        if (!mPressed) return true;
        mPressed = false;
        UI_Invalidate();
        if (UI_GetBoundsF().Contains(inEvent.where))
            Toggle(inEvent.modifiers);
        else
            CancelUserChange(inEvent.modifiers);
        return true;
    default: return false;
    }
}

bool UI_DisclosureTriangleButton::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (inEvent.kind != KeyEventKind::kDown) return false;
    // Space and Return always toggle, but Right only opens and Left only closes. An arrow that
    // would change nothing is reported as unhandled, which leaves it to others.
    const bool toggle = inEvent.code == kKey_Space || inEvent.code == kKey_Return ||
                        (inEvent.code == kKey_Right && !mOpen) || (inEvent.code == kKey_Left && mOpen);
    if (!toggle) return false;
    BeginUserChange(inEvent.modifiers);
    Toggle(inEvent.modifiers);
    return true;
}

SizeF UI_DisclosureTriangleButton::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    const float text = mText.empty() ? 0 : inSupplier.MeasureText(GetFont(), mText) + 5;
    return {std::ceil(13 + text), kCheckBoxSize};
}

// Link button.

UI_LinkButton::UI_LinkButton() : UI_ControlView(new PlainPeer)
{
    UI_SetCursor(kCursor_PointingHand);
}

UI_LinkButton::~UI_LinkButton() = default;

void UI_LinkButton::SetText(std::u16string inText)
{
    mText = std::move(inText);
    GetPeer()->setAccessibleName(ToQString(mText));
    UI_Invalidate();
}

void UI_LinkButton::UI_Draw(skribo::DrawContext& inContext)
{
    const RectF bounds = UI_GetBoundsF();
    const auto font = GetFont();
    // Disabled wins over pressed, and GetTextColorID supplies the colour for the remaining case.
    const auto color = skribo::GetThemeColor(!UI_IsEnabled() ? skribo::kColor_DisabledText
                                             : mPressed      ? skribo::kColor_Highlight
                                                             : GetTextColorID());
    inContext.DrawText(mText, bounds, font, color, mAlignment, mTruncation);
    // The underline is no wider than the view even when the text is, and it follows the alignment.
    // In a view of 100, a text of 60 starts at 40 when right-aligned and at 20 when centred.
    const float width = std::min(bounds.width, font->MeasureText(mText));
    const float left = mAlignment == kAlign_Right    ? bounds.width - width
                       : mAlignment == kAlign_Centre ? (bounds.width - width) / 2
                                                     : 0;
    // Puts the line at the foot of the vertically centred text, in the middle of a unit row:
    // height 20 with line height 14 gives floor(10 + 7) - 0.5 = 16.5.
    const float baseline = std::floor(bounds.height / 2 + font->GetLineHeight() / 2) - 0.5f;
    if (mHover || UI_HasKeyboardFocus()) inContext.DrawLine({left, baseline}, {left + width, baseline}, color);
}

std::int32_t UI_LinkButton::GetTextColorID() const
{
    return skribo::kColor_Link;
}

UI_HotTextButton::UI_HotTextButton() = default;
UI_HotTextButton::~UI_HotTextButton() = default;

std::int32_t UI_HotTextButton::GetTextColorID() const
{
    return skribo::kColor_Accent;
}

bool UI_LinkButton::UI_DoMouseEvent(const MouseEvent& inEvent)
{
    switch (inEvent.action) {
    case PointerAction::kMove:
        // Moves arrive in a stream, so only the first one after entering asks for a redraw. Moves
        // and leaving return false, which lets the toolkit's own handling go on.
        if (!mHover) {
            mHover = true;
            UI_Invalidate();
        }
        return false;
    case PointerAction::kLeave:
        mHover = false;
        UI_Invalidate();
        return false;
    case PointerAction::kPress:
        if (inEvent.button != kMouseButton_Primary) return false;
        mPressed = true;
        UI_Invalidate();
        BeginUserChange(inEvent.modifiers);
        return true;
    case PointerAction::kRelease:
        if (!mPressed) return false;
        mPressed = false;
        UI_Invalidate();
        // Moving off the link before letting go is how a user backs out: the change begun by the
        // press is then cancelled.
        if (UI_GetBoundsF().Contains(inEvent.where))
            FinishUserChange(inEvent.modifiers);
        else
            CancelUserChange(inEvent.modifiers);
        return true;
    default: return false;
    }
}

bool UI_LinkButton::UI_DoKeyboardEvent(const KeyboardEvent& inEvent)
{
    if (inEvent.kind != KeyEventKind::kDown || (inEvent.code != kKey_Space && inEvent.code != kKey_Return))
        return false;
    // A key has no span between press and release to report, so one call replaces the begin and
    // finish pair of the mouse path.
    UserChangedAtOnce(inEvent.modifiers);
    return true;
}

SizeF UI_LinkButton::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    // There is no padding: the width is the text's own, rounded up so that a fraction of a unit
    // does not truncate it.
    return {std::ceil(inSupplier.MeasureText(GetFont(), mText)), kRowHeight};
}

} // namespace kesui::controls
