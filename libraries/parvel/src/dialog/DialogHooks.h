#pragma once

#include "kesui/ui/Node.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

namespace kesui::skribo {
class SupplierInterface;
}

namespace Orvo {
class Transcoder;
class OrvoDialog;
} // namespace Orvo

/// Where the views that other folders build join the Export Settings window. Each maker is set once by the folder
/// that provides the view (at start-up, or by a test); while one is empty the window leaves that place empty.
namespace OrvoUI::DialogHooks {

/// The tab area of the settings body: one view that holds the settings tabs of the model's format.
using TabAreaMaker = std::function<kesui::ui::UI_NodeRef(const boost::shared_ptr<Orvo::Transcoder>& inModel,
                                                         const kesui::skribo::SupplierInterface* inSupplier)>;
/// The preview pane and the cue-point pane of the full (not compact) window.
using PaneMaker = std::function<kesui::ui::UI_NodeRef(Orvo::OrvoDialog& inWindow,
                                                      const boost::shared_ptr<Orvo::Transcoder>& inModel)>;

/// Runs the Metadata Export dialog for the body's model; while none is set the Metadata button is disabled.
using MetadataDialogRunner =
    std::function<void(kesui::ui::UI_Node& inBody, const boost::shared_ptr<Orvo::Transcoder>& inModel)>;

void SetMetadataDialogRunner(MetadataDialogRunner inRunner);
const MetadataDialogRunner& GetMetadataDialogRunner();
void SetTabAreaMaker(TabAreaMaker inMaker);
const TabAreaMaker& GetTabAreaMaker();
void SetPreviewPaneMaker(PaneMaker inMaker);
const PaneMaker& GetPreviewPaneMaker();
void SetCuePointPaneMaker(PaneMaker inMaker);
const PaneMaker& GetCuePointPaneMaker();

} // namespace OrvoUI::DialogHooks
