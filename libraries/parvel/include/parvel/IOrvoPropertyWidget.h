#pragma once

#include "Corv/ExporterParam.h"
#include "Tov/Unknown.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>

/// Property widgets: one exporter parameter as one labelled, editable row of the parameter list. Every widget
/// answers IOrvoPropertyWidget; its own operations come through its typed interface. Widgets never write into the
/// exporter parameter: they tell their sink of each finished user change, and the owner of the row reads the value.
/// They live on the user-interface thread; their reference counts change atomically.
namespace Orvo {

struct OrvoRect;
class Transcoder;
class IOrvoPropertyWidget;

/// Results of the property widgets.
inline constexpr std::uint32_t kWidgetResult_OK = 0;
inline constexpr std::uint32_t kWidgetResult_NotFound = 0xA01501F5;
inline constexpr std::uint32_t kWidgetResult_BadArgument = 0xA01501F6;
/// A ratio widget has no custom entry.
inline constexpr std::uint32_t kWidgetResult_NoCustomRatio = 0xA0150190;
/// The optional widget's relay has nobody to tell.
inline constexpr std::uint32_t kWidgetResult_NoSink = 0xA0150229;

/// Bits of a widget's state word.
inline constexpr std::uint32_t kWidgetState_Shown = 0x1;
inline constexpr std::uint32_t kWidgetState_Disabled = 0x2;

/// Hears of every finished user change of a widget, with the widget.
class IOrvoPropertyWidgetNotification : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("3A4B7B32-2A41-4682-A372-2456FE0925E2");

    virtual std::uint32_t OnPropertyChanged(Tov::InterfaceRef<IOrvoPropertyWidget> inWidget) = 0;
};

using PropertyWidgetSinkRef = Tov::InterfaceRef<IOrvoPropertyWidgetNotification>;
using ExporterParamRef = Tov::InterfaceRef<Corv::IExporterParam>;
using TranscoderPtr = boost::shared_ptr<Transcoder>;

/// What every property widget offers, whatever its value type.
class IOrvoPropertyWidget : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("ABC56F95-DDD9-49AF-B25D-B04919E7A6E8");

    virtual std::uint32_t GetID() = 0;
    virtual std::uint32_t Reserved2() = 0;
    /// Returns the parameter held before.
    virtual ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) = 0;
    virtual ExporterParamRef GetExporterParam() = 0;
    virtual TranscoderPtr GetTranscoder() = 0;
    /// kWidgetState_Shown and kWidgetState_Disabled.
    virtual std::uint32_t SetState(std::uint32_t inState) = 0;
    virtual std::uint32_t GetState() = 0;
    /// outPrevious, when given, receives the sink held before; an empty sink removes it.
    virtual std::uint32_t SetNotification(PropertyWidgetSinkRef inSink, PropertyWidgetSinkRef* outPrevious) = 0;
    virtual std::uint32_t GetNotification(PropertyWidgetSinkRef* outSink) = 0;
    virtual std::uint32_t SetLabel(const char16_t* inText) = 0;
    virtual const char16_t* GetLabel() = 0;
    /// The text must not be null.
    virtual std::uint32_t SetToolTip(const char16_t* inText) = 0;
    virtual const char16_t* GetToolTip() = 0;
    virtual float GetHeight() = 0;
    /// Lays the row out; with a fitted height the widget writes its row height into the rectangle.
    virtual std::uint32_t SetRect(OrvoRect* ioRect) = 0;
    virtual OrvoRect GetRect() = 0;
    virtual std::uint32_t SetParent(void* inParent) = 0;
    virtual void* GetParent() = 0;
    virtual std::uint32_t SetShowLabel(bool inShow) = 0;
    virtual bool GetShowLabel() = 0;
    virtual std::uint32_t HideLabel() = 0;
    virtual float GetLabelTextWidth() = 0;
    virtual std::uint32_t SetLabelWidth(float inWidth) = 0;
    virtual float GetLabelWidth() = 0;
};

using PropertyWidgetRef = Tov::InterfaceRef<IOrvoPropertyWidget>;

} // namespace Orvo
