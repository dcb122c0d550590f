#pragma once

#include <cstdint>

/// The optional elements of the export settings dialog, as bit numbers of the settings model's visible and
/// enabled element masks, and the bits of the dialog mode word. A host sets them before the dialog or panel is
/// built: a view built without an element never builds it later.
namespace Orvo {

enum DialogElement : std::uint32_t {
    kDialogElement_Format = 0,
    kDialogElement_Preset = 1,
    kDialogElement_ExportButton = 3,
    kDialogElement_ImportPresetButton = 4,
    kDialogElement_SavePresetButton = 5,
    kDialogElement_DeletePresetButton = 6,
    kDialogElement_QueueButton = 10,
    kDialogElement_ExportAudio = 11,
    kDialogElement_ExportVideo = 12,
    kDialogElement_InOutControls = 16,
    kDialogElement_SourceRange = 17,
    kDialogElement_PreviewTabs = 18,
    kDialogElement_Comments = 19,
    kDialogElement_MetadataButton = 21,
    kDialogElement_Summary = 23,
    kDialogElement_Audience = 25,
    kDialogElement_ImportMarkerButton = 27,
    kDialogElement_SaveMarkerButton = 28,
    kDialogElement_CuePoints = 30,
    kDialogElement_OutputName = 31,
    kDialogElement_MaximumRenderQuality = 32,
    kDialogElement_MatchSequence = 33,
    kDialogElement_UsePreviews = 34,
    kDialogElement_SaveEffectsSettings = 36,
    kDialogElement_SavePublishSettings = 37,
    kDialogElement_EstimatedFileSize = 38,
    kDialogElement_TimeInterpolation = 39,
    kDialogElement_Crop = 40,
    kDialogElement_SummaryOutputOnly = 41,
    kDialogElement_SaveACopyButton = 42,
    kDialogElement_PresetName = 43,
    kDialogElement_BasedOnPresetLabel = 44,
    kDialogElement_SaveACopyAnyPreset = 45,
    kDialogElement_ImportIntoProject = 46,
    kDialogElement_SetStartTimecode = 47,
    kDialogElement_ImportIntoProduction = 48,
    kDialogElement_RenderAlphaOnly = 49,
};

/// The mask bit of an element, for SetVisibleDialogElements and SetEnabledDialogElements.
constexpr std::uint64_t DialogElementBit(DialogElement inElement)
{
    return std::uint64_t(1) << inElement;
}

/// Whether a mask has the element.
constexpr bool HasDialogElement(std::uint64_t inMask, DialogElement inElement)
{
    return (inMask & DialogElementBit(inElement)) != 0;
}

/// OK is accepted with the Custom preset; without it OK with a Custom preset asks for a preset name.
inline constexpr std::uint32_t kDialogMode_AllowCustomPreset = 0x1;
/// A window without the preview and cue-point panes.
inline constexpr std::uint32_t kDialogMode_Compact = 0x10;
/// No settings header and no Audience picker; a settings change keeps the preset.
inline constexpr std::uint32_t kDialogMode_NoPresets = 0x20;

/// Commit states the host reads back.
inline constexpr std::uint32_t kCommitState_OK = 0;
inline constexpr std::uint32_t kCommitState_Cancelled = 1;
inline constexpr std::uint32_t kCommitState_Exported = 3;
inline constexpr std::uint32_t kCommitState_ExportCancelled = 4;

} // namespace Orvo
