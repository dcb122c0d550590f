#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

class IOrvoCmdButtonPropertyWidget;

/// Called when the button is clicked.
using OrvoCommandCallback = std::uint32_t (*)(IOrvoCmdButtonPropertyWidget* inWidget, void* inContext);

/// A push button at the right end of the row, for a parameter that is an action. It never calls its sink.
class IOrvoCmdButtonPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("1132455B-CE1D-41FA-BDA1-1BE157BA3D47");
    using BaseInterface = IOrvoPropertyWidget;

    virtual std::uint32_t SetButtonToolTip(const char16_t* inText) = 0;
    virtual const char16_t* GetDescription() = 0;
    /// 0xA01501F6 for null.
    virtual std::uint32_t SetButtonText(const char16_t* inText) = 0;
    virtual const char16_t* GetButtonText() = 0;
    /// Returns the function stored before.
    virtual OrvoCommandCallback SetCommandCallback(OrvoCommandCallback inCallback, void* inContext) = 0;
};

/// The text is the row's tool tip; the row has no label. The row is one button (22) high.
PARVEL_API PropertyWidgetRef CreateCmdButtonPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                           bool inFitHeight, const char16_t* inToolTip,
                                                           PropertyWidgetSinkRef inSink,
                                                           const ExporterParamRef& inParam, TranscoderPtr inModel);

} // namespace Orvo
