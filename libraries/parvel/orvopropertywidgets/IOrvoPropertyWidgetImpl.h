#pragma once

#include "orvowindow/OrvoWindow.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

/// The common row of a property widget: the label, the value control that the typed widget gives it, and for rows
/// of the video parameters that can follow the source a match-source box and a placeholder text that stands in for
/// the value while the parameter follows the source. It lays the row out and keeps its state, texts, rectangle and
/// parameter. The typed widget holds it and forwards the common operations to it. The row owns its windows.
class IOrvoPropertyWidgetImpl : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("1C09F7D7-737D-4721-AC72-77ED46313005");
    using BaseInterface = IOrvoPropertyWidget;

    virtual Tov::InterfaceRef<IOrvoPropertyWidgetImpl> GetSelfRef() = 0;
    /// The right edge of the match-source box when the row has one, else of the value control.
    virtual float GetRightEdge() = 0;
    /// The generic callback of the label and the value control.
    virtual std::uint32_t SetCallback(OrvoWindowCallback inCallback, void* inContext) = 0;
    /// Once, right after CreateInstance. The row adds a reference of its own to the value control. Result 0 or the
    /// failure of a window factory.
    virtual std::uint32_t Init(OrvoWindow* inValueControl, std::uint32_t inID, void* inParent, const OrvoRect* inRect,
                               const char16_t* inLabel, const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                               const ExporterParamRef& inParam, TranscoderPtr inModel, bool inShowLabel) = 0;

    /// A new row, usable after Init.
    static Tov::InterfaceRef<IOrvoPropertyWidgetImpl> CreateInstance();
};

using PropertyRowRef = Tov::InterfaceRef<IOrvoPropertyWidgetImpl>;

} // namespace Orvo
