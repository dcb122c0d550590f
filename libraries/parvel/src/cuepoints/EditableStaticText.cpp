/*
 * Lays a text field over a static text while the user types. A primary press selects the row in
 * the enclosing tree and opens the field; its finish or cancel phase takes over the text, hides
 * the field and starts a timer, whose tick removes it. The field is kept only as the first child,
 * so the child list is the edit state.
 */
#include "EditableStaticText.h"

#include "kesui/controls/MultiColumnTree.h"
#include "kesui/ui/NodeManager.h"

namespace OrvoUI {

using kesui::controls::UI_TextEdit;

namespace {

constexpr std::uint32_t kRemoveAfterMilliseconds = 1000;

} // namespace

EditableStaticText::EditableStaticText() : mTimerID(kesui::ui::UI_NodeManager::Get().GetUniqueTimerID()) {}

EditableStaticText::~EditableStaticText() = default;

UI_TextEdit* EditableStaticText::GetEditor() const
{
    return GetChildCount() > 0 ? dynamic_cast<UI_TextEdit*>(GetChild(0)) : nullptr;
}

void EditableStaticText::RemoveEditor()
{
    // Stopped first, so that a removal still due from the last edit can't take away the editor
    // BeginEdit is about to add.
    UI_RemoveTimer(mTimerID);
    while (GetChildCount() > 0)
        ChildRemove(GetChild(0));
}

bool EditableStaticText::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (!UI_IsEnabled() || inEvent.action != kesui::ui::PointerAction::kPress ||
        inEvent.button != kesui::ui::kMouseButton_Primary)
        return false;
    if (auto* cell = dynamic_cast<kesui::controls::CellView*>(GetParent())) {
        for (kesui::ui::UI_Node* node = cell->GetParent(); node; node = node->GetParent())
            if (auto* tree = dynamic_cast<kesui::controls::UI_MultiColumnTree*>(node)) {
                // The cell's row is found by comparing addresses over the nearest enclosing tree;
                // the walk upwards ends there.
                for (std::size_t i = 0; i < tree->GetRowCount(); ++i) {
                    auto* row = tree->GetRow(i);
                    for (std::size_t c = 0; c < tree->GetColumnCount(); ++c)
                        if (&row->GetCell(c) == cell) tree->SelectRow(row, true, true);
                }
                break;
            }
    }
    BeginEdit();
    return true;
}

void EditableStaticText::BeginEdit()
{
    RemoveEditor();
    auto editor = kesui::ui::MakeNode<UI_TextEdit>(0, kesui::ui::kAlign_Left);
    editor->UI_SetLocalRectF(UI_GetBoundsF());
    editor->SetValue(GetValue());
    editor->SetWantsKeyboardFocus(true);
    ChildPushBack(editor);
    editor->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    editor->SelectAll();
    editor->NotifyWhenChangedInteractively(
        [this](const kesui::controls::UI_ChangeMessage& inMessage) { OnEditChanged(inMessage); });
}

void EditableStaticText::OnEditChanged(const kesui::controls::UI_ChangeMessage& inMessage)
{
    using kesui::ui::ChangePhase;
    const ChangePhase phase = inMessage.GetPhase();
    if (phase != ChangePhase::kFinish && phase != ChangePhase::kCancel) return;
    UI_TextEdit* editor = GetEditor();
    if (!editor) return;
    // An empty text leaves the old value in place.
    if (const std::u16string text = editor->GetValue(); !text.empty()) SetValue(text);
    // Hidden, not removed: the editor is still inside its own change notification here, and
    // removing it could destroy the caller.
    editor->UI_Hide();
    UI_SetTimer(mTimerID, kRemoveAfterMilliseconds);
    UI_Invalidate();
    if (phase == ChangePhase::kFinish) UserChangedAtOnce();
}

bool EditableStaticText::UI_DoTimerNotify(std::uint32_t inTimerID)
{
    if (inTimerID != mTimerID) return false;
    RemoveEditor();
    return true;
}

} // namespace OrvoUI
