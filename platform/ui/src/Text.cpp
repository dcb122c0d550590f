/*
 * Implements the label, the text field, the picture and the search box. Labels and pictures draw
 * themselves, while a text field leaves display and typing to a toolkit widget, either single-line
 * or multi-line. Signals and key or focus events of that widget end in OnEdited, OnCommit or
 * OnEscape, which report an edit as one user change that is begun, continued and then finished or
 * cancelled. mEditing tells whether such a change is open, and mTextAtBegin holds the text that
 * Escape brings back.
 */
#include "kesui/controls/Text.h"
#include "Controls.h"
#include "kescore/Lifetime.h"
#include "kescore/String.h"
#include "kesui/controls/MultiColumnTree.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace kesui::controls {

// Static text.

UI_StaticText::UI_StaticText(std::uint32_t) : UI_ControlView(new PlainPeer) {}

UI_StaticText::~UI_StaticText() = default;

void UI_StaticText::SetValue(std::u16string inText)
{
    mText = std::move(inText);
    // The text is painted by UI_Draw and the peer knows nothing of it, so assistive tools need it
    // as the accessible name.
    GetPeer()->setAccessibleName(ToQString(mText));
    UI_Invalidate();
}

void UI_StaticText::SetAlignment(std::uint32_t inAlignment)
{
    mAlignment = inAlignment;
    UI_Invalidate();
}

void UI_StaticText::SetIsMultiline(bool inMultiline)
{
    mMultiline = inMultiline;
    UI_Invalidate();
}

void UI_StaticText::SetTruncation(Truncation inTruncation)
{
    mTruncation = inTruncation;
    UI_Invalidate();
}

void UI_StaticText::SetBackgroundColor(std::int32_t inColorID)
{
    mBackground = inColorID;
    UI_Invalidate();
}

void UI_StaticText::UI_Draw(skribo::DrawContext& inContext)
{
    if (mBackground) {
        const auto font = GetFont();
        // The background hugs the text but stays within the bounds: a text 50.3 wide gets 51 + 6 =
        // 57.
        const float width = std::min(UI_GetBoundsF().width, std::ceil(font->MeasureText(mText)) + 6);
        inContext.FillRect({0, 0, width, UI_GetBoundsF().height}, skribo::GetThemeColor(mBackground));
    }
    const auto color = skribo::GetThemeColor(UI_IsEnabled() ? skribo::kColor_Text : skribo::kColor_DisabledText);
    // The alignment is stored as a plain number, so a value beyond the last known one is drawn as
    // left.
    const auto alignment = Alignment(mAlignment <= kAlign_Right ? mAlignment : kAlign_Left);
    if (mMultiline)
        inContext.DrawWrappedText(mText, UI_GetBoundsF(), GetFont(), color, alignment);
    else
        inContext.DrawText(mText, UI_GetBoundsF(), GetFont(), color, alignment, mTruncation);
}

SizeF UI_StaticText::UI_GetRecommendedSize(const skribo::SupplierInterface& inSupplier) const
{
    const auto font = GetFont();
    // Rounded up, because a label even a fraction narrower than its text would be shortened when
    // drawn: 50.3 asks for 51.
    return {std::ceil(inSupplier.MeasureText(font, mText)), std::ceil(font->GetLineHeight())};
}

// Text field.

class TextEditPeerAccess
{
public:
    static void Edited(UI_TextEdit& inEdit) { inEdit.OnEdited(); }
    static void Commit(UI_TextEdit& inEdit) { inEdit.OnCommit(); }
    // Tells the peer whether the key is used up. An open edit is reverted and uses it; with no
    // edit open, a field in place still swallows it, while an ordinary field lets it pass.
    static bool Escape(UI_TextEdit& inEdit)
    {
        if (!inEdit.mEditing) return inEdit.mInPlace;
        inEdit.OnEscape();
        return true;
    }
    static bool IsInPlace(const UI_TextEdit& inEdit) { return inEdit.mInPlace; }
};

namespace {

// Climbs from the field's parent to the top of the widget tree; widgets that do not belong to a
// cell view are passed over.
bool IsInTreeCell(const QWidget& inField)
{
    for (const QWidget* widget = inField.parentWidget(); widget; widget = widget->parentWidget())
        if (dynamic_cast<const CellView*>(ui::UI_Node::FromPeer(widget))) return true;
    return false;
}

/// Escape while editing puts the text back and stays in the field; otherwise it goes on to the window.
template <class Base>
class EditPeer : public ui::PeerWidget<Base>
{
protected:
    void keyPressEvent(QKeyEvent* inEvent) override
    {
        auto* const edit = static_cast<UI_TextEdit*>(this->node);
        if (edit && inEvent->key() == Qt::Key_Escape) {
            bool handled = false;
            const ui::HoldNode hold(edit);
            ui::DispatchGuarded([&] { handled = TextEditPeerAccess::Escape(*edit); });
            if (handled) return inEvent->accept();
        }
        // Plain Return starts a new line in a multi-line field, so committing from the keyboard
        // takes Ctrl with it.
        if (edit && std::is_same_v<Base, QPlainTextEdit> && (inEvent->key() == Qt::Key_Return) &&
            (inEvent->modifiers() & Qt::ControlModifier)) {
            const ui::HoldNode hold(edit);
            ui::DispatchGuarded([&] { TextEditPeerAccess::Commit(*edit); });
            return inEvent->accept();
        }
        // Return in the editor of a list cell, or in one in place of a value, ends that edit and goes no further:
        // not to the default button.
        const bool endsCellEdit = std::is_same_v<Base, QLineEdit> && edit &&
                                  (inEvent->key() == Qt::Key_Return || inEvent->key() == Qt::Key_Enter) &&
                                  (IsInTreeCell(*this) || TextEditPeerAccess::IsInPlace(*edit));
        // The base class emits editingFinished for Return, which runs OnCommit and whatever
        // listens to it. What depends on the field was therefore read beforehand, and afterwards
        // only the event is touched.
        Base::keyPressEvent(inEvent);
        if (endsCellEdit) inEvent->accept();
    }
    void focusOutEvent(QFocusEvent* inEvent) override
    {
        Base::focusOutEvent(inEvent);
        auto* const edit = static_cast<UI_TextEdit*>(this->node);
        // An edit in place ends when the focus goes, typed into or not; the field's own context menu ends nothing.
        const bool endsInPlace =
            edit && TextEditPeerAccess::IsInPlace(*edit) && inEvent->reason() != Qt::PopupFocusReason;
        // A single-line field normally commits through editingFinished, but the multi-line widget
        // has no such signal. If both routes fire, the second finds no open edit and does nothing.
        if (edit && (std::is_same_v<Base, QPlainTextEdit> || endsInPlace)) {
            const ui::HoldNode hold(edit);
            ui::DispatchGuarded([&] { TextEditPeerAccess::Commit(*edit); });
        }
    }
};

QWidget* MakeEditPeer(std::uint32_t inStyle)
{
    if (inStyle & UI_TextEdit::kStyle_MultiLine) {
        auto* const peer = new EditPeer<QPlainTextEdit>;
        // Tab moves on to the next control instead of being typed into the text.
        peer->setTabChangesFocus(true);
        return peer;
    }
    auto* const peer = new EditPeer<QLineEdit>;
    if (inStyle & UI_TextEdit::kStyle_HiddenInput) peer->setEchoMode(QLineEdit::Password);
    return peer;
}

} // namespace

// The style fixes the kind of peer for good. The methods below rely on there being just two: what
// is not a QLineEdit is cast to QPlainTextEdit unchecked.
UI_TextEdit::UI_TextEdit(std::uint32_t inStyle, std::uint32_t inAlignment)
    : UI_ControlView(MakeEditPeer(inStyle)), mStyle(inStyle)
{
    SetWantsKeyboardFocus(true);
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer())) {
        line->setAlignment(inAlignment == kAlign_Centre  ? Qt::AlignCenter
                           : inAlignment == kAlign_Right ? (Qt::AlignRight | Qt::AlignVCenter)
                                                         : (Qt::AlignLeft | Qt::AlignVCenter));
        KeepConnection(*this,
                       QObject::connect(line, &QLineEdit::textEdited, line, ForNode(*this, [this] { OnEdited(); })));
        KeepConnection(
            *this, QObject::connect(line, &QLineEdit::editingFinished, line, ForNode(*this, [this] { OnCommit(); })));
    } else {
        // textEdited of the single-line widget reports typing only, whereas textChanged also fires
        // for setPlainText. The flag set by SetValue keeps a change made by the program from
        // passing for the user's.
        auto* const text = static_cast<QPlainTextEdit*>(GetPeer());
        KeepConnection(*this, QObject::connect(text, &QPlainTextEdit::textChanged, text, ForNode(*this, [this] {
                                                   if (!mSettingValue) OnEdited();
                                               })));
    }
}

UI_TextEdit::~UI_TextEdit() = default;

void UI_TextEdit::SetValue(std::u16string inText, bool inNotify)
{
    const kescore::utility::ScopedValue setting(mSettingValue, true);
    // The new text is also what a later Escape returns to.
    mTextAtBegin = inText;
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer()))
        line->setText(ToQString(inText));
    else
        static_cast<QPlainTextEdit*>(GetPeer())->setPlainText(ToQString(inText));
    mEditing = false;
    if (inNotify) ProgramChanged();
}

std::u16string UI_TextEdit::GetValue() const
{
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer())) return FromQString(line->text());
    return FromQString(static_cast<QPlainTextEdit*>(GetPeer())->toPlainText());
}

void UI_TextEdit::SelectAll()
{
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer()))
        line->selectAll();
    else
        static_cast<QPlainTextEdit*>(GetPeer())->selectAll();
}

void UI_TextEdit::SetMargins(float inHorizontal, float inVertical)
{
    const int h = int(std::lround(inHorizontal));
    const int v = int(std::lround(inVertical));
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer()))
        line->setTextMargins(h, v, h, v);
    else
        static_cast<QPlainTextEdit*>(GetPeer())->document()->setDocumentMargin(std::max(h, v));
}

void UI_TextEdit::SetReadOnly(bool inReadOnly)
{
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer()))
        line->setReadOnly(inReadOnly);
    else
        static_cast<QPlainTextEdit*>(GetPeer())->setReadOnly(inReadOnly);
}

void UI_TextEdit::SetPlaceholder(std::u16string inText)
{
    if (auto* const line = qobject_cast<QLineEdit*>(GetPeer()))
        line->setPlaceholderText(ToQString(inText));
    else
        static_cast<QPlainTextEdit*>(GetPeer())->setPlaceholderText(ToQString(inText));
}

// Opens the user change at once instead of at the first keystroke, so that leaving the field
// untouched still finishes it. An edit already open keeps its starting text.
void UI_TextEdit::BeginInPlaceEdit()
{
    mInPlace = true;
    if (mEditing) return;
    mTextAtBegin = GetValue();
    mEditing = true;
    BeginUserChange();
}

// The first change opens the edit and also counts as a step: typing two letters gives one begin
// and two continues.
void UI_TextEdit::OnEdited()
{
    if (!mEditing) {
        mEditing = true;
        BeginUserChange();
    }
    ContinueUserChange();
}

// Can be called twice for one edit, by Return and then by the loss of focus. The flag is cleared
// before listeners are told, so a listener that moves the focus does not finish the change again.
void UI_TextEdit::OnCommit()
{
    if (!mEditing) return;
    mEditing = false;
    mTextAtBegin = GetValue();
    FinishUserChange();
}

void UI_TextEdit::OnEscape()
{
    mEditing = false;
    SetValue(mTextAtBegin);
    // Comes after the text is back, so listeners that read the value see the restored one.
    CancelUserChange();
}

UI_StaticImage::UI_StaticImage() : UI_Node(new PlainPeer) {}

UI_StaticImage::~UI_StaticImage() = default;

void UI_StaticImage::SetImage(skribo::ImageP inImage)
{
    mImage = std::move(inImage);
    UI_Invalidate();
}

void UI_StaticImage::SetImageSupplier(Supplier inSupplier)
{
    mSupplier = std::move(inSupplier);
    UI_Invalidate();
}

void UI_StaticImage::UI_Draw(skribo::DrawContext& inContext)
{
    // A supplier takes precedence over a fixed image and is asked again at each drawing, so it
    // should be quick.
    const skribo::ImageP image = mSupplier ? mSupplier() : mImage;
    if (!image) return;
    const RectF bounds = UI_GetBoundsF();
    const SizeF size = image->GetSize();
    // Shrinks to fit but never enlarges: 200 by 100 in bounds of 100 by 100 gives 0.5, drawn as
    // 100 by 50 at (0, 25). Sizes below 1 count as 1, so an empty image does not divide by zero.
    const float scale =
        std::min({1.0f, bounds.width / std::max(1.0f, size.width), bounds.height / std::max(1.0f, size.height)});
    const float width = size.width * scale, height = size.height * scale;
    inContext.DrawImage(
        image, {std::floor((bounds.width - width) / 2), std::floor((bounds.height - height) / 2), width, height});
}

UI_TextEdit_S::UI_TextEdit_S() = default;
UI_TextEdit_S::~UI_TextEdit_S() = default;

namespace {
/// A magnifying glass in the colour of the prompt, drawn at twice its size so that it stays sharp when scaled.
QIcon SearchGlyph()
{
    constexpr int kSide = 12, kScale = 2;
    QPixmap pixmap(kSide * kScale, kSide * kScale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    painter.setPen(
        QPen(skribo::ToQColor(skribo::GetThemeColor(skribo::kColor_DisabledText)), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QRectF(1.5, 1.5, 6.5, 6.5));
    painter.drawLine(QPointF(7.2, 7.2), QPointF(10.5, 10.5));
    painter.end();
    // Set after painting: a painter opened on a pixmap that already has this ratio would scale by
    // it too, and the glyph would come out twice too large.
    pixmap.setDevicePixelRatio(kScale);
    return QIcon(pixmap);
}
} // namespace

UI_SearchBox::UI_SearchBox()
{
    auto* const line = qobject_cast<QLineEdit*>(GetPeer());
    if (!line) return;
    line->setClearButtonEnabled(true);
    // Without the glass and the prompt the field is an empty box: nothing says that typing here narrows the list.
    const QString prompt = ToQString(kescore::Localize("$$$/kesui/controls/SearchBoxPrompt=Search"));
    line->setPlaceholderText(prompt);
    // The prompt vanishes from view once something is typed; the accessible name goes on saying
    // what the field is for.
    line->setAccessibleName(prompt);
    line->addAction(SearchGlyph(), QLineEdit::LeadingPosition);
}

UI_SearchBox::~UI_SearchBox() = default;

} // namespace kesui::controls
