/*
 * Builds a modal alert box with an optional icon, wrapped text, an optional checkbox and a row of
 * buttons at the right. The constructor stores the choices and lays the box out at once;
 * AddCheckbox empties the content and lays it out again. A pressed button goes through Choose,
 * which records the answer, tells the callback and closes the dialog. The functions at the end
 * make a box, run it modally and then read its response, holding a reference to it throughout.
 */
#include "kesui/dialogs/MessageBox.h"
#include "Peer.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/utility/Resources.h"

#include <QFontMetricsF>

#include <cmath>

namespace kesui::dialogs {

using namespace kesui::controls;

namespace {

// The width of the box follows from these: 16 + 320 + 16 = 352 without an icon, and 16 + 32 + 12 +
// 320 + 16 = 396 with one, where 12 is the gap between icon and text.
constexpr float kMargin = 16;
constexpr float kIconSide = 32;
constexpr float kTextWidth = 320;
constexpr float kButtonWidth = 80;
constexpr float kButtonHeight = 22;
constexpr float kButtonGap = 8;

// The flag is tested against the box's button mask, and the id becomes the node's ID, by which
// FindNodeByID can reach the button.
struct ButtonInfo {
    std::uint32_t flag;
    const char* id;
    const char16_t* text;
};

// Left to right, as they stand at the bottom of the box.
constexpr ButtonInfo kButtons[] = {
    {kButton_Yes, "Yes", u"Yes"},
    {kButton_No, "No", u"No"},
    {kButton_OK, "OK", u"OK"},
    {kButton_Cancel, "Cancel", u"Cancel"},
};

// Any other value gives null, and Layout then leaves out the icon and starts the text at the
// margin.
const char* IconName(std::uint32_t inIcon)
{
    switch (inIcon) {
    case kIcon_Stop: return "Alert_Stop";
    case kIcon_Caution: return "Alert_Caution";
    case kIcon_Note: return "Alert_Note";
    default: return nullptr;
    }
}

class IconView : public UI_Node
{
public:
    // The node takes over the new peer and disposes of it in its own destructor.
    explicit IconView(skribo::ImageP inImage) : UI_Node(new PlainPeer), mImage(std::move(inImage)) {}
    void UI_Draw(skribo::DrawContext& inContext) override { inContext.DrawImage(mImage, UI_GetBoundsF()); }

private:
    skribo::ImageP mImage;
};

// Measures the text in the default supplier's font. The rectangle is far taller than a message
// needs, so only the width limits the wrapping; rounding up keeps a fraction of the last line from
// being cut off.
float WrappedHeight(const std::u16string& inText, float inWidth)
{
    const auto font = skribo::GetDefaultSupplier().GetDefaultFont();
    const QRectF bounds =
        skribo::MetricsOf(*font).boundingRect(QRectF(0, 0, inWidth, 10000), int(Qt::TextWordWrap), ToQString(inText));
    return std::ceil(float(bounds.height()));
}

} // namespace

// A button mask of 0 becomes OK alone, so a box asked for without buttons still has one. The
// members are set before Layout runs, since it reads the text, the mask, the default button and
// the icon.
UI_MessageBox::UI_MessageBox(const skribo::SupplierInterface* inSupplier, std::u16string inCaption,
                             std::u16string inText, std::uint32_t inButtons, std::uint32_t inDefaultButton,
                             std::uint32_t inIcon, const UI_NodeRef& inParent, std::uint32_t, float, float,
                             MessageCallback inCallback)
    : UI_Dialog(std::move(inCaption), inSupplier, inParent.get()), mText(std::move(inText)),
      mButtons(inButtons ? inButtons : std::uint32_t(kButton_OK)), mDefault(inDefaultButton), mIcon(inIcon),
      mParentRef(inParent), mCallback(std::move(inCallback))
{
    // Escape and the close box answer Cancel where there is one, and nothing otherwise.
    SetPostCloseCallback([this](int) {
        mAnswer = (mButtons & kButton_Cancel) ? std::uint32_t(kButton_Cancel) : 0;
        if (mCallback) mCallback(mAnswer);
        return false;
    });
    Layout();
}

UI_MessageBox::~UI_MessageBox() = default;

void UI_MessageBox::AddCheckbox(std::u16string inLabel, bool inChecked)
{
    auto box = MakeNode<UI_Checkbox>();
    box->SetID("Checkbox");
    box->SetText(std::move(inLabel));
    box->SetValue(inChecked ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
    box->SetWantsKeyboardFocus(true);
    // Set before Layout, which places a checkbox only if this is filled. The constructor has
    // already laid out the content, so it is emptied first; otherwise the text and buttons would
    // be there twice.
    mCheckbox = box;
    GetViewContainer().ChildRemoveAll();
    Layout();
}

bool UI_MessageBox::IsCheckboxChecked() const
{
    // Without a checkbox the cast of a null pointer gives null, and the answer is false.
    const auto* const box = dynamic_cast<const UI_Checkbox*>(mCheckbox.get());
    return box && box->GetValue() == UI_Checkbox::kChecked;
}

void UI_MessageBox::Choose(std::uint32_t inButton)
{
    // Recorded first, so that the answer is in place while the callback runs and the dialog
    // closes. No closes the dialog with the same response as Cancel; only the recorded flag tells
    // the two apart.
    mAnswer = inButton;
    if (mCallback) mCallback(inButton);
    CloseDialog(inButton == kButton_Cancel || inButton == kButton_No ? UI_DialogViewContainer::kResponse_Cancel
                                                                     : UI_DialogViewContainer::kResponse_OK);
}

// Works from the top down, with "bottom" as the lower edge reached so far, and only adds children,
// so the container must be empty. One line of text 16 high, without icon or checkbox, ends at 32;
// the buttons start at 48 and the box is 48 + 22 + 16 = 86 high.
void UI_MessageBox::Layout()
{
    UI_Node& content = GetViewContainer();
    // An unknown icon value and an icon whose resource cannot be read both end as null and give
    // the same layout.
    const auto image = IconName(mIcon) ? utility::GetPlatformImageProvider().GetImage(IconName(mIcon)) : nullptr;
    const float textLeft = image ? kMargin + kIconSide + 12 : kMargin;
    const float textHeight = std::max(WrappedHeight(mText, kTextWidth), 16.0f);
    float bottom = kMargin + std::max(textHeight, image ? kIconSide : 0.0f);
    if (image) {
        auto icon = MakeNode<IconView>(image);
        icon->UI_SetLocalRectF({kMargin, kMargin, kIconSide, kIconSide});
        content.ChildPushBack(icon);
    }
    auto text = MakeNode<UI_StaticText>();
    text->SetID("Text");
    text->SetIsMultiline(true);
    text->SetValue(mText);
    // Text shorter than the icon is centred beside it: at 16 high it starts at 16 + 8 = 24. Taller
    // text starts level with the icon.
    const float textTop =
        image && textHeight < kIconSide ? kMargin + std::floor((kIconSide - textHeight) / 2) : kMargin;
    text->UI_SetLocalRectF({textLeft, textTop, kTextWidth, textHeight});
    content.ChildPushBack(text);
    if (mCheckbox) {
        bottom += 10;
        mCheckbox->UI_SetLocalRectF({textLeft, bottom, kTextWidth, kCheckBoxSize});
        content.ChildPushBack(mCheckbox);
        bottom += kCheckBoxSize;
    }

    const float width = textLeft + kTextWidth + kMargin;
    const float buttonTop = bottom + 16;
    int count = 0;
    for (const auto& info : kButtons)
        count += (mButtons & info.flag) ? 1 : 0;
    // The buttons are counted first because the row is set against the right margin. With an icon
    // and two buttons it starts at 396 - 16 - 160 - 8 = 212; the second button stands at 300 and
    // ends at 380, one margin from the edge.
    float left = width - kMargin - float(count) * kButtonWidth - float(count - 1) * kButtonGap;
    for (const auto& info : kButtons) {
        if (!(mButtons & info.flag)) continue;
        auto button = MakeNode<UI_TextButton>();
        button->SetID(info.id);
        button->SetText(info.text);
        button->SetWantsKeyboardFocus(true);
        button->UI_SetLocalRectF({left, buttonTop, kButtonWidth, kButtonHeight});
        const std::uint32_t flag = info.flag;
        // Held weakly, because the box owns the button and the button its handler: a counted
        // reference here would close a circle and keep the box alive.
        const UI_WeakNodeRef self(this);
        button->NotifyWhenChangedInteractively([self, flag](const UI_ChangeMessage& inMessage) {
            if (auto* const box = static_cast<UI_MessageBox*>(self.Get());
                box && inMessage.GetPhase() == ChangePhase::kFinish)
                box->Choose(flag);
        });
        content.ChildPushBack(button);
        // Comes after the button has joined the content, so its peer has its host and focus policy
        // when it asks for the focus. A default that is not among the buttons shown marks none of
        // them.
        if (flag == mDefault) {
            button->SetDefault(true);
            button->UI_GainKeyboardFocus();
        }
        left += kButtonWidth + kButtonGap;
    }
    SetContentSize({width, buttonTop + kButtonHeight + kMargin});
}

namespace messagebox {

namespace {
/// A reference to the parent, unless nothing holds it: taking one then would end it with the box.
UI_NodeRef Held(UI_Node* inParent)
{
    // A parent with a count of 0 is treated like a null one, and the box is made without a parent.
    return inParent && inParent->GetReferenceCount() > 0 ? UI_NodeRef(inParent) : UI_NodeRef();
}
} // namespace

std::uint32_t Messagebox(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
                         const std::u16string& inText, std::uint32_t inButtons, std::uint32_t inDefaultButton,
                         std::uint32_t inIcon, UI_Node* inParent)
{
    const auto box =
        MakeNode<UI_MessageBox>(inSupplier, inCaption, inText, inButtons, inDefaultButton, inIcon, Held(inParent));
    box->RunModal();
    return box->GetButtonResponse();
}

void ShowStop(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
              const std::u16string& inText, UI_Node* inParent)
{
    // With OK as the only button the answer tells the caller nothing, so it is dropped.
    Messagebox(inSupplier, inCaption, inText, kButton_OK, kButton_OK, kIcon_Stop, inParent);
}

std::uint32_t ShowNoteWithCheckbox(const skribo::SupplierInterface* inSupplier, const std::u16string& inCaption,
                                   const std::u16string& inText, const std::u16string& inCheckboxLabel, bool& ioChecked,
                                   UI_Node* inParent, std::uint32_t inButtons, std::uint32_t inDefaultButton,
                                   std::uint32_t inIcon)
{
    const auto box =
        MakeNode<UI_MessageBox>(inSupplier, inCaption, inText, inButtons, inDefaultButton, inIcon, Held(inParent));
    box->AddCheckbox(inCheckboxLabel, ioChecked);
    box->RunModal();
    // Written back whichever way the box was closed, so a caller that wants to ignore the tick
    // after Cancel has to check the returned button.
    ioChecked = box->IsCheckboxChecked();
    return box->GetButtonResponse();
}

} // namespace messagebox

} // namespace kesui::dialogs
