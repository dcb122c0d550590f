/*
 * Holds what the controls share: their change handlers, the state of a user change and their font.
 * Peers and subclasses call the begin, continue, finish and cancel steps; mInteractiveDepth
 * decides which of them count, and NotifyChange passes those on to the handlers.
 */
#include "Controls.h"
#include "Theme.h"

namespace kesui::controls {

UI_ControlView::UI_ControlView(QWidget* inPeer) : UI_Node(inPeer) {}

UI_ControlView::~UI_ControlView() = default;

ChangeHandlerID UI_ControlView::NotifyWhenChanged(ChangeHandler inHandler)
{
    // Both kinds of handler take their ID from one counter, so RemoveChangeHandler serves both and
    // a removed ID is not given out again.
    mHandlers.push_back({std::move(inHandler), false, ++mLastHandlerID});
    return mLastHandlerID;
}

ChangeHandlerID UI_ControlView::NotifyWhenChangedInteractively(ChangeHandler inHandler)
{
    mHandlers.push_back({std::move(inHandler), true, ++mLastHandlerID});
    return mLastHandlerID;
}

void UI_ControlView::RemoveChangeHandler(ChangeHandlerID inHandler)
{
    std::erase_if(mHandlers, [inHandler](const Handler& inEach) { return inEach.id == inHandler; });
}

void UI_ControlView::RemoveChangeHandlers()
{
    mHandlers.clear();
}

void UI_ControlView::NotifyChange(ChangePhase inPhase, bool inInteractive, std::uint32_t inModifiers)
{
    // A handler may release this control, or add and remove handlers: run a copy, with the control held.
    const ui::HoldNode hold(this);
    // Because of the copy, a handler removed during this round still runs in it, and one added
    // waits for the next.
    const auto handlers = mHandlers;
    const UI_ChangeMessage message(*this, inPhase, inInteractive, inModifiers);
    for (const auto& handler : handlers)
        if (inInteractive || !handler.interactiveOnly) handler.function(message);
}

void UI_ControlView::BeginUserChange(std::uint32_t inModifiers)
{
    // Further begins only add to the depth; handlers hear the first.
    if (mInteractiveDepth++ == 0) NotifyChange(ChangePhase::kBegin, true, inModifiers);
}

void UI_ControlView::ContinueUserChange(std::uint32_t inModifiers)
{
    if (mInteractiveDepth == 0) BeginUserChange(inModifiers);
    NotifyChange(ChangePhase::kContinue, true, inModifiers);
}

void UI_ControlView::FinishUserChange(std::uint32_t inModifiers)
{
    if (mInteractiveDepth == 0) return;
    // One finish ends the change however many begins came before. The depth is cleared before the
    // handlers run, so a finish or cancel from within a handler does nothing.
    mInteractiveDepth = 0;
    NotifyChange(ChangePhase::kFinish, true, inModifiers);
}

void UI_ControlView::CancelUserChange(std::uint32_t inModifiers)
{
    if (mInteractiveDepth == 0) return;
    mInteractiveDepth = 0;
    // Only reports the phase; no value is put back here.
    NotifyChange(ChangePhase::kCancel, true, inModifiers);
}

void UI_ControlView::UserChangedAtOnce(std::uint32_t inModifiers)
{
    // A kBegin handler may release the control, and the hold in NotifyChange ends with that call,
    // so this one spans both steps.
    const ui::HoldNode hold(this);
    BeginUserChange(inModifiers);
    FinishUserChange(inModifiers);
}

void UI_ControlView::ProgramChanged()
{
    // Leaves the depth alone, so a user change in progress goes on; handlers for interactive
    // changes only are passed over.
    NotifyChange(ChangePhase::kFinish, false, 0);
}

void UI_ControlView::SetCustomFontSize(float inPixelSize)
{
    mFontSize = inPixelSize;
    FontChanged();
}

void UI_ControlView::SetFontStyle(std::string inStyle)
{
    mFontStyle = std::move(inStyle);
    FontChanged();
}

void UI_ControlView::SetFontName(std::u16string inFamily)
{
    mFontName = std::move(inFamily);
    FontChanged();
}

skribo::FontP UI_ControlView::GetFont() const
{
    // An empty name or style, or a size of 0 or less, falls back to the default.
    return skribo::MakeFont(mFontName.empty() ? std::u16string(ui::kThemeFontFamily) : mFontName,
                            mFontSize > 0 ? mFontSize : ui::kThemeFontSize,
                            mFontStyle.empty() ? "Regular" : mFontStyle);
}

void UI_ControlView::FontChanged()
{
    QWidget* const peer = GetPeer();
    if (!peer) return;
    // Setting a font, even the one the control already shows, makes some toolkit controls rebuild their parts (a
    // popup builds its whole list at once); a font the control already has is left alone.
    const QFont font = skribo::ToQFont(*GetFont());
    if (peer->font() == font) return;
    peer->setFont(font);
    UI_Invalidate();
}

} // namespace kesui::controls
