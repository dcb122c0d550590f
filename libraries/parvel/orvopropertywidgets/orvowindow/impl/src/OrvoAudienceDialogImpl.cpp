/*
 * Runs a modal dialog that lists the model's targets and lets the user add, duplicate, remove and
 * rename them. The constructor wires the buttons and the list, Setup fills the list, and the
 * handlers then change the model first and the rows second. Rows and targets are matched by
 * position, so both must stay in the same order. A double click or F2 lays a text editor over a
 * row's name, and the editor's message goes through the row to the dialog, which renames the
 * target. That editor and the list's controller are shared by the whole process, so the destructor
 * lets go of both.
 */
#include "OrvoAudienceDialogImpl.h"

#include "DialogSupport.h"
#include "Exceptions.h"
#include "MessageBox.h"
#include "ResourceScope.h"
#include "Transcoder.h"
#include "WaitCursorScope.h"

#include "foundation/AppUtils.h"
#include "kescore/String.h"
#include "kesui/controls/Text.h"
#include "kesui/utility/Resources.h"

#include <cmath>

namespace OrvoUI {

using kescore::Localize;
using kesui::controls::UI_ChangeMessage;
using kesui::controls::UI_TextButton;
using kesui::controls::UI_TextEdit;
using kesui::ui::ChangePhase;

namespace {

// Counted in UTF-16 units: a name of 255 is taken, one of 256 is refused with a message.
constexpr std::size_t kMaxTargetNameLength = 255;
constexpr float kHeaderSizeValue = 150;

/// The rename editor and the guard of its change handler, for the process.
struct RenameState {
    // Stays set after the editor is closed; a rename is open only while the editor has a parent.
    boost::intrusive_ptr<UI_TextEdit> editor;
    // Above 0 while CommitRename runs, which drops messages that arrive meanwhile.
    int depth = 0;
};

RenameState& TheRename()
{
    // Never destroyed: nothing is left for the end of the process to trip over.
    static RenameState* const state = new RenameState;
    return *state;
}

// Takes the editor out of its parent but leaves it in TheRename. An editor that is closed already
// or was never made is left alone, and a null inList only skips the repaint.
void CloseRenameEditor(olm::UIMultiTreeList* inList)
{
    const auto editor = TheRename().editor;
    if (editor && editor->GetParent()) editor->GetParent()->ChildRemove(editor.get());
    if (inList) inList->UI_Invalidate();
}

/// Runs a command of the dialog and shows what it throws.
template <class Command>
void ShowingErrors(kesui::ui::UI_Node& inOver, Command inCommand)
{
    try {
        inCommand();
    } catch (...) {
        ShowCaughtException(inOver, std::current_exception());
    }
}

void OnClick(UI_TextButton& inButton, std::function<void()> inAction)
{
    inButton.NotifyWhenChangedInteractively([inAction](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == ChangePhase::kFinish) inAction();
    });
}

} // namespace

OrvoAudienceDialog::~OrvoAudienceDialog() = default;

float ListInnerWidth(const olm::UIMultiTreeList& inList)
{
    // The frame takes a little on each side; columns as wide as the whole list would need a scroll bar.
    constexpr float kFrame = 2;
    // A list 304 wide gives 300.
    return inList.UI_GetLocalRectF().width - 2 * kFrame;
}

void SetTargetColumns(olm::UIMultiTreeList& ioList, const boost::shared_ptr<Orvo::Targets>& inTargets,
                      float inHeaderSize)
{
    // Outside audience mode the list keeps the columns it has.
    if (!inTargets || !inTargets->IsAudienceMode()) return;
    const float width = ListInnerWidth(ioList);
    const bool bitRates = inTargets->ShowsBitRates();
    // An inner width of 300 is split 180 to 120 when bit rates are shown; otherwise the name takes
    // all of it.
    ioList.SetColumnCount(bitRates ? 2 : 1);
    ioList.SetColumn(0, bitRates ? width * 0.6f : width,
                     Localize("$$$/OrvoParvel/AudienceColHdr1=Target @0", {inTargets->GetTargetName()}), inHeaderSize);
    if (bitRates)
        ioList.SetColumn(1, width * 0.4f, Localize("$$$/OrvoParvel/AudienceColHdr2=Media Bit Rate"), inHeaderSize);
}

AudienceListData::AudienceListData(olm::UIMultiTreeList& inList, std::uint32_t inNumber,
                                   Orvo::Targets::ParamRef inTarget, std::u16string inName, std::u16string inBitRate)
    : UIMultiTreeListNode(inNumber), mTarget(std::move(inTarget)), mName(std::move(inName)),
      mBitRate(std::move(inBitRate)), mList(&inList)
{
}

AudienceListData::~AudienceListData() = default;

// A column other than 0 and 1 leaves outText as it was.
void AudienceListData::GetColumnText(std::size_t inColumn, std::u16string& outText) const
{
    if (inColumn == 0) outText = mName;
    if (inColumn == 1) outText = mBitRate;
}

// Takes the editor's messages: a finish renames and closes, a cancel only closes, and other phases
// leave the editor open.
void AudienceListData::CommitRename(const UI_ChangeMessage& inMessage)
{
    RenameState& rename = TheRename();
    // Closing the editor or showing an error can move the focus and bring another message while
    // this one is handled. The depth drops such a message, and the parent test drops one from an
    // editor that is already closed.
    if (rename.depth != 0 || !rename.editor || !rename.editor->GetParent()) return;
    ++rename.depth;
    // The editor goes inside its own handler; keep the row and the editor alive until we return.
    const boost::intrusive_ptr<AudienceListData> keep(this);
    const auto editor = rename.editor;
    if (inMessage.GetPhase() == ChangePhase::kFinish) {
        const std::u16string text = editor->GetValue();
        // The row takes the new name only after the callback has accepted it, so a refused name
        // leaves the row as it was. An unchanged name does not reach the model.
        if (text != mName && mRename && mRename(*this, text)) {
            mName = text;
            mList->RefreshRow(this);
        }
        // The editor closes after a refused name too, so the user has to start the rename again.
        CloseRenameEditor(mList);
    } else if (inMessage.GetPhase() == ChangePhase::kCancel) {
        CloseRenameEditor(mList);
    }
    --rename.depth;
}

// Made on first use and never destroyed. Each dialog points mEnable and mList at itself, so the
// dialog made last is the one whose buttons follow the selection.
AudienceListController& AudienceListController::Get()
{
    static AudienceListController* const controller = new AudienceListController;
    return *controller;
}

void AudienceListController::OnSelectionChanged(olm::UIMultiTreeList& inList)
{
    if (mEnable) mEnable(!inList.GetSelectedRows().empty());
}

// Opens the rename editor over the name of the row that was hit. False only without a row: a
// double click beyond the first column counts as handled but opens nothing.
bool AudienceListController::OnDoubleClick(olm::UIMultiTreeList& inList, olm::UIMultiTreeListNode* inRow,
                                           kesui::ui::PointF inWhere, std::uint32_t)
{
    if (!inRow) return false;
    const kesui::ui::RectF row = inList.GetRowRect(inRow);
    const float columnWidth = inList.GetColumnWidth(0);
    const kesui::ui::RectF firstColumn{row.left, row.top, columnWidth, row.height};
    if (columnWidth <= 0 || row.height <= 0 || !firstColumn.Contains(inWhere)) return true;

    auto* const target = kescore::CheckedCast<AudienceListData>(inRow);
    RenameState& rename = TheRename();
    CloseRenameEditor(nullptr);
    rename.editor = kesui::ui::MakeNode<UI_TextEdit>(0, kesui::ui::kAlign_Centre);
    const auto editor = rename.editor;
    editor->UI_Show(true);
    editor->SetWantsKeyboardFocus(true);
    std::u16string name;
    target->GetColumnText(0, name);
    editor->SetValue(name);
    editor->SelectAll();
    // The editor's handler holds the row, so the row outlives its removal from the list for as
    // long as the editor can still report to it.
    const boost::intrusive_ptr<AudienceListData> row_(target);
    editor->NotifyWhenChangedInteractively(
        [row_](const UI_ChangeMessage& inMessage) { row_->CommitRename(inMessage); });
    // Whatever the user does next ends the rename: Return, Escape or the focus going elsewhere, typed into or not.
    editor->BeginInPlaceEdit();
    // The content view lies over the rows, in their coordinates; the editor covers the name's cell.
    inList.GetContentView().ChildPushBack(editor);
    editor->UI_SetLocalRectF(firstColumn);
    // The focus moves once the double click is over; the editor may be gone by then.
    const kesui::ui::UI_WeakNodeRef weak(editor.get());
    Orvo::foundation::OrvoSharedAsyncExecutor::GetInstance().Post([weak] {
        if (auto* const node = weak.Get()) node->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    });
    return true;
}

bool AudienceListController::OnKeyEvent(olm::UIMultiTreeList& inList, const kesui::ui::KeyboardEvent& inEvent)
{
    if (!inEvent.CompareShortcut(kesui::ui::kKey_F2, kesui::ui::kModifier_None)) return false;
    const auto selected = inList.GetSelectedRows();
    if (selected.empty()) return false;
    // F2 acts as a double click on the first selected row, aimed at its left edge and half its
    // height: a row at top 40 with height 20 gives y 50.
    const kesui::ui::RectF row = inList.GetRowRect(selected.front());
    OnDoubleClick(inList, selected.front(), {row.left, row.top + row.height / 2}, kesui::ui::kModifier_None);
    return true;
}

void AudienceListController::DoRowOperation(olm::UIMultiTreeList&, olm::UIMultiTreeListNode&) {}

// Builds the dialog from its layout and wires the controls but adds no rows; CreateSetUpDialog
// calls Setup for that right after construction. A null model passes here, as TargetWord then
// gives an empty word, while TargetList throws later.
OrvoAudienceDialogImpl::OrvoAudienceDialogImpl(boost::shared_ptr<Orvo::Transcoder> inModel,
                                               kesui::ui::UI_Node* inParent)
    : UI_ArchivedDialog("AddRemoveAudience", u"Audience Dialog", SupplierOf(inParent), *GetResourceManager(), inParent,
                        true, false, kesui::ui::PointF{0, 0}, nullptr),
      mModel(std::move(inModel)), mParent(inParent)
{
    SetTitle(Localize("$$$/OrvoParvel/AudienceDialogTitle=Select @0", {TargetWord()}));

    auto* const ok = GetNodeForID<UI_TextButton>("OK");
    ok->SetText(Localize("$$$/OrvoParvel/OK=OK"));
    ok->SetWantsKeyboardFocus(true);
    SetOkButton(ok);

    auto* const add = GetNodeForID<UI_TextButton>("Add");
    add->SetText(Localize("$$$/OrvoParvel/AudienceDialogAdd=Add..."));
    OnClick(*add, [this] { OnAdd(); });
    add->SetWantsKeyboardFocus(true);

    mRemove = GetNodeForID<UI_TextButton>("Remove");
    mRemove->SetText(Localize("$$$/OrvoParvel/AudienceDialogRemove=Remove"));
    OnClick(*mRemove, [this] { OnRemove(); });
    mRemove->SetWantsKeyboardFocus(true);

    mDuplicate = GetNodeForID<UI_TextButton>("Duplicate");
    mDuplicate->SetText(Localize("$$$/OrvoParvel/AudienceDialogDuplicate=Duplicate"));
    OnClick(*mDuplicate, [this] { OnDuplicate(); });
    mDuplicate->SetWantsKeyboardFocus(true);

    mList = GetNodeForID<olm::UIMultiTreeList>("AudienceListView");
    auto& controller = AudienceListController::Get();
    // The callback holds a plain pointer to this dialog, so the destructor must clear it.
    controller.mEnable = [this](bool inEnable) { EnableEditButtons(inEnable); };
    mList->SetSingleSelection(true);
    mList->SetController(&controller);
    controller.mList = mList.get();
    // No row ranks before another, because CurrentTarget needs the rows in the order of the
    // targets.
    mList->SetDefaultCompare([](const olm::UIMultiTreeListNode& inLeft, const olm::UIMultiTreeListNode& inRight) {
        kescore::CheckedCast<const AudienceListData>(&inLeft);
        kescore::CheckedCast<const AudienceListData>(&inRight);
        return false;
    });
    FitButtons();
}

OrvoAudienceDialogImpl::~OrvoAudienceDialogImpl()
{
    auto& controller = AudienceListController::Get();
    // A dialog made later may have taken over the shared controller; its callback must then stay.
    if (controller.mList == mList.get()) {
        controller.mEnable = nullptr;
        controller.mList = nullptr;
    }
    mList->SetController(nullptr);
    // The rows' rename callbacks point at this dialog and the editor's handler holds a row, so
    // both the rows and the editor have to go before the dialog does.
    mList->RemoveAllRows();
    CloseRenameEditor(nullptr);
    TheRename().editor.reset();
}

// Widens buttons whose text does not fit and moves the ones after them. With all three 80 wide and
// Add recommending 95.2, Add becomes 96 and shift 16; Duplicate, if its text fits, keeps its width
// and moves 16 to the right, and Remove moves with it.
void OrvoAudienceDialogImpl::FitButtons()
{
    const auto* const supplier = SupplierOf(mParent);
    float shift = 0;
    // Must be the order from left to right, since a button's growth moves only the ones after it.
    const char* const ids[] = {"Add", "Duplicate", "Remove"};
    for (const char* const id : ids) {
        auto* const button = GetNodeForID<UI_TextButton>(id);
        const float recommended = button->UI_GetRecommendedSize(*supplier).width;
        kesui::ui::RectF rect = button->UI_GetLocalRectF();
        if (recommended > rect.width || std::abs(shift) > 1e-6f) {
            rect.left += shift;
            const float fitted = std::ceil(recommended);
            if (fitted - rect.width > -1e-6f) {
                if (std::string_view(id) != "Remove") shift += fitted - rect.width;
                rect.width = fitted;
            }
            button->UI_SetLocalRectF(rect);
        }
    }
}

boost::shared_ptr<Orvo::Targets> OrvoAudienceDialogImpl::TargetList() const
{
    if (!mModel) throw Orvo::OrvoNullArgumentException();
    return mModel->GetTargets();
}

std::u16string OrvoAudienceDialogImpl::TargetWord() const
{
    const auto targets = mModel ? mModel->GetTargets() : nullptr;
    return targets ? targets->GetTargetName() : std::u16string();
}

std::uint32_t OrvoAudienceDialogImpl::RunModal()
{
    return std::uint32_t(UI_ArchivedDialog::RunModal());
}

void OrvoAudienceDialogImpl::Setup()
{
    const WaitCursorScope busy(kCursor_Busy, kCursor_Normal);
    GetNodeForID<UI_TextButton>("OK")->UI_GainKeyboardFocus(kesui::ui::kFocus_Program);
    Center();
    // The list starts again from nothing, whatever a layout or an earlier setup left in it.
    mList->RemoveAllRows();
    SetColumnHeaders();
    RefreshList();
}

void OrvoAudienceDialogImpl::SetColumnHeaders()
{
    SetTargetColumns(*mList, TargetList(), kHeaderSizeValue);
}

// Rebuilds all rows from the model and selects the first, so an earlier selection is lost.
void OrvoAudienceDialogImpl::RefreshList()
{
    CloseRenameEditor(mList.get());
    mList->RemoveAllRows();
    try {
        const auto targets = TargetList();
        if (!targets || !targets->IsAudienceMode()) return;
        for (std::int32_t i = 0; i < targets->GetTargetCount(); ++i)
            AddTargetRow(targets->GetTarget(i));
        if (mList->GetRowCount() == 0) {
            EnableEditButtons(false);
        } else {
            mList->SelectRow(mList->GetRow(0), false);
            EnableEditButtons(true);
        }
    } catch (const Orvo::OrvoException&) {
        // The list keeps the rows it got so far.
    }
}

AudienceListData* OrvoAudienceDialogImpl::AddTargetRow(const Orvo::Targets::ParamRef& inTarget)
{
    if (!inTarget) throw Orvo::OrvoNullArgumentException();
    const auto targets = TargetList();
    std::u16string name;
    std::uint32_t number = 0;
    std::uint32_t bitRate = 0;
    targets->DescribeTarget(inTarget, name, number, bitRate);
    const std::u16string bitRateText = targets->ShowsBitRates()
                                           ? kescore::NumberToString(std::int32_t(bitRate)) + u" " +
                                                 Localize("$$$/OrvoParvel/AudienceBitrateUnit=Kbps")
                                           : std::u16string();
    const auto row = kescore::utility::MakeCounted<AudienceListData>(*mList, number, inTarget, name, bitRateText);
    row->SetRenameCallback(
        [this](const AudienceListData& inRow, const std::u16string& inName) { return RenameTarget(inRow, inName); });
    mList->AppendRow(row);
    // The list holds the row from here on; the pointer is good only until the row is removed.
    return row.get();
}

void OrvoAudienceDialogImpl::EnableEditButtons(bool inEnable)
{
    mDuplicate->UI_SetDisabled(!inEnable);
    mRemove->UI_SetDisabled(!inEnable);
}

void OrvoAudienceDialogImpl::OnAdd()
{
    CloseRenameEditor(mList.get());
    const auto targets = TargetList();
    // The count before and after tells whether targets were added: going from 3 to 5 rebuilds the
    // list, while an unchanged count leaves the rows and the selection alone.
    const std::int32_t before = targets ? targets->GetTargetCount() : 0;
    boost::intrusive_ptr<kesui::ui::UI_Node> node;
    CreateSystemAudiencesDialog(node, mModel, this);
    if (auto* const dialog = dynamic_cast<OrvoSystemAudiencesDialog*>(node.get())) dialog->RunModal();
    if (targets && targets->GetTargetCount() > before) RefreshList();
}

void OrvoAudienceDialogImpl::OnDuplicate()
{
    CloseRenameEditor(mList.get());
    ShowingErrors(*this, [this] {
        const auto selected = mList->GetSelectedRows();
        if (selected.empty()) return;
        const auto target = CurrentTarget(*kescore::CheckedCast<AudienceListData>(selected.front()));
        if (!target) return;
        const auto targets = TargetList();
        std::u16string name;
        std::uint32_t number = 0;
        std::uint32_t bitRate = 0;
        targets->DescribeTarget(target, name, number, bitRate);
        // The name is worked out here only to check its length before anything is added;
        // AddTargets is given the target, not this name.
        const std::u16string copyName = targets->MakeUniqueName(target, mModel->GetRootParamContainer(), name);
        if (copyName.size() > kMaxTargetNameLength) {
            Dialogs::ShowError(*this, Localize("$$$/OrvoParvel/AudienceDialog/DuplicateFailedLongAudienceName="
                                               "Duplicate failed because the current @0 name is too long.",
                                               {targets->GetTargetName()}));
            return;
        }
        Orvo::Targets::ParamRef copy;
        targets->AddTargets(copy, target);
        // The row goes to the end of the list, so the match by position needs the copy to be the
        // model's last target too. A null copy adds no row.
        if (copy) mList->SelectRow(AddTargetRow(copy), false);
    });
}

void OrvoAudienceDialogImpl::OnRemove()
{
    // A rename still open goes first: its row may be the one removed.
    CloseRenameEditor(mList.get());
    ShowingErrors(*this, [this] {
        const auto selected = mList->GetSelectedRows();
        if (selected.empty()) return;
        const auto targets = TargetList();
        const std::int32_t answer = Dialogs::ShowMessageBox(
            UI_GetDrawSupplier(), this, Localize("$$$/OrvoParvel/GeneralCaption=Orvo"),
            Localize("$$$/OrvoParvel/RemoveAudiencePrompt=Are you sure you want to remove this @0? This cannot be "
                     "undone.",
                     {targets->GetTargetName()}),
            Dialogs::kButtons_YesNo, Dialogs::kIcon_Question);
        if (answer != Dialogs::kAnswer_Yes) return;
        // Position and target are read before the removal, while rows and targets still match.
        const int position = mList->GetRowIndex(selected.front());
        const auto target = CurrentTarget(*selected.front());
        if (!target) return;
        targets->RemoveTargets(target);
        const boost::intrusive_ptr<olm::UIMultiTreeListNode> removed(selected.front());
        // The next row is selected while the old positions still hold: removing index 1 of three
        // rows selects index 2, which then becomes index 1. After the last row there is no next,
        // and the buttons follow whatever is still selected.
        if (auto* const next = mList->GetRow(std::size_t(position) + 1)) mList->SelectRow(next, false);
        mList->RemoveRow(removed.get());
        EnableEditButtons(!mList->GetSelectedRows().empty());
    });
}

// Takes the target at the row's present position; a row that is not in the list gives null.
Orvo::Targets::ParamRef OrvoAudienceDialogImpl::CurrentTarget(const olm::UIMultiTreeListNode& inRow) const
{
    const int position = mList->GetRowIndex(&inRow);
    return position < 0 ? nullptr : TargetList()->GetTarget(position);
}

// Errors are shown here and turned into false, so that CommitRename goes on to close the editor
// and lower its depth.
bool OrvoAudienceDialogImpl::RenameTarget(const AudienceListData& inRow, const std::u16string& inName)
{
    try {
        const auto targets = TargetList();
        if (inName.size() > kMaxTargetNameLength) {
            Dialogs::ShowError(*this, Localize("$$$/OrvoParvel/AudienceDialog/AudienceNameMaxLengthExceeded=The "
                                               "given @0 name is too long.",
                                               {targets->GetTargetName()}));
            return false;
        }
        // A row that has left the list renames nothing.
        const auto target = CurrentTarget(inRow);
        if (!target) return false;
        targets->RenameTarget(target, inName);
        return true;
    } catch (...) {
        ShowCaughtException(*this, std::current_exception());
        return false;
    }
}

bool OrvoAudienceDialogImpl::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    if (!mParent) return true;
    // A press on the background takes the focus from an open rename editor, which commits it.
    if (FocusContentOnBackgroundPress(*this, inEvent)) return true;
    // A click on the background drops an open rename editor without renaming.
    const auto& editor = TheRename().editor;
    if (inEvent.action == kesui::ui::PointerAction::kClick && editor && editor->GetParent()) {
        CloseRenameEditor(mList.get());
        UI_Invalidate();
        return true;
    }
    return false;
}

// Hands out a dialog that is already filled but not yet run; running it is left to the caller.
void CreateAudienceDialog(boost::intrusive_ptr<kesui::ui::UI_Node>& outDialog,
                          boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent)
{
    CreateSetUpDialog<OrvoAudienceDialogImpl>(outDialog, std::move(inModel), inParent);
}

} // namespace OrvoUI
