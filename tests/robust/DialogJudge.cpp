#include "DialogJudge.h"

#include "AdvancedSettingsPaneView.h"
#include "ConstrainedGroupPropertyItem.h"
#include "CuePointsView.h"
#include "OrvoSourcePreviewWindow.h"
#include "ParamListView.h"
#include "ParamUtils.h"
#include "SummaryView.h"
#include "SuperSettingsView.h"
#include "Targets.h"
#include "VideoParamsView.h"
#include "WidgetPropertyItem.h"

#include "ExportEstimates.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Node.h"

#include <QEvent>
#include <QWidget>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

namespace RandomUser {

namespace {

using kesmediatypes::TickTime;
using kesui::ui::UI_Node;

template <class T>
std::vector<T*> FindIn(QWidget& inWindow, bool inShownOnly = true)
{
    std::vector<T*> found;
    if (UI_Node* const root = UI_Node::FromPeer(&inWindow)) FindAll(*root, found, inShownOnly);
    return found;
}

std::string Text(const std::u16string& inText)
{
    return kescore::ToUTF8(inText);
}

std::string Seconds(TickTime inTime)
{
    if (inTime == kesmediatypes::kTime_Invalid) return "invalid";
    char text[32];
    std::snprintf(text, sizeof text, "%.4f s", double(inTime.GetTicks()) / double(kesmediatypes::kTicksPerSecond));
    return text;
}

void DumpParams(const Tov::InterfaceRef<Corv::IExporterParamList>& inList, std::ostringstream& ioText)
{
    if (!inList) return;
    for (const auto& param : inList->GetParams()) {
        if (!param) continue;
        Corv::AnyParamValue value;
        param->GetValue(value);
        ioText << Text(param->GetIdentifier()) << '=' << Text(value.ToString()) << ';';
        if (param->IsGroupLike()) DumpParams(param->GetChildren(), ioText);
    }
}

/// The texts of the platform's insides, which no user should ever read in a box.
const char* const kInternalTexts[] = {"A required object is missing.",
                                      "The requested interface has not been registered.",
                                      "An unexpected error has occurred.",
                                      "NULL Argument error",
                                      "An input contract violation has occurred!",
                                      "class Orvo::",
                                      "Unknown Error",
                                      "Invalid type conversion."};

std::array<std::int32_t, 4> EncoderCrop(Vantry::IStandardFilterSettings& inFilter)
{
    std::array<std::int32_t, 4> crop{};
    inFilter.GetCropRect(crop[0], crop[1], crop[2], crop[3]);
    return crop;
}

std::string Margins(const std::array<std::int32_t, 4>& inCrop)
{
    std::ostringstream text;
    text << inCrop[0] << ',' << inCrop[1] << ',' << inCrop[2] << ',' << inCrop[3];
    return text.str();
}

/// The preview time as the pane, the time-code field, the timeline and the model hold it.
void JudgeTimes(OrvoUI::AdvancedSettingsPaneView& inPane, Orvo::Transcoder& inModel,
                std::vector<std::string>& outFindings)
{
    if (!inPane.CanPreview() || inModel.GetCurrentSourceIndex() < 0) return;
    const TickTime frame = inPane.QueryFrameDuration();
    TickTime modelTime;
    inModel.GetSourcePreviewTime(std::uint32_t(inModel.GetCurrentSourceIndex()), modelTime);
    const TickTime pane = inPane.GetCurrentTime();
    const TickTime field = inPane.GetTimeCodeBar()->GetTimecode().GetTime();
    const TickTime playhead = inPane.GetTimeline()->GetTime();
    // Each shows the time in frames of its own rate: they agree within the longer frame.
    const auto frameOf = [](std::int64_t inTicks) {
        return inTicks > 0 && inTicks < kesmediatypes::kTicksPerSecond ? inTicks : kesmediatypes::kTicksPerSecond / 100;
    };
    const std::int64_t slack =
        std::max(frameOf(frame.GetTicks()), frameOf(std::int64_t(inPane.GetTimeCodeBar()->GetFrameRate())));
    const auto apart = [&](TickTime inA, TickTime inB) { return std::llabs(inA.GetTicks() - inB.GetTicks()) > slack; };
    if (apart(pane, field) || apart(pane, playhead) || apart(pane, modelTime))
        outFindings.push_back("preview time: the pane is at " + Seconds(pane) + ", the time-code field at " +
                              Seconds(field) + ", the playhead at " + Seconds(playhead) + ", the model at " +
                              Seconds(modelTime));
}

/// The crop as the Source tab's fields and its rectangle show it, as the encoder will cut it, and as the current
/// Custom settings keep it. The format's stored Custom preset is handed the settings only when the user leaves
/// them or accepts the window, so it is not the one that follows each change.
void JudgeCrop(OrvoUI::OrvoSourceWindow& inSource, Orvo::Transcoder& inModel, std::vector<std::string>& outFindings)
{
    const auto encoder = inModel.GetEncoder();
    const auto filter = encoder ? encoder->GetStandardFilterSettings() : nullptr;
    if (!filter) return;
    // A format that exports no picture has no crop: its Source tab is hidden and keeps what it showed until a
    // format with video brings that encoder's crop.
    const auto module = inModel.GetExporterModule();
    if (!module || !module->HasVideo()) return;
    // Before the first source there is no frame to crop: the tab is not shown and holds nothing the encoder reads,
    // and takes the encoder's crop once a source's frame comes. Only the model's side is judged then.
    const bool framed = encoder->GetSourceRenderer() != nullptr;
    const bool on = framed ? inSource.IsCropEnabled() : filter->GetCropEnabled();
    std::ostringstream text;
    bool differs = on != filter->GetCropEnabled();
    text << "crop: the Source tab has it " << (framed ? on ? "on" : "off" : "unshown, without a source")
         << ", the encoder " << (filter->GetCropEnabled() ? "on" : "off");
    const auto encoderCrop = EncoderCrop(*filter);
    bool drawnOff = false, untold = false;
    if (framed && on && filter->GetCropEnabled()) {
        // The fields show the left and top edges and the margins on the right and at the bottom.
        std::array<std::int32_t, 4> fields{};
        for (std::size_t i = 0; i < 4; ++i) {
            static const char* const ids[] = {"CropLeft", "CropTop", "CropRight", "CropBottom"};
            if (auto* field = dynamic_cast<kesui::controls::UI_HotTextNumber*>(inSource.FindNodeByID(ids[i])))
                fields[i] = std::int32_t(std::lround(field->GetValue()));
        }
        const auto drawn = inSource.GetPreviewWindow()->GetCropRect();
        const auto kept = inSource.GetCropRect();
        const auto marginsOf = [&](const kesui::ui::RectF& inRect) {
            const auto edges = inSource.GetCropRect();
            const float width = fields[2] + edges.Right(), height = fields[3] + edges.Bottom();
            return std::array<std::int32_t, 4>{
                std::int32_t(std::lround(inRect.left)), std::int32_t(std::lround(inRect.top)),
                std::int32_t(std::lround(width - inRect.Right())), std::int32_t(std::lround(height - inRect.Bottom()))};
        };
        // Fields and rectangle that agree with each other but not with the encoder: a change it was not told of.
        untold = fields != encoderCrop && marginsOf(drawn) == fields && marginsOf(kept) == fields;
        differs = differs || (fields != encoderCrop && !untold) || marginsOf(kept) != fields;
        drawnOff = marginsOf(drawn) != encoderCrop;
        text << "; the fields read " << Margins(fields) << ", the rectangle drawn " << Margins(marginsOf(drawn))
             << ", the encoder cuts " << Margins(encoderCrop);
    }
    // Where a settings change keeps the preset, the preset does not follow the crop.
    if (inModel.GetCurrentPreset().GetType() == Orvo::kPresetType_Custom &&
        !(inModel.GetModeFlags() & Orvo::kDialogMode_NoPresets)) {
        if (const auto custom = inModel.GetCurrentPreset().GetIPreset()) {
            std::array<std::int32_t, 4> kept{};
            custom->GetCropRect(kept[0], kept[1], kept[2], kept[3]);
            const bool keptOn = custom->GetCropEnabled();
            differs = differs || keptOn != filter->GetCropEnabled() ||
                      custom->GetScalingMode() != filter->GetScalingMode() || (keptOn && kept != encoderCrop);
            text << "; the Custom preset has it " << (keptOn ? "on" : "off") << " at " << Margins(kept)
                 << " with scaling " << custom->GetScalingMode() << ", the encoder's scaling "
                 << filter->GetScalingMode();
        }
    }
    // The rectangle drawn apart from fields and an encoder that agree is a finding of its own.
    if (differs)
        outFindings.push_back(text.str());
    else if (untold)
        outFindings.push_back("crop untold: the Source tab shows a crop the encoder was not told of" +
                              text.str().substr(text.str().find(';')));
    else if (drawnOff)
        outFindings.push_back("crop drawn: the rectangle is off the fields and the encoder" +
                              text.str().substr(text.str().find(';')));
}

/// The link button of the frame-size row lives while a member row does, and is dead while the size follows the
/// source.
void JudgeFrameSize(OrvoUI::VideoParamsView& inView, Orvo::Transcoder& inModel, std::vector<std::string>& outFindings)
{
    const auto row = inView.GetFrameSizeRow().Query<Orvo::ConstrainedGroupPropertyItem>();
    if (!row || row->GetChildren().size() < 2 || !row->GetLinkButton().UI_IsShown()) return;
    const auto& members = row->GetChildren();
    const bool membersLive = !members[0]->IsDisabled() || !members[1]->IsDisabled();
    const bool follows = inModel.IsParamMatchingSource(Orvo::ParamIDs::kVideoWidth);
    const bool live = !row->GetLinkButton().UI_IsDisabled();
    if (live != (membersLive && !follows))
        outFindings.push_back(std::string("link button: it is ") + (live ? "live" : "dead") + ", the width row " +
                              (members[0]->IsDisabled() ? "disabled" : "enabled") + ", the height row " +
                              (members[1]->IsDisabled() ? "disabled" : "enabled") + ", the size " +
                              (follows ? "follows" : "does not follow") + " the source");
}

/// Copies of the format's other system targets join the one it starts with, as the System Audiences dialog adds
/// them, so that the target popup, the rows and the encoder have a choice to keep apart.
void AddSystemAudiences(Orvo::Transcoder& inModel)
{
    const auto targets = inModel.GetTargets();
    if (!inModel.GetEncoder() || !targets || !targets->IsAudienceMode() || targets->GetTargetCount() != 1) return;
    const std::int32_t most = targets->GetMaximumCount() == -1 ? 3 : std::min(targets->GetMaximumCount(), 3);
    for (std::int32_t system = 1; system < std::int32_t(targets->GetSystemTargetCount()) && system < most; ++system) {
        Orvo::Targets::ParamRef added;
        targets->AddTargets(added, targets->GetSystemTargets(system));
    }
}

/// The Audience popup of the body: its own popup that is not the time interpolation.
kesui::controls::UI_Popup* AudiencePopup(OrvoUI::SuperSettingsView& inBody)
{
    for (std::size_t i = 0; i < inBody.GetChildCount(); ++i)
        if (auto* popup = dynamic_cast<kesui::controls::UI_Popup*>(inBody.GetChild(i));
            popup && popup->UI_IsShown() && popup->GetID().empty())
            return popup;
    return nullptr;
}

/// The system audiences are added, and the user picks one of the three from the keyboard.
void ChooseAmongSystemAudiences(QWidget& inWindow, int inAudience)
{
    for (auto* body : FindIn<OrvoUI::SuperSettingsView>(inWindow)) {
        AddSystemAudiences(*body->GetModel());
        auto* popup = AudiencePopup(*body);
        if (!popup || !popup->GetPeer()) continue;
        popup->UI_GainKeyboardFocus();
        for (int step = 0; step < inAudience; ++step)
            QTest::keyClick(popup->GetPeer(), Qt::Key_Down);
    }
}

/// One target chosen, wherever it is held.
void JudgeTargets(OrvoUI::SuperSettingsView& inBody, Orvo::Transcoder& inModel, std::vector<std::string>& outFindings)
{
    const auto encoder = inModel.GetEncoder();
    const auto targets = inModel.GetTargets();
    if (!encoder || !targets) return;
    std::ostringstream text;
    const std::uint32_t model = inModel.GetSelectedTarget();
    bool differs = targets->GetSelectedIndex() != model || encoder->GetSelectedTarget() != model;
    text << "target: the model chose " << model << ", the target list " << targets->GetSelectedIndex()
         << ", the encoder " << encoder->GetSelectedTarget();
    if (auto* popup = AudiencePopup(inBody)) {
        differs = differs || popup->GetValue() != int(model);
        text << ", the popup " << popup->GetValue();
    }
    if (differs) outFindings.push_back(text.str());
}

/// The target a parameter belongs to: its place in the target list, -1 outside every target, -2 in a target the
/// list no longer holds.
std::int32_t TargetOf(const Orvo::ParamRef& inParam, const Orvo::Targets& inTargets)
{
    for (auto param = inParam; param; param = param->GetParent()) {
        if (param->GetDataType() != Corv::kExParamType_MultiGroup) continue;
        for (std::int32_t i = 0; i < inTargets.GetTargetCount(); ++i)
            if (inTargets.GetTarget(i).Get() == param.Get()) return i;
        return param->GetTargetNumber() != 0 ? -2 : -1;
    }
    return -1;
}

/// Every shown row that edits a target's parameter edits one of the chosen target.
void JudgeTargetRows(OrvoUI::SuperSettingsView& inBody, Orvo::Transcoder& inModel,
                     std::vector<std::string>& outFindings)
{
    const auto targets = inModel.GetTargets();
    if (!targets) return;
    const std::int32_t chosen = std::int32_t(inModel.GetSelectedTarget());
    std::vector<OrvoUI::ParamListView*> views;
    FindAll(inBody, views);
    const std::function<void(const Orvo::PropertyItemRef&)> judge = [&](const Orvo::PropertyItemRef& inRow) {
        if (!inRow) return;
        if (const auto row = inRow.Query<Orvo::WidgetPropertyItem>(); row && row->IsShown() && row->GetWidget())
            if (const auto param = row->GetWidget()->GetExporterParam()) {
                const std::int32_t target = TargetOf(param, *targets);
                if (target != -1 && target != chosen)
                    outFindings.push_back(
                        "target rows: the row of " + Text(param->GetIdentifier()) + " edits " +
                        (target == -2 ? "a target the list no longer holds" : "target " + std::to_string(target)) +
                        ", the model chose " + std::to_string(chosen));
            }
        for (const auto& child : inRow->GetChildren())
            judge(child);
    };
    for (auto* view : views)
        for (const auto& row : view->GetRows())
            judge(row);
}

/// The Summary's output and the Estimated File Size, against the model and the encoder.
void JudgeSummary(OrvoUI::SuperSettingsView& inBody, Orvo::Transcoder& inModel, std::vector<std::string>& outFindings)
{
    std::vector<OrvoUI::SummaryView*> summaries;
    FindAll(inBody, summaries, false);
    for (auto* summary : summaries) {
        const auto& lines = summary->GetOutputLines();
        if (!lines[0].empty() && lines[0] != inModel.GetOutputFilePath())
            outFindings.push_back("summary: the output line reads '" + Text(lines[0]) + "', the model writes '" +
                                  Text(inModel.GetOutputFilePath()) + "'");
    }
    const auto encoder = inModel.GetEncoder();
    auto* shown = dynamic_cast<kesui::controls::UI_StaticText*>(inBody.FindNodeByID("EstimatedFileSize"));
    if (!encoder || !shown || !shown->UI_IsShown()) return;
    TickTime in, out;
    encoder->GetExportRange(in, out);
    Vantry::OutputVideoInfo info;
    encoder->GetOutputVideoInfo(encoder->GetSelectedTarget(), info);
    const auto estimate = OrvoUI::EstimateFileSize(info.mBitRate, double(out.GetTicks() - in.GetTicks()) /
                                                                      double(kesmediatypes::kTicksPerSecond));
    if (estimate.text != shown->GetValue())
        outFindings.push_back("file size: the window estimates '" + Text(shown->GetValue()) + "', the encoder '" +
                              Text(estimate.text) + "'");
}

std::string ProbeOutput(const std::u16string& inPath)
{
    const std::string command = "ffprobe -v error -select_streams v:0 -show_entries stream=width,height "
                                "-show_entries format=duration -of default=nw=1 '" +
                                Text(inPath) + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
}

/// -1 when the file has no such value (a still has no duration).
double ProbedValue(const std::string& inText, const std::string& inKey)
{
    const auto at = inText.find(inKey + "=");
    if (at == std::string::npos || !std::isdigit(static_cast<unsigned char>(inText[at + inKey.size() + 1]))) return -1;
    return std::atof(inText.c_str() + at + inKey.size() + 1);
}

} // namespace

void CompareReadbacks(const std::string& inKind, const Readback& inExpected, const Readback& inFound,
                      std::vector<std::string>& outFindings)
{
    if (inExpected.cuePoints != inFound.cuePoints) {
        const auto describe = [](const std::vector<Vantry::CuePoint>& inPoints) {
            std::string text;
            for (const auto& point : inPoints)
                text += " '" + Text(point.mName) + "' at " + Seconds(point.mTime) + " with " +
                        std::to_string(point.mParameters.size()) + " parameters;";
            return text.empty() ? std::string(" none") : text;
        };
        outFindings.push_back(inKind + " cue points: expected" + describe(inExpected.cuePoints) + " the host reads" +
                              describe(inFound.cuePoints));
    }
    if (inExpected.outputPath != inFound.outputPath)
        outFindings.push_back(inKind + " output path: '" + Text(inExpected.outputPath) +
                              "' expected, the host reads '" + Text(inFound.outputPath) + "'");
    if (inExpected.presetName != inFound.presetName || inExpected.presetType != inFound.presetType)
        outFindings.push_back(inKind + " preset: '" + Text(inExpected.presetName) + "' expected, the host reads '" +
                              Text(inFound.presetName) + "'");
    if (inExpected.settings != inFound.settings) {
        // The first setting that differs is enough to go on.
        std::istringstream expected(inExpected.settings), found(inFound.settings);
        std::string want, got;
        while (std::getline(expected, want, ';') && std::getline(found, got, ';') && want == got) {
        }
        outFindings.push_back(inKind + " settings: expected '" + want + "', the host's encoder holds '" + got + "'");
    }
}

namespace {

std::string Settings(Vantry::IEncoder& inEncoder)
{
    std::ostringstream settings;
    DumpParams(inEncoder.GetParamContainer(), settings);
    DumpParams(inEncoder.GetFilterGroupList(), settings);
    if (const auto filter = inEncoder.GetStandardFilterSettings())
        settings << "crop=" << filter->GetCropEnabled() << ':' << Margins(EncoderCrop(*filter))
                 << ";scaling=" << filter->GetScalingMode() << ';';
    settings << "video=" << inEncoder.GetExportVideo() << ";audio=" << inEncoder.GetExportAudio() << ';';
    return settings.str();
}

} // namespace

Readback DialogJudge::ReadHost(Orvo::IOrvoSettingsDlg& inDialog, const boost::shared_ptr<Orvo::Transcoder>& inModel)
{
    Readback read;
    inDialog.GetCuePointStore(read.cuePoints);
    read.outputPath = inDialog.GetOutputFilePath();
    std::uint32_t index = 0;
    Orvo::PresetType type{};
    Tov::InterfaceRef<Vantry::IPreset> preset;
    // A model without a current preset refuses the call with its code: the host then knows of none.
    if (inDialog.GetCurrentPreset(index, type, preset) != 0) type = Orvo::kPresetType_None;
    read.presetType = std::uint32_t(type);
    if (preset) read.presetName = preset->GetName(false);
    inDialog.GetExportRange(0, read.rangeOption, read.rangeIn, read.rangeOut);
    if (const auto encoder = inModel ? inModel->GetEncoder() : nullptr) read.settings = Settings(*encoder);
    return read;
}

Readback DialogJudge::ReadWindow(QWidget& inWindow) const
{
    Readback read;
    const auto inModel = ModelOf(inWindow);
    if (!inModel) return read;
    read.outputPath = inModel->GetOutputFilePath();
    const auto current = inModel->GetCurrentPreset();
    read.presetType = std::uint32_t(current.GetType());
    if (const auto& preset = current.GetIPreset()) read.presetName = preset->GetName(false);
    inModel->GetExportRange(0, read.rangeOption, read.rangeIn, read.rangeOut);
    if (const auto encoder = inModel->GetEncoder()) {
        // The cue points as the cue-point pane lists them, from the encoder's store; a window without the pane
        // hands none to the host.
        if (const auto store = encoder->GetCuePointStore();
            store && !FindIn<OrvoUI::CuePointsView>(inWindow, false).empty())
            store->GetCuePoints(read.cuePoints);
        read.settings = Settings(*encoder);
    }
    return read;
}

boost::shared_ptr<Orvo::Transcoder> DialogJudge::ModelOf(QWidget& inWindow) const
{
    const auto bodies = FindIn<OrvoUI::SuperSettingsView>(inWindow);
    if (!bodies.empty()) return bodies.front()->GetModel();
    return mPaneModel;
}

/// Calls back when the window it watches hides.
class HideFilter final : public QObject
{
public:
    explicit HideFilter(std::function<void()> inHidden) : mHidden(std::move(inHidden)) {}
    bool eventFilter(QObject*, QEvent* inEvent) override
    {
        if (inEvent->type() == QEvent::Hide) mHidden();
        return false;
    }

private:
    std::function<void()> mHidden;
};

DialogJudge::DialogJudge() = default;
DialogJudge::~DialogJudge() = default;

void DialogJudge::BeginOpening(Orvo::IOrvoSettingsDlg& inDialog, int inAudience)
{
    mDialog = &inDialog;
    mAudience = inAudience;
    mStarted = false;
    mFailureExpected = false;
}

void DialogJudge::OnWindow(QWidget& inWindow, std::vector<std::string>& outFindings)
{
    // The first sight of the settings window is what the run starts with.
    if (mDialog && !mStarted && !FindIn<OrvoUI::SuperSettingsView>(inWindow).empty()) {
        mStarted = true;
        mAtStart = ReadHost(*mDialog, ModelOf(inWindow));
        if (mAudience >= 0) ChooseAmongSystemAudiences(inWindow, mAudience);
        mAtClose = ReadWindow(inWindow);
        // What the window holds as it closes is what the host must read after OK or Queue.
        mHideFilter = std::make_unique<HideFilter>([this, window = &inWindow] { mAtClose = ReadWindow(*window); });
        inWindow.installEventFilter(mHideFilter.get());
    }
    if (mFailureExpected) return;
    std::vector<kesui::controls::UI_StaticText*> texts;
    if (UI_Node* const root = UI_Node::FromPeer(&inWindow)) FindAll(*root, texts);
    for (auto* text : texts) {
        const std::string shown = Text(text->GetValue());
        for (const char* internal : kInternalTexts)
            if (shown.find(internal) != std::string::npos)
                outFindings.push_back(std::string("internal text: a window shows '") + shown + "'");
    }
}

void DialogJudge::BeforeAction(QWidget& inWindow)
{
    const auto bodies = FindIn<OrvoUI::SuperSettingsView>(inWindow);
    if (bodies.empty()) return;
    mFailureExpected = false;
    if (mDialog && mStarted) {
        const auto encoder = bodies.front()->GetModel()->GetEncoder();
        mVideo = encoder && encoder->GetExportVideo();
        if (encoder) {
            Vantry::OutputVideoInfo info;
            encoder->GetOutputVideoInfo(encoder->GetSelectedTarget(), info);
            mWidth = info.mWidth, mHeight = info.mHeight;
            TickTime in, out;
            encoder->GetExportRange(in, out);
            mSeconds = double(out.GetTicks() - in.GetTicks()) / double(kesmediatypes::kTicksPerSecond);
        }
        mTargetName.clear();
        if (const auto targets = bodies.front()->GetModel()->GetTargets();
            encoder && targets && targets->GetTargetCount() > 1) {
            std::uint32_t number = 0, bitRate = 0;
            targets->GetTargetInfo(std::int32_t(bodies.front()->GetModel()->GetSelectedTarget()), mTargetName, number,
                                   bitRate);
        }
        // The Summary's video line begins with the frame size, "640x360".
        std::vector<OrvoUI::SummaryView*> summaries;
        FindAll(*bodies.front(), summaries, false);
        mSummarySize.clear();
        if (!summaries.empty()) {
            const std::string line = Text(summaries.front()->GetOutputLines()[1]);
            mSummarySize = line.substr(0, line.find(' '));
        }
    }
}

bool DialogJudge::Settled(QWidget& inWindow)
{
    for (auto* pane : FindIn<OrvoUI::AdvancedSettingsPaneView>(inWindow, false))
        if (pane->GetRequestGate().IsInFlight()) return false;
    return true;
}

void DialogJudge::OnPause(QWidget& inWindow, std::vector<std::string>& outFindings)
{
    for (auto* pane : FindIn<OrvoUI::AdvancedSettingsPaneView>(inWindow, false))
        if (pane->GetRequestGate().IsInFlight())
            outFindings.push_back("frame request: a preview pane still waits for its frame after 5 s (" +
                                  std::to_string(pane->GetRequestsIssued()) + " asked, " +
                                  std::to_string(pane->GetFramesAnswered()) + " answered, the pane " +
                                  (pane->UI_IsShown() ? "shown" : "hidden") + ", its tabs " +
                                  (pane->GetPreviewTab()->UI_IsShown() ? "shown" : "hidden") + ")");
    const auto model = ModelOf(inWindow);
    if (!model || !model->GetEncoder()) return;
    for (auto* pane : FindIn<OrvoUI::AdvancedSettingsPaneView>(inWindow)) {
        JudgeTimes(*pane, *model, outFindings);
        if (auto source = pane->GetPreviewTab()->GetSourceWindow()) JudgeCrop(*source, *model, outFindings);
    }
    for (auto* view : FindIn<OrvoUI::VideoParamsView>(inWindow))
        JudgeFrameSize(*view, *model, outFindings);
    for (auto* body : FindIn<OrvoUI::SuperSettingsView>(inWindow)) {
        JudgeTargets(*body, *body->GetModel(), outFindings);
        JudgeTargetRows(*body, *body->GetModel(), outFindings);
        JudgeSummary(*body, *body->GetModel(), outFindings);
    }
}

void DialogJudge::EndOpening(std::vector<std::string>& outFindings)
{
    if (!mDialog || !mStarted) return;
    auto* window = static_cast<UI_Node*>(mDialog->GetDialog());
    const auto model = window && window->GetPeer() ? ModelOf(*window->GetPeer()) : nullptr;
    const Readback now = ReadHost(*mDialog, model);
    std::uint32_t commit = 1;
    mDialog->GetCommitState(commit);
    if (commit == Orvo::kCommitState_Cancelled) {
        // Cancel takes back the steps the run recorded, the cue points; the settings, the preset and the output
        // stay as the user left them, and the host knows by the commit state to drop them.
        Readback expected = mAtStart;
        expected.settings = now.settings;
        expected.presetName = now.presetName, expected.presetType = now.presetType;
        expected.outputPath = now.outputPath;
        CompareReadbacks("after Cancel,", expected, now, outFindings);
    } else if (commit == Orvo::kCommitState_OK) {
        CompareReadbacks("after OK or Queue,", mAtClose, now, outFindings);
    } else if (commit == Orvo::kCommitState_Exported && mVideo) {
        // A still format may write a numbered picture for each frame beside the name: the first one stands for all.
        namespace fs = std::filesystem;
        fs::path written = kescore::ToUTF8(now.outputPath);
        // A format that writes every target to a file of its own names each file after its target.
        if (const fs::path own =
                written.parent_path() /
                (written.stem().string() + "_" + Text(kescore::utility::FileUtils::EncodeFileName(mTargetName)) +
                 written.extension().string());
            !mTargetName.empty() && fs::exists(own))
            written = own;
        else if (!fs::exists(written) && fs::is_directory(written.parent_path()))
            for (const auto& entry : fs::directory_iterator(written.parent_path()))
                if (entry.path().filename().string().starts_with(written.stem().string() + "_")) {
                    written = entry.path();
                    break;
                }
        const std::string probed = ProbeOutput(kescore::ToUTF16(written.string()));
        const double width = ProbedValue(probed, "width"), height = ProbedValue(probed, "height");
        const double seconds = ProbedValue(probed, "duration");
        const std::string size = std::to_string(int(width)) + "x" + std::to_string(int(height));
        if (!fs::exists(written) || width != mWidth || height != mHeight ||
            (!mSummarySize.empty() && mSummarySize != size) || (seconds >= 0 && std::fabs(seconds - mSeconds) > 0.25))
            outFindings.push_back("export: the file '" + Text(now.outputPath) + "' holds " + std::to_string(width) +
                                  " x " + std::to_string(height) + " for " + std::to_string(seconds) +
                                  " s; the model gave " + std::to_string(mWidth) + " x " + std::to_string(mHeight) +
                                  " for " + std::to_string(mSeconds) + " s, the Summary " + mSummarySize);
    }
    mDialog = nullptr;
    mHideFilter.reset();
}

} // namespace RandomUser
