/*
 * Turns one format description into the answers the encoder host asks for: parameter rows,
 * reactions to edited rows, and the size, rate and bit rate of the output. An edit enters through
 * OnParamChanged, which picks a handler by the row's identifier; the handler works on the selected
 * target and adds the rows it touched to the answer. Output figures come from probing the source
 * file, with the base class as fallback, and the summary is built on them. Previews and writing
 * are handed to other objects that receive the same description.
 */
#include "FormatModule.h"

#include "CopyToFolderJob.h"
#include "ExportWriter.h"
#include "FormatParams.h"
#include "FormatSettings.h"
#include "PictureGeometry.h"
#include "PreviewRenderer.h"
#include "SourceAccess.h"

#include "kescore/String.h"

#include <algorithm>
#include <cmath>

namespace OrvoFFmpeg {

namespace {

using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;

// Rows that follow the source while Match Source is on.
constexpr const char16_t* kMatchedRows[] = {ParamID::kVideoWidth, ParamID::kVideoHeight, ParamID::kVideoFPS,
                                            ParamID::kVideoAspect};

// The index serves as both the target's identifier and its number, so the order of systemTargets
// matters. An index past the end throws from at().
ParamRef SystemTarget(const FormatDescription& inFormat, std::size_t inIndex)
{
    const auto& system = inFormat.systemTargets.at(inIndex);
    const ParamRef target = CreateTargetParams(inFormat, kescore::NumberToString(std::int64_t(inIndex)), system.name);
    const auto editor = Corv::ExporterParams::EditorOf(target);
    editor->SetTargetNumber(std::uint32_t(inIndex));
    // The target's rate covers picture and sound together: 5000 for the video and 160 for the
    // audio give 5160.
    editor->SetBitRate(std::uint32_t(system.videoKbps + inFormat.audioKbps));
    const auto children = target->GetChildren();
    // Width and height rows are used unchecked, so a format with predefined targets has to have
    // them; only the bit-rate row may be absent.
    Corv::ExporterParams::EditorOf(children->FindParam(ParamID::kVideoWidth))
        ->SetValue(Corv::ParamValue<int>(system.width));
    Corv::ExporterParams::EditorOf(children->FindParam(ParamID::kVideoHeight))
        ->SetValue(Corv::ParamValue<int>(system.height));
    if (const auto bitrate = children->FindParam(ParamID::kVideoBitrate))
        Corv::ExporterParams::EditorOf(bitrate)->SetValue(Corv::ParamValue<int>(system.videoKbps));
    return target;
}

} // namespace

// The base class is initialised before mFormat, so it still reads inFormat before the move empties
// it.
FormatModule::FormatModule(std::shared_ptr<const FormatDescription> inFormat)
    : ExporterModuleBase(inFormat->info, inFormat->traits), mFormat(std::move(inFormat))
{
}

// Only the first predefined target goes into a new export; CreateSystemTargets supplies the full
// list. A format without any gets a plain target under the same identifier, "0".
Tov::InterfaceRef<Corv::IExporterParamList> FormatModule::CreateDefaultParams()
{
    const auto root = Corv::CreateExporterParamList();
    if (mFormat->systemTargets.empty())
        root->AddParam(CreateTargetParams(*mFormat, u"0", u"Default"));
    else
        root->AddParam(SystemTarget(*mFormat, 0));
    if (mFormat->publish) root->AddParam(CreatePublishParams());
    return root;
}

Tov::InterfaceRef<Corv::IExporterParamList> FormatModule::CreateSystemTargets()
{
    const auto list = Corv::CreateExporterParamList();
    for (std::size_t i = 0; i < mFormat->systemTargets.size(); ++i)
        list->AddParam(SystemTarget(*mFormat, i));
    return list;
}

// The container's identifier is ignored: the handlers look up the selected target themselves. Rows
// not named here need no follow-up.
void FormatModule::OnParamChanged(Vantry::IEncoder& inEncoder, const std::u16string&, const ParamRef& inParam,
                                  Vantry::ParamChangeAnswer& outAnswer)
{
    if (!inParam) return;
    const std::u16string& id = inParam->GetIdentifier();
    if (id == ParamID::kVideoMatchSource)
        FollowMatchSource(inEncoder, Corv::ExporterParams::GetValueAs<bool>(inParam), outAnswer);
    else if (id == ParamID::kVideoWidth || id == ParamID::kVideoHeight)
        KeepSizeEven(inEncoder, inParam, outAnswer);
    else if (id == ParamID::kVideoCodec)
        FollowCodec(inEncoder, outAnswer);
}

void FormatModule::FollowCodec(Vantry::IEncoder& inEncoder, Vantry::ParamChangeAnswer& outAnswer)
{
    // The alpha switch means something only to a codec that keeps transparency; the others leave it as it is, greyed.
    const auto target = SelectedTarget(inEncoder);
    const ParamRef alpha = target ? target->GetChildren()->FindParam(ParamID::kRenderAlpha) : ParamRef();
    if (!alpha) return;
    const bool kept = CodecKeepsAlpha(*mFormat, target);
    // When the switch is already in the right state nothing is reported, so the answer lists the
    // row only after a real change.
    if (alpha->IsDisabled() == !kept) return;
    Corv::ExporterParams::EditorOf(alpha)->SetDisabled(!kept);
    outAnswer.mChanges.push_back({alpha, false, {}});
}

void FormatModule::KeepSizeEven(Vantry::IEncoder& inEncoder, const ParamRef& inParam,
                                Vantry::ParamChangeAnswer& outAnswer)
{
    // The row holds the size the writer makes: with subsampled chroma an odd size loses its last pixel.
    if (!NeedsEvenSize(*mFormat, SelectedTarget(inEncoder))) return;
    const int value = Corv::ExporterParams::GetValueAs<int>(inParam);
    // Integer division drops the odd pixel: 1081 / 2 * 2 is 1080. The lower bound matters for 1,
    // which would otherwise become 0.
    const int even = std::max(2, value / 2 * 2);
    if (even == value) return;
    Corv::ExporterParams::EditorOf(inParam)->SetValue(Corv::ParamValue<int>(even));
    outAnswer.mChanges.push_back({inParam, false, {}});
}

void FormatModule::RefreshMatchedParams(Vantry::IEncoder& inEncoder)
{
    // A preset stores the switch but not always the rows it governs, and a new source brings new values. With the
    // switch off the rows are left as they are: something else (scaling to the source's size) may hold them.
    const auto target = SelectedTarget(inEncoder);
    // This call has no answer to give back; the rows are changed in place and the list of changes
    // is dropped.
    Vantry::ParamChangeAnswer ignored;
    // Runs before the early return below, because the alpha switch depends on the codec and not on
    // Match Source.
    FollowCodec(inEncoder, ignored);
    const ParamRef matchSource = target ? target->GetChildren()->FindParam(ParamID::kVideoMatchSource) : ParamRef();
    if (!matchSource || !Corv::ExporterParams::GetValueAs<bool>(matchSource)) return;
    FollowMatchSource(inEncoder, true, ignored);
}

// Rows the format lacks are skipped, and each row found is reported even if its value stayed the
// same, since its enabled state may have changed.
void FormatModule::FollowMatchSource(Vantry::IEncoder& inEncoder, bool inMatch, Vantry::ParamChangeAnswer& outAnswer)
{
    const auto target = SelectedTarget(inEncoder);
    if (!target) return;
    for (const char16_t* id : kMatchedRows) {
        const ParamRef row = target->GetChildren()->FindParam(id);
        if (!row) continue;
        const auto editor = Corv::ExporterParams::EditorOf(row);
        Corv::ParamData value;
        // If the source has no value for the row, the old one stays, yet the row is still disabled
        // below. With matching off the source isn't asked at all.
        if (inMatch && GetSourceValue(inEncoder, id, value)) editor->SetValue(Corv::AnyParamValue(value));
        editor->SetDisabled(inMatch);
        outAnswer.mChanges.push_back({row, false, {}});
    }
}

bool FormatModule::GetOutputVideoInfo(Vantry::IEncoder& inEncoder, std::uint32_t inStream,
                                      Vantry::OutputVideoInfo& outInfo)
{
    // Every target is a stream of the output, numbered as the targets are.
    const auto targets = TargetsOf(inEncoder);
    if (inStream >= targets.size()) return false;
    const auto& target = targets[inStream];
    if (!mFormat->info.mHasVideo) {
        // No video stream; the bit rate of the sound is filled in for a caller that reads it anyway.
        outInfo.mBitRate = BitRateOf(*mFormat, inEncoder, target);
        return false;
    }
    const PictureSettings settings = PictureSettingsOf(*mFormat, inEncoder, target);
    // A probe that throws, a missing path or a file without video all lead to the base class's
    // answer further down.
    try {
        const std::u16string path = SourcePathOf(inEncoder);
        const auto source = path.empty() ? nullptr : ProbeShared(path);
        if (source && source->video) {
            const PictureLayout layout =
                LayoutPicture(source->video->width, source->video->height, source->video->pixelAspect, settings);
            outInfo.mWidth = layout.outputWidth;
            outInfo.mHeight = layout.outputHeight;
            outInfo.mPixelAspectRatio = {layout.outputAspect.num, layout.outputAspect.den};
            // A frame rate without a positive numerator in the settings means that the source's
            // rate is used.
            const AVRational rate = settings.frameRate.num > 0 ? settings.frameRate : source->video->frameRate;
            outInfo.mFrameRate = TicksPerFrame(rate);
            // The bit rate is worked out from the laid-out size, not the source's, so cropping or
            // scaling counts. A zero denominator is passed on as a rate of 0.0 instead of being
            // divided by.
            outInfo.mBitRate = BitRateOf(*mFormat, inEncoder, target, layout.outputWidth, layout.outputHeight,
                                         rate.den > 0 ? av_q2d(rate) : 0.0);
            return true;
        }
    } catch (const std::exception&) {
    }
    const bool known = ExporterModuleBase::GetOutputVideoInfo(inEncoder, inStream, outInfo);
    // Our rows keep the frame rate as ticks per frame, not as frames per second.
    if (known)
        outInfo.mFrameRate = kesmediatypes::FrameRate(
            TargetValues::Int64(target, ParamID::kVideoFPS, std::int64_t(mFormat->frameTicks)));
    const auto ticks = std::int64_t(outInfo.mFrameRate);
    // Turns ticks per frame back into frames per second: a frame lasting a twenty-fifth of a
    // second gives 25.0. Without a known, positive duration the rate is 0.0, which also avoids
    // dividing by zero.
    outInfo.mBitRate = BitRateOf(*mFormat, inEncoder, target, int(outInfo.mWidth), int(outInfo.mHeight),
                                 known && ticks > 0 ? double(kesmediatypes::kTicksPerSecond) / double(ticks) : 0.0);
    return known;
}

// Handles just the two rows whose units need care; other rows, and an encoder without a sequence,
// go to the base class. False tells FollowMatchSource to keep the row's present value.
bool FormatModule::GetSourceValue(Vantry::IEncoder& inEncoder, const std::u16string& inParamID,
                                  Corv::ParamData& outValue)
{
    // The rows keep a frame rate as ticks per frame and a sample rate as a whole number.
    const auto sequence = inEncoder.GetSequence();
    if (sequence && inParamID == ParamID::kVideoFPS) {
        if (!sequence->HasVideo() || sequence->GetFrameRate() <= 0) return false;
        outValue = std::int64_t(sequence->GetFrameRate());
        return true;
    }
    if (sequence && inParamID == ParamID::kAudioSampleRate) {
        if (!sequence->HasAudio() || sequence->GetAudioFrameRate() <= 0) return false;
        // The sequence gives the length of one sample in ticks, so a sample of 1/48000 second
        // becomes 48000. Rounding keeps a quotient just under a whole number from losing one.
        outValue =
            std::int32_t(std::llround(double(kesmediatypes::kTicksPerSecond) / double(sequence->GetAudioFrameRate())));
        return true;
    }
    return ExporterModuleBase::GetSourceValue(inEncoder, inParamID, outValue);
}

void FormatModule::GetSummary(Vantry::IEncoder& inEncoder, Vantry::EncoderSummary& outSummary)
{
    Vantry::OutputVideoInfo video;
    // Streams are numbered like targets, so the selected target's index serves as the stream. For
    // a sound-only format, or when no video information is found, the summary gets a null pointer.
    const bool hasVideo =
        mFormat->info.mHasVideo && GetOutputVideoInfo(inEncoder, inEncoder.GetSelectedTarget(), video);
    SummaryOf(*mFormat, inEncoder, SelectedTarget(inEncoder), hasVideo ? &video : nullptr, outSummary);
}

bool FormatModule::ExportsStillSequence(Vantry::IEncoder& inEncoder)
{
    return WritesStillSequence(*mFormat, SelectedTarget(inEncoder));
}

Tov::InterfaceRef<Vantry::IPreviewRenderer> FormatModule::CreatePreviewRenderer(Vantry::IEncoder& inEncoder,
                                                                                bool inOutput)
{
    // A format without video gives an empty reference, which the caller has to expect.
    if (!mFormat->info.mHasVideo) return {};
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    return OrvoFFmpeg::CreatePreviewRenderer(mFormat, inEncoder, inOutput);
}

Tov::InterfaceRef<Vantry::IExportWriter> FormatModule::CreateExportWriter(const Tov::UnknownRef& inSource)
{
    // The writer receives a shared pointer, so it can keep the description alive after this module
    // is gone.
    return OrvoFFmpeg::CreateExportWriter(mFormat, inSource);
}

} // namespace OrvoFFmpeg
