/*
 * Turns an encoder's current parameters into the settings an export works with, and into summary
 * text and a bit rate estimate. TargetsOf and SelectedTarget find the target; RequestOf then
 * combines the format's description, the target's rows, the encoder's state and the caller's
 * overrides, using PictureSettingsOf for the image part. The summary and the estimate go through
 * the same codec and stream helpers as the request, so they follow the same choices. Defaults
 * given here for missing rows have to match the ones set when the rows are created.
 */
#include "FormatSettings.h"

#include "FormatParams.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Vantry/ExportFormat.h"
#include "kescore/String.h"
#include "kesmediatypes/AudioChannelLayout.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
}

#include <cstdio>

namespace OrvoFFmpeg {

namespace {

using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;

// Effect groups and their rows, in the encoder's filter list.
constexpr char16_t kBlurGroup[] = u"GaussianBlurFilterGroup";
constexpr char16_t kBlurRadius[] = u"KOVXGaussianBlurRadius";
constexpr char16_t kTimecodeGroup[] = u"TimecodeFilterGroup";
constexpr char16_t kTimecodePosition[] = u"TimecodePosition";
constexpr char16_t kTimecodeOpacity[] = u"TimecodeOpacity";
constexpr char16_t kOverlayGroup[] = u"ImageOverlayFilterGroup";
constexpr char16_t kOverlayFile[] = u"KOVXImageOverlayFile";
constexpr char16_t kOverlayPosition[] = u"KOVXImageOverlayPosition";
constexpr char16_t kOverlayOpacity[] = u"KOVXImageOverlayOpacity";

// Inverts ticks per frame into frames per second. With the 254016000000 ticks a second of
// StandardFrameRates, 10594584000 ticks reduce to 24000/1001 exactly. av_reduce keeps both parts
// within 1 << 30 and approximates if the fraction doesn't fit; zero or negative ticks skip it and
// leave 0/0.
AVRational RateOfTicks(std::int64_t inTicks)
{
    AVRational rate{0, 0}; // the source's
    if (inTicks > 0) av_reduce(&rate.num, &rate.den, kTicksPerSecond, inTicks, 1 << 30);
    return rate;
}

/// An effect's group while the effect is on.
ParamRef EffectGroup(Vantry::IEncoder& inEncoder, const char16_t* inID)
{
    // An empty ref stands for both a missing and a switched-off effect, so the if conditions in
    // EffectsOf cover the two cases at once and leave the fields at their starting values.
    ParamRef group = Vantry::FindTargetParam(inEncoder, inID);
    return group && !group->IsDisabled() && group->IsEnabled() ? group : ParamRef();
}

EffectSettings EffectsOf(Vantry::IEncoder& inEncoder)
{
    EffectSettings effects;
    if (const ParamRef blur = EffectGroup(inEncoder, kBlurGroup))
        effects.blurRadius = TargetValues::Float(blur, kBlurRadius, 0.0);
    if (const ParamRef timecode = EffectGroup(inEncoder, kTimecodeGroup)) {
        effects.timecode = true;
        effects.timecodeAtTop = TargetValues::Int(timecode, kTimecodePosition, 0) == 1;
        // Percent to fraction, clamped first: 150 becomes 1.0 and 50 becomes 0.5. Dividing by
        // 100.0 avoids integer division, which would give 0 below 100.
        effects.timecodeOpacity = std::clamp(TargetValues::Int(timecode, kTimecodeOpacity, 100), 0, 100) / 100.0;
    }
    if (const ParamRef overlay = EffectGroup(inEncoder, kOverlayGroup)) {
        if (const ParamRef file = overlay->GetChildren()->FindParam(kOverlayFile)) {
            Corv::ParamValue<std::u16string> path;
            if (file->GetValue(path)) effects.overlayImage = path.Get();
        }
        // Clamped before the cast, so a stored 9 becomes 4.
        effects.overlayPlace = OverlayPlace(std::clamp(TargetValues::Int(overlay, kOverlayPosition, 0), 0, 4));
        effects.overlayOpacity = std::clamp(TargetValues::Float(overlay, kOverlayOpacity, 100.0) / 100.0, 0.0, 1.0);
    }
    return effects;
}

// The stored index is clamped to the list: with three codecs, -1 gives the first and 7 the last.
// The list must have an entry, or the upper bound falls below the lower. The result refers into
// inFormat, which has to outlive it.
const VideoCodecChoice& VideoCodecOf(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    const std::int32_t index = TargetValues::Int(inTarget, ParamID::kVideoCodec, 0);
    return inFormat.videoCodecs.at(
        std::size_t(std::clamp<std::int32_t>(index, 0, std::int32_t(inFormat.videoCodecs.size()) - 1)));
}

// Same clamping and lifetime as VideoCodecOf; callers first check that the list isn't empty.
const AudioCodecChoice& AudioCodecOf(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    const std::int32_t index = TargetValues::Int(inTarget, ParamID::kAudioCodec, 0);
    return inFormat.audioCodecs.at(
        std::size_t(std::clamp<std::int32_t>(index, 0, std::int32_t(inFormat.audioCodecs.size()) - 1)));
}

// Asks FFmpeg for its default layout with that many channels, taking counts below 1 as 1. The mask
// field is meaningful only in native order, so a count without a native layout ends in the stereo
// mask.
std::uint64_t ChannelMaskOfCount(std::int32_t inChannels)
{
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, std::max(1, inChannels));
    const std::uint64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : AV_CH_LAYOUT_STEREO;
    av_channel_layout_uninit(&layout);
    return mask;
}

// Gives one channel mask per output stream and never an empty list. Formats with a plain channel
// count yield one mask; the others parse the serialized row, and a failed parse or an empty
// selection falls back to one stereo stream.
std::vector<std::uint64_t> AudioStreamsOf(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    if (!inFormat.audioStreams)
        return {ChannelMaskOfCount(TargetValues::Int(inTarget, ParamID::kAudioChannels, inFormat.channels))};
    Pell::AudioChannelConfigurationParam streams;
    std::vector<std::uint64_t> masks;
    if (streams.InitializeFromSerializedData(TargetValues::Bytes(inTarget, ParamID::kAudioStreams))) {
        std::vector<bool> selected;
        Pell::AudioChannelConfiguration::GetStreamSelection(streams, selected);
        for (std::uint64_t i = 0; i < streams.GetStreamCount(); ++i) {
            kesmediatypes::AudioChannelLayout layout;
            // A stream beyond the end of the selection list counts as selected: three streams with
            // {true, false} keep the first and the third.
            if (streams.GetStream(i, layout) && (i >= selected.size() || selected[i]))
                masks.push_back(ChannelMaskOf(layout));
        }
    }
    if (masks.empty()) masks.push_back(AV_CH_LAYOUT_STEREO);
    return masks;
}

} // namespace

// Builds the mask from named channels, with the default layout for the count as fallback. {Left,
// Right} sets two bits and gives stereo. {Mono, Mono} sets one bit for two channels, so the mask
// can't stand for the layout and ChannelMaskOfCount(2) is used. An empty layout gives 0.
std::uint64_t ChannelMaskOf(const std::vector<std::uint32_t>& inLayout)
{
    std::uint64_t mask = 0;
    bool named = true;
    for (const std::uint32_t channel : inLayout) {
        switch (channel) {
        case kesmediatypes::kAudioChannel_Left: mask |= AV_CH_FRONT_LEFT; break;
        case kesmediatypes::kAudioChannel_Right: mask |= AV_CH_FRONT_RIGHT; break;
        case kesmediatypes::kAudioChannel_Mono:
        case kesmediatypes::kAudioChannel_Center: mask |= AV_CH_FRONT_CENTER; break;
        case kesmediatypes::kAudioChannel_LFE: mask |= AV_CH_LOW_FREQUENCY; break;
        case kesmediatypes::kAudioChannel_LeftSurround: mask |= AV_CH_BACK_LEFT; break;
        case kesmediatypes::kAudioChannel_RightSurround: mask |= AV_CH_BACK_RIGHT; break;
        case kesmediatypes::kAudioChannel_LeftTotal: mask |= AV_CH_STEREO_LEFT; break;
        case kesmediatypes::kAudioChannel_RightTotal: mask |= AV_CH_STEREO_RIGHT; break;
        default: named = false; break;
        }
    }
    if (!named || std::size_t(av_popcount64(mask)) != inLayout.size())
        return ChannelMaskOfCount(std::int32_t(inLayout.size()));
    return mask;
}

// Lists the root's multigroups in their stored order, leaving out the publish group.
// SelectedTarget applies the encoder's index to this list, so changing the filter shifts which
// target is selected.
std::vector<ParamRef> TargetsOf(Vantry::IEncoder& inEncoder)
{
    std::vector<ParamRef> targets;
    const auto root = inEncoder.GetParamContainer();
    if (!root) return targets;
    for (const auto& param : root->GetParams())
        if (param && param->GetDataType() == Corv::kExParamType_MultiGroup &&
            param->GetIdentifier() != Vantry::kPublishMultiGroup)
            targets.push_back(param);
    return targets;
}

ParamRef SelectedTarget(Vantry::IEncoder& inEncoder)
{
    const auto targets = TargetsOf(inEncoder);
    // Tested first because size() - 1 on an empty list would wrap to a huge number. An index past
    // the end selects the last target.
    if (targets.empty()) return {};
    return targets[std::min<std::size_t>(inEncoder.GetSelectedTarget(), targets.size() - 1)];
}

bool WritesStillSequence(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    return inFormat.stillSequence && inTarget && TargetValues::Bool(inTarget, ParamID::kExportSequence, false);
}

namespace {

/// Whether the target's pictures keep their alpha: asked for, and the codec can store it.
bool KeepsAlpha(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    // The row is tested first on purpose. An audio-only target lacks it, so the check stops there
    // and VideoCodecOf isn't asked to pick from a list that may be empty; RequestOf comes through
    // here for such formats too.
    return TargetValues::Bool(inTarget, ParamID::kRenderAlpha, false) && CodecKeepsAlpha(inFormat, inTarget);
}

} // namespace

bool CodecKeepsAlpha(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    return VideoCodecOf(inFormat, inTarget).alphaFormat != AV_PIX_FMT_NONE;
}

AVPixelFormat PixelFormatOf(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    const VideoCodecChoice& codec = VideoCodecOf(inFormat, inTarget);
    // alphaFormat is used only after KeepsAlpha has ruled out AV_PIX_FMT_NONE.
    return KeepsAlpha(inFormat, inTarget) ? codec.alphaFormat : codec.pixelFormat;
}

// Subsampled chroma shares a sample between neighbouring pixels, so odd sizes don't divide evenly:
// yuv420p has both shifts at 1 and gives true, yuv444p has 0 and gives false. A pixel format
// without a descriptor also gives false.
bool NeedsEvenSize(const FormatDescription& inFormat, const ParamRef& inTarget)
{
    if (!inFormat.info.mHasVideo) return false;
    const auto* format = av_pix_fmt_desc_get(PixelFormatOf(inFormat, inTarget));
    return format && (format->log2_chroma_w > 0 || format->log2_chroma_h > 0);
}

PictureSettings PictureSettingsOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder,
                                  const ParamRef& inTarget)
{
    PictureSettings picture;
    if (const auto filters = inEncoder.GetStandardFilterSettings()) {
        picture.cropEnabled = filters->GetCropEnabled();
        filters->GetCropRect(picture.crop.left, picture.crop.top, picture.crop.right, picture.crop.bottom);
        picture.scaling = ScalingMode(filters->GetScalingMode());
    }
    const bool matchSource = TargetValues::Bool(inTarget, ParamID::kVideoMatchSource, false);
    // With Match Source on, size, rate and pixel aspect keep the values PictureSettings starts
    // with, and the numbers in those rows are ignored.
    if (!matchSource) {
        picture.width = TargetValues::Int(inTarget, ParamID::kVideoWidth, inFormat.width);
        picture.height = TargetValues::Int(inTarget, ParamID::kVideoHeight, inFormat.height);
        picture.frameRate = RateOfTicks(TargetValues::Int64(inTarget, ParamID::kVideoFPS, inFormat.frameTicks));
        const Corv::ParamPoint aspect = TargetValues::Point(inTarget, ParamID::kVideoAspect, Corv::ParamPoint(1, 1));
        if (aspect.x > 0 && aspect.y > 0) picture.pixelAspect = {aspect.x, aspect.y};
    }
    // Values above 2 are cut to 2 before the cast; RequestOf does the same for an override.
    picture.interpolation = TimeInterpolation(std::min<std::uint32_t>(inEncoder.GetTimeInterpolation(), 2));
    picture.maximumQuality = inEncoder.GetUseMaximumRenderQuality();
    picture.alphaOnly = inEncoder.GetRenderAlphaOnly();
    picture.alpha = KeepsAlpha(inFormat, inTarget);
    picture.evenSize = NeedsEvenSize(inFormat, inTarget);
    picture.effects = EffectsOf(inEncoder);
    const kesmediatypes::TickTime start = inEncoder.GetStartTimecode();
    picture.startTimecode = start.IsValid() ? start.GetTicks() : 0;
    picture.dropFrame = inEncoder.GetDropFrame();
    return picture;
}

// Overrides win over the encoder's state, so they are applied after PictureSettingsOf has filled
// the picture. The encoding settings follow what the format has, even when the encoder has that
// half switched off; request.video and request.audio record which halves are exported.
ExportRequest RequestOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder, const ParamRef& inTarget,
                        const std::u16string& inPath, Ticks inIn, Ticks inOut, const WriterOverrides& inOverrides)
{
    ExportRequest request;
    request.outputPath = inPath;
    request.muxer = inFormat.muxer;
    request.in = inIn;
    request.out = inOut;
    request.video = inFormat.info.mHasVideo && inEncoder.GetExportVideo();
    request.audio = inFormat.info.mHasAudio && inEncoder.GetExportAudio();
    request.picture = PictureSettingsOf(inFormat, inEncoder, inTarget);
    if (inOverrides.interpolation)
        request.picture.interpolation = TimeInterpolation(std::min<std::uint32_t>(*inOverrides.interpolation, 2));
    Ticks start = inEncoder.GetStartTimecode().GetTicks();
    if (inOverrides.startTimecode) start = *inOverrides.startTimecode;
    // Decided while start still shows whether it is valid. The next line turns an invalid start
    // into 0, which is also a real timecode, so afterwards the two couldn't be told apart.
    request.writeTimecode = inFormat.startTimecode && start != kesmediatypes::kTime_Invalid.GetTicks();
    request.picture.startTimecode = start != kesmediatypes::kTime_Invalid.GetTicks() ? start : 0;
    if (inOverrides.dropFrame) request.picture.dropFrame = *inOverrides.dropFrame;
    if (inOverrides.maximumQuality) request.picture.maximumQuality = *inOverrides.maximumQuality;

    if (inFormat.info.mHasVideo) {
        const VideoCodecChoice& codec = VideoCodecOf(inFormat, inTarget);
        request.pixelFormat = PixelFormatOf(inFormat, inTarget);
        request.videoEncoding.codec = codec.encoder;
        request.videoEncoding.options = codec.options;
        if (codec.usesBitRate)
            request.videoEncoding.bitRate =
                std::int64_t(TargetValues::Int(inTarget, ParamID::kVideoBitrate, inFormat.videoKbps)) * 1000;
        // Caps the rate at the target, with a buffer of the same number of bits: at 8000 kbps both
        // options are 8000000, which is one second of data.
        if (codec.usesBitRate && codec.holdsBitRate) {
            const std::string bits = std::to_string(request.videoEncoding.bitRate);
            request.videoEncoding.options.emplace_back("maxrate", bits);
            request.videoEncoding.options.emplace_back("bufsize", bits);
        }
        if (!codec.profiles.empty()) {
            const std::int32_t profile = TargetValues::Int(inTarget, ParamID::kVideoProfile, 0);
            request.videoEncoding.options.emplace_back(
                "profile",
                codec.profiles
                    .at(std::size_t(std::clamp<std::int32_t>(profile, 0, std::int32_t(codec.profiles.size()) - 1)))
                    .second);
        }
        if (inFormat.keyFrameDistance && TargetValues::IsOn(inTarget, ParamID::kKeyFrameDistance))
            request.videoEncoding.options.emplace_back(
                "g", std::to_string(TargetValues::Int(inTarget, ParamID::kKeyFrameDistance, 72)));
        if (inFormat.encodingSpeed) {
            static const char* const kSpeeds[] = {"ultrafast", "superfast", "veryfast", "faster",
                                                  "fast",      "medium",    "slow"};
            // The clamp keeps the index within the seven entries of kSpeeds. A missing row gives
            // 2, veryfast, so the preset option is passed either way.
            const std::int32_t speed = std::clamp(TargetValues::Int(inTarget, ParamID::kEncodingSpeed, 2), 0, 6);
            request.videoEncoding.options.emplace_back("preset", kSpeeds[speed]);
        }
        request.stillSequence = WritesStillSequence(inFormat, inTarget);
    }
    if (inFormat.info.mHasAudio && !inFormat.audioCodecs.empty()) {
        const AudioCodecChoice& codec = AudioCodecOf(inFormat, inTarget);
        request.audioEncoding.codec = codec.encoder;
        if (codec.usesBitRate)
            request.audioEncoding.bitRate =
                std::int64_t(TargetValues::Int(inTarget, ParamID::kAudioBitrate, inFormat.audioKbps)) * 1000;
        request.sampleRate = TargetValues::Int(inTarget, ParamID::kAudioSampleRate, inFormat.sampleRate);
        request.audioStreams = AudioStreamsOf(inFormat, inTarget);
    }
    if (inFormat.cuePoints) {
        if (const auto store = inEncoder.GetCuePointStore()) {
            std::vector<Vantry::CuePoint> points;
            store->GetCuePoints(points);
            for (const auto& point : points) {
                CuePointRecord record{.time = point.mTime.GetTicks() - inIn,
                                      .name = kescore::ToUTF8(point.mName),
                                      .type = point.mType == Vantry::kCuePointType_Navigation ? "navigation" : "event"};
                for (const auto& parameter : point.mParameters)
                    record.parameters.emplace_back(kescore::ToUTF8(parameter.mName), kescore::ToUTF8(parameter.mValue));
                // Keeps cues from the in point up to, but not including, the out point. With in at
                // 100 and out at 200, a cue at 100 is stored as 0, one at 199 as 99, and one at
                // 200 is dropped.
                if (record.time >= 0 && point.mTime.GetTicks() < inOut) request.cuePoints.push_back(std::move(record));
            }
        }
    }
    return request;
}

namespace {

// Both 5.1 forms, with back or side surrounds, read the same; a mask without a name here shows its
// bit count, such as 8 Channels.
std::u16string ChannelsText(std::uint64_t inMask)
{
    switch (inMask) {
    case AV_CH_LAYOUT_MONO: return u"Mono";
    case AV_CH_LAYOUT_STEREO: return u"Stereo";
    case AV_CH_LAYOUT_5POINT1_BACK:
    case AV_CH_LAYOUT_5POINT1: return u"5.1";
    default: return kescore::NumberToString(av_popcount64(inMask)) + u" Channels";
    }
}

std::u16string Decimal(double inValue)
{
    char text[32];
    // Four significant digits, trailing zeros dropped: 23.976 prints as 23.98, 25.0 as 25 and
    // 10/11 as 0.9091.
    std::snprintf(text, sizeof text, "%.4g", inValue);
    return kescore::ToUTF16(text);
}

} // namespace

// Clears outSummary first, so a half that isn't exported leaves its text empty. Size and rate come
// from inVideo, since with Match Source on the rows don't describe the output; a null inVideo
// leaves out the video text.
void SummaryOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder, const ParamRef& inTarget,
               const Vantry::OutputVideoInfo* inVideo, Vantry::EncoderSummary& outSummary)
{
    outSummary = {};
    outSummary.mFormat = inFormat.info.mName;
    if (inVideo && inEncoder.GetExportVideo()) {
        outSummary.mVideo = kescore::NumberToString(inVideo->mWidth) + u"x" +
                            kescore::NumberToString(inVideo->mHeight) + u" (" +
                            Decimal(inVideo->mPixelAspectRatio.AsDouble()) + u")";
        // mFrameRate is ticks per frame, so it divides the ticks per second; the check also avoids
        // dividing by zero.
        if (inVideo->mFrameRate > 0)
            outSummary.mVideo += u", " + Decimal(double(kTicksPerSecond) / double(inVideo->mFrameRate)) + u" fps";
        const VideoCodecChoice& codec = VideoCodecOf(inFormat, inTarget);
        outSummary.mVideoDetail = codec.name;
        if (codec.usesBitRate)
            outSummary.mVideoDetail +=
                u", Target " +
                kescore::NumberToString(TargetValues::Int(inTarget, ParamID::kVideoBitrate, inFormat.videoKbps)) +
                u" kbps";
    }
    if (inFormat.info.mHasAudio && inEncoder.GetExportAudio() && !inFormat.audioCodecs.empty()) {
        const AudioCodecChoice& codec = AudioCodecOf(inFormat, inTarget);
        std::u16string channels;
        for (const std::uint64_t mask : AudioStreamsOf(inFormat, inTarget))
            channels += (channels.empty() ? u"" : u" + ") + ChannelsText(mask);
        outSummary.mAudio =
            kescore::NumberToString(TargetValues::Int(inTarget, ParamID::kAudioSampleRate, inFormat.sampleRate)) +
            u" Hz, " + channels + u", " + codec.name;
        if (codec.usesBitRate)
            outSummary.mAudio +=
                u" " +
                kescore::NumberToString(TargetValues::Int(inTarget, ParamID::kAudioBitrate, inFormat.audioKbps)) +
                u" kbps";
    }
}

namespace {

// Interpolates linearly between table points and holds the end values outside them. With {100,
// 0.2} and {300, 0.1}, 200 pixels give 0.2 + (0.1 - 0.2) * 100 / 200 = 0.15. The table must be
// sorted by rising pixel count, as the search stops at the first entry that is large enough.
double BusyBitsPerPixel(const std::vector<std::pair<int, double>>& inTable, double inPixels)
{
    if (inTable.empty()) return 0;
    if (inPixels <= inTable.front().first) return inTable.front().second;
    for (std::size_t i = 1; i < inTable.size(); ++i) {
        const auto& [upperPixels, upperBits] = inTable[i];
        if (inPixels > upperPixels) continue;
        const auto& [lowerPixels, lowerBits] = inTable[i - 1];
        return lowerBits + (upperBits - lowerBits) * (inPixels - lowerPixels) / double(upperPixels - lowerPixels);
    }
    return inTable.back().second;
}

} // namespace

// Adds up video and audio in kbps. A half that is switched off adds nothing, and neither does a
// video codec without a bit rate when the size or frame rate is unknown.
std::uint32_t BitRateOf(const FormatDescription& inFormat, Vantry::IEncoder& inEncoder, const ParamRef& inTarget,
                        int inWidth, int inHeight, double inFramesPerSecond)
{
    std::uint32_t kbps = 0;
    if (inFormat.info.mHasVideo && inEncoder.GetExportVideo()) {
        const VideoCodecChoice& codec = VideoCodecOf(inFormat, inTarget);
        if (codec.usesBitRate) {
            kbps += std::uint32_t(TargetValues::Int(inTarget, ParamID::kVideoBitrate, inFormat.videoKbps));
        } else if (inWidth > 0 && inHeight > 0 && inFramesPerSecond > 0) {
            const double pixels = double(inWidth) * double(inHeight);
            // 1920x1080 at 25 fps and 0.2 bits per pixel gives 2073600 * 25 * 0.2 / 1000 = 10368
            // kbps.
            kbps +=
                std::uint32_t(pixels * inFramesPerSecond * BusyBitsPerPixel(codec.busyBitsPerPixel, pixels) / 1000.0);
        }
    }
    if (inFormat.info.mHasAudio && inEncoder.GetExportAudio() && !inFormat.audioCodecs.empty()) {
        const AudioCodecChoice& codec = AudioCodecOf(inFormat, inTarget);
        if (codec.usesBitRate) {
            // The row's rate counts once per stream, so three streams at 192 add 576.
            kbps += std::uint32_t(TargetValues::Int(inTarget, ParamID::kAudioBitrate, inFormat.audioKbps)) *
                    std::uint32_t(AudioStreamsOf(inFormat, inTarget).size());
        } else {
            // PCM: 16-bit samples of every channel.
            std::uint32_t channels = 0;
            for (const std::uint64_t mask : AudioStreamsOf(inFormat, inTarget))
                channels += std::uint32_t(av_popcount64(mask));
            // Multiplied before dividing: 48000 Hz stereo gives 48000 * 16 * 2 / 1000 = 1536, and
            // 44100 Hz stereo gives 1411 with the fraction cut off.
            kbps += std::uint32_t(TargetValues::Int(inTarget, ParamID::kAudioSampleRate, inFormat.sampleRate)) * 16 *
                    channels / 1000;
        }
    }
    return kbps;
}

} // namespace OrvoFFmpeg
