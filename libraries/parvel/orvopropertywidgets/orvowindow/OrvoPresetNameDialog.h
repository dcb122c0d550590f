#pragma once

#include "Tov/Unknown.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace kesui::ui {
class UI_Node;
}

namespace Orvo {

class Transcoder;

/// The modal "Choose Name" dialog that names a preset before it is saved, with the choice to save the effect and
/// the publish settings with it.
class OrvoPresetNameDialog : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("BC2CF034-77DD-45BB-BFA0-752BC6AEB3D0");

    virtual std::u16string GetName() = 0;
    /// 0 when the user confirmed with OK, 1 otherwise. The prompt and length are fixed by the dialog itself.
    virtual std::uint32_t RunModal(const char16_t* inCaption, const char16_t* inPrompt, const char16_t* inDefaultName,
                                   std::uint32_t inMaxLength, bool inSaveFilters, bool inSaveOthers) = 0;
    virtual bool GetSaveFilters() = 0;
    virtual bool GetSaveOthers() = 0;
};

/// The dialog over the parent for the model (not owned; it must outlive the dialog). Throws
/// Tov::NullInterfaceException when no dialog could be made.
void CreatePresetNameDialog(Tov::InterfaceRef<OrvoPresetNameDialog>& outDialog, kesui::ui::UI_Node* inParent,
                            Transcoder* inModel, bool inOfferSaveFilters, bool inOfferSaveOthers);

} // namespace Orvo

namespace OrvoUI::Dialogs {

/// Asks for a preset's name: 0 after OK with ioName holding the name, 1 for every other end with ioName unchanged.
/// The two flags are the boxes' first states and are never written; the choices go to the model.
std::int32_t DisplayPresetSaveDialog(kesui::ui::UI_Node* inParent, boost::shared_ptr<Orvo::Transcoder> inModel,
                                     std::u16string& ioName, const bool* inSaveFilters, const bool* inSaveOthers);

} // namespace OrvoUI::Dialogs
