/*
 * Shows a text in the toolkit's label control and keeps its own copies of the text, the alignments
 * and the line mode for the getters. The size getters measure with a font from OrvoUI, so a caller
 * can lay out around the label. Mouse events go to the control first, then to the pointer report
 * and last to the click handler.
 */
#include "OrvoStaticTextWindowImpl.h"

#include "ResourceScope.h"

#include <cmath>

namespace Orvo {

namespace {
/// Measures in the library's default font, or in the framework's font outside a scope.
kesui::skribo::FontP MeasuringFont()
{
    auto font = OrvoUI::GetDefaultFont();
    return font ? font : OrvoUI::MakeUserInterfaceFont();
}
} // namespace

OrvoStaticTextWindowImpl::OrvoStaticTextWindowImpl(std::uint32_t inID, kesui::ui::UI_Node* inParent)
    : OrvoKindWindow(inID, inParent)
{
    Attach(inParent);
    SetCustomFontSize(kesui::ui::GetFontSize(0));
}

OrvoStaticTextWindowImpl::~OrvoStaticTextWindowImpl() = default;

std::uint32_t OrvoStaticTextWindowImpl::SetBounds(const OrvoRect* inBounds)
{
    const std::uint32_t result = Inner().SetBounds(inBounds);
    Inner().SetToolTip(Inner().GetToolTip());
    return result;
}

std::uint32_t OrvoStaticTextWindowImpl::SetText(const char16_t* inText)
{
    if (!inText) return kWindowResult_BadArgument;
    mText = inText;
    UI_StaticText::SetValue(mText);
    return kWindowResult_OK;
}

// The pointer leads into mText and holds until the next SetText or the end of the window.
const char16_t* OrvoStaticTextWindowImpl::GetText()
{
    return mText.c_str();
}

std::uint32_t OrvoStaticTextWindowImpl::SetAlignment(std::uint32_t inAlignment)
{
    mAlignment = inAlignment;
    UI_StaticText::SetAlignment(mAlignment);
    return kWindowResult_OK;
}

std::uint32_t OrvoStaticTextWindowImpl::GetAlignment()
{
    return mAlignment;
}

std::uint32_t OrvoStaticTextWindowImpl::SetSecondAlignment(std::uint32_t inAlignment)
{
    mSecondAlignment = inAlignment;
    UI_StaticText::SetAlignment(mAlignment);
    return kWindowResult_OK;
}

std::uint32_t OrvoStaticTextWindowImpl::GetSecondAlignment()
{
    return mSecondAlignment;
}

// Rounded up to whole units, so that a width of 41.2 becomes 42 and the last glyph has room.
float OrvoStaticTextWindowImpl::GetTextWidth()
{
    return std::ceil(MeasuringFont()->MeasureText(UI_StaticText::GetValue()));
}

float OrvoStaticTextWindowImpl::GetLineHeight()
{
    const auto font = MeasuringFont();
    return std::ceil(font->GetAscent() + font->GetDescent());
}

void OrvoStaticTextWindowImpl::SetMultiLine(bool inMultiLine)
{
    mMultiLine = inMultiLine;
    SetIsMultiline(inMultiLine);
}

bool OrvoStaticTextWindowImpl::GetMultiLine()
{
    return mMultiLine;
}

void OrvoStaticTextWindowImpl::SetClickHandler(const OrvoStaticTextClickHandler& inHandler)
{
    mClickHandler = inHandler;
}

// A detached label swallows the event. Otherwise the control's own answer is returned, whether or
// not the click handler ran; it is taken before the handler, and no member is used after that
// call.
bool OrvoStaticTextWindowImpl::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (!IsAttached()) return true;
    const bool handled = UI_StaticText::UI_DoMouseEvent(inEvent);
    ReportPointer(inEvent);
    if (inEvent.action == kesui::ui::PointerAction::kClick && inEvent.button == kesui::ui::kMouseButton_Primary &&
        inEvent.clickCount > 0 && mClickHandler) {
        // The handler may replace itself; call a copy.
        const auto handler = mClickHandler;
        handler(this);
    }
    return handled;
}

// False while attached, which leaves the key unhandled; a detached label reports it as handled.
bool OrvoStaticTextWindowImpl::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent&)
{
    return !IsAttached();
}

} // namespace Orvo
