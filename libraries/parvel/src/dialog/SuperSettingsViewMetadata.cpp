/*
 * Opens the metadata dialog on a copy of the model's XMP packet and writes the result back. Before
 * that, properties worked out from the encoder and the current source are written into the copy,
 * and the export options are fitted to what the format allows. The packet and the chosen options
 * return to the model only when the dialog is accepted, the template and rule paths in either
 * case.
 */
#include "SuperSettingsView.h"

#include "Messages.h"
#include "Transcoder.h"
#include "parvel/MetadataDialogs.h"

#include "Corv/BinaryData.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/XMPMetadata.h"

#include <boost/smart_ptr/make_shared.hpp>

namespace OrvoUI {

namespace {

using Settings = MetadataDialogSettings;

// Any field type other than the two interlaced orders counts as progressive.
Vantry::XMPFieldOrder FieldOrderOf(std::uint32_t inFieldType)
{
    switch (inFieldType) {
    case kesmediatypes::kFieldType_UpperFirst: return Vantry::XMPFieldOrder::kUpperFirst;
    case kesmediatypes::kFieldType_LowerFirst: return Vantry::XMPFieldOrder::kLowerFirst;
    default: return Vantry::XMPFieldOrder::kProgressive;
    }
}

/// What the encoder knows of the output, for the automatic properties the dialog shows.
Vantry::InternalXMPProperties OutputProperties(Orvo::Transcoder& inModel)
{
    Vantry::InternalXMPProperties properties;
    // Unknown until the encoder says: the writer fills it from the output itself.
    properties.mPixelAspectNumerator = properties.mPixelAspectDenominator = 0;
    const auto encoder = inModel.GetEncoder();
    if (!encoder) return properties;
    properties.mExportVideo = encoder->GetExportVideo();
    properties.mExportAudio = encoder->GetExportAudio();
    const auto record = inModel.GetCurrentSourceRecord();
    const kesmediatypes::FrameRate sourceRate =
        record.sequence ? record.sequence->GetFrameRate() : kesmediatypes::kFrameRate_VideoNTSC;
    // A first value from the time display and the sequence's rate, or NTSC without a sequence. The
    // output video's own frame rate replaces it below, unless that is zero.
    properties.mTicksPerFrame = kesmediatypes::GetFrameRateForTimeDisplay(encoder->GetTimeDisplay(), sourceRate);
    if (Vantry::OutputVideoInfo video; encoder->GetOutputVideoInfo(encoder->GetSelectedTarget(), video)) {
        properties.mFrameWidth = video.mWidth;
        properties.mFrameHeight = video.mHeight;
        properties.mPixelAspectNumerator = video.mPixelAspectRatio.numerator;
        properties.mPixelAspectDenominator = video.mPixelAspectRatio.denominator;
        properties.mFieldOrder = FieldOrderOf(video.mFieldType);
        if (video.mFrameRate != kesmediatypes::kFrameRate_Zero) properties.mTicksPerFrame = video.mFrameRate;
    }
    std::uint32_t option = 0;
    kesmediatypes::TickTime in = kesmediatypes::kTime_Zero, out = kesmediatypes::kTime_Zero;
    const auto index = inModel.GetCurrentSourceIndex();
    // GetExportRange returns 0 on success. An in point of 10 seconds in a source that starts at
    // one hour gives 1:00:10, in ticks; without a valid index or range the start is 0.
    properties.mStartTime = index >= 0 && inModel.GetExportRange(std::uint32_t(index), option, in, out) == 0
                                ? (in + inModel.GetSourceStartTime()).GetTicks()
                                : 0;
    return properties;
}

/// The model's output packet with the automatic properties of the output written in.
Corv::BinaryData OutputPacket(Orvo::Transcoder& inModel)
{
    std::string packet;
    // Without data in the model the packet starts empty, and the automatic properties are written
    // into that.
    if (inModel.GetXMPData() && inModel.GetXMPDataSize())
        packet.assign(reinterpret_cast<const char*>(inModel.GetXMPData()), inModel.GetXMPDataSize());
    Vantry::PropagateInternalPropertiesToXMP(OutputProperties(inModel), packet);
    return packet.empty() ? Corv::BinaryData() : Corv::BinaryData(packet);
}

/// A format that cannot embed writes a sidecar instead; the dialog offers it only that.
std::uint32_t RestrictToFormat(Orvo::Transcoder& inModel)
{
    // Returns 0, no restriction, for a format that can embed, and leaves the model's options
    // alone.
    if (!(Vantry::GetXMPFlags(inModel.GetExporterModule()) & Vantry::kXMPFlag_CannotEmbed)) return 0;
    std::uint32_t options = 0;
    inModel.GetXMPExportOptions(options);
    std::uint32_t restrictions = Settings::kRestrict_CannotEmbed;
    // A choice to embed becomes a sidecar, so the metadata is still written. If neither was chosen
    // the options stay as they are and only the restrictions change.
    if (options & Settings::kExport_Embed)
        options = (options & ~Settings::kExport_Embed) | Settings::kExport_Sidecar;
    else if (!(options & Settings::kExport_Sidecar))
        restrictions = 3;
    inModel.SetXMPExportOptions(options);
    return restrictions;
}

} // namespace

void SuperSettingsView::RunMetadataDialog()
{
    Orvo::Transcoder& model = *mTranscoder;
    Corv::BinaryData packet = OutputPacket(model);
    const auto settings = boost::make_shared<Settings>();
    // Must run before the options are read on the next line, because it may change them in the
    // model. optionsBefore thus holds the fitted options, and only the user's own change counts as
    // a difference later.
    settings->mRestrictions = RestrictToFormat(model);
    model.GetXMPExportOptions(settings->mExportOptions);
    settings->mExportTemplatePath = model.GetMetadataExportTemplate();
    settings->mPreservationRulePath = model.GetMetadataRulesTemplate();
    const std::uint32_t optionsBefore = settings->mExportOptions;
    // The dialog works on packet and settings directly; a return of 1 means accepted.
    const bool accepted = Dialogs::DisplayMetadataDialog(this, packet, settings) == 1;
    // A template or rule deleted in the dialog is gone after Cancel too: the settings no longer name it.
    std::u16string exportTemplate = settings->GetExportTemplatePath();
    std::u16string rules = settings->GetPreservationRulePath();
    model.SetMetadataExportTemplate(exportTemplate);
    model.SetMetadataRulesTemplate(rules);
    if (!accepted) return;

    model.SetXMPData(packet.GetData(), std::uint32_t(packet.GetSize()));
    // The broadcast is sent only when the options differ; a change in the packet alone reaches the
    // encoder and the settings through the calls below.
    if (settings->mExportOptions != optionsBefore) {
        model.SetXMPExportOptions(settings->mExportOptions);
        Tov::StationUtils::BroadcastMessage(model.GetStationID(), Orvo::SettingsChanged());
    }
    if (const auto encoder = model.GetEncoder()) encoder->OnSequenceChanged();
    Tov::StationUtils::PostMessageToUIThread(model.GetStationID(), Orvo::UpdateAllSettings(), true);
}

} // namespace OrvoUI
