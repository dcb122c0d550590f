#pragma once

#include "Transcoder.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace OrvoUI::Dialogs {

/// What a save asks the user: the preset's name (the preset-name dialog) and leave to overwrite a preset of that
/// name. Owned by the save it is handed to.
class OrvoSavePresetCallbacks : public Orvo::Transcoder::SavePresetCallbacks
{
public:
    OrvoSavePresetCallbacks(kesui::ui::UI_Node* inParent, boost::shared_ptr<Orvo::Transcoder> inModel);
    bool GetPresetName(std::u16string& ioName, bool& ioSaveEffects, bool& ioSavePublish) override;
    bool ConfirmOverwrite(const std::u16string& inName) override;

protected:
    kesui::ui::UI_Node* mParent;
    boost::shared_ptr<Orvo::Transcoder> mModel;
};

/// Save A Copy: the name is the model's preset-name text, so nothing is asked for it; the overwrite answer is kept.
class OrvoSaveACopyPresetCallbacks : public OrvoSavePresetCallbacks
{
public:
    using OrvoSavePresetCallbacks::OrvoSavePresetCallbacks;
    bool GetPresetName(std::u16string& ioName, bool& ioSaveEffects, bool& ioSavePublish) override;
    bool ConfirmOverwrite(const std::u16string& inName) override;

private:
    bool mOverwrite = true;
};

} // namespace OrvoUI::Dialogs
