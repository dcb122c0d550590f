#pragma once

#include "OrvoAudienceDialogImpl.h"

namespace OrvoUI {

/// One system target, with the check box that ticks it.
class SysAudienceListData : public olm::UIMultiTreeListNode
{
public:
    SysAudienceListData(olm::UIMultiTreeList& inList, std::uint32_t inNumber, Orvo::Targets::ParamRef inTarget,
                        std::u16string inName, std::u16string inBitRate);
    ~SysAudienceListData() override;

    void GetColumnText(std::size_t inColumn, std::u16string& outText) const override;
    const Orvo::Targets::ParamRef& GetTarget() const { return mTarget; }
    bool IsTicked() const { return mTicked; }
    void SetTicked(bool inTicked);
    kesui::controls::UI_Checkbox& GetCheckBox() const { return *mCheckBox; }
    /// Places the box at the row's current position.
    void PlaceCheckBox();

private:
    void OnCheckBoxChanged();

    Orvo::Targets::ParamRef mTarget;
    bool mTicked = false;
    std::u16string mName;
    std::u16string mBitRate;
    olm::UIMultiTreeList* mList;
    boost::intrusive_ptr<kesui::controls::UI_Checkbox> mCheckBox;
};

/// The controller of every system-target list: Space ticks the selected row; the boxes follow the columns.
class SysAudienceController : public olm::UIMultiTreeListController, public Tov::Listener
{
public:
    static SysAudienceController& Get();

    bool OnKeyEvent(olm::UIMultiTreeList& inList, const kesui::ui::KeyboardEvent& inEvent) override;
    void DoRowOperation(olm::UIMultiTreeList& inList, olm::UIMultiTreeListNode& inRow) override;
    void HandleMessage(const Tov::Message& inMessage) override;

    olm::UIMultiTreeList* mList = nullptr;
};

/// The system-target picker. OK adds a copy of each ticked target, unless that passes the list's maximum.
class OrvoSystemAudienceDialogImpl : public OrvoSystemAudiencesDialog,
                                     private DialogResources,
                                     public kesui::ui::UI_ArchivedDialog
{
public:
    OrvoSystemAudienceDialogImpl(boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent);
    ~OrvoSystemAudienceDialogImpl() override;

    std::uint32_t RunModal() override;
    void Setup();
    void SetColumnHeaders();
    void FillList();
    void AddTargetRow(const Orvo::Targets::ParamRef& inTarget);
    /// True keeps the dialog open.
    bool OnPostClose(int inResponse);

    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override;
    bool UI_WantsKeyboardFocus() const override { return true; }

    olm::UIMultiTreeList& GetList() const { return *mList; }

private:
    boost::shared_ptr<Orvo::Targets> TargetList() const;

    boost::shared_ptr<Orvo::Transcoder> mModel;
    kesui::ui::UI_Node* mParent;
    boost::intrusive_ptr<olm::UIMultiTreeList> mList;
    boost::intrusive_ptr<kesui::controls::UI_TextButton> mOK;
};

} // namespace OrvoUI
