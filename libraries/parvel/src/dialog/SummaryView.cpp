/*
 * Keeps the text lines of a collapsible summary and paints them in the settings header. Messages
 * on the model's station lead to Update, which builds the ingest or the output lines by the
 * owner's mode, adds the source lines unless the view is output-only, and asks the owner to
 * repaint; drawing then reads the stored strings. A suspend flag lets a caller hold rebuilds back
 * and get one on release. Init must follow construction, since it makes the triangle, builds the
 * first texts and starts listening.
 */
#include "SummaryView.h"

#include "ExportSettingsView.h"
#include "Messages.h"
#include "Transcoder.h"

#include "Qor/ApplicationType.h"
#include "Vantry/EncoderUtils.h"
#include "foundation/AppUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <algorithm>

namespace OrvoUI {

using kesui::ui::RectF;

namespace {

// GetPreferredHeight and UI_Draw must agree on these. Text starts at kTop and a line takes kLine,
// so three source lines end at 82 + 3 * 14 = 124, inside the full height of 125.
constexpr float kLine = 14;
constexpr float kTriangle = 14;
constexpr float kIndent = 26;
constexpr float kTop = 20;

std::u16string FileName(const std::u16string& inPath)
{
    const auto slash = inPath.find_last_of(u'/');
    return slash == std::u16string::npos ? inPath : inPath.substr(slash + 1);
}

} // namespace

SummaryView::SummaryView(ExportSettingsView* inOwner, bool inOutputOnly) : mOwner(inOwner), mOutputOnly(inOutputOnly)
{
    SetID("Summary");
}

SummaryView::~SummaryView()
{
    // The header may be going already: the station was kept when listening began.
    if (!mStation.empty()) Tov::StationUtils::RemoveListener(mStation, this);
}

void SummaryView::Init()
{
    mDisclosureButton = kesui::ui::MakeNode<kesui::controls::UI_DisclosureTriangleButton>();
    mDisclosureButton->SetID("SummaryDisclosure");
    mDisclosureButton->SetValue(true);
    // Only a finished change counts, not the phases before it. The broadcast goes to the model's
    // station, where SuperSettingsView measures the header again and lays itself out; without it
    // the old height would stay.
    mDisclosureButton->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
        SetExpanded(mDisclosureButton->GetValue());
        Tov::StationUtils::BroadcastMessage(mOwner->GetModel()->GetStationID(), Orvo::SummaryDisclosureStateChanged());
    });
    mDisclosureButton->UI_Show();
    ChildPushBack(mDisclosureButton);
    Update();
    mStation = mOwner->GetModel()->GetStationID();
    Tov::StationUtils::AddListener(mStation, this);
}

// Sets triangle and flag together but sends no message, so a caller other than the triangle's own
// handler has to see to the new layout itself.
void SummaryView::SetExpanded(bool inExpanded)
{
    if (mDisclosureButton) {
        mDisclosureButton->SetValue(inExpanded);
        mDisclosureButton->UI_Invalidate();
    }
    mExpanded = inExpanded;
}

// Collapsed, only the 17 of the title row remain. Expanded, three output lines count, plus four
// for the source block unless output-only: 17 + max(55, 14 * 7 + 10) = 125 in full, 17 + max(55,
// 52) = 72 for the output alone.
float SummaryView::GetPreferredHeight() const
{
    const float lines = 3 + (mOutputOnly ? 0 : 4);
    return mExpanded ? 17 + std::max(55.0f, kLine * lines + 10) : 17;
}

void SummaryView::SuspendUpdates(bool inSuspend)
{
    mUpdateSuspended = inSuspend;
    // The suspend flag is already down here, so Update runs through. If no update was asked for
    // during the pause, the release does no work.
    if (!inSuspend && mUpdatePending) Update();
}

void SummaryView::Update()
{
    if (mUpdateSuspended) {
        mUpdatePending = true;
        return;
    }
    if (mOwner->IsIngestMode())
        BuildIngestText();
    else
        BuildOutputText();
    if (!mOutputOnly) BuildSourceText();
    // Cleared after the builders have run, so that one that throws leaves a held-back update still
    // pending.
    mUpdatePending = false;
    mOwner->UI_Invalidate();
}

void SummaryView::BuildOutputText()
{
    // Output-only leaves the path empty, and UI_Draw then moves the next line up into its place.
    const std::u16string path = mOutputOnly ? std::u16string() : mOwner->GetModel()->GetOutputFilePath();
    const auto encoder = mOwner->GetModel()->GetEncoder();
    // Before the host gives a source there is no encoder: the lines it would give stay empty.
    if (!encoder) {
        // The list sets the first entry and empties the other three, so nothing of an earlier
        // encoder stays.
        mOutputLines = {path};
        return;
    }
    Vantry::EncoderSummary summary;
    encoder->GetSummary(summary);
    mOutputLines = {path, summary.mVideo, summary.mAudio, summary.mVideoDetail};
    const std::u16string noVideo = kescore::Localize("$$$/Orvo/Parvel/VideoNone=No Video");
    // Entries 1 and 3 get the same text; UI_Draw puts them next to each other and skips the
    // repeat, so the notice appears once.
    if (!encoder->GetExportVideo()) mOutputLines[1] = mOutputLines[3] = noVideo;
    if (!encoder->GetExportAudio()) mOutputLines[2] = kescore::Localize("$$$/Orvo/Parvel/AudioNone=No Audio");
    const std::u16string none = kescore::Localize("$$$/OrvoParvel/BriefSummaryNone=No Summary Available");
    for (const int line : {1, 2})
        if (mOutputLines[line].empty()) mOutputLines[line] = none;
}

void SummaryView::BuildIngestText()
{
    using namespace Orvo::foundation::IngestUIUtils;
    mIngestLines = {};
    Vantry::IngestSettings record;
    if (const auto preset = mOwner->GetModel()->GetCurrentPreset().GetIPreset()) preset->GetIngestSettings(record);
    // Counts the lines used so far, so that disabled steps leave no gap. Copy takes one and
    // transcode two, hence the index is at most 3 when the shared metadata and rename line is
    // taken. With copy off and the rest on, transcoding fills 0 and 1 and the shared line is 2.
    std::size_t line = 0;
    if (record.mCopyEnabled) mIngestLines[line++] = kescore::Localize(kZIngest_CopyTo) + record.mCopyDestination;
    if (record.mTranscodeEnabled) {
        mIngestLines[line++] = kescore::Localize(kZIngest_TranscodeTo) + record.mTranscodeDestination;
        mIngestLines[line++] =
            record.mFormatName + kescore::Localize(kZIngest_FormatPlusPresetParen, {record.mPresetName});
    }
    std::u16string& last = mIngestLines[line];
    if (record.mMetadataEnabled)
        last = kescore::Localize(kZIngest_Metadata) + (record.mMetadataTemplatePath.empty()
                                                           ? kescore::Localize(kZIngest_NoPresetSelected)
                                                           : FileName(record.mMetadataTemplatePath));
    if (record.mRenameEnabled) {
        if (record.mMetadataEnabled) last += kescore::Localize(kZIngest_CommaSpaceDelimiter);
        last += kescore::Localize(kZIngest_Rename) + (record.mRenamePresetPath.empty()
                                                          ? kescore::Localize(kZIngest_NoPresetSelected)
                                                          : FileName(record.mRenamePresetPath));
    }
}

void SummaryView::BuildSourceText()
{
    const auto& model = *mOwner->GetModel();
    const std::uint32_t kind = model.GetSourceKind();
    std::u16string title = kind == 3                ? kescore::Localize("$$$/OrvoParvel/Composition=Composition")
                           : kind == 1 || kind == 4 ? kescore::Localize("$$$/OrvoParvel/Sequence=Sequence")
                                                    : kescore::Localize("$$$/OrvoParvel/Clip=Clip");
    // Emptied first because the block below may be skipped; otherwise the previous source's
    // descriptions would stay under the new title.
    mSourceLines[1].clear();
    mSourceLines[2].clear();
    // A job made from a host's exporter may have no source: the Source block then shows the kind alone.
    if (Qor::GetApplicationType() != 1 && model.GetCurrentSourceIndex() >= 0) {
        const auto record = model.GetCurrentSourceRecord();
        if (record.sequence) {
            title += kescore::Localize("$$$/Orvo/Parvel/Summary/Separator=, ") + record.sequence->GetName();
            Vantry::GetSequenceSummary(record.sequence, record.timeDisplay, mSourceLines[1], mSourceLines[2], false);
        }
    }
    if (title.empty()) title = kescore::Localize("$$$/Orvo/Parvel/SummaryNone=No Summary Available");
    mSourceLines[0] = title;
}

void SummaryView::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::MediaAdded>() || inMessage.Is<Orvo::MediaRemoved>() || inMessage.Is<Orvo::FormatChanged>() ||
        inMessage.Is<Orvo::RefreshPropertyVault>() || inMessage.Is<Orvo::SettingsChanged>() ||
        inMessage.Is<Orvo::OutputFileNameChanged>() || inMessage.Is<Orvo::ExportWorkAreaChanged>() ||
        inMessage.Is<Orvo::ExportRangeOptionChanged>())
        Update();
}

void SummaryView::UI_SizeChanged(const RectF& inBounds)
{
    if (mDisclosureButton) mDisclosureButton->UI_SetLocalRectF({5, 0, kTriangle, kTriangle});
    UI_SubView::UI_SizeChanged(inBounds);
}

void SummaryView::UI_Draw(kesui::skribo::DrawContext& inContext)
{
    if (!mOwner->IsExpanded()) return;
    const bool ingest = mOwner->IsIngestMode();
    const auto regular = kesui::skribo::MakeFont(kesui::controls::GetFontName(0), kesui::controls::GetFontSize(0));
    const auto bold = kesui::skribo::MakeFont(kesui::controls::GetFontName(0), kesui::controls::GetFontSize(0),
                                              ingest ? "Regular" : "Bold");
    const auto text = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text);
    const auto labelColour = ingest ? kesui::skribo::Color{217, 217, 230, 255} : text;
    const float width = UI_GetBoundsF().width;
    const std::u16string title = kescore::Localize("$$$/OrvoParvel/Summary=Summary");
    const float titleLeft = 5 + kTriangle + 5;
    const float titleWidth = bold->MeasureText(title);
    inContext.DrawText(title, {titleLeft, 0, titleWidth + 4, kTriangle}, bold, labelColour);
    inContext.FillRect({titleLeft + titleWidth + 10, (kTriangle - 2) / 2, width - (titleLeft + titleWidth + 10), 2},
                       kesui::skribo::GetThemeColor(kesui::skribo::kColor_Divider));
    if (mExpanded) {
        const std::u16string output = kescore::Localize("$$$/OrvoParvel/SummaryOutputLabel=Output:");
        const std::u16string source = kescore::Localize("$$$/OrvoParvel/SummarySourceLabel=Source:");
        // The wider label sets the column for both, so the right-aligned labels end at one edge
        // and the texts begin 2 after it in any language.
        const float labels = std::max(bold->MeasureText(output), bold->MeasureText(source));
        const float textLeft = kIndent + labels + 2;
        inContext.DrawText(output, {kIndent, kTop, labels, kLine}, bold, labelColour, kesui::ui::kAlign_Right);
        // The stored order is path, video, audio, video detail; drawing swaps the last two so that
        // the detail follows the video line.
        const std::array<std::u16string, 4> lines =
            ingest ? mIngestLines : std::array{mOutputLines[0], mOutputLines[1], mOutputLines[3], mOutputLines[2]};
        float top = kTop;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty() || (i > 0 && lines[i] == lines[i - 1])) continue;
            inContext.DrawText(lines[i], {textLeft, top, width - textLeft, kLine}, regular, text,
                               kesui::ui::kAlign_Left, i == 0 ? kesui::ui::kTruncate_Middle : kesui::ui::kTruncate_End);
            top += kLine;
        }
        if (!mOutputOnly) {
            // A fixed offset, 20 + 4 * 14 + 6 = 82, keeps the source block in place however many
            // output lines were skipped.
            top = kTop + 4 * kLine + 6;
            inContext.DrawText(source, {kIndent, top, labels, kLine}, bold, labelColour, kesui::ui::kAlign_Right);
            for (std::size_t i = 0; i < mSourceLines.size(); ++i) {
                if (mSourceLines[i].empty()) continue;
                inContext.DrawText(mSourceLines[i], {textLeft, top, width - textLeft, kLine}, regular, text,
                                   kesui::ui::kAlign_Left,
                                   i == 0 ? kesui::ui::kTruncate_Middle : kesui::ui::kTruncate_End);
                top += kLine;
            }
        }
    }
    UI_SubView::UI_Draw(inContext);
}

} // namespace OrvoUI
