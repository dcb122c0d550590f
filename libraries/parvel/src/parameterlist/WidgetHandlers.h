#pragma once

#include "ParamUtils.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoPropertyWidget.h"

#include "Tov/Messaging.h"
#include "kesmediatypes/Time.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <string>

/// The two directions between a parameter and its widget, one handler per data type: UpdateWidget shows the
/// parameter in the widget, UpdateProperty writes the widget's value into the parameter.
namespace Orvo {

class Transcoder;

template <std::uint32_t N>
struct WidgetHandler;

template <>
struct WidgetHandler<Corv::kExParamType_Bool> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_Int> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    /// Also keeps a linked width and height together.
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_Float> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_Time> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_String> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdatePathWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
    static void UpdatePathProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_Button> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
};
template <>
struct WidgetHandler<Corv::kExParamType_AudioStreams> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};
template <>
struct WidgetHandler<Corv::kExParamType_Point> {
    static void UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
    static void UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
};

void FillListWidgetFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
void UpdatePropertyFromListWidget(const ParamRef& inParam, const PropertyWidgetRef& inWidget);
void UpdateOptionalWidgetFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
void UpdateOptionalPropertyFromWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam);
void UpdateWidgetStateFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam, bool inRowShown);

/// A time parameter's display (999 none) and rate (ticks per frame), from its hidden members; with inDerive one
/// that is missing is derived from the other.
std::uint32_t GetTimeDisplayOfParam(const ParamRef& inParam, bool inDerive);
kesmediatypes::FrameRate GetFrameRateOfParam(const ParamRef& inParam, bool inDerive);
void ShowTimecodeText(const Tov::InterfaceRef<IOrvoFloatingPropertyWidget>& inWidget, const ParamRef& inParam);

/// Tells the encoder that the parameter changed and passes its answer on; true when it asked for a full update.
bool NotifyExporterParamChanged(const ParamRef& inParam, const boost::shared_ptr<Transcoder>& inModel);
void SendParamChangeToEncoder(const boost::shared_ptr<Transcoder>& inModel, const std::u16string& inContainerID,
                              const std::u16string& inParamID, bool* outRefresh, bool* outFullUpdate);
/// The click callback of command rows; the context is the row.
std::uint32_t OnCommandButtonPressed(IOrvoCmdButtonPropertyWidget* inWidget, void* inContext);

/// The process-wide flag that a linked frame-size edit clears once it has told the encoder itself.
bool GetNotifyOnce();
void SetNotifyOnce(bool inNotify);

/// Localised texts of the rows.
std::u16string CustomEntryText();

} // namespace Orvo
