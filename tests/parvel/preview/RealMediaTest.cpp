/*
 * Runs the preview pane over clips that are really decoded, so frames arrive some time after the
 * calls that ask for them. The fixture swaps its pane for one over a new model; the tests then
 * drive it with pointer, key or message input and pump posted work until the request gate has
 * nothing in flight. Pane, root and model are shared by the helpers, so a clip must be loaded
 * before tabs or times are touched. Results are compared with the pane's own times, with a frame
 * asked straight from the output renderer, or with a probed export.
 */
#include "RealMedia.h"
#include "PaneFixture.h"

#include "Messages.h"
#include "Tov/Operation.h"
#include "Vantry/ExportWriter.h"
#include "Vantry/StandardFilterSettings.h"

using kesmediatypes::TickTime;
using OrvoUI::PreviewTab;

namespace {

struct RealMediaPane : PaneTest {
    void UseClip(const MediaSupport::ClipOptions& inOptions, const char16_t* inName = u"clip.mp4")
    {
        // The old pane leaves the tree and is destroyed before the model it was built over is
        // replaced. MakePane then builds a fresh pane over the new model, so its request counters
        // start again too.
        root->ChildRemove(pane.get());
        pane.reset();
        model = RealMedia::MakeModel(MediaSupport::MakeClip(inName, inOptions));
        ASSERT_TRUE(model);
        MakePane();
    }
    bool WaitForFrames() const
    {
        // Answers are delivered as posted work on this thread, so waiting has to run that work;
        // merely sleeping would leave the request in flight. False means the wait gave up before
        // the gate cleared.
        return TestSupport::RunPostedWorkUntil([&] { return !pane->GetRequestGate().IsInFlight(); });
    }
    /// Presses on the timeline at a fraction of its bar and drags the playhead to another, with real pointer events.
    void DragPlayhead(float inFrom, float inTo) const
    {
        auto& timeline = *pane->GetTimeline();
        const auto track = timeline.GetTrackRect();
        const float y = track.top + 7;
        // Fractions count from the bar's left edge: on a bar that starts at 10 and is 400 wide,
        // 0.1 is x = 50 and 1 is x = 410, the far edge. The height stays the same throughout, and
        // the move is made in 8 steps, so the pane sees several times and not just the last.
        UITestSupport::Drag(timeline, {track.left + track.width * inFrom, y}, {track.left + track.width * inTo, y}, 8);
    }
    /// The picture the output renderer makes at the pane's time, as the writer would encode it.
    Tov::InterfaceRef<Corv::IVideoFrame> OutputFrameNow() const
    {
        Tov::InterfaceRef<Corv::IVideoFrame> frame;
        bool answered = false;
        // Asks the renderer directly, past the pane and its gate, so the result is independent of
        // what the pane shows. The callback fills the locals by reference, which is why posted
        // work is pumped until it has answered.
        model->GetEncoder()->GetOutputRenderer()->RequestFrame(
            pane->GetCurrentTime(),
            [&](const TickTime&, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
                frame = inFrame, answered = true;
            },
            false);
        EXPECT_TRUE(TestSupport::RunPostedWorkUntil([&] { return answered; }));
        return frame;
    }
};

} // namespace

// There is no value to compare here: the test passes if the late answer does not bring the process
// down.
TEST_F(RealMediaPane, AFrameThatArrivesAfterThePaneClosedIsHarmless)
{
    UseClip({.width = 320, .height = 240});
    ChooseTab(PreviewTab::kSourceTab);
    TickTime time = TickTime::FromSeconds(1);
    pane->SetPreviewTime(time);
    // Without a request still out, closing the pane would prove nothing about a late frame.
    ASSERT_TRUE(pane->GetRequestGate().IsInFlight());
    root->ChildRemove(pane.get());
    pane.reset();
    // The renderer answers now, into nothing.
    QTest::qWait(500);
    TestSupport::RunPostedWork();
    SUCCEED();
}

TEST_F(RealMediaPane, ScrubbingARealClipEndsOnTheLastPosition)
{
    UseClip({.width = 640, .height = 360, .seconds = 3, .numberedFrames = true});
    ChooseTab(PreviewTab::kSourceTab);
    ASSERT_TRUE(WaitForFrames());
    const auto issuedBefore = pane->GetRequestsIssued();
    TickTime last;
    // Thirty steps of 0.09 s end at 2.7 s, inside the three-second clip, so the last position has
    // a frame of its own.
    for (int step = 1; step <= 30; ++step) {
        last = TickTime::FromSeconds(step * 0.09);
        pane->SetPreviewTime(last);
        // At most one request may be unanswered at any step; newer times have to wait for it
        // instead of queueing requests of their own.
        EXPECT_LE(pane->GetRequestsIssued() - pane->GetFramesAnswered(), 1u);
        TestSupport::RunPostedWork();
    }
    ASSERT_TRUE(WaitForFrames());
    EXPECT_EQ(pane->GetLastShownTime(), last);
    EXPECT_EQ(pane->GetCurrentTime(), last);
    // Thirty steps may cause at most thirty requests. Fewer are fine, since times passed while a
    // frame was out can be skipped.
    EXPECT_LT(pane->GetRequestsIssued() - issuedBefore, 31u);
}

// Scrubbed on the Source tab, then the Output tab clicked: it shows the output at the playhead, not the picture it
// had before.
TEST_F(RealMediaPane, TheOutputTabClickedAfterScrubbingShowsThePlayheadsFrame)
{
    UseClip({.width = 640, .height = 360, .seconds = 3, .numberedFrames = true});
    ClickTab(PreviewTab::kSourceTab);
    ASSERT_TRUE(WaitForFrames());
    DragPlayhead(0.1f, 1);
    ASSERT_TRUE(WaitForFrames());
    // Makes sure the drag really moved the playhead near the end of the three seconds. At an early
    // time, a stale picture could be mistaken for the right one.
    ASSERT_GT(pane->GetCurrentTime().GetSeconds(), 2.5);

    ClickTab(PreviewTab::kOutputTab);
    auto& window = *Tabs().GetOutputWindow()->GetPreviewWindow();
    // A cleared gate is not enough: the window prepares its picture separately, so both conditions
    // must hold before its rows are compared.
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil(
        [&] { return !pane->GetRequestGate().IsInFlight() && window.IsPictureReady(); }));
    const auto expected = OutputFrameNow();
    ASSERT_TRUE(expected);
    EXPECT_EQ(RowsUnlikeTheFrame(window, expected), 0u);
}

// A change of the settings while the frame of a scrub is still being made: the preview ends where the playhead was
// dragged, never at a time the drag had passed.
TEST_F(RealMediaPane, ASettingChangedWhileScrubbingKeepsTheNewestTime)
{
    UseClip({.width = 640, .height = 360, .seconds = 3, .numberedFrames = true});
    ClickTab(PreviewTab::kOutputTab);
    ASSERT_TRUE(WaitForFrames());
    auto& popup = Tabs().GetOutputWindow()->GetScalingPopup();
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The key moves away from the current item in either case: Down from the first item, Up from
    // any other, so the choice does change.
    const Change changes[] = {
        {"scaling chosen", [&] { UITestSupport::Key(popup, popup.GetValue() == 0 ? Qt::Key_Down : Qt::Key_Up); }},
        {"preview settings",
         [&] { Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PreviewSettingsUpdated()); }},
        {"output name",
         [&] { Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::OutputFileNameChanged()); }},
    };
    // The three drags run from 0.3 to 0.9, 0.2 to 0.8 and 0.1 to 0.7 of the bar. Each ends at a
    // new place, so a time left from an earlier round cannot satisfy the checks.
    float to = 0.9f;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        DragPlayhead(to - 0.6f, to);
        to -= 0.1f;
        // The first step's frame is out; the last step's time waits for it.
        ASSERT_TRUE(pane->GetRequestGate().IsInFlight());
        // Taken before the change, because the change itself must not move the playhead and this
        // is the time it is held to.
        const TickTime dragged = pane->GetTimeline()->GetTime();
        change.make();
        ASSERT_TRUE(WaitForFrames());
        // On the frame under the playhead.
        EXPECT_NEAR(pane->GetCurrentTime().GetSeconds(), dragged.GetSeconds(), 0.04);
        EXPECT_EQ(pane->GetLastShownTime(), pane->GetCurrentTime());
    }
}

// Each road that sets a preview time, taken while the frame of a playhead drag is still being made: once the frames
// settle, the timeline, the time-code field, the picture shown and the model all stand at the time that road set.
TEST_F(RealMediaPane, TheLastTimeSetWinsOverTheFrameStillOut)
{
    UseClip({.width = 640, .height = 360, .seconds = 3, .numberedFrames = true});
    ClickTab(PreviewTab::kSourceTab);
    ASSERT_TRUE(WaitForFrames());
    // Moves both ends of the range inwards, to about 0.6 s and 2.4 s of the three seconds, so that
    // going to the in or out point differs from going to the clip's start or end.
    DragRangeHandles(0.2f, 0.8f);
    TickTime in, out;
    pane->GetTimeline()->GetWorkArea(in, out);
    auto& field = pane->GetTimeCodeBar()->GetTimecodeCtrl();
    const TickTime frame = pane->QueryFrameDuration();
    const auto key = [&](Qt::Key inKey) { UITestSupport::Key(*pane, inKey); };
    struct Road {
        const char* name;
        /// Takes the time dragged to and answers the time the road set.
        std::function<TickTime(TickTime)> take;
    };
    // Each entry performs its action and returns the time it should lead to. The key entries use
    // the comma operator: the key is pressed first, then the expected time is the value returned.
    const Road roads[] = {
        {"time-code field dragged",
         [&](TickTime) {
             const auto bounds = field.UI_GetBoundsF();
             const kesui::ui::PointF from{bounds.width / 2, bounds.height / 2};
             UITestSupport::Drag(field, from, {from.x + 60, from.y}, 8);
             // The field decides how far a 60-pixel drag goes, so the expected time is read back
             // from it and not calculated.
             return field.GetTimecode().GetTime();
         }},
        {"Right", [&](TickTime inDragged) { return key(Qt::Key_Right), inDragged + frame; }},
        {"Left", [&](TickTime inDragged) { return key(Qt::Key_Left), inDragged - frame; }},
        {"go to the in point", [&](TickTime) { return key(Qt::Key_Q), in; }},
        {"go to the out point", [&](TickTime) { return key(Qt::Key_W), out; }},
        {"a cue point's time",
         [&](TickTime) {
             const TickTime cue = TickTime::FromSeconds(1.5);
             Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::CuePointTimeChanged(cue));
             return cue;
         }},
        // Video turned on again shows the source afresh, which keeps the time dragged to.
        {"the source shown again",
         [&](TickTime inDragged) {
             Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::MediaAdded(Orvo::kMediaType_Video));
             return inDragged;
         }},
    };
    float to = 0.9f;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        DragPlayhead(to - 0.6f, to);
        // Alternates the end between 0.9 and 0.7, with starts at 0.3 and 0.1. Lowering it by 0.1
        // each round, as the test above does, would put the start left of the bar before the seven
        // entries were through.
        to = to > 0.75f ? 0.7f : 0.9f;
        ASSERT_TRUE(pane->GetRequestGate().IsInFlight());
        // The argument is evaluated before the action runs, so the action receives the dragged
        // time and not one it has already changed.
        const TickTime set = road.take(pane->GetTimeline()->GetTime());
        ASSERT_TRUE(WaitForFrames());
        const TickTime now = pane->GetCurrentTime();
        // One and a half frames, 0.06 s at 25 a second, leave room for rounding to a frame. The
        // checks that follow are exact, since all the places must agree on the one time the pane
        // settled on.
        EXPECT_NEAR(now.GetSeconds(), set.GetSeconds(), 1.5 * frame.GetSeconds());
        EXPECT_EQ(pane->GetTimeline()->GetTime(), now);
        // The field holds a frame number, so the time is converted at the bar's own frame rate
        // before the two are compared.
        EXPECT_EQ(std::int64_t(field.GetValue()), now.ToFrame64(pane->GetTimeCodeBar()->GetFrameRate()));
        EXPECT_EQ(pane->GetLastShownTime(), now);
        TickTime kept;
        model->GetSourcePreviewTime(0, kept);
        EXPECT_EQ(kept, now);
    }
}

// Each name gets its own pane through UseClip, so the count of zero requests covers everything
// from the pane's creation on.
TEST_F(RealMediaPane, AnAudioOnlySourceShowsNoPreview)
{
    // Sources without pictures under a video format: moving the time, switching tabs or changing a setting asks
    // for no frame, so nothing stays pending and the pane keeps showing that there is no preview.
    for (const char16_t* name : {u"sound.m4a", u"sound.wav"}) {
        // Copies the name character by character into a narrow string, which works because the
        // names are plain ASCII.
        SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
        UseClip({.seconds = 3, .video = false}, name);
        EXPECT_FALSE(Tabs().UI_IsShown());
        TickTime time = TickTime::FromSeconds(1);
        pane->SetPreviewTime(time);
        pane->UI_SetLocalRectF({0, 0, 900, 700});
        for (const std::int32_t tab : {PreviewTab::kOutputTab, PreviewTab::kSourceTab})
            ChooseTab(tab);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::PreviewSettingsUpdated());
        // Gives anything the steps above may have posted a chance to run, so a request made late
        // would still be seen by the checks.
        TestSupport::RunPostedWork();
        EXPECT_FALSE(pane->GetRequestGate().IsInFlight());
        EXPECT_EQ(pane->GetRequestsIssued(), 0u);
        EXPECT_FALSE(Tabs().UI_IsShown());
        // The time is accepted and kept even though no frame is asked for it.
        EXPECT_EQ(pane->GetCurrentTime(), time);
    }
    UITestSupport::SaveScreenshot(*root->GetPeer(), "preview-audio-only");
}

namespace {

/// Follows a writer to its end.
struct WriterEnd : Tov::Listener {
    bool ended = false;
    void HandleMessage(const Tov::Message& inMessage) override
    {
        if (inMessage.Is<Tov::OperationCompleteMessage>()) ended = true;
    }
};

} // namespace

// Follows a crop and a range from pointer drags through the model and writer into a file, then
// probes that file.
TEST_F(RealMediaPane, TheExportedFileHasTheDraggedCropAndRange)
{
    root->ChildRemove(pane.get());
    pane.reset();
    const std::u16string clip = MediaSupport::MakeClip(u"clip.mp4", {.width = 320, .height = 240, .seconds = 2});
    model = RealMedia::MakeModel(clip, Tov::FourCC("FLVN"), Tov::FourCC("ORVO"));
    ASSERT_TRUE(model);
    MakePane();

    ChooseTab(PreviewTab::kSourceTab);
    // Pulls the bottom right corner in by a quarter each way, 320 by 240 to 240 by 180, which
    // keeps the 4:3 shape. These are the numbers the exported stream must report.
    DragCropCorner({320, 240}, {240, 180});
    ASSERT_EQ(Tabs().GetSourceWindow()->GetCropRect(), (kesui::ui::RectF{0, 0, 240, 180}));

    ChooseTab(PreviewTab::kOutputTab);
    auto& output = *Tabs().GetOutputWindow();
    output.GetScalingPopup().SetValue(
        OrvoUI::OrvoOutputWindow::IndexForMode(Vantry::kScalingMode_ChangeOutputSizeToMatchSource));
    Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
    // Confirms that the popup's choice reached the filter; the file's size follows the crop only
    // in this mode.
    ASSERT_EQ(Filter()->GetScalingMode(), Vantry::kScalingMode_ChangeOutputSizeToMatchSource);

    DragRangeHandles(0.25f, 0.75f);
    std::uint32_t option = 0;
    TickTime in, out;
    model->GetExportRange(0, option, in, out);

    // The export as the dialog runs it: a writer of the model's format over its encoder, for the model's range.
    Tov::InterfaceRef<Vantry::IExportWriter> writer;
    const Tov::UnknownRef media = model->GetSources()[0].source;
    std::uint32_t value = 0;
    model->GetEncoderFactory()->CreateExportWriter(writer, media, media, model->GetExporterModule(), u"", value, false,
                                                   {});
    ASSERT_TRUE(writer);
    WriterEnd end;
    // Registered before the export starts so that the completion cannot be missed. It is removed
    // again before the listener, a local, goes out of scope.
    writer->AddListener(&end);
    // The writer gets the same encoder object whose renderer feeds the preview, so crop and
    // scaling come from the settings made above.
    writer->SetEncoder(model->GetEncoder()->GetEncoderObject(), 0, 0);
    const std::u16string path = TestSupport::TempPath(u"out.flv");
    ASSERT_EQ(writer->StartExport(path, in, out), Tov::kResult_OK);
    ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return end.ended; }));
    writer->RemoveListener(&end);
    ASSERT_EQ(writer->GetResult(), Tov::kResult_OK);

    const auto video = MediaSupport::FirstStream(path, "video");
    EXPECT_EQ(MediaSupport::Number(video, "width"), 240);
    EXPECT_EQ(MediaSupport::Number(video, "height"), 180);
    const double seconds = std::stod(MediaSupport::ProbeFormat(path).at("duration"));
    EXPECT_NEAR(seconds, (out - in).GetSeconds(), 0.1);
    // Half of a two-second clip is one second. Checking the range itself as well keeps a wrong
    // range from passing just because the file matches it.
    EXPECT_NEAR((out - in).GetSeconds(), 1.0, 0.1);
}

TEST_F(RealMediaPane, TheOutputTabShowsTheWritersPictureInEachScalingMode)
{
    UseClip({.width = 320, .height = 240}, u"clip.mov");
    ChooseTab(PreviewTab::kSourceTab);
    // A square crop from a 4:3 picture gives the crop and the source different shapes, so the
    // modes have a difference in shape to deal with.
    DragCropCorner({320, 240}, {200, 200});
    ChooseTab(PreviewTab::kOutputTab);
    auto& output = *Tabs().GetOutputWindow();
    for (int index = 0; index < 5; ++index) {
        output.GetScalingPopup().SetValue(index);
        Tov::StationUtils::BroadcastMessage(model->GetStationID(), Orvo::SettingsChanged());
        ASSERT_TRUE(WaitForFrames());
        // Reads the index back from the popup, so the filter is compared with the item actually
        // selected.
        const std::uint32_t mode = OrvoUI::OrvoOutputWindow::ModeForIndex(output.GetScalingPopup().GetValue());
        EXPECT_EQ(Filter()->GetScalingMode(), mode);
        const auto expected = OutputFrameNow();
        ASSERT_TRUE(expected);
        const auto bounds = expected->GetBounds();
        auto& window = *output.GetPreviewWindow();
        // The window copies the frame on a worker.
        ASSERT_TRUE(TestSupport::RunPostedWorkUntil([&] { return window.IsPictureReady(); }));
        // The bounds are edges, not sizes, so width and height are differences: edges 0 and 200
        // give 200.
        ASSERT_EQ(window.GetFrameSize(),
                  (kesui::ui::SizeF{float(bounds.right - bounds.left), float(bounds.bottom - bounds.top)}));
        EXPECT_EQ(RowsUnlikeTheFrame(window, expected), 0u) << "mode " << mode;
    }
}

// With "Match Source" current, the Video rows follow the source the pane switches to, disabled.
TEST_F(RealMediaPane, TheMatchedRowsFollowTheSourceThePaneSwitchesTo)
{
    UseClip({.width = 1920, .height = 1080, .seconds = 0.4}, u"full.mp4");
    Tov::InterfaceRef<Brn::ISequence> second;
    ASSERT_FALSE(Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(
        MediaSupport::MakeClip(u"small.mp4", {.width = 640, .height = 360, .rate = "30", .seconds = 0.4}), second)));
    const auto duration = second->GetDuration();
    // Added after the first clip, this becomes source 1; the whole clip is its range.
    model->AddPreviewSource(Tov::UnknownRef(second->GetMedia()), second, second->GetTimeDisplay(),
                            kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Zero,
                            duration, kesmediatypes::kTime_Zero, duration);
    for (const auto& preset : model->GetSystemPresetList())
        if (preset.GetName() == u"Match Source") model->LoadPreset(Orvo::kPresetType_System, preset.GetIPreset());

    // Reads the rows from the encoder's parameters. The aspect row is checked only for being
    // disabled, the other three for their values too.
    const auto expectRows = [&](std::int32_t inWidth, std::int32_t inHeight, std::int64_t inFPS) {
        const auto row = [&](const char16_t* inID) { return Vantry::FindTargetParam(*model->GetEncoder(), inID); };
        EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(row(u"KOVXVideoWidth")), inWidth);
        EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(row(u"KOVXVideoHeight")), inHeight);
        EXPECT_EQ(Corv::ExporterParams::GetValueAs<std::int64_t>(row(u"KOVXVideoFPS")), inFPS);
        for (const char16_t* id : {u"KOVXVideoWidth", u"KOVXVideoHeight", u"KOVXVideoFPS", u"KOVXVideoAspect"})
            EXPECT_TRUE(row(id)->IsDisabled()) << kescore::ToUTF8(id);
    };
    // The frame-rate row holds the length of a frame in ticks, not a rate: 25 a second is
    // 10160640000 ticks and 30 a second is 8467200000. Both divide without remainder, so the
    // comparison can be exact.
    constexpr std::int64_t kTicksPerSecond = 254016000000LL;
    expectRows(1920, 1080, kTicksPerSecond / 25);
    pane->SetCurrentSource(1);
    expectRows(640, 360, kTicksPerSecond / 30);
    // Going back shows that the rows are matched on every switch and do not stay with the source
    // matched last.
    pane->SetCurrentSource(0);
    expectRows(1920, 1080, kTicksPerSecond / 25);
}
