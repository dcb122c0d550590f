#pragma once

#include "orvowindow/OrvoAudienceDialog.h"

#include "ResourceScope.h"
#include "Targets.h"

#include "kesui/controls/Buttons.h"
#include "kesui/ui/Dialog.h"
#include "olm/TreeList.h"

#include <functional>

namespace OrvoUI {

/// One target of the list: its name and bit-rate text in columns 0 and 1.
class AudienceListData : public olm::UIMultiTreeListNode
{
public:
    using RenameCallback = std::function<bool(const AudienceListData& inRow, const std::u16string& inName)>;

    AudienceListData(olm::UIMultiTreeList& inList, std::uint32_t inNumber, Orvo::Targets::ParamRef inTarget,
                     std::u16string inName, std::u16string inBitRate);
    ~AudienceListData() override;

    void GetColumnText(std::size_t inColumn, std::u16string& outText) const override;
    const Orvo::Targets::ParamRef& GetTarget() const { return mTarget; }
    const std::u16string& GetName() const { return mName; }
    void SetRenameCallback(RenameCallback inCallback) { mRename = std::move(inCallback); }
    /// The change handler of the rename editor.
    void CommitRename(const kesui::controls::UI_ChangeMessage& inMessage);

private:
    Orvo::Targets::ParamRef mTarget;
    std::u16string mName;
    std::u16string mBitRate;
    olm::UIMultiTreeList* mList;
    RenameCallback mRename;
};

/// The controller of every target list: one for the process, bound to the dialog made last.
class AudienceListController : public olm::UIMultiTreeListController
{
public:
    static AudienceListController& Get();

    void OnSelectionChanged(olm::UIMultiTreeList& inList) override;
    bool OnDoubleClick(olm::UIMultiTreeList& inList, olm::UIMultiTreeListNode* inRow, kesui::ui::PointF inWhere,
                       std::uint32_t inModifiers) override;
    bool OnKeyEvent(olm::UIMultiTreeList& inList, const kesui::ui::KeyboardEvent& inEvent) override;
    void DoRowOperation(olm::UIMultiTreeList& inList, olm::UIMultiTreeListNode& inRow) override;

    std::function<void(bool)> mEnable;
    olm::UIMultiTreeList* mList = nullptr;
};

/// Holds the library's resources for a dialog's whole life; a base, so that it is there before the layout loads.
struct DialogResources {
    ResourceScopeUser mResources;
};

/// The target dialog. Every action changes the model's target list at once.
class OrvoAudienceDialogImpl : private DialogResources, public kesui::ui::UI_ArchivedDialog, public OrvoAudienceDialog
{
public:
    OrvoAudienceDialogImpl(boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent);
    ~OrvoAudienceDialogImpl() override;

    std::uint32_t RunModal() override;
    void Setup();
    void SetColumnHeaders();
    void RefreshList();
    AudienceListData* AddTargetRow(const Orvo::Targets::ParamRef& inTarget);
    void EnableEditButtons(bool inEnable);
    void OnAdd();
    void OnDuplicate();
    void OnRemove();
    bool RenameTarget(const AudienceListData& inRow, const std::u16string& inName);

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override { return true; }

    olm::UIMultiTreeList& GetList() const { return *mList; }

private:
    boost::shared_ptr<Orvo::Targets> TargetList() const;
    std::u16string TargetWord() const;
    void FitButtons();
    /// The model's target that the row stands for now: a change of the target list may renew the targets'
    /// objects, so a row finds its target by its place, as the rows stand in the list's order.
    Orvo::Targets::ParamRef CurrentTarget(const olm::UIMultiTreeListNode& inRow) const;

    boost::shared_ptr<Orvo::Transcoder> mModel;
    kesui::ui::UI_Node* mParent;
    boost::intrusive_ptr<olm::UIMultiTreeList> mList;
    boost::intrusive_ptr<kesui::controls::UI_TextButton> mDuplicate;
    boost::intrusive_ptr<kesui::controls::UI_TextButton> mRemove;
};

/// The width inside a list's frame, which its columns share.
float ListInnerWidth(const olm::UIMultiTreeList& inList);
/// The columns of a target list: the target's name and, where the format shows them, the bit rates. Nothing for a
/// format without audiences.
void SetTargetColumns(olm::UIMultiTreeList& ioList, const boost::shared_ptr<Orvo::Targets>& inTargets,
                      float inHeaderSize);

} // namespace OrvoUI
