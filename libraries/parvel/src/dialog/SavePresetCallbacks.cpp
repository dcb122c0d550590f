/*
 * Answers a preset save's questions through dialogs. The save-a-copy variant shares the overwrite
 * box but asks for no name, and its overwrite answer decides what its next name request returns.
 */
#include "SavePresetCallbacks.h"

#include "kescore/String.h"
#include "kesui/dialogs/MessageBox.h"
#include "orvowindow/OrvoPresetNameDialog.h"

namespace OrvoUI::Dialogs {

// The parent is a bare pointer and must outlive this object; the shared pointer keeps the model
// alive.
OrvoSavePresetCallbacks::OrvoSavePresetCallbacks(kesui::ui::UI_Node* inParent,
                                                 boost::shared_ptr<Orvo::Transcoder> inModel)
    : mParent(inParent), mModel(std::move(inModel))
{
}

bool OrvoSavePresetCallbacks::GetPresetName(std::u16string& ioName, bool& ioSaveEffects, bool& ioSavePublish)
{
    return DisplayPresetSaveDialog(mParent, mModel, ioName, &ioSaveEffects, &ioSavePublish) == 0;
}

bool OrvoSavePresetCallbacks::ConfirmOverwrite(const std::u16string&)
{
    using namespace kesui::dialogs;
    const std::uint32_t answer = messagebox::Messagebox(
        mParent ? mParent->UI_GetDrawSupplier() : nullptr,
        kescore::Localize("$$$/OrvoParvel/PresetSaveCaption=Save Preset"),
        kescore::Localize("$$$/OrvoParvel/PresetExists=A preset with that name already exists. Do you wish to "
                          "overwrite it?"),
        kButton_Yes | kButton_No, kButton_No, kIcon_Caution, nullptr);
    return answer == kButton_Yes;
}

// Leaves the name and the effects choice as the caller set them. Returns true at first, but false
// once an overwrite was refused, so the refused name is not offered again.
bool OrvoSaveACopyPresetCallbacks::GetPresetName(std::u16string&, bool&, bool& ioSavePublish)
{
    ioSavePublish = true;
    return mOverwrite;
}

bool OrvoSaveACopyPresetCallbacks::ConfirmOverwrite(const std::u16string& inName)
{
    mOverwrite = OrvoSavePresetCallbacks::ConfirmOverwrite(inName);
    return mOverwrite;
}

} // namespace OrvoUI::Dialogs
