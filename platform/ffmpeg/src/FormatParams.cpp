/*
 * Builds the tree of settings rows for one export target from a FormatDescription, and reads
 * values back out of such a tree. CreateTargetParams makes the root and hands one RowMaker to the
 * video builder and then the audio builder, so numbering runs on across both. Codec, profile and
 * speed rows store an index and not a name, so the order of entries is part of what a stored value
 * means. The TargetValues readers fall back to the caller's default, which lets callers ask for
 * rows that a format never got.
 */
#include "FormatParams.h"

#include "Pell/AudioChannelConfiguration.h"

namespace OrvoFFmpeg {

namespace {

using Corv::ExporterParamInfo;
using Corv::ExporterParamListEntry;
using Corv::ExporterParams::AddChild;
using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;

/// Numbers the rows of one target.
struct RowMaker {
    // Starts at 1 because CreateTargetParams gives the target itself the number 0.
    std::uint32_t next = 1;

    // Overwrites whatever number inInfo carries and returns the new row, which can then be the
    // parent of others. Inserting a row in the middle shifts the numbers of those added after it.
    ParamRef Add(const ParamRef& inParent, ExporterParamInfo inInfo)
    {
        inInfo.mNumericID = next++;
        return AddChild(inParent, std::move(inInfo));
    }
    ParamRef Group(const ParamRef& inParent, const char16_t* inID, Corv::ExporterParamType inType,
                   const char16_t* inName)
    {
        return Add(inParent, {.mIdentifier = inID, .mDataType = inType, .mDisplayName = inName});
    }
};

// Gives entry i the value i: {a, b, c} becomes a=0, b=1, c=2. Readers use that value directly as
// an index.
std::vector<ExporterParamListEntry> Numbered(const std::vector<std::u16string>& inNames)
{
    std::vector<ExporterParamListEntry> entries;
    for (std::size_t i = 0; i < inNames.size(); ++i)
        entries.push_back({inNames[i], std::int32_t(i)});
    return entries;
}

// The codec list must not be empty, because front() is taken unchecked. Which optional rows exist
// is settled once, when the tree is built, from the format and mostly from the codec at index 0.
void AddVideoRows(RowMaker& ioRows, const ParamRef& inTarget, const FormatDescription& inFormat)
{
    const ParamRef tab = ioRows.Group(inTarget, ParamID::kVideoTab, Corv::kExParamType_Container, u"Video");
    const ParamRef basic =
        ioRows.Group(tab, ParamID::kBasicVideoGroup, Corv::kExParamType_Group, u"Basic Video Settings");
    const VideoCodecChoice& first = inFormat.videoCodecs.front();
    std::vector<std::u16string> codecs;
    for (const auto& codec : inFormat.videoCodecs)
        codecs.push_back(codec.name);
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoCodec,
                       .mDataType = Corv::kExParamType_Int,
                       .mDisplayName = u"Video Codec",
                       .mValue = std::int32_t(0),
                       .mValueList = Numbered(codecs)});
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoWidth,
                       .mDataType = Corv::kExParamType_Int,
                       .mDisplayName = u"Width",
                       .mValue = inFormat.width,
                       .mMinimum = std::int32_t(16),
                       .mMaximum = std::int32_t(8192)});
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoHeight,
                       .mDataType = Corv::kExParamType_Int,
                       .mDisplayName = u"Height",
                       .mValue = inFormat.height,
                       .mMinimum = std::int32_t(16),
                       .mMaximum = std::int32_t(8192)});
    if (inFormat.info.mIsStill) {
        if (inFormat.stillSequence)
            ioRows.Add(basic, {.mIdentifier = ParamID::kExportSequence,
                               .mDataType = Corv::kExParamType_Bool,
                               .mDisplayName = u"Export As Sequence",
                               .mValue = false});
    }
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoMatchSource,
                       .mDataType = Corv::kExParamType_Bool,
                       .mDisplayName = u"Match Source",
                       .mValue = false});
    // Ticks per frame, with 0 reserved for the source's rate: RateOfTicks turns 0 into 0/0. The
    // zero is written as std::int64_t to have the same type as the standard rates that follow it.
    std::vector<ExporterParamListEntry> rates{{u"Same as Source", std::int64_t(0)}};
    for (const auto& [name, ticks] : StandardFrameRates())
        rates.push_back({name, ticks});
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoFPS,
                       .mDataType = Corv::kExParamType_Time,
                       .mDisplayName = u"Frame Rate",
                       .mValue = inFormat.frameTicks,
                       .mValueList = rates,
                       .mFlags = Corv::kExParamFlag_TypedValueList});
    ioRows.Add(basic, {.mIdentifier = ParamID::kVideoAspect,
                       .mDataType = Corv::kExParamType_Point,
                       .mDisplayName = u"Pixel Aspect Ratio",
                       .mValue = Corv::ParamPoint(1, 1),
                       .mValueList = {{u"Square Pixels (1.0)", Corv::ParamPoint(1, 1)},
                                      {u"D1/DV NTSC (0.9091)", Corv::ParamPoint(10, 11)},
                                      {u"D1/DV PAL (1.0940)", Corv::ParamPoint(59, 54)},
                                      {u"Anamorphic 2:1 (2.0)", Corv::ParamPoint(2, 1)}},
                       .mFlags = Corv::kExParamFlag_TypedValueList});
    // Names come from the first codec and only their index is stored. RequestOf applies it to the
    // profiles of the codec chosen at export and clamps it, so index 3 on a codec with two
    // profiles selects its second.
    if (!first.profiles.empty()) {
        std::vector<std::u16string> profiles;
        for (const auto& [name, option] : first.profiles)
            profiles.push_back(name);
        ioRows.Add(basic, {.mIdentifier = ParamID::kVideoProfile,
                           .mDataType = Corv::kExParamType_Int,
                           .mDisplayName = u"Profile",
                           .mValue = std::int32_t(0),
                           .mValueList = Numbered(profiles)});
    }
    // One codec with an alpha format is enough for the row to appear. The chosen codec may still
    // lack one, which is why KeepsAlpha asks it again.
    bool alpha = false;
    for (const auto& codec : inFormat.videoCodecs)
        alpha = alpha || codec.alphaFormat != AV_PIX_FMT_NONE;
    if (alpha)
        ioRows.Add(basic, {.mIdentifier = ParamID::kRenderAlpha,
                           .mDataType = Corv::kExParamType_Bool,
                           .mDisplayName = u"Render Alpha Channel",
                           .mValue = false});
    // Ends the function, so the key frame and encoding speed rows are left out together with the
    // bit rate. Readers then get their defaults, and IsOn reports the key frame row as off.
    if (!first.usesBitRate) return;
    const ParamRef bitrate = ioRows.Group(tab, ParamID::kBitrateGroup, Corv::kExParamType_Group, u"Bitrate Settings");
    ioRows.Add(bitrate, {.mIdentifier = ParamID::kVideoBitrate,
                         .mDataType = Corv::kExParamType_Int,
                         .mDisplayName = u"Target Bitrate [kbps]",
                         .mValue = inFormat.videoKbps,
                         .mMinimum = std::int32_t(50),
                         .mMaximum = std::int32_t(200000),
                         .mFlags = Corv::kExParamFlag_Slider});
    // Starts switched off. While it is off RequestOf passes no key frame distance to the encoder,
    // so the 72 takes effect only once the row is turned on.
    if (inFormat.keyFrameDistance)
        ioRows.Add(bitrate, {.mIdentifier = ParamID::kKeyFrameDistance,
                             .mDataType = Corv::kExParamType_Int,
                             .mDisplayName = u"Key Frame Distance",
                             .mValue = std::int32_t(72),
                             .mMinimum = std::int32_t(1),
                             .mMaximum = std::int32_t(1000),
                             .mFlags = Corv::kExParamFlag_Optional | Corv::kExParamFlag_OptionalOff});
    // The names must stay in the order of kSpeeds in RequestOf, since just the index is stored:
    // the default 2 means veryfast in both lists.
    if (inFormat.encodingSpeed)
        ioRows.Add(bitrate, {.mIdentifier = ParamID::kEncodingSpeed,
                             .mDataType = Corv::kExParamType_Int,
                             .mDisplayName = u"Encoding Speed",
                             .mValue = std::int32_t(2),
                             .mValueList = Numbered(
                                 {u"ultrafast", u"superfast", u"veryfast", u"faster", u"fast", u"medium", u"slow"})});
}

// Continues the numbering where the video rows stopped, because it receives the same RowMaker. The
// audio codec list must have an entry, as front() is read below to decide on the bit rate row.
void AddAudioRows(RowMaker& ioRows, const ParamRef& inTarget, const FormatDescription& inFormat)
{
    const ParamRef tab = ioRows.Group(inTarget, ParamID::kAudioTab, Corv::kExParamType_Container, u"Audio");
    const ParamRef basic =
        ioRows.Group(tab, ParamID::kBasicAudioGroup, Corv::kExParamType_Group, u"Basic Audio Settings");
    std::vector<std::u16string> codecs;
    for (const auto& codec : inFormat.audioCodecs)
        codecs.push_back(codec.name);
    ioRows.Add(basic, {.mIdentifier = ParamID::kAudioCodec,
                       .mDataType = Corv::kExParamType_Int,
                       .mDisplayName = u"Audio Codec",
                       .mValue = std::int32_t(0),
                       .mValueList = Numbered(codecs)});
    ioRows.Add(basic, {.mIdentifier = ParamID::kAudioSampleRate,
                       .mDataType = Corv::kExParamType_Int,
                       .mDisplayName = u"Sample Rate",
                       .mValue = inFormat.sampleRate,
                       .mValueList = {{u"32000 Hz", std::int32_t(32000)},
                                      {u"44100 Hz", std::int32_t(44100)},
                                      {u"48000 Hz", std::int32_t(48000)}}});
    // A target gets one of two rows: serialized streams for formats that can hold several, or a
    // plain channel count. AudioStreamsOf branches on the same flag, so both places must change
    // together.
    if (inFormat.audioStreams)
        ioRows.Add(basic, {.mIdentifier = ParamID::kAudioStreams,
                           .mDataType = Corv::kExParamType_AudioStreams,
                           .mDisplayName = u"Audio Streams",
                           .mBinaryData = DefaultAudioStreams(inFormat)});
    else
        ioRows.Add(basic, {.mIdentifier = ParamID::kAudioChannels,
                           .mDataType = Corv::kExParamType_Int,
                           .mDisplayName = u"Channels",
                           .mValue = inFormat.channels,
                           .mValueList = {
                               {u"Mono", std::int32_t(1)}, {u"Stereo", std::int32_t(2)}, {u"5.1", std::int32_t(6)}}});
    if (inFormat.audioCodecs.front().usesBitRate)
        ioRows.Add(basic, {.mIdentifier = ParamID::kAudioBitrate,
                           .mDataType = Corv::kExParamType_Int,
                           .mDisplayName = u"Bitrate [kbps]",
                           .mValue = inFormat.audioKbps,
                           .mValueList = {{u"64", std::int32_t(64)},
                                          {u"96", std::int32_t(96)},
                                          {u"128", std::int32_t(128)},
                                          {u"160", std::int32_t(160)},
                                          {u"192", std::int32_t(192)},
                                          {u"256", std::int32_t(256)},
                                          {u"320", std::int32_t(320)}}});
}

// Gives an empty ref for a null target or one without a child list. Rows sit in a group inside a
// tab, so lookups from the target rely on FindParam reaching nested rows.
ParamRef Find(const ParamRef& inTarget, const char16_t* inID)
{
    if (!inTarget || !inTarget->GetChildren()) return {};
    return inTarget->GetChildren()->FindParam(inID);
}

// T picks the ParamValue type that GetValue is asked to fill. A missing row and a failed read both
// end in inDefault, so a caller can't tell them apart.
template <class T>
T ValueOr(const ParamRef& inTarget, const char16_t* inID, T inDefault)
{
    const ParamRef param = Find(inTarget, inID);
    if (!param) return inDefault;
    Corv::ParamValue<T> value;
    return param->GetValue(value) ? value.Get() : inDefault;
}

} // namespace

// One channel gives a mono stream; other counts, 6 included, give stereo. AudioStreamsOf parses
// this serialized form back with the same Pell class.
Corv::BinaryData DefaultAudioStreams(const FormatDescription& inFormat)
{
    Pell::AudioChannelConfigurationParam streams;
    streams.SetMaxNumAudioChannels(16);
    streams.AppendStream(inFormat.channels == 1 ? kesmediatypes::CreateMonoChannelLayout()
                                                : kesmediatypes::CreateStereoChannelLayout());
    return streams.SerializeChannelConfiguration();
}

// The target comes first because the rows need it as their parent. A format without video or audio
// skips that builder, so its codec list for that half may be empty.
ParamRef CreateTargetParams(const FormatDescription& inFormat, const std::u16string& inIdentifier,
                            const std::u16string& inName)
{
    RowMaker rows;
    const ParamRef target = Corv::CreateExporterParam({.mIdentifier = inIdentifier,
                                                       .mNumericID = 0,
                                                       .mDataType = Corv::kExParamType_MultiGroup,
                                                       .mDisplayName = inName});
    if (inFormat.info.mHasVideo) AddVideoRows(rows, target, inFormat);
    if (inFormat.info.mHasAudio) AddAudioRows(rows, target, inFormat);
    return target;
}

namespace TargetValues {

std::int32_t Int(const ParamRef& inTarget, const char16_t* inID, std::int32_t inDefault)
{
    return ValueOr<int>(inTarget, inID, inDefault);
}
std::int64_t Int64(const ParamRef& inTarget, const char16_t* inID, std::int64_t inDefault)
{
    // long long is written out because std::int64_t is long on some platforms, which would name a
    // different ParamValue type.
    return ValueOr<long long>(inTarget, inID, inDefault);
}
double Float(const ParamRef& inTarget, const char16_t* inID, double inDefault)
{
    return ValueOr<double>(inTarget, inID, inDefault);
}
bool Bool(const ParamRef& inTarget, const char16_t* inID, bool inDefault)
{
    return ValueOr<bool>(inTarget, inID, inDefault);
}
bool IsOn(const ParamRef& inTarget, const char16_t* inID)
{
    const ParamRef param = Find(inTarget, inID);
    return param && param->IsEnabled() && !param->IsDisabled();
}
Corv::ParamPoint Point(const ParamRef& inTarget, const char16_t* inID, Corv::ParamPoint inDefault)
{
    return ValueOr<Corv::ParamPoint>(inTarget, inID, inDefault);
}
Corv::BinaryData Bytes(const ParamRef& inTarget, const char16_t* inID)
{
    const ParamRef param = Find(inTarget, inID);
    return param ? param->GetBinaryData() : Corv::BinaryData();
}

} // namespace TargetValues

} // namespace OrvoFFmpeg
