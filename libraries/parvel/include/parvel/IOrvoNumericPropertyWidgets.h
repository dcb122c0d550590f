#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

#include <string>

namespace Orvo {

/// A number field, dragged to scrub and clicked to type, with an optional slider beside it.
class IOrvoFloatingPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("F84384F5-53B7-45AD-81DD-FA96FD09A67F");
    using BaseInterface = IOrvoPropertyWidget;

    virtual std::uint32_t SetMinValue(double inMinimum) = 0;
    virtual double GetMinValue() = 0;
    virtual std::uint32_t SetMaxValue(double inMaximum) = 0;
    virtual double GetMaxValue() = 0;
    /// No notification.
    virtual std::uint32_t SetValue(double inValue) = 0;
    virtual double GetValue() = 0;
    virtual std::uint32_t SetDecimalPlaces(int inPlaces) = 0;
    virtual int GetDecimalPlaces() = 0;
    virtual std::uint32_t SetIncrement(double inIncrement) = 0;
    virtual double GetIncrement() = 0;
    /// Shown after the number.
    virtual std::uint32_t SetUnitLabel(const char16_t* inText) = 0;
    virtual bool HasSlider() = 0;
    /// Shows a text (a time code, say) in place of the number from now on.
    virtual std::uint32_t EnableDisplayText() = 0;
    /// Ignored until EnableDisplayText.
    virtual std::uint32_t SetDisplayText(const std::u16string& inText) = 0;
    /// Empty until EnableDisplayText.
    virtual std::u16string GetDisplayText() = 0;
};

/// The integer form: no decimals, steps of 1, values rounded to the nearest whole number.
class IOrvoIntegerPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("515DF1BD-FD76-4680-95C8-AE1CD6A43BD7");
    using BaseInterface = IOrvoPropertyWidget;

    virtual std::uint32_t SetMinValue(int inMinimum) = 0;
    virtual int GetMinValue() = 0;
    virtual std::uint32_t SetMaxValue(int inMaximum) = 0;
    virtual int GetMaxValue() = 0;
    /// No notification.
    virtual std::uint32_t SetValue(int inValue) = 0;
    virtual int GetValue() = 0;
    /// The right edge of the value control, or of the match-source box when the row has one.
    virtual float GetRightEdge() = 0;
    virtual std::uint32_t SetUnitLabel(const char16_t* inText) = 0;
    virtual bool HasSlider() = 0;
};

/// Rows 20 high. A unit in brackets in the label ("Bitrate (kbps)") is shown after the number when there is no
/// slider. With inNotifyWhileTracking the sink hears of every step of a drag, else only of its end.
PARVEL_API PropertyWidgetRef CreateFloatingPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                          bool inFitHeight, bool inShowSlider, const char16_t* inLabel,
                                                          const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                          const ExporterParamRef& inParam, TranscoderPtr inModel,
                                                          bool inNotifyWhileTracking);
/// As CreateFloatingPropertyWidget; rows 17 high.
PARVEL_API PropertyWidgetRef CreateIntegerPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                         bool inFitHeight, bool inShowSlider, const char16_t* inLabel,
                                                         const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                         const ExporterParamRef& inParam, TranscoderPtr inModel,
                                                         bool inNotifyWhileTracking);

} // namespace Orvo
