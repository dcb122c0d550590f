#pragma once

#include "kesui/controls/Text.h"

namespace OrvoUI {

/// A cell of the cue-point lists: a static text that a click turns into an in-place editor (and whose row the
/// click selects). A committed text replaces the shown one and is announced as a change of the control's value; the
/// editor is hidden at once and removed a second later.
class EditableStaticText final : public kesui::controls::UI_StaticText
{
public:
    EditableStaticText();
    ~EditableStaticText() override;

    void BeginEdit();
    void OnEditChanged(const kesui::controls::UI_ChangeMessage& inMessage);
    kesui::controls::UI_TextEdit* GetEditor() const;

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_DoTimerNotify(std::uint32_t inTimerID) override;

private:
    void RemoveEditor();

    std::uint32_t mTimerID;
};

} // namespace OrvoUI
