#pragma once

#include "orvowindow/OrvoPresetNameDialog.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Dialog.h"

namespace OrvoUI {

/// The framework dialog of the preset name, built from the layout "SavePresetDialog".
class BrindlePresetNameDialog : public kesui::ui::UI_ArchivedDialog
{
public:
    using UI_ArchivedDialog::UI_ArchivedDialog;
    ~BrindlePresetNameDialog() override;
};

} // namespace OrvoUI

namespace Orvo {

/// The preset-name dialog object: one run of the framework dialog, then its answers. It refuses an empty or
/// blank name and one of more than 100 code units, and stores the two save choices in the model on OK.
class OrvoPresetNameDialogImpl : public Tov::UnknownImpl<OrvoPresetNameDialog>
{
public:
    static constexpr Tov::Guid kImplID = Tov::Guid::StringToGUID("39355C6D-174B-4430-A096-8885F8A6EC5D");
    static constexpr std::size_t kMaxNameLength = 100;

    OrvoPresetNameDialogImpl(kesui::ui::UI_Node* inParent, Transcoder* inModel, bool inOfferSaveFilters,
                             bool inOfferSaveOthers);
    ~OrvoPresetNameDialogImpl() override;

    Tov::Result QueryInterface(const Tov::Guid& inID, void** outInterface) override;
    std::u16string GetName() override;
    std::uint32_t RunModal(const char16_t* inCaption, const char16_t* inPrompt, const char16_t* inDefaultName,
                           std::uint32_t inMaxLength, bool inSaveFilters, bool inSaveOthers) override;
    bool GetSaveFilters() override;
    bool GetSaveOthers() override;

    virtual Tov::InterfaceRef<OrvoPresetNameDialogImpl> GetSelfRef();
    virtual void SetSaveFilters(bool inSave);
    virtual void SetSaveOthers(bool inSave);

    /// True keeps the dialog open.
    bool OnPostClose(int inResponse);

private:
    void RefuseName(const char* inMessageKey);

    boost::intrusive_ptr<OrvoUI::BrindlePresetNameDialog> mDialog;
    boost::intrusive_ptr<kesui::controls::UI_TextEdit> mNameEdit;
    boost::intrusive_ptr<kesui::controls::UI_Checkbox> mSaveFiltersCheck;
    boost::intrusive_ptr<kesui::controls::UI_Checkbox> mSaveOthersCheck;
    std::u16string mName;
    kesui::ui::UI_Node* mParent;
    Transcoder* mTranscoder;
    bool mOfferSaveFilters;
    bool mOfferSaveOthers;
    bool mSaveFilters = true;
    bool mSaveOthers = true;
};

} // namespace Orvo
