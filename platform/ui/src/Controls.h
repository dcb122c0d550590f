#pragma once

#include "Peer.h"
#include "kesui/controls/ControlView.h"
#include "kesui/ui/Application.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>

namespace kesui::controls {

/// Lets the platform's peers run a control's change steps.
class ControlAccess
{
public:
    static void Begin(UI_ControlView& inControl, std::uint32_t inModifiers = 0)
    {
        inControl.BeginUserChange(inModifiers);
    }
    static void Continue(UI_ControlView& inControl, std::uint32_t inModifiers = 0)
    {
        inControl.ContinueUserChange(inModifiers);
    }
    static void Finish(UI_ControlView& inControl, std::uint32_t inModifiers = 0)
    {
        inControl.FinishUserChange(inModifiers);
    }
    static void Cancel(UI_ControlView& inControl, std::uint32_t inModifiers = 0)
    {
        inControl.CancelUserChange(inModifiers);
    }
    static void AtOnce(UI_ControlView& inControl, std::uint32_t inModifiers = 0)
    {
        inControl.UserChangedAtOnce(inModifiers);
    }
    static void Program(UI_ControlView& inControl) { inControl.ProgramChanged(); }
    static bool InChange(const UI_ControlView& inControl) { return inControl.IsInInteractiveChange(); }
};

/// A toolkit button whose release away from it cancels the change.
template <class Base>
class ButtonPeer : public ui::PeerWidget<Base>
{
protected:
    void mouseReleaseEvent(QMouseEvent* inEvent) override
    {
        const bool outside = !this->rect().contains(inEvent->position().toPoint());
        Base::mouseReleaseEvent(inEvent);
        // Released away from the button: no click, and the change that the press began is cancelled.
        auto* const control = static_cast<UI_ControlView*>(this->node);
        if (outside && control && ControlAccess::InChange(*control)) {
            const ui::HoldNode hold(control);
            ui::DispatchGuarded([&] { ControlAccess::Cancel(*control); });
        }
    }
};

/// Runs a handler of a toolkit signal for a node: guarded, with the node held.
template <class Work>
auto ForNode(UI_ControlView& inControl, Work inWork)
{
    return [&inControl, inWork] {
        const ui::HoldNode hold(&inControl);
        ui::DispatchGuarded([&] { inWork(); });
    };
}

/// Press, release and click of a toolkit button become kBegin, then kFinish or kCancel.
template <class Base>
void WireButton(UI_ControlView& inControl, ButtonPeer<Base>* inPeer, std::function<void()> inBeforeFinish = {})
{
    ui::KeepConnection(inControl, QObject::connect(inPeer, &QAbstractButton::pressed, inPeer,
                                                   ForNode(inControl, [&] { ControlAccess::Begin(inControl); })));
    ui::KeepConnection(inControl, QObject::connect(inPeer, &QAbstractButton::clicked, inPeer,
                                                   ForNode(inControl, [&inControl, inBeforeFinish] {
                                                       if (inBeforeFinish) inBeforeFinish();
                                                       const auto modifiers =
                                                           ui::ToModifiers(QGuiApplication::keyboardModifiers());
                                                       if (ControlAccess::InChange(inControl))
                                                           ControlAccess::Finish(inControl, modifiers);
                                                       else
                                                           ControlAccess::AtOnce(inControl, modifiers);
                                                   })));
}

} // namespace kesui::controls
