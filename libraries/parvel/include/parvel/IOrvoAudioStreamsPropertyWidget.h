#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Pell {
class AudioChannelConfigurationParam;
}

namespace Orvo {

/// The output audio streams of an exporter, one row per stream with its channel layout, and "+" and "-" to add a
/// mono stream and remove the selected one. It has no label and fills its whole rectangle.
class IOrvoAudioStreamsPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("9D1D3BB7-4007-4FC6-9E07-AEF513DB48DC");
    using BaseInterface = IOrvoPropertyWidget;

    /// Copies the configuration; no notification.
    virtual std::uint32_t SetChannelConfiguration(const Pell::AudioChannelConfigurationParam& inConfig) = 0;
    /// The widget's own copy, changed by every user edit; valid while the widget lives.
    virtual const Pell::AudioChannelConfigurationParam* GetChannelConfiguration() = 0;
};

/// The label is not used. The row is 147 high: the list and, below its right end, the two buttons.
PARVEL_API PropertyWidgetRef CreateAudioStreamsPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                              bool inFitHeight, const char16_t* inLabel,
                                                              const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                              const ExporterParamRef& inParam, TranscoderPtr inModel);

} // namespace Orvo
