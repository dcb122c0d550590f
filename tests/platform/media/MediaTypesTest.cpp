/*
 * Checks several media services that share no state with each other: audio channel configurations
 * and layouts, copying of video frames, sequences that announce their changes, and the events and
 * pauses passed between plug-ins and host. The audio and video tests build objects, convert them
 * and compare the results value by value. The last test works on state that lives outside the
 * objects it creates, so it clears that state first and takes its hook out at the end.
 */
#include "Brn/Sequence.h"
#include "Pell/AudioChannelConfiguration.h"
#include "Pell/ExportEvents.h"
#include "TestSupport.h"
#include "Zrn/VideoFrames.h"
#include "kesmediatypes/AudioChannelLayout.h"

#include <gtest/gtest.h>

using namespace kesmediatypes;

TEST(AudioChannelConfiguration, RoundTripsAndRefusesDamagedBytes)
{
    Pell::AudioChannelConfigurationParam config;
    // The limit counts channels, not streams: 5.1 takes six and stereo two, which makes eight and
    // leaves no room for mono.
    config.SetMaxNumAudioChannels(8);
    EXPECT_TRUE(config.AppendStream(Create51ChannelLayout()));
    EXPECT_TRUE(config.AppendStream(CreateStereoChannelLayout()));
    EXPECT_FALSE(config.AppendStream(CreateMonoChannelLayout())); // a ninth channel
    config.SetAllowedChannelLayouts({CreateStereoChannelLayout(), Create51ChannelLayout()});
    config.SetUseScenario(Pell::AudioChannelConfigurationParam::kUseScenario_Process);
    // Only the first of the two streams gets a flag. Reading the selection back yields one flag
    // per stream, with the fallback value for the second.
    Pell::AudioChannelConfiguration::SetStreamSelection(config, {false});

    const auto bytes = config.SerializeChannelConfiguration();
    Pell::AudioChannelConfigurationParam read;
    ASSERT_TRUE(read.InitializeFromSerializedData(bytes));
    EXPECT_EQ(read, config);
    EXPECT_EQ(read.GetTotalChannelCount(), 8u);
    EXPECT_FALSE(read.AllowsChannelLayout(CreateMonoChannelLayout()));
    std::vector<bool> flags;
    Pell::AudioChannelConfiguration::GetStreamSelection(read, flags);
    EXPECT_EQ(flags, (std::vector<bool>{false, Pell::AudioChannelConfiguration::kFallbackIfSelectionIsNotSet}));

    // Cuts the data to nothing, to a few bytes and to one byte short of the end. The target
    // already holds a mono stream, and a failed read must leave that stream as it was.
    for (std::size_t cut : {std::size_t(0), std::size_t(5), bytes.GetSize() - 1}) {
        Pell::AudioChannelConfigurationParam damaged;
        damaged.AppendStream(CreateMonoChannelLayout());
        EXPECT_FALSE(damaged.InitializeFromSerializedData(Corv::BinaryData(bytes.AsStringView().substr(0, cut))));
        EXPECT_EQ(damaged.GetStreamCount(), 1u) << "cut at " << cut;
    }
}

TEST(AudioChannelLayouts, CompareIgnoringOrderAndDescribeThemselves)
{
    // Both layouts hold the same channels in another order. The comparison still looks at what the
    // channels are and not just at their number: a plain two-channel layout does not equal stereo.
    EXPECT_TRUE(ContainsSameChannelsIgnoreOrder(Create51ChannelLayout(), CreateLegacy51ChannelLayout()));
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(Create51ChannelLayout(), CreateSmpteDtvChannelLayout()));
    EXPECT_FALSE(ContainsSameChannelsIgnoreOrder(CreateMultichannelLayout(2), CreateStereoChannelLayout()));
    EXPECT_EQ(AudioChannelLayoutDescription(CreateStereoChannelLayout()), u"Stereo");
    EXPECT_EQ(AudioChannelLayoutDescription(CreateMultichannelLayout(4)), u"4 Channels");
    EXPECT_NE(AudioChannelLayoutDescription(Create51ChannelLayout()),
              AudioChannelLayoutDescription(CreateBroadcast51ChannelLayout()));
}

TEST(VideoFrames, ConvertBetweenByteOrders)
{
    Tov::InterfaceRef<Corv::IVideoFrame> source, target;
    ASSERT_EQ(
        Zrn::CreateVideoFrame(source, Corv::kPixelFormat_RGBA_4444_8u, 2, 1, kPixelAspectRatio_Square, false, false),
        0);
    ASSERT_EQ(
        Zrn::CreateVideoFrame(target, Corv::kPixelFormat_BGRA_4444_8u, 2, 1, kPixelAspectRatio_Square, false, false),
        0);
    auto* pixels = source.Query<Corv::IVideoFrameMemory>()->GetPixels();
    // Two pixels of four bytes each. From RGBA to BGRA the first and third byte of a pixel change
    // places and alpha stays last, so 10, 20, 30, 40 becomes 30, 20, 10, 40.
    const std::uint8_t rgba[] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::copy(std::begin(rgba), std::end(rgba), pixels);
    ASSERT_EQ(Zrn::VideoFrameManipulators::CopyFrame(target, source, kRenderQuality_High), 0);
    const auto* out = target.Query<Corv::IVideoFrameMemory>()->GetPixels();
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 8), (std::vector<std::uint8_t>{30, 20, 10, 40, 70, 60, 50, 80}));

    // Rows are turned over between a top-down frame and one that holds its bottom row first.
    Tov::InterfaceRef<Corv::IVideoFrame> tall, upright;
    Zrn::CreateVideoFrame(tall, Corv::kPixelFormat_BGRA_4444_8u, 1, 2, kPixelAspectRatio_Square, false, false);
    // The sixth argument is the only difference from the frame above and sets the row order. The
    // row of twos, second in tall, must therefore come first in the memory of upright.
    Zrn::CreateVideoFrame(upright, Corv::kPixelFormat_BGRA_4444_8u, 1, 2, kPixelAspectRatio_Square, true, false);
    const std::uint8_t rows[] = {1, 1, 1, 1, 2, 2, 2, 2};
    std::copy(std::begin(rows), std::end(rows), tall.Query<Corv::IVideoFrameMemory>()->GetPixels());
    ASSERT_EQ(Zrn::VideoFrameManipulators::CopyFrame(upright, tall, kRenderQuality_High), 0);
    EXPECT_EQ(upright.Query<Corv::IVideoFrameMemory>()->GetPixels()[0], 2);
    ASSERT_EQ(Zrn::VideoFrameManipulators::CopyFrame(target, source, kRenderQuality_High), 0);

    Tov::InterfaceRef<Corv::IVideoFrame> other;
    Zrn::CreateVideoFrame(other, Corv::kPixelFormat_ARGB_4444_8u, 3, 1, kPixelAspectRatio_Square, false, false);
    // The target is 3 pixels wide and the source 2, so the copy is refused. Failures are negative
    // results, success is 0.
    EXPECT_LT(Zrn::VideoFrameManipulators::CopyFrame(other, source, kRenderQuality_High), 0);
    // The reference still holds the frame made before. A failed creation must empty it, so that
    // the caller cannot mistake the old frame for a new one.
    EXPECT_LT(Zrn::CreateVideoFrame(other, PixelFormat{1, 2}, 2, 2, kPixelAspectRatio_Square, false, false), 0);
    EXPECT_FALSE(other);
}

TEST(Sequences, AnnounceChangesOnTheirOwnStation)
{
    const auto first = Brn::CreateSequence({.mName = u"One"});
    // Without video a sequence has no frame rate and reports zero.
    const auto second = Brn::CreateSequence({.mName = u"Two", .mHasVideo = false});
    EXPECT_NE(first->GetStationID(), second->GetStationID());
    EXPECT_EQ(second->GetFrameRate(), kFrameRate_Zero);
    TestSupport::MessageRecorder recorder(first->GetStationID());
    first->SetInfo({.mName = u"Renamed"});
    EXPECT_EQ(recorder.TakeNames(), std::vector<std::string>{"SequenceChangedMessage"});
    EXPECT_EQ(first->GetName(), u"Renamed");
}

TEST(HostServices, KeepPluginEventsAndPassPausesToTheImporter)
{
    // Passing true empties the store as it reads it. This first call throws away events that
    // earlier tests may have left behind.
    Pell::SDKErrors::GetSDKEvents(true);
    Pell::SDKErrors::SetSDKEvent(3, u"Publish Error", u"No connection");
    EXPECT_EQ(Pell::SDKErrors::GetSDKEvents(true),
              (std::vector<Pell::SDKErrors::SDKEvent>{{3, u"Publish Error", u"No connection"}}));
    EXPECT_TRUE(Pell::SDKErrors::GetSDKEvents(false).empty());

    std::vector<bool> pauses;
    Pell::PauseWorkerThreads(true); // no importer: nothing happens
    EXPECT_FALSE(Pell::SetPauseWorkerThreadsHook([&](bool inPause) { pauses.push_back(inPause); }));
    Pell::PauseWorkerThreads(true);
    Pell::PauseWorkerThreads(false);
    // SetPauseWorkerThreadsHook tells whether a hook was installed before: none for the first
    // call, one here. The hook must go before the test ends, since it writes to the local vector.
    EXPECT_TRUE(Pell::SetPauseWorkerThreadsHook({}));
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}
