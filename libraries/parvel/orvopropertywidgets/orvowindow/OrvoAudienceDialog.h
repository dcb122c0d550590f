#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

namespace kesui::ui {
class UI_Node;
}
namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// The modal "Select @0" dialog that edits the model's targets at once: add system targets, duplicate, remove, and
/// rename in place. OK only closes it.
class OrvoAudienceDialog
{
public:
    /// The dialog's response (1 after OK).
    virtual std::uint32_t RunModal() = 0;
    virtual ~OrvoAudienceDialog();
};

/// The dialog over the parent, its list filled; outDialog holds its node (convert it to OrvoAudienceDialog).
void CreateAudienceDialog(boost::intrusive_ptr<kesui::ui::UI_Node>& outDialog,
                          boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent);

/// The modal "System @0" picker: OK adds a copy of each ticked system target, within the list's maximum.
class OrvoSystemAudiencesDialog
{
public:
    /// The dialog's response (1 after an accepted OK).
    virtual std::uint32_t RunModal() = 0;
    virtual ~OrvoSystemAudiencesDialog();
};

/// As CreateAudienceDialog.
void CreateSystemAudiencesDialog(boost::intrusive_ptr<kesui::ui::UI_Node>& outDialog,
                                 boost::shared_ptr<Orvo::Transcoder> inModel, kesui::ui::UI_Node* inParent);

} // namespace OrvoUI
