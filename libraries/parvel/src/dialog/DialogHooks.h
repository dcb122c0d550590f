#pragma once

#include "kesui/ui/Node.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

namespace kesui::skribo {
class SupplierInterface;
}

namespace Orvo {
class Transcoder;
}

/// Where a host or a test puts a view of its own into the settings body. Set once, at start-up or by a test;
/// while it is empty the body builds its own view.
namespace OrvoUI::DialogHooks {

/// The tab area of the settings body: one view that holds the settings tabs of the model's format.
using TabAreaMaker = std::function<kesui::ui::UI_NodeRef(const boost::shared_ptr<Orvo::Transcoder>& inModel,
                                                         const kesui::skribo::SupplierInterface* inSupplier)>;

void SetTabAreaMaker(TabAreaMaker inMaker);
const TabAreaMaker& GetTabAreaMaker();

} // namespace OrvoUI::DialogHooks
