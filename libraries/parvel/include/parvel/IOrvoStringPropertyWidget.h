#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

/// A label and a text field; it reports once per finished edit that changed the text.
class IOrvoStringPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("0DA93685-2D5B-4267-BA47-AC84C940E0E0");
    using BaseInterface = IOrvoPropertyWidget;

    /// No notification; 0xA01501F6 for null.
    virtual std::uint32_t SetText(const char16_t* inText) = 0;
    virtual const char16_t* GetText() = 0;
    virtual bool IsMultiLine() = 0;
    virtual bool GetUserFlag() = 0;
};

/// inHiddenInput makes a password field. The row is 20 high, 60 when multi-line.
PARVEL_API PropertyWidgetRef CreateStringPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                        bool inFitHeight, const char16_t* inLabel,
                                                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                        const ExporterParamRef& inParam, TranscoderPtr inModel,
                                                        bool inHiddenInput, bool inMultiLine);

} // namespace Orvo
