#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

/// A check box whose caption is the row's label.
class IOrvoBoolPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("0073409D-C75A-46D8-AEA6-B1CDED299629");
    using BaseInterface = IOrvoPropertyWidget;

    /// No notification.
    virtual std::uint32_t SetValue(bool inValue) = 0;
    virtual bool GetValue() = 0;
    /// The caption; 0xA01501F6 for null.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
};

/// Empty when the parent is null or the row could not be built. The row is 17 high.
PARVEL_API PropertyWidgetRef CreateBoolPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                      bool inFitHeight, const char16_t* inLabel,
                                                      const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                      const ExporterParamRef& inParam, TranscoderPtr inModel);

} // namespace Orvo
