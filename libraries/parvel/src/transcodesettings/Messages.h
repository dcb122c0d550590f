#pragma once

#include "Preset.h"

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"
#include "parvel/MediaType.h"

#include <cstdint>
#include <string>

#include "Corv/ExporterParam.h"
#include "Pell/ExporterModule.h"
#include "kesmediatypes/Time.h"

/// The library's messages. Each is only its type unless it names a payload. Most are broadcast on the settings
/// model's station; those of a group row go to its list's station, StartTimecodeChanged to the dialog body's and
/// TimecodeChanged to the time-code bar's. Only UpdateAllSettings is ever posted.
namespace Orvo {

namespace Detail {
/// A message whose payload is one value.
template <class X, class T>
struct ValueMessage : Tov::MessageImpl<X> {
    explicit ValueMessage(T inValue) : mValue(std::move(inValue)) {}
    T mValue;
};
} // namespace Detail

struct SettingsChanged : Tov::MessageImpl<SettingsChanged> {
};
struct UpdateAllSettings : Tov::MessageImpl<UpdateAllSettings> {
};
struct FormatChanged : Tov::MessageImpl<FormatChanged> {
};
struct PresetListChanged : Tov::MessageImpl<PresetListChanged> {
};
/// The model's Custom preset, now current.
struct SelectNewPreset : Detail::ValueMessage<SelectNewPreset, Preset> {
    using ValueMessage::ValueMessage;
};
struct MediaAdded : Detail::ValueMessage<MediaAdded, MediaType> {
    using ValueMessage::ValueMessage;
};
/// Also sent when the format offers no such medium.
struct MediaRemoved : Detail::ValueMessage<MediaRemoved, MediaType> {
    using ValueMessage::ValueMessage;
};
struct OutputFileNameChanged : Tov::MessageImpl<OutputFileNameChanged> {
};
struct ExportWorkAreaChanged : Tov::MessageImpl<ExportWorkAreaChanged> {
};
struct ExportRangeOptionChanged : Tov::MessageImpl<ExportRangeOptionChanged> {
};
struct DiskSpaceRequirementChanged : Tov::MessageImpl<DiskSpaceRequirementChanged> {
};
/// The whole visible-elements mask after the change; heard by the host only.
struct DialogElementsVisibleStatusChanged : Detail::ValueMessage<DialogElementsVisibleStatusChanged, std::uint64_t> {
    using ValueMessage::ValueMessage;
};
struct RefreshPropertyVault : Tov::MessageImpl<RefreshPropertyVault> {
};
struct PropertyVaultRefreshed : Tov::MessageImpl<PropertyVaultRefreshed> {
};
/// Receivers read the event with Transcoder::GetLastEvent.
struct NewEventGenerated : Tov::MessageImpl<NewEventGenerated> {
};
/// An exporter's warning text.
struct ShowExportWarningDialog : Detail::ValueMessage<ShowExportWarningDialog, std::u16string> {
    using ValueMessage::ValueMessage;
};
struct TargetSettingsChanged : Tov::MessageImpl<TargetSettingsChanged> {
};
struct TargetSelectionChanged : Tov::MessageImpl<TargetSelectionChanged> {
};
/// The numeric id of an exporter parameter.
struct PropertyChanged : Detail::ValueMessage<PropertyChanged, std::uint32_t> {
    using ValueMessage::ValueMessage;
};
/// Always 1.
struct CodecChanged : Detail::ValueMessage<CodecChanged, std::uint32_t> {
    using ValueMessage::ValueMessage;
};
struct PreviewSettingsUpdated : Tov::MessageImpl<PreviewSettingsUpdated> {
};
struct DisclosureStateChanged : Tov::MessageImpl<DisclosureStateChanged> {
};
struct GroupPropertyCheckedStateChanged : Tov::MessageImpl<GroupPropertyCheckedStateChanged> {
    GroupPropertyCheckedStateChanged(Tov::InterfaceRef<Corv::IExporterParam> inParam, std::uint8_t inChecked)
        : mParam(std::move(inParam)), mChecked(inChecked)
    {
    }
    Tov::InterfaceRef<Corv::IExporterParam> mParam;
    std::uint8_t mChecked;
};
/// The format now chosen in the header.
struct SelectedNewFormat : Detail::ValueMessage<SelectedNewFormat, Tov::InterfaceRef<Pell::IExporterModule>> {
    using ValueMessage::ValueMessage;
};
struct ExportSettingsDisclosureStateChanged : Tov::MessageImpl<ExportSettingsDisclosureStateChanged> {
};
struct SummaryDisclosureStateChanged : Tov::MessageImpl<SummaryDisclosureStateChanged> {
};
struct MatchSequenceStatusChanged : Tov::MessageImpl<MatchSequenceStatusChanged> {
};
/// Relative to the source's start.
struct CuePointTimeChanged : Detail::ValueMessage<CuePointTimeChanged, kesmediatypes::TickTime> {
    using ValueMessage::ValueMessage;
};
/// The preview time including the source's start.
struct PreviewTimeChanged : Detail::ValueMessage<PreviewTimeChanged, kesmediatypes::TickTime> {
    using ValueMessage::ValueMessage;
};
struct PreviewTimeDisplayChanged : Tov::MessageImpl<PreviewTimeDisplayChanged> {
    PreviewTimeDisplayChanged(std::uint32_t inTimeDisplay, kesmediatypes::FrameRate inFrameRate)
        : mTimeDisplay(inTimeDisplay), mFrameRate(inFrameRate)
    {
    }
    std::uint32_t mTimeDisplay;
    kesmediatypes::FrameRate mFrameRate;
};
struct PreviewWorkAreaChanged : Tov::MessageImpl<PreviewWorkAreaChanged> {
    PreviewWorkAreaChanged(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut) : mIn(inIn), mOut(inOut) {}
    kesmediatypes::TickTime mIn;
    kesmediatypes::TickTime mOut;
};
struct PreviewAspectRatioCorrectionChanged : Tov::MessageImpl<PreviewAspectRatioCorrectionChanged> {
};
/// 1 when the preview takes the whole width, 0 when restored.
struct PreviewSizeChanged : Detail::ValueMessage<PreviewSizeChanged, std::uint8_t> {
    using ValueMessage::ValueMessage;
};
/// A source-scaling mode of the standard filter.
struct StandardFilterSettingsChanged : Detail::ValueMessage<StandardFilterSettingsChanged, std::uint32_t> {
    using ValueMessage::ValueMessage;
};
struct StartTimecodeChanged : Detail::ValueMessage<StartTimecodeChanged, kesmediatypes::TickTime> {
    using ValueMessage::ValueMessage;
};

} // namespace Orvo

namespace OrvoUI {

struct TimecodeChanged : Tov::MessageImpl<TimecodeChanged> {
};
/// Nonzero zooms out. Sent by the host on one of the two preview-step stations.
struct ZoomPreviewChange : Orvo::Detail::ValueMessage<ZoomPreviewChange, std::uint32_t> {
    using ValueMessage::ValueMessage;
};
/// 0 previous frame, 1 next frame, 2 start, 3 end.
struct TimelineCurPosChange : Orvo::Detail::ValueMessage<TimelineCurPosChange, std::uint32_t> {
    using ValueMessage::ValueMessage;
};

} // namespace OrvoUI
