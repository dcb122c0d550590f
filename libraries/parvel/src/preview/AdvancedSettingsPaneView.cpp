/*
 * Keeps a source picture, an output picture, a timecode bar and a timeline on one preview time,
 * mCurrentTime, inside an export dialog. A new time from a control, key or station message is
 * normally aligned to a frame, stored in the model and put to mGate, which holds back further
 * requests while one is out. IssueRequests then asks a renderer for the frame, and the completion
 * comes back on the UI thread to OnFrameReady, which starts any waiting time and shows the
 * picture. Crop and scaling travel from encoder to tabs in OnPropertyVaultRefreshed and back in
 * OnSettingsChanged. Messages are ignored until InitUI has made the tabs.
 */
#include "AdvancedSettingsPaneView.h"

#include "Messages.h"
#include "PreviewGeometry.h"
#include "parvel/DialogElements.h"

#include "Tov/Exception.h"
#include "Vantry/EncoderUtils.h"
#include "Vantry/StandardFilterSettings.h"
#include "Zrn/VideoFrames.h"
#include "kescore/String.h"
#include "orvowindow/impl/src/OrvoPopUpWindowImpl.h"

#include <cmath>
#include <limits>

namespace OrvoUI {

using kesmediatypes::FrameRate;
using kesui::ui::RectF;

namespace {

// Stands for "frame duration not known". DurationKnown tests for exactly this value, and Aligned
// then leaves times as they are.
constexpr std::int64_t kNoDuration = std::numeric_limits<std::int64_t>::max();
constexpr std::uint32_t kTimeDisplay_2997NonDrop = 103;
constexpr std::uint32_t kTimeDisplay_Milliseconds = 201;
// Height of the strip UI_Draw fills directly below the tabs; it has to fit in the gap that
// UI_SizeChanged leaves above the timecode bar.
constexpr float kDividerBand = 4;

// One popup entry: a localisation key with its default text, and the range option the model stores
// for it.
struct RangeItem {
    const char* text;
    std::uint32_t option;
};

// Picks the range choices that make sense for a kind of source. The option is an identifier and
// not a position: kind 3 offers 0 and 2 with no 1, so its second entry, Work Area, still stores 2.
// An unlisted kind gets the entire clip alone. InitUI adds the Custom entry to whatever comes
// back.
std::vector<RangeItem> RangeItemsFor(std::uint32_t inSourceKind)
{
    switch (inSourceKind) {
    case 1:
        return {{"$$$/OrvoParvel/ExportEntireSequence=Entire Sequence", 0},
                {"$$$/OrvoParvel/ExportSequenceInToOut=Sequence In/Out", 1},
                {"$$$/OrvoParvel/ExportWorkArea=Work Area", 2}};
    case 2:
        return {{"$$$/OrvoParvel/ExportEntireClip=Entire Clip", 0},
                {"$$$/OrvoParvel/ExportClipInToOut=Clip In/Out", 1}};
    case 3:
        return {{"$$$/OrvoParvel/ExportEntireComposition=Entire Composition", 0},
                {"$$$/OrvoParvel/ExportWorkArea=Work Area", 2}};
    case 4: return {{"$$$/OrvoParvel/ExportEntireMultitrackSession=Entire Multitrack Session", 0}};
    default: return {{"$$$/OrvoParvel/ExportEntireClip=Entire Clip", 0}};
    }
}

// Plain function for the popup's callback slot. The context must be the pane itself, as InitUI
// passes it, or the cast is wrong.
std::uint32_t RangeChosen(Orvo::OrvoPopUpWindow*, void* inContext)
{
    static_cast<AdvancedSettingsPaneView*>(inContext)->OnSourceRangeChanged();
    return 0;
}

/// Registered once, when first asked for, and never destroyed: nothing is left for the exit to tear down.
const Tov::StationID& ProcessStation(Tov::StationID*& ioStation)
{
    if (!ioStation) ioStation = new Tov::StationID(Tov::StationRegistry::RegisterUniqueStation());
    return *ioStation;
}

Tov::StationID* gZoomStation = nullptr;
Tov::StationID* gTimelineStation = nullptr;

// Rate to count a source's frames by: the video rate, or the audio rate when the sequence reports
// a zero video rate, as one without pictures may. A record without a sequence throws.
FrameRate SequenceRate(const Orvo::Transcoder::SourceRecord& inRecord)
{
    if (!inRecord.sequence) throw Tov::NullInterfaceException();
    const FrameRate rate = inRecord.sequence->GetFrameRate();
    return rate != kesmediatypes::kFrameRate_Zero ? rate : inRecord.sequence->GetAudioFrameRate();
}

} // namespace

// Listening starts here, before InitUI has built any child, so a message can arrive while the
// controls are still null; HandleMessage checks for that.
AdvancedSettingsPaneView::AdvancedSettingsPaneView(kesui::ui::UI_Node*,
                                                   const boost::shared_ptr<Orvo::Transcoder>& inModel, bool inReadOnly)
    : mModel(inModel), mReadOnly(inReadOnly)
{
    SetWantsKeyboardFocus(true);
    for (const auto& station : ListenedStations())
        Tov::StationUtils::AddListener(station, this);
}

// Leaves the same stations the constructor joined. ListenedStations asks mModel for one of them,
// so this has to happen while the model is still held.
AdvancedSettingsPaneView::~AdvancedSettingsPaneView()
{
    for (const auto& station : ListenedStations())
        Tov::StationUtils::RemoveListener(station, this);
    // The popup is a raw pointer made with new in InitUI, so the pane gives up its reference by
    // hand.
    if (mRangePopup) mRangePopup->Release();
    // A frame that completes later finds its handler gone.
    mSourceFrameHandler.reset();
    mOutputFrameHandler.reset();
}

const Tov::StationID& AdvancedSettingsPaneView::GetZoomStation()
{
    return ProcessStation(gZoomStation);
}

const Tov::StationID& AdvancedSettingsPaneView::GetTimelineStation()
{
    return ProcessStation(gTimelineStation);
}

// The one list used for both joining and leaving, so that the two cannot drift apart. A station
// added here is handled at both ends.
std::array<Tov::StationID, 3> AdvancedSettingsPaneView::ListenedStations() const
{
    return {mModel->GetStationID(), GetZoomStation(), GetTimelineStation()};
}

// For paths that cannot go on without an encoder: it throws when there is none. Code that may run
// before the first source asks mModel->GetEncoder() itself and tests the result.
Vantry::IEncoder& AdvancedSettingsPaneView::Encoder() const
{
    const auto encoder = mModel->GetEncoder();
    if (!encoder) throw Tov::NullInterfaceException();
    return *encoder.Get();
}

// Turns the model's signed index into an unsigned one, with a negative index such as -1 read as 0.
// The upper end is not checked, so code that indexes the source list must compare with its size
// first, as SetCurrentSource and IssueRequests do.
std::uint32_t AdvancedSettingsPaneView::CurrentSource() const
{
    return std::uint32_t(std::max(0, mModel->GetCurrentSourceIndex()));
}

// Fetches the export range of the current source and drops the option that comes with it.
void AdvancedSettingsPaneView::ExportRange(TickTime& outIn, TickTime& outOut) const
{
    std::uint32_t option = 0;
    mModel->GetExportRange(CurrentSource(), option, outIn, outOut);
}

bool AdvancedSettingsPaneView::DurationKnown() const
{
    return mFrameDuration.GetTicks() != kNoDuration;
}

// Puts a time on a frame boundary of the output. With no known duration there is no grid to align
// to, and the time passes through unchanged.
kesmediatypes::TickTime AdvancedSettingsPaneView::Aligned(TickTime inTime) const
{
    return DurationKnown() ? inTime.AlignToFrame(mFrameDuration.GetTicks()) : inTime;
}

// Builds the children, then connects their callbacks, then loads the starting source, time, zoom
// and crop. The later steps depend on the earlier ones: SetCurrentSource writes to the tabs, the
// bar and the timeline, so all three must exist by then.
void AdvancedSettingsPaneView::InitUI()
{
    mPreviewTab = kesui::ui::MakeNode<PreviewTab>(mModel);
    mPreviewTab->SetID("PreviewTabs");
    mPreviewTab->BuildTabs();
    mPreviewTab->SetTabSelectedCallback([this](std::int32_t inID) { OnPreviewTabSelected(inID); });
    ChildPushBack(mPreviewTab);

    // A starting display only; SetCurrentSource replaces it with the one of the chosen source.
    const FrameRate ntsc =
        kesmediatypes::GetFrameRateForTimeDisplay(kTimeDisplay_2997NonDrop, kesmediatypes::kFrameRate_VideoNTSC);
    mTimeCodeBar = kesui::ui::MakeNode<OrvoTimeCodeBar>(mModel, kTimeDisplay_2997NonDrop, 29.97, mReadOnly);
    mTimeCodeBar->InitUI();
    ChildPushBack(mTimeCodeBar);
    mTimeCodeBar->SetTimeDisplay(kTimeDisplay_2997NonDrop, ntsc);
    mTimeCodeBar->SetStartTime(mModel->GetSourceStartTime());

    mTimeline = kesui::ui::MakeNode<OrvoTimeline>(mModel, mReadOnly);
    mTimeline->SetID("Timeline");
    ChildPushBack(mTimeline);
    mTimeline->SetTimeDisplay(kTimeDisplay_2997NonDrop, ntsc);

    // The range row exists only when the dialog shows that element and the pane can be edited.
    // Otherwise mRangePopup stays null, which the other methods test before using it.
    if (Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_SourceRange) && !mReadOnly) {
        mRangeLabel = kesui::ui::MakeNode<kesui::controls::UI_StaticText>();
        mRangeLabel->SetValue(kescore::Localize("$$$/OrvoParvel/Range=Source Range:"));
        mRangeLabel->SetAlignment(kesui::ui::kAlign_Right);
        ChildPushBack(mRangeLabel);
        mRangePopup = new Orvo::OrvoPopUpWindowImpl(kRangePopupID, this);
        mRangePopup->SetToolTip(kescore::Localize("$$$/OrvoParvel/RangeToolTip=Specify the range to export").c_str());
        // Visible and enabled are separate sets of flags: an element that is visible but not
        // enabled is shown greyed out instead of being left out.
        const bool enabled =
            Orvo::HasDialogElement(mModel->GetEnabledDialogElements(), Orvo::kDialogElement_SourceRange);
        mRangePopup->SetState(enabled ? Orvo::kWindowState_Shown
                                      : Orvo::kWindowState_Shown | Orvo::kWindowState_Disabled);
        for (const auto& item : RangeItemsFor(mModel->GetSourceKind()))
            mRangePopup->AddItem(kescore::Localize(item.text).c_str(), item.option, false);
        mRangePopup->AddItem(kescore::Localize("$$$/OrvoParvel/ExportSequenceCustom=Custom").c_str(),
                             Orvo::Transcoder::kRange_Custom, false);
        std::uint32_t option = 0;
        mModel->GetExportRangeOption(CurrentSource(), option);
        mRangePopup->SelectByData(option);
        // Attached after the stored option has been selected, so filling the popup cannot run
        // OnSourceRangeChanged and write to the model.
        mRangePopup->SetChangeCallback(&RangeChosen, this);
    }

    mSources = mModel->GetSources();
    mTimeCodeBar->SetZoomChangedCallback([this](std::uint32_t inValue) { ApplyZoom(inValue); });
    mTimeCodeBar->SetTimeChangedCallback([this](const TickTime& inTime) { OnTimecodeEdited(inTime); });
    mTimeline->SetTimeChangedCallback([this](const TickTime& inTime, bool) {
        // SetPreviewTime writes the aligned time back through its reference, so it needs a copy it
        // may change.
        TickTime time = inTime;
        SetPreviewTime(time);
    });
    const auto source = mPreviewTab->GetSourceWindow();
    source->SetCropChangedCallback([this](bool inOn, const RectF&, bool inNotify) { OnCropChanged(inOn, inNotify); });
    source->SetCropTrackingCallback([](bool, const RectF&) {});

    mCurrentTime = kesmediatypes::kTime_Zero;
    // Has to come before the first call of Aligned below, which reads this duration.
    mFrameDuration = QueryFrameDuration();
    // With no source there is no time, zoom or crop to load, so only the tabs are hidden and the
    // controls keep their starting display.
    if (mSources.empty()) {
        mPreviewTab->UI_Hide();
        return;
    }
    std::uint32_t index = 0;
    mModel->GetDefaultSource(index);
    // A default source the model does not have means the first.
    if (index >= mSources.size()) index = 0;
    // The model remembers a preview time for each source, so the pane reopens where the user left
    // it. Zero stands if the model writes nothing.
    TickTime kept = kesmediatypes::kTime_Zero;
    mModel->GetSourcePreviewTime(index, kept);
    mCurrentTime = Aligned(kept);
    const auto& record = mSources[index];
    const FrameRate rate = kesmediatypes::GetFrameRateForTimeDisplay(record.timeDisplay, SequenceRate(record));
    mTimeline->SetTime(mCurrentTime);
    mTimeCodeBar->SetCurrentFrame(mCurrentTime.ToFrame64(rate));
    // Reads mCurrentTime, limits it to the source's range and asks for the first picture, so the
    // kept time must be in place already.
    SetCurrentSource(index);

    std::uint32_t sourceZoom = 0, outputZoom = 0;
    mModel->GetUIPreferences().GetSourceViewPercent(sourceZoom);
    mModel->GetUIPreferences().GetOutputViewPercent(outputZoom);
    mPreviewTab->GetSourceWindow()->SetZoomIndex(sourceZoom);
    mPreviewTab->GetOutputWindow()->SetZoomIndex(outputZoom);
    // One zoom control serves two windows, so it shows the value of the tab in front. With 3 kept
    // for the source and 5 for the output, it shows 3 while the source tab is selected.
    mTimeCodeBar->SetZoomIndex(mPreviewTab->GetSelectedTabID() == PreviewTab::kSourceTab ? sourceZoom : outputZoom);
    // Comes after SetCurrentSource, which resets the crop to the full frame for a newly framed
    // source; the other way round, the stored crop would be lost.
    OnPropertyVaultRefreshed();
}

// Widest of the timecode bar and both preview windows. Both windows count whichever tab is in
// front, so changing tabs does not change the minimum.
float AdvancedSettingsPaneView::GetMinimumPreviewWidth() const
{
    float width = OrvoTimeCodeBar::kMinimumWidth;
    if (mPreviewTab) {
        width = std::max(width, mPreviewTab->GetSourceWindow()->GetMinimumWidth());
        width = std::max(width, mPreviewTab->GetOutputWindow()->GetMinimumWidth());
    }
    return width;
}

// Tells whether pictures can be rendered at all: the exporter writes video, an encoder exists that
// supports preview and has an output renderer, and the dialog is not compact. A missing exporter
// module throws, while a missing encoder is a normal early state and gives false.
bool AdvancedSettingsPaneView::CanPreview() const
{
    const auto module = mModel->GetExporterModule();
    if (!module) throw Tov::NullInterfaceException();
    if (!module->HasVideo()) return false;
    // Before the host gives a source there is no encoder, and nothing to show.
    if (!mModel->GetEncoder() || !Encoder().IsPreviewSupported()) return false;
    return Encoder().GetOutputRenderer() && !(mModel->GetModeFlags() & Orvo::kDialogMode_Compact);
}

// Makes a source current and brings every control in line with it: tabs, time display, frame
// sizes, range, playhead and pictures. It is also called with the index already current, when
// video is switched on or off or when hidden tabs can return, so it must be harmless to repeat.
void AdvancedSettingsPaneView::SetCurrentSource(std::uint32_t inIndex)
{
    const bool canPreview = CanPreview();
    const auto& sources = mModel->GetSources();
    const bool hasVideo = inIndex < sources.size() && Vantry::SequenceHasVideo(sources[inIndex].sequence);
    // Done before the index check, so that an index past the end still hides the tabs while the
    // previous source stays current.
    mPreviewTab->UI_Show(canPreview && hasVideo);
    UI_Invalidate();
    if (inIndex >= sources.size()) return;
    // Two copies of the index are kept in step here: mSourceIndex, used to store preview times,
    // and the model's, which CurrentSource reads.
    mSourceIndex = inIndex;
    mModel->SetCurrentSourceIndex(inIndex);
    const auto record = sources[inIndex];
    auto& encoder = Encoder();
    const auto sourceRenderer = encoder.GetSourceRenderer();
    const auto outputRenderer = encoder.GetOutputRenderer();
    const FrameRate sourceRate = canPreview && sourceRenderer ? sourceRenderer->GetFrameRate() : SequenceRate(record);
    std::uint32_t display = record.timeDisplay;
    // Sound without pictures has no frames to count, so its times are shown in milliseconds
    // whatever display the record asks for.
    if (Vantry::SequenceHasAudio(record.sequence) && !Vantry::SequenceHasVideo(record.sequence))
        display = kTimeDisplay_Milliseconds;
    const FrameRate rate = kesmediatypes::GetFrameRateForTimeDisplay(display, sourceRate);
    mTimeCodeBar->SetTimeDisplay(display, rate);
    mTimeCodeBar->SetStartTime(mModel->GetSourceStartTime());
    mTimeline->SetTimeDisplay(display, rate);

    if (canPreview && sourceRenderer && outputRenderer) {
        const auto source = mPreviewTab->GetSourceWindow();
        const auto output = mPreviewTab->GetOutputWindow();
        const auto outputPar = outputRenderer->GetPixelAspectRatio();
        output->SetPixelAspectRatio(std::uint32_t(outputPar.numerator), std::uint32_t(outputPar.denominator));
        const auto ob = outputRenderer->GetBounds();
        output->SetFrameSize(float(ob.right - ob.left), float(ob.bottom - ob.top));
        source->SetBitsPerPixel(32);
        output->SetBitsPerPixel(32);
        const auto sb = sourceRenderer->GetBounds();
        const kesui::ui::SizeF frame{float(sb.right - sb.left), float(sb.bottom - sb.top)};
        const PreviewGeometry::PixelAspect par{std::uint32_t(sourceRenderer->GetPixelAspectRatio().numerator),
                                               std::uint32_t(sourceRenderer->GetPixelAspectRatio().denominator)};
        // What the source window was last given, compared below with what the renderer reports
        // now.
        const auto& held = *source->GetPreviewWindow();
        // Choosing a source starts its crop afresh; the same frame shown again (Export Video off and on, the tabs
        // coming back) keeps the crop the user set on it.
        if (mFramedSource != inIndex || held.GetFrameSize() != frame || held.GetPixelAspect() != par) {
            source->SetPixelAspectRatio(par.numerator, par.denominator);
            source->SetFrameSize(frame.width, frame.height);
            source->SetCropRect({0, 0, frame.width, frame.height});
            source->SetCropEnabled(false, false);
            mFramedSource = inIndex;
        }
    } else if (canPreview) {
        return;
    }

    TickTime start = kesmediatypes::kTime_Zero, extentStart, extentEnd;
    mModel->GetSourceExtent(inIndex, extentStart, extentEnd);
    // The later of the two ends wins, so the range covers everything: an entireOut of 10 seconds
    // and an extent ending at 12 give 12.
    const TickTime end = std::max(record.entireOut, extentEnd);
    mTimeCodeBar->SetRange(start.ToFrame64(rate), end.ToFrame64(rate));
    // The time carried over may lie outside the new source. With a range of 0 to 12 seconds, a
    // time of 20 becomes the aligned 12.
    if (mCurrentTime < start) mCurrentTime = Aligned(start);
    if (mCurrentTime > end) mCurrentTime = Aligned(end);
    ShowTimeOnBar();
    mTimeline->SetRange(start, end);
    std::uint32_t option = 0;
    TickTime in, out;
    mModel->GetExportRange(inIndex, option, in, out);
    mTimeline->SetWorkArea(in, out);
    mTimeline->SetTime(mCurrentTime);
    mModel->SetDefaultSource(inIndex);
    mModel->SetSourcePreviewTime(inIndex, mCurrentTime);
    // Last, because the request uses the limited time, the new source index and the frame sizes
    // set above.
    UpdatePreviews(true);
}

// Counts frames at the bar's own rate, so the bar must have been given its rate by SetTimeDisplay
// first.
void AdvancedSettingsPaneView::ShowTimeOnBar()
{
    mTimeCodeBar->SetCurrentFrame(mCurrentTime.ToFrame64(mTimeCodeBar->GetFrameRate()));
}

// Takes a time from the timeline, or one that had waited in the gate. The caller gets the aligned
// time back. A time equal to the newest one, waiting or shown, is dropped, which keeps a drag
// within one frame from asking again.
void AdvancedSettingsPaneView::SetPreviewTime(TickTime& ioTime)
{
    ioTime = Aligned(ioTime);
    if (ioTime == NewestTime()) return;
    const bool began = mGate.TryBegin(ioTime);
    // While a request is out the time waits as the pending one and is shown when its frame can be asked for.
    if (!began && mModel->GetExportVideo()) return;
    // Reached with a request begun, or with Export Video off. In the second case the time is
    // adopted and shown on the controls, and no frame is asked for.
    mCurrentTime = ioTime;
    mModel->SetSourcePreviewTime(mSourceIndex, mCurrentTime);
    TickTime in, out;
    ExportRange(in, out);
    mTimeline->SetWorkArea(in, out);
    mTimeCodeBar->SetDuration(out - in);
    if (began) IssueOrReopen(true);
    ShowTimeOnBar();
}

// Asks for the picture of the unchanged current time again, for when settings, source or tab have
// changed. SetPreviewTime cannot do this, since it drops a time equal to the newest. With
// inRequestSource false, only an Output tab in front gets a new frame.
void AdvancedSettingsPaneView::UpdatePreviews(bool inRequestSource)
{
    if (!mGate.TryBeginRefresh(mCurrentTime)) return;
    IssueOrReopen(inRequestSource);
}

// To be called only after the gate has been begun. It makes sure that every begun request either
// has a frame on its way or is abandoned, also when an exception passes through.
void AdvancedSettingsPaneView::IssueOrReopen(bool inRequestSource)
{
    // Nothing completes a request that was never issued, whether none was needed or the way to the renderers
    // failed: the gate opens again, or no later time would be shown.
    bool issued = false;
    try {
        issued = IssueRequests(inRequestSource);
    } catch (...) {
        mGate.Abandon();
        throw;
    }
    if (!issued) mGate.Abandon();
}

// For callers that have already written mCurrentTime: steps, typed timecodes, cue points and jumps
// to in or out. If the gate is busy, OnFrameReady picks the time up later.
void AdvancedSettingsPaneView::RequestNewTime()
{
    // A time just set replaces whatever waits: it is the newest the user asked for.
    if (mGate.TryBegin(mCurrentTime)) IssueOrReopen(true);
}

// The time waiting in the gate if there is one, otherwise the time shown. Comparing with
// mCurrentTime alone would misjudge a time the user has already moved on from.
kesmediatypes::TickTime AdvancedSettingsPaneView::NewestTime() const
{
    return mGate.NewestOr(mCurrentTime);
}

// Wraps a handler so that a renderer may call it from any thread and at any time. The lambda holds
// no pointer to the pane, only a weak reference to the handler and a copy of the UI thread's id;
// once the destructor has reset the handler, a late frame is dropped.
Vantry::FrameCompletion AdvancedSettingsPaneView::MakeCompletion(const std::shared_ptr<FrameHandler>& inHandler) const
{
    return [weak = std::weak_ptr<FrameHandler>(inHandler),
            ui = mUIThread](const TickTime& inTime, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
        auto deliver = [weak, inTime, inFrame] {
            // lock() keeps the handler alive for the length of the call.
            if (const auto handler = weak.lock()) (*handler)(inTime, inFrame);
        };
        // On the UI thread the handler runs at once, possibly before RequestFrame has returned;
        // from another thread it is posted to the main thread.
        if (std::this_thread::get_id() == ui)
            deliver();
        else
            Tov::AsyncCallFromMainThread(std::move(deliver));
    };
}

// Sends the request for the tab in front and tells whether the gate has to stay closed. False
// means nothing went out, and IssueOrReopen then opens the gate.
bool AdvancedSettingsPaneView::IssueRequests(bool inRequestSource)
{
    if (!CanPreview()) return false;
    // A source without pictures has no frame to render: the pane keeps saying there is no preview.
    const auto& sources = mModel->GetSources();
    if (mSourceIndex >= sources.size() || !Vantry::SequenceHasVideo(sources[mSourceIndex].sequence)) return false;
    auto& encoder = Encoder();
    const auto sourceRenderer = encoder.GetSourceRenderer();
    if (!sourceRenderer) return false;
    const auto outputRenderer = encoder.GetOutputRenderer();
    if (!outputRenderer) throw Tov::NullInterfaceException();
    const RectF tabs = mPreviewTab->UI_GetLocalRectF();
    if (!mPreviewTab->UI_IsShown() && tabs.width > 0 && tabs.height > 0) {
        // Tabs hidden while previews were impossible come back through the source, which gives them its renderers'
        // frame and asks for the pictures itself, once the gate is open again.
        mGate.Abandon();
        SetCurrentSource(CurrentSource());
        // True although nothing was requested here: SetCurrentSource has been through the gate
        // itself, and a false would make the caller abandon the request it may have sent.
        return true;
    }
    const std::int32_t selected = mPreviewTab->GetSelectedTabID();
    // A copy, because a completion that runs inside RequestFrame can move mCurrentTime.
    const TickTime time = mCurrentTime;
    bool issued = false;
    if (selected == PreviewTab::kSourceTab && inRequestSource) {
        // Made once and reused. The pane holds the only lasting strong reference, so capturing
        // this is sound for as long as the handler exists.
        if (!mSourceFrameHandler)
            mSourceFrameHandler = std::make_shared<FrameHandler>(
                [this](const TickTime& inTime, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
                    OnFrameReady(true, inTime, inFrame);
                });
        // The window is told which time to expect before the request goes out, since the frame may
        // arrive during the call.
        mPreviewTab->GetSourceWindow()->GetPreviewWindow()->SetRequestedTime(time);
        issued = true;
        ++mRequestsIssued;
        sourceRenderer->RequestFrame(time, MakeCompletion(mSourceFrameHandler), false);
    }
    // The output window gets its shape even while the source tab is in front, so it is already
    // right when the user changes tabs.
    const auto par = outputRenderer->GetPixelAspectRatio();
    const auto bounds = outputRenderer->GetBounds();
    const auto output = mPreviewTab->GetOutputWindow();
    output->SetPixelAspectRatio(std::uint32_t(par.numerator), std::uint32_t(par.denominator));
    output->SetFrameSize(float(bounds.right - bounds.left), float(bounds.bottom - bounds.top));
    if (selected == PreviewTab::kOutputTab) {
        if (!mOutputFrameHandler)
            mOutputFrameHandler = std::make_shared<FrameHandler>(
                [this](const TickTime& inTime, const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame) {
                    OnFrameReady(false, inTime, inFrame);
                });
        output->GetPreviewWindow()->SetRequestedTime(time);
        issued = true;
        ++mRequestsIssued;
        outputRenderer->RequestFrame(time, MakeCompletion(mOutputFrameHandler), false);
    }
    return issued;
}

// Closes one request. The gate is completed before the frame is looked at, so a render that brings
// no frame still lets the next time through.
void AdvancedSettingsPaneView::OnFrameReady(bool inIsSource, const TickTime& inTime,
                                            const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame)
{
    ++mFramesAnswered;
    if (const auto pending = mGate.Complete()) {
        TickTime next = *pending;
        // A waiting time equal to the current one is a refresh. SetPreviewTime would drop it as
        // nothing new, so UpdatePreviews asks for it instead.
        if (next != mCurrentTime) {
            SetPreviewTime(next);
            // While the time waited the playhead may have been put back on the time shown (the source shown afresh,
            // an in or out point set): it goes to the time the frame is now asked for.
            mTimeline->SetTime(mCurrentTime);
        } else
            UpdatePreviews(true);
    }
    ShowFrame(inIsSource, inTime, inFrame);
}

// Hands a finished frame to its window, converted first if need be. Every failure on the way
// returns quietly and leaves the picture as it was. The frame is taken by value because the
// converted one replaces it.
void AdvancedSettingsPaneView::ShowFrame(bool inIsSource, const TickTime& inTime,
                                         Tov::InterfaceRef<Corv::IVideoFrame> inFrame)
{
    if (!inFrame) return;
    const auto format = inFrame->GetPixelFormat();
    // These two 8-bit layouts are passed on as they are; any other is copied into a new BGRA frame
    // of the same size and pixel aspect.
    if (format != Corv::kPixelFormat_BGRA_4444_8u && format != Corv::kPixelFormat_ARGB_4444_8u) {
        const auto bounds = inFrame->GetBounds();
        Tov::InterfaceRef<Corv::IVideoFrame> converted;
        if (Tov::Failed(Zrn::CreateVideoFrame(
                converted, Corv::kPixelFormat_BGRA_4444_8u, std::uint32_t(bounds.right - bounds.left),
                std::uint32_t(bounds.bottom - bounds.top), inFrame->GetPixelAspectRatio(), false, false)))
            return;
        converted->SetFrameAttribute(inFrame->GetFrameAttribute());
        if (Tov::Failed(Zrn::VideoFrameManipulators::CopyFrame(converted, inFrame, kesmediatypes::RenderQuality(2))))
            return;
        inFrame = converted;
    }
    const auto memory = inFrame.Query<Corv::IVideoFrameMemory>();
    const auto layout = inFrame.Query<Corv::IVideoFrameLayout>();
    if (!memory || !layout) return;
    OrvoPreviewWindow& window =
        inIsSource ? static_cast<OrvoPreviewWindow&>(*mPreviewTab->GetSourceWindow()->GetPreviewWindow())
                   : *mPreviewTab->GetOutputWindow()->GetPreviewWindow();
    window.FrameArrived(inTime);
    // The window copies the frame on a worker; the frame lives until it has.
    using Holder = Tov::InterfaceRef<Corv::IVideoFrame>;
    const OrvoPreviewWindow::FrameData data{memory->GetPixels(), layout->GetRowBytes(), memory->GetSize(),
                                            inFrame->GetPixelFormat(), std::make_shared<const Holder>(inFrame)};
    // The time counts as shown only if the window accepted the frame.
    if (window.TakeFrame(data)) mLastShownTime = inTime;
}

// Length of one output frame in ticks. The field is filled with kNoDuration before the query, so
// an encoder that writes nothing gives "not known"; zero or a negative value is turned into the
// same.
kesmediatypes::TickTime AdvancedSettingsPaneView::QueryFrameDuration() const
{
    const auto encoder = mModel->GetEncoder();
    if (!encoder) return TickTime(kNoDuration);
    Vantry::OutputVideoInfo info;
    info.mFrameRate = kNoDuration;
    encoder->GetOutputVideoInfo(0, info);
    return TickTime(info.mFrameRate > 0 ? info.mFrameRate : kNoDuration);
}

// Moves the playhead by code: 0 one frame back, 1 one frame on, 2 to the start, 3 to the end.
// Other codes, or a missing source renderer, do nothing.
void AdvancedSettingsPaneView::StepPreviewTime(std::uint32_t inCode)
{
    const auto encoder = mModel->GetEncoder();
    const auto renderer = encoder ? encoder->GetSourceRenderer() : nullptr;
    if (!renderer || inCode > 3) return;
    const TickTime end = Aligned(renderer->GetDuration());
    // A step goes from where the playhead was put last, even while that time still waits for its frame.
    const TickTime from = NewestTime();
    TickTime target = from;
    const FrameRate step = DurationKnown() ? mFrameDuration.GetTicks() : mTimeCodeBar->GetFrameRate();
    switch (inCode) {
    case 0: target = std::min(end, from.AddFrames(-1, step)); break;
    case 1: target = std::min(end, from.AddFrames(1, step)); break;
    case 2: target = std::min(end, kesmediatypes::kTime_Zero); break;
    default: target = end; break;
    }
    // The cases above limit only the upper end. A step back from time zero gives minus one frame
    // and is brought back to zero here.
    if (target < kesmediatypes::kTime_Zero) target = kesmediatypes::kTime_Zero;
    mCurrentTime = Aligned(target);
    mTimeline->SetTime(mCurrentTime);
    ShowTimeOnBar();
    mModel->SetSourcePreviewTime(mSourceIndex, mCurrentTime);
    RequestNewTime();
    // Listeners get the time with the source's start added: 5 seconds into a source that starts at
    // one hour is sent as 1:00:05.
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                        Orvo::PreviewTimeChanged(mCurrentTime + mModel->GetSourceStartTime()));
    UI_UpdateNow();
}

// Direction 0 zooms in and 1 zooms out. Where PreviewGeometry has no next value, neither the
// control nor the window changes.
void AdvancedSettingsPaneView::StepZoom(std::uint32_t inDirection)
{
    constexpr std::uint32_t k800Percent = 1;
    const std::uint32_t current = mTimeCodeBar->GetZoomIndex();
    // Only direction 1 steps out of 800 %; the host's other directions keep it there.
    const bool zoomIn = inDirection == 0 || (current == k800Percent && inDirection != 1);
    if (const auto next = PreviewGeometry::StepZoomValue(current, zoomIn)) {
        mTimeCodeBar->SetZoomIndex(*next);
        ApplyZoom(*next);
    }
}

// Applies the zoom to the tab in front and stores it under that tab's own preference, so source
// and output keep separate zooms.
void AdvancedSettingsPaneView::ApplyZoom(std::uint32_t inValue)
{
    if (mPreviewTab->GetSelectedTabID() == PreviewTab::kSourceTab) {
        mPreviewTab->GetSourceWindow()->SetZoomIndex(inValue);
        mModel->GetUIPreferences().SetSourceViewPercent(inValue);
    } else {
        mPreviewTab->GetOutputWindow()->SetZoomIndex(inValue);
        mModel->GetUIPreferences().SetOutputViewPercent(inValue);
    }
}

void AdvancedSettingsPaneView::OnPreviewTabSelected(std::int32_t inID)
{
    const bool output = inID == PreviewTab::kOutputTab;
    mPreviewTab->SelectTab(output ? PreviewTab::kOutputTab : PreviewTab::kSourceTab);
    mTimeCodeBar->SetZoomIndex(output ? mPreviewTab->GetOutputWindow()->GetZoomIndex()
                                      : mPreviewTab->GetSourceWindow()->GetZoomIndex());
    // The Output tab is asked for its frame whenever it is in front; the source only when its tab is chosen.
    UpdatePreviews(!output);
}

// For a time typed into the bar. The bar already shows it, so only the timeline is moved.
void AdvancedSettingsPaneView::OnTimecodeEdited(TickTime inTime)
{
    const TickTime time = Aligned(inTime);
    if (time == NewestTime()) return;
    mCurrentTime = time;
    mModel->SetSourcePreviewTime(mSourceIndex, mCurrentTime);
    TickTime in, out;
    ExportRange(in, out);
    mTimeline->SetWorkArea(in, out);
    RequestNewTime();
    mTimeline->SetTime(mCurrentTime);
}

// The output window always follows the source window's crop switch. With inNotify the message also
// comes back to this pane through the model's station, and OnSettingsChanged then writes the crop
// to the encoder.
void AdvancedSettingsPaneView::OnCropChanged(bool inCropOn, bool inNotify)
{
    mPreviewTab->GetOutputWindow()->SetCropEnabled(inCropOn);
    if (inNotify) Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::SettingsChanged());
}

// Carries the tabs' crop and scaling into the encoder's filter, the reverse of
// OnPropertyVaultRefreshed. The frame duration is read again because a changed setting may have
// changed the output rate.
void AdvancedSettingsPaneView::OnSettingsChanged()
{
    auto& encoder = Encoder();
    const auto sourceRenderer = encoder.GetSourceRenderer();
    if (!sourceRenderer || !encoder.GetOutputRenderer() || !mPreviewTab) return;
    if (const auto filter = encoder.GetStandardFilterSettings()) {
        const auto source = mPreviewTab->GetSourceWindow();
        const auto output = mPreviewTab->GetOutputWindow();
        const bool cropOn = source->IsCropEnabled();
        filter->SetCropEnabled(cropOn);
        output->SetCropEnabled(cropOn);
        // The margins are written only while the crop is on; switched off, the filter keeps those
        // it had.
        if (cropOn) {
            const auto b = sourceRenderer->GetBounds();
            const auto m = CropGeometry::MarginsFromRect(source->GetCropRect(),
                                                         {float(b.right - b.left), float(b.bottom - b.top)});
            filter->SetCropRect(m.left, m.top, m.right, m.bottom);
        }
        // Read before it is overwritten, because the message below carries the earlier mode.
        const std::uint32_t previous = filter->GetScalingMode();
        filter->SetScalingMode(output->GetScalingMode());
        Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(previous));
    }
    mFrameDuration = QueryFrameDuration();
    UpdatePreviews(false);
}

void AdvancedSettingsPaneView::OnPropertyVaultRefreshed()
{
    // The tabs take the settings also while they show no picture (Export Video off, the compact layout): the crop
    // they hold is the one the next change hands the encoder, and the one shown when the picture comes back.
    const bool previewing = CanPreview() && mModel->GetExportVideo();
    const auto encoder = mModel->GetEncoder();
    const auto sourceRenderer = encoder ? encoder->GetSourceRenderer() : nullptr;
    const auto preset = mModel->GetCurrentPreset().GetIPreset();
    if (!sourceRenderer || !encoder->GetOutputRenderer() || !preset) {
        // Missing renderers or a missing preset are an error only while a picture should be
        // showing; otherwise there is simply nothing to load.
        if (previewing) throw Tov::NullInterfaceException();
        return;
    }
    // The encoder holds the preset it applied and every change made since, also where a change keeps the preset
    // as it was: the tabs show what it will cut and scale.
    const auto filter = encoder->GetStandardFilterSettings();
    const bool cropOn = filter ? filter->GetCropEnabled() : preset->GetCropEnabled();
    const auto source = mPreviewTab->GetSourceWindow();
    source->SetCropEnabled(cropOn, false);
    mPreviewTab->GetOutputWindow()->SetCropEnabled(cropOn);
    const auto b = sourceRenderer->GetBounds();
    CropGeometry::Margins m;
    if (filter)
        filter->GetCropRect(m.left, m.top, m.right, m.bottom);
    else
        preset->GetCropRect(m.left, m.top, m.right, m.bottom);
    source->SetCropRect(CropGeometry::RectFromMargins(m, {float(b.right - b.left), float(b.bottom - b.top)}));
    const std::uint32_t mode = filter ? filter->GetScalingMode() : preset->GetScalingMode();
    mPreviewTab->GetOutputWindow()->SetScalingMode(mode);
    // Without a picture the rows are left as they are, as is the preview.
    if (!previewing) return;
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::StandardFilterSettingsChanged(mode));
    UpdatePreviews(true);
}

// Stores the chosen option first and then reads the range back, since it is the model that turns
// an option into times.
void AdvancedSettingsPaneView::OnSourceRangeChanged()
{
    if (!mRangePopup || mReadOnly) return;
    const auto* item = mRangePopup->GetSelectedItem();
    if (!item) return;
    mModel->SetExportRangeOption(CurrentSource(), std::uint32_t(item->mData));
    TickTime in, out;
    ExportRange(in, out);
    mTimeCodeBar->SetDuration(out - in);
}

// Follows a cue point moved elsewhere in the dialog. The pane uses the aligned time, while the
// broadcast passes on the cue point's own.
void AdvancedSettingsPaneView::OnCuePointTimeChanged(TickTime inTime)
{
    if (!Encoder().GetSourceRenderer() || Aligned(inTime) == NewestTime()) return;
    mCurrentTime = Aligned(inTime);
    RequestNewTime();
    ShowTimeOnBar();
    mTimeline->SetTime(mCurrentTime);
    mModel->SetSourcePreviewTime(mSourceIndex, mCurrentTime);
    Tov::StationUtils::BroadcastMessage(mModel->GetStationID(),
                                        Orvo::PreviewTimeChanged(inTime + mModel->GetSourceStartTime()));
}

// Sets the in or out point at the bar's time and turns the range into a custom one. The bar
// includes the source's start time, so that is taken off: 1:00:10 in a source starting at one hour
// is 10 seconds.
void AdvancedSettingsPaneView::SetPoint(bool inIn)
{
    if (!Orvo::HasDialogElement(mModel->GetVisibleDialogElements(), Orvo::kDialogElement_InOutControls)) return;
    const TickTime t = mTimeCodeBar->GetTimecode().GetTime() - mModel->GetSourceStartTime();
    TickTime in, out;
    mTimeline->GetWorkArea(in, out);
    // The range may not become empty or reversed. With a work area from 2 to 8 seconds, an in
    // point at 7 is taken and one at 8 is refused.
    if (inIn ? !(t < out) : !(t > in)) return;
    (inIn ? in : out) = t;
    mTimeline->SetTime(t);
    mModel->SetExportRangeOption(CurrentSource(), Orvo::Transcoder::kRange_Custom);
    // The model gets copies, so whatever it does to its arguments, the timeline and the duration
    // below use the points just set.
    TickTime storedIn = in, storedOut = out;
    mModel->SetExportRange(CurrentSource(), storedIn, storedOut);
    mTimeline->SetWorkArea(in, out);
    mTimeline->UI_UpdateNow();
    mTimeCodeBar->SetDuration(out - in);
}

// Takes the points from the timeline's work area, moves both controls there and then asks for the
// picture.
void AdvancedSettingsPaneView::GoToPoint(bool inIn)
{
    TickTime in, out;
    mTimeline->GetWorkArea(in, out);
    mCurrentTime = Aligned(inIn ? in : out);
    ShowTimeOnBar();
    mTimeline->SetTime(mCurrentTime);
    // The source reopens where it was left, whichever road put the preview there.
    mModel->SetSourcePreviewTime(mSourceIndex, mCurrentTime);
    RequestNewTime();
}

// True marks a key as used up. Stepping and zoom keys return true; the in and out letters act but
// return false.
bool AdvancedSettingsPaneView::UI_DoKeyboardEvent(const kesui::ui::KeyboardEvent& inEvent)
{
    using namespace kesui::ui;
    // While a timecode is being typed, arrows and letters belong to the edit field.
    if (!mTimeCodeBar || mTimeCodeBar->GetTimecodeCtrl().IsEditingInPlace()) return false;
    if (inEvent.kind != KeyEventKind::kDown) return false;
    struct Step {
        KeyCode code;
        std::uint32_t step;
    };
    for (const Step& s : {Step{kKey_Left, 0}, Step{kKey_Right, 1}, Step{kKey_Home, 2}, Step{kKey_End, 3}})
        if (inEvent.CompareShortcut(s.code, kModifier_None)) {
            StepPreviewTime(s.step);
            return true;
        }
    const std::u16string& text = inEvent.text;
    // Anything but a single character becomes 0, which matches none of the keys below.
    const char16_t c = text.size() == 1 ? text[0] : 0;
    if (inEvent.modifiers == kModifier_None) {
        if (c == u'i' || c == u'I')
            SetPoint(true);
        else if (c == u'o' || c == u'O')
            SetPoint(false);
        else if (c == u'q' || c == u'Q')
            GoToPoint(true);
        else if (c == u'w' || c == u'W')
            GoToPoint(false);
        return false;
    }
    if (inEvent.modifiers == kModifier_Ctrl && (c == u'=' || c == u'^' || c == u'-')) {
        StepZoom(c == u'-' ? 1 : 0);
        return true;
    }
    return false;
}

// Sends each station message to the method that deals with it. Until InitUI has made the tabs,
// everything is ignored.
void AdvancedSettingsPaneView::HandleMessage(const Tov::Message& inMessage)
{
    if (!mPreviewTab) return;
    if (inMessage.Is<Orvo::PropertyVaultRefreshed>())
        OnPropertyVaultRefreshed();
    else if (inMessage.Is<Orvo::SettingsChanged>())
        OnSettingsChanged();
    else if (inMessage.Is<Orvo::FormatChanged>()) {
        // A new format brings the crop and scaling of its preset; the tabs show them, not the last format's.
        if (mModel->GetCurrentPreset().GetIPreset()) OnPropertyVaultRefreshed();
    } else if (const auto* removed = inMessage.As<Orvo::MediaRemoved>()) {
        // Switching video off or on changes what CanPreview answers, so the current source is set
        // again to hide the tabs or bring them back.
        if (removed->mValue == Orvo::kMediaType_Video) SetCurrentSource(CurrentSource());
    } else if (const auto* added = inMessage.As<Orvo::MediaAdded>()) {
        if (added->mValue == Orvo::kMediaType_Video) SetCurrentSource(CurrentSource());
    } else if (const auto* zoom = inMessage.As<ZoomPreviewChange>()) {
        StepZoom(zoom->mValue);
    } else if (const auto* step = inMessage.As<TimelineCurPosChange>()) {
        StepPreviewTime(step->mValue);
    } else if (inMessage.Is<Orvo::OutputFileNameChanged>()) {
        // Before the first source there is no encoder, and no preview to bring up to date.
        if (const auto encoder = mModel->GetEncoder(); encoder && encoder->GetSourceRenderer()) UpdatePreviews(true);
    } else if (const auto* cue = inMessage.As<Orvo::CuePointTimeChanged>()) {
        OnCuePointTimeChanged(cue->mValue);
    } else if (const auto* area = inMessage.As<Orvo::PreviewWorkAreaChanged>()) {
        mTimeline->SetWorkArea(area->mIn, area->mOut);
        mTimeline->UI_UpdateNow();
    } else if (inMessage.Is<Orvo::PreviewSettingsUpdated>()) {
        if (CanPreview() && mModel->GetExportVideo()) UpdatePreviews(true);
    } else if (inMessage.Is<Orvo::ExportWorkAreaChanged>()) {
        // The range was changed elsewhere: the popup follows the model's option, and the listeners
        // are told that the disk space needed may differ.
        if (mRangePopup && !mReadOnly) {
            std::uint32_t option = 0;
            mModel->GetExportRangeOption(CurrentSource(), option);
            mRangePopup->SelectByData(option);
            Tov::StationUtils::BroadcastMessage(mModel->GetStationID(), Orvo::DiskSpaceRequirementChanged());
        }
    }
}

void AdvancedSettingsPaneView::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    UI_SubView::UI_Draw(ioContext);
    if (mPreviewTab && mPreviewTab->UI_IsShown()) {
        const RectF tabs = mPreviewTab->UI_GetLocalRectF();
        // The band above the time controls lights up while the pane takes the keys that step the preview time.
        ioContext.FillRect({0, tabs.Bottom(), UI_GetBoundsF().width, kDividerBand},
                           kesui::skribo::GetThemeColor(UI_HasKeyboardFocus() ? kesui::skribo::kColor_Accent
                                                                              : kesui::skribo::kColor_Divider));
        // With the tabs shown, the picture area is theirs; the text below is drawn only when they
        // are hidden or not yet made.
        return;
    }
    const RectF bounds = UI_GetBoundsF();
    const RectF text{0, 0, bounds.width, mPreviewTab ? mPreviewTab->UI_GetLocalRectF().height : bounds.height};
    ioContext.DrawText(kescore::Localize("$$$/OrvoParvel/NoPreviewAvailable=No Preview Available"), text,
                       ioContext.GetSupplier().GetDefaultFont(),
                       kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text), kesui::ui::kAlign_Centre);
}

// Makes up for a layout that was put off while the pane was hidden.
void AdvancedSettingsPaneView::UI_NodeChanged(std::uint32_t inKind)
{
    if (inKind == kesui::ui::kNodeChange_Shown && mLayoutOwed) UI_SizeChanged(UI_GetBoundsF());
}

// Lays the rows out from the bottom up, so that the tabs take all the spare height. At a height of
// 500 the tabs end at 408, the bar runs from 417 to 439, the timeline from 442 to 473 and the
// range row from 473 to 493. A hidden pane only notes that a layout is owed.
void AdvancedSettingsPaneView::UI_SizeChanged(const RectF& inBounds)
{
    if (!UI_IsShown()) {
        mLayoutOwed = true;
        return;
    }
    mLayoutOwed = false;
    const float W = inBounds.width, H = inBounds.height;
    if (mPreviewTab) mPreviewTab->UI_SetLocalRectF({0, 0, W, H - 92});
    if (mTimeCodeBar) mTimeCodeBar->UI_SetLocalRectF({0, H - 83, W, 22});
    if (mTimeline) mTimeline->UI_SetLocalRectF({4, H - 58, W - 8, 31});
    if (mRangePopup) {
        const float lw =
            std::ceil(kesui::skribo::GetDefaultSupplier().GetDefaultFont()->MeasureText(mRangeLabel->GetValue()));
        // Places label and popup as one group near the middle. With W at 600 and a label text 80
        // wide, x is 300 - 90 + 40 = 250: the right-aligned label ends at 240 and the popup runs
        // from 250 to 430.
        const float x = W / 2 - 90 + lw / 2;
        mRangeLabel->UI_SetLocalRectF({4, H - 27, x - 14, 20});
        const Orvo::OrvoRect bounds{x, H - 27, x + 180, H - 7};
        mRangePopup->SetBounds(&bounds);
    }
}

} // namespace OrvoUI
