#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

/// A switch in front of another widget that turns it on and off. Changes of the switch and of the wrapped widget
/// reach the wrapped widget's former sink as changes of this widget.
class IOrvoOptionalPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("B72B0762-BBA4-4494-9A3A-65CD31899DB1");
    using BaseInterface = IOrvoPropertyWidget;

    virtual bool IsCheckBoxMode() = 0;
    /// The texts of the two radio buttons; 0xA01501F5 in check-box mode.
    virtual std::uint32_t SetOffText(const char16_t* inText) = 0;
    virtual const char16_t* GetOffText() = 0;
    virtual std::uint32_t SetOnText(const char16_t* inText) = 0;
    virtual const char16_t* GetOnText() = 0;
    /// No notification.
    virtual std::uint32_t SetEnabled(bool inOn) = 0;
    virtual bool GetEnabled() = 0;
    /// 0xA01501F6 for null.
    virtual std::uint32_t GetWrappedWidget(PropertyWidgetRef* outWidget) = 0;
};

/// Empty for a null parent or an empty widget. Rows 18 high.
PARVEL_API PropertyWidgetRef CreateOptionalPropertyWidget(void* inParent, OrvoRect& ioRect, PropertyWidgetRef inWrapped,
                                                          TranscoderPtr inModel, bool inFitHeight, bool inCheckBoxMode);

} // namespace Orvo
