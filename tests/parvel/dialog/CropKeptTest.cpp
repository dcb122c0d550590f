#include "DialogTestSupport.h"

#include "MediaSupport.h"
#include "TestSupport.h"

#include "AdvancedSettingsPaneView.h"
#include "ConstrainedGroupPropertyItem.h"
#include "OrvoDialog.h"
#include "SuperSettingsView.h"
#include "TabbedSettingsView.h"
#include "Targets.h"
#include "Transcoder.h"
#include "VideoParamsView.h"
#include "WidgetPropertyItem.h"
#include "orvowindow/OrvoWindow.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "Tov/ClassFactory.h"
#include "Tov/PathUtils.h"
#include "Vantry/ExportFormat.h"
#include "Vantry/StandardFilterSettings.h"
#include "kescore/String.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

#include <filesystem>

namespace {

using namespace DialogTestSupport;
using kesui::ui::UI_Node;
using OrvoUI::PreviewTab;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;
using UITestSupport::NodeIn;

constexpr int kRight = 159, kBottom = 120;

Orvo::Transcoder& Model(QWidget& inWindow)
{
    return *dynamic_cast<OrvoUI::SuperSettingsView&>(NodeIn(inWindow, "SuperSettingsView")).GetModel();
}

PreviewTab& Tabs(QWidget& inWindow)
{
    auto* const window = dynamic_cast<Orvo::OrvoDialog*>(UI_Node::FromPeer(&inWindow));
    if (!window) throw std::runtime_error("not the Export Settings window");
    return *static_cast<OrvoUI::AdvancedSettingsPaneView&>(*window->GetPreviewPane()).GetPreviewTab();
}

void ClickTab(QWidget& inWindow, std::int32_t inID)
{
    auto* bar = Tabs(inWindow).GetTabContainer().GetPeer()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->tabRect(inID == PreviewTab::kSourceTab ? 0 : 1).center());
    ASSERT_EQ(Tabs(inWindow).GetSelectedTabID(), inID);
}

kesui::controls::UI_HotTextNumber& CropField(QWidget& inWindow, const char* inID)
{
    return *Tabs(inWindow).GetSourceWindow()->GetNodeForID<kesui::controls::UI_HotTextNumber>(inID);
}

/// The control of the class in the Video tab's row of the parameter of the selected target.
template <class Control>
Control* ControlInRow(QWidget& inWindow, const char16_t* inID)
{
    auto& tabs = dynamic_cast<OrvoUI::TabbedSettingsView&>(NodeIn(inWindow, "TabbedSettingsView"));
    auto* const view = tabs.GetView(OrvoUI::TabbedSettingsView::kTab_Video);
    const auto param = Vantry::FindTargetParam(*Model(inWindow).GetEncoder(), inID);
    Orvo::PropertyItemRef row;
    if (!view || !param || view->FindItem(param->GetNumericID(), row) != 0) return nullptr;
    const auto band = row.Query<Orvo::WidgetPropertyItem>()->GetWidget()->GetRect();
    QWidget* const content = view->GetContentView().GetPeer();
    for (QWidget* const widget : content->findChildren<QWidget*>()) {
        auto* const control = dynamic_cast<Control*>(widget);
        const int middle = widget->mapTo(content, QPoint(0, widget->height() / 2)).y();
        if (control && !widget->isHidden() && middle >= band.top && middle < band.bottom) return control;
    }
    return nullptr;
}

/// Picks the item of the row's popup with the pointer; the row may be built anew meanwhile.
void ChooseInRow(QWidget& inWindow, const char16_t* inID, int inItem)
{
    auto* const popup = ControlInRow<QComboBox>(inWindow, inID);
    ASSERT_NE(popup, nullptr) << kescore::ToUTF8(inID);
    UITestSupport::ClickListItem(*popup, inItem);
    kesui::ui::ProcessPendingEvents();
    const auto param = Vantry::FindTargetParam(*Model(inWindow).GetEncoder(), inID);
    ASSERT_EQ(Corv::ExporterParams::GetValueAs<std::int32_t>(param), inItem);
}

/// The scaling chosen in the Output tab's popup, then crop on with its button and Right and Bottom typed.
void ScaleAndCrop(QWidget& inWindow, std::uint32_t inScaling)
{
    ClickTab(inWindow, PreviewTab::kOutputTab);
    // From the keyboard: the window may lie where a list that opens would leave the screen.
    auto& popup = Tabs(inWindow).GetOutputWindow()->GetScalingPopup();
    const int wanted = OrvoUI::OrvoOutputWindow::IndexForMode(inScaling);
    popup.UI_GainKeyboardFocus();
    for (int step = 0; step < 8 && popup.GetValue() != wanted; ++step)
        UITestSupport::Key(popup, popup.GetValue() < wanted ? Qt::Key_Down : Qt::Key_Up);
    kesui::ui::ProcessPendingEvents();
    ASSERT_EQ(Tabs(inWindow).GetOutputWindow()->GetScalingMode(), inScaling);
    ClickTab(inWindow, PreviewTab::kSourceTab);
    auto& source = *Tabs(inWindow).GetSourceWindow();
    UITestSupport::Click(*source.FindNodeByID("CropToggle"));
    ASSERT_TRUE(source.IsCropEnabled());
    TypeNumber(CropField(inWindow, "CropRight"), QString::number(kRight));
    TypeNumber(CropField(inWindow, "CropBottom"), QString::number(kBottom));
}

/// What the window and the encoder hold of the crop and the scaling.
struct Kept {
    bool encoderCrop = false;
    std::array<std::int32_t, 4> encoderMargins{};
    std::uint32_t encoderScaling = 99;
    bool tabCrop = false;
    std::array<int, 4> fields{};
    std::uint32_t tabScaling = 99;
};

Kept Look(QWidget& inWindow)
{
    Kept kept;
    const auto filter = Model(inWindow).GetEncoder()->GetStandardFilterSettings();
    kept.encoderCrop = filter->GetCropEnabled();
    auto& m = kept.encoderMargins;
    filter->GetCropRect(m[0], m[1], m[2], m[3]);
    kept.encoderScaling = filter->GetScalingMode();
    kept.tabCrop = Tabs(inWindow).GetSourceWindow()->IsCropEnabled();
    int i = 0;
    for (const char* id : {"CropLeft", "CropTop", "CropRight", "CropBottom"})
        kept.fields[i++] = int(CropField(inWindow, id).GetValue());
    kept.tabScaling = Tabs(inWindow).GetOutputWindow()->GetScalingMode();
    return kept;
}

bool Blue(const std::array<int, 3>& inPixel)
{
    return inPixel[2] > 150 && inPixel[0] < 100;
}

class CropKeptTest : public DialogTest
{
};

// The clip is blue, with red bands along its right and bottom edges exactly where the crop takes them off. After
// each road that reads the settings back, and one more edit, the encoder, the Source tab and the written file keep
// the crop and the scaling: the file shows blue to its edges, neither red bands nor the black borders of a fit.
TEST_F(CropKeptTest, TheCropAndTheScalingOutliveEveryRoadThatReadsTheSettingsBack)
{
    using Take = std::function<void(QWidget&, std::function<void()>)>;
    struct Road {
        const char* name;
        char fileType[5];
        char classID[5];
        const char16_t* output;
        std::uint32_t scaling;
        Take take;
        double seconds = 1.0;
        /// The road ends the run with Queue; the crop is then looked at in a second window on the same object.
        bool secondWindow = false;
    };
    const auto now = [](std::function<void(QWidget&)> inAction) -> Take {
        return [inAction](QWidget& inWindow, std::function<void()> inDone) {
            inAction(inWindow);
            TestSupport::RunPostedWork();
            inDone();
        };
    };
    const Road roads[] = {
        {"Metadata OK", "FLVN", "ORVO", u"metadata.flv", Vantry::kScalingMode_ChangeOutputSizeToMatchSource,
         [](QWidget& inWindow, std::function<void()> inDone) {
             ClickIn(inWindow, "Metadata");
             AnswerNextModal([inDone](QWidget& inMetadata) {
                 ClickIn(inMetadata, "UI_TextButtonOK");
                 Later(inDone, 100);
             });
         }},
        {"Profile", "H264", "TWEQ", u"profile.mp4", Vantry::kScalingMode_StretchToFill,
         now([](QWidget& inWindow) { ChooseInRow(inWindow, u"KOVXVideoProfile", 1); })},
        {"frame size", "FLVN", "ORVO", u"framesize.flv", Vantry::kScalingMode_StretchToFill, now([](QWidget& inWindow) {
             auto* const width = ControlInRow<QWidget>(inWindow, u"KOVXVideoWidth");
             ASSERT_NE(width, nullptr);
             auto* const field = dynamic_cast<kesui::controls::UI_HotTextNumber*>(UI_Node::FromPeer(width));
             ASSERT_NE(field, nullptr);
             TypeNumber(*field, "480");
         })},
        {"cancelled export", "FLVN", "ORVO", u"cancelled.flv", Vantry::kScalingMode_ChangeOutputSizeToMatchSource,
         [](QWidget& inWindow, std::function<void()> inDone) {
             ClickIn(inWindow, "Export");
             AnswerNextModal([inDone](QWidget& inProgress) {
                 ClickIn(inProgress, "Cancel");
                 Later(inDone, 300);
             });
         },
         20},
        {"failed export", "FLVN", "ORVO", u"missing/failed.flv", Vantry::kScalingMode_ChangeOutputSizeToMatchSource,
         [](QWidget& inWindow, std::function<void()> inDone) {
             ClickIn(inWindow, "Export");
             AnswerBox([inDone](QWidget& inBox) {
                 ClickIn(inBox, "OK");
                 // The next export finds its folder.
                 std::filesystem::create_directories(std::filesystem::path(TempPath(u"missing")));
                 Later(inDone, 100);
             });
         }},
        {"target switch", "wmv_", "ORV_", u"target.wmv", Vantry::kScalingMode_StretchToFill, now([](QWidget& inWindow) {
             const auto targets = Model(inWindow).GetTargets();
             Orvo::Targets::ParamRef added;
             targets->AddTargets(added, targets->GetSystemTargets(1));
             kesui::ui::ProcessPendingEvents();
             QComboBox* picker = nullptr;
             for (auto* const combo : inWindow.findChildren<QComboBox*>())
                 if (const UI_Node* const node = UI_Node::FromPeer(combo);
                     node && node->UI_GetToolTip() == u"Specifies the target connections.")
                     picker = combo;
             ASSERT_NE(picker, nullptr) << "no target picker";
             UITestSupport::ClickListItem(*picker, 1);
             ASSERT_EQ(Model(inWindow).GetSelectedTarget(), 1u);
         })},
        {"second window", "FLVN", "ORVO", u"second.flv", Vantry::kScalingMode_ChangeOutputSizeToMatchSource,
         [](QWidget& inWindow, std::function<void()>) { ClickIn(inWindow, "Queue"); }, 1.0, true},
    };

    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        MediaSupport::ClipOptions options;
        options.width = 640;
        options.height = 480;
        options.seconds = road.seconds;
        options.colour = "blue";
        options.extra = {"-vf", "drawbox=x=" + std::to_string(640 - kRight) + ":y=0:w=" + std::to_string(kRight) +
                                    ":h=480:color=red:t=fill,drawbox=x=0:y=" + std::to_string(480 - kBottom) +
                                    ":w=640:h=" + std::to_string(kBottom) + ":color=red:t=fill"};
        Tov::InterfaceRef<Brn::ISequence> sequence;
        ASSERT_FALSE(
            Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(MediaSupport::MakeClip(u"bands.mp4", options), sequence)));
        const std::u16string output = TempPath(road.output);
        const auto dialog = MakeDialog(RealFormat(road.fileType, road.classID), sequence, output);

        Kept kept;
        // One more edit, a look at what is kept, and Export.
        const auto finish = [&](QWidget& inWindow) {
            UITestSupport::Click(NodeIn(inWindow, "MaximumRenderQuality"));
            TestSupport::RunPostedWork();
            kept = Look(inWindow);
            ClickIn(inWindow, "Export");
        };
        AnswerNextModal([&](QWidget& inWindow) {
            ScaleAndCrop(inWindow, road.scaling);
            road.take(inWindow, [&finish, window = &inWindow] { finish(*window); });
        });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
        if (road.secondWindow) {
            AnswerNextModal([&](QWidget& inWindow) { finish(inWindow); });
            dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
        }
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());

        EXPECT_TRUE(kept.encoderCrop);
        EXPECT_EQ(kept.encoderMargins, (std::array<std::int32_t, 4>{0, 0, kRight, kBottom}));
        EXPECT_EQ(kept.encoderScaling, road.scaling);
        EXPECT_TRUE(kept.tabCrop);
        EXPECT_EQ(kept.fields, (std::array<int, 4>{0, 0, kRight, kBottom}));
        EXPECT_EQ(kept.tabScaling, road.scaling);

        // The host reads back settings that hold them too.
        std::uint32_t index = 0;
        Orvo::PresetType type = Orvo::kPresetType_None;
        Tov::InterfaceRef<Vantry::IPreset> preset;
        ASSERT_EQ(dialog->GetCurrentPreset(index, type, preset), 0u);
        ASSERT_TRUE(preset);
        std::array<std::int32_t, 4> margins{};
        preset->GetCropRect(margins[0], margins[1], margins[2], margins[3]);
        EXPECT_TRUE(preset->GetCropEnabled());
        EXPECT_EQ(margins, (std::array<std::int32_t, 4>{0, 0, kRight, kBottom}));
        EXPECT_EQ(preset->GetScalingMode(), road.scaling);

        ASSERT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
        ASSERT_EQ(dialog->GetOutputFilePath(), output);
        // A format that writes a file for each target names them after the targets.
        std::u16string probed = output;
        const std::string stem = kescore::ToUTF8(Tov::PathUtils::GetFilePart(Tov::PathUtils::RemoveExtension(output)));
        if (!Tov::PathUtils::ExistsOnDisk(output))
            for (const auto& name : TestSupport::ListFolder(Tov::PathUtils::GetFullDirectoryPart(output)))
                if (name.starts_with(stem + "_") &&
                    name.ends_with(kescore::ToUTF8(Tov::PathUtils::GetExtensionPart(output))))
                    probed = Tov::PathUtils::GetFullDirectoryPart(output) + kescore::ToUTF16(name);
        const auto video = MediaSupport::FirstStream(probed, "video");
        const int width = int(MediaSupport::Number(video, "width")),
                  height = int(MediaSupport::Number(video, "height"));
        if (road.scaling == Vantry::kScalingMode_ChangeOutputSizeToMatchSource) {
            EXPECT_NEAR(width, 640 - kRight, 1);
            EXPECT_NEAR(height, 480 - kBottom, 1);
        }
        EXPECT_TRUE(Blue(MediaSupport::PixelAt(probed, 0, width - 4, height / 2))) << "right edge";
        EXPECT_TRUE(Blue(MediaSupport::PixelAt(probed, 0, width / 2, height - 4))) << "bottom edge";
        EXPECT_TRUE(Blue(MediaSupport::PixelAt(probed, 0, 3, height / 2))) << "left edge";
    }
}

} // namespace

namespace {

// A format chosen after a crop brings its preset's crop and scaling: the tabs show what the new encoder writes, and
// the next edit does not write the last format's crop into it.
TEST_F(CropKeptTest, AFormatChosenShowsTheCropItsEncoderWrites)
{
    const auto dialog = MakeDialog(RealFormat("FLVN", "ORVO"), ClipSequence(u"format.mp4"), TempPath(u"format.flv"));
    Kept afterFormat, afterEdit;
    AnswerNextModal([&](QWidget& inWindow) {
        ScaleAndCrop(inWindow, Vantry::kScalingMode_StretchToFill);
        ASSERT_TRUE(Look(inWindow).encoderCrop);
        UITestSupport::ChooseFromKeyboard(inWindow, "Format", QStringLiteral("H.264"));
        TestSupport::RunPostedWork();
        afterFormat = Look(inWindow);
        UITestSupport::Click(NodeIn(inWindow, "MaximumRenderQuality"));
        TestSupport::RunPostedWork();
        afterEdit = Look(inWindow);
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    for (const Kept& kept : {afterFormat, afterEdit}) {
        EXPECT_FALSE(kept.encoderCrop);
        EXPECT_EQ(kept.tabCrop, kept.encoderCrop);
        EXPECT_EQ(kept.tabScaling, kept.encoderScaling);
    }
}

} // namespace

namespace {

/// A sequence of a 640 x 480 clip, large enough for the crop the tests type.
Tov::InterfaceRef<Brn::ISequence> LargerClipSequence(const std::u16string& inName)
{
    MediaSupport::ClipOptions options;
    options.width = 640;
    options.height = 480;
    Tov::InterfaceRef<Brn::ISequence> sequence;
    EXPECT_FALSE(Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(MediaSupport::MakeClip(inName, options), sequence)));
    return sequence;
}

/// The Video tab's frame-size row as the user sees it: the two numbers, whether each is locked, and whether the
/// link button takes clicks.
struct FrameSize {
    int width = 0, height = 0;
    bool widthLocked = false, heightLocked = false, linkLive = false;
    bool operator==(const FrameSize&) const = default;
};

std::ostream& operator<<(std::ostream& ioStream, const FrameSize& inSize)
{
    return ioStream << inSize.width << (inSize.widthLocked ? " locked" : "") << " x " << inSize.height
                    << (inSize.heightLocked ? " locked" : "") << ", link " << (inSize.linkLive ? "live" : "dead");
}

FrameSize LookAtFrameSize(QWidget& inWindow)
{
    auto& tabs = dynamic_cast<OrvoUI::TabbedSettingsView&>(NodeIn(inWindow, "TabbedSettingsView"));
    auto* const view = dynamic_cast<OrvoUI::VideoParamsView*>(tabs.GetView(OrvoUI::TabbedSettingsView::kTab_Video));
    const auto row = view ? view->GetFrameSizeRow().Query<Orvo::ConstrainedGroupPropertyItem>() : nullptr;
    if (!row || row->GetChildren().size() != 2) throw std::runtime_error("no frame-size row");
    FrameSize size;
    size.linkLive = row->GetLinkButton().UI_IsEnabled();
    const auto& members = row->GetChildren();
    size.widthLocked = members[0]->IsDisabled();
    size.heightLocked = members[1]->IsDisabled();
    auto number = [&](const char16_t* inID) {
        auto* const field =
            dynamic_cast<kesui::controls::UI_HotTextNumber*>(UI_Node::FromPeer(ControlInRow<QWidget>(inWindow, inID)));
        return field ? int(field->GetValue()) : -1;
    };
    size.width = number(u"KOVXVideoWidth");
    size.height = number(u"KOVXVideoHeight");
    return size;
}

// A window without the preview (the compact one) still writes the source's size while the scaling follows it: a
// preset saved there, which builds the rows again, must leave them locked at that size, as the link button is.
TEST_F(CropKeptTest, TheSizeThatFollowsTheSourceStaysLockedInAWindowWithoutPreview)
{
    const auto sequence = LargerClipSequence(u"compact.mp4");
    ASSERT_TRUE(sequence);
    const auto dialog = MakeDialog(RealFormat("FLVN", "ORVO"), sequence, TempPath(u"compact.flv"));
    FrameSize followed, opened, saved;
    AnswerNextModal([&](QWidget& inWindow) {
        ScaleAndCrop(inWindow, Vantry::kScalingMode_ChangeOutputSizeToMatchSource);
        TestSupport::RunPostedWork();
        followed = LookAtFrameSize(inWindow);
        ClickIn(inWindow, "Queue");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    AnswerNextModal([&](QWidget& inWindow) {
        opened = LookAtFrameSize(inWindow);
        ClickIn(inWindow, "Save");
        AnswerNextModal([&, window = &inWindow](QWidget& inName) {
            NamePreset(u"Source size")(inName);
            Later([&, window] {
                saved = LookAtFrameSize(*window);
                ClickIn(*window, "Cancel");
            });
        });
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    ASSERT_TRUE(dialog->IsPresetKnown(u"Source size", false));
    // Locking the rows again is no edit of the user's: the saved preset stays the current one.
    std::uint32_t index = 0;
    Orvo::PresetType type = Orvo::kPresetType_None;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    ASSERT_EQ(dialog->GetCurrentPreset(index, type, preset), 0u);
    ASSERT_TRUE(preset);
    EXPECT_EQ(kescore::ToUTF8(preset->GetName(true)), "Source size");
    EXPECT_NEAR(followed.width, 640 - kRight, 1);
    EXPECT_EQ(followed.height, 480 - kBottom);
    EXPECT_TRUE(followed.widthLocked && followed.heightLocked && !followed.linkLive) << followed;
    EXPECT_EQ(opened, followed);
    EXPECT_EQ(saved, followed);
}

} // namespace

namespace {

// Before the host gives a source the Source tab has no frame to crop and is not shown, while a format and its
// Custom settings chosen then bring their crop to the encoder. The first source makes the encoder anew; the
// window of the next run shows the crop that encoder cuts, and the next change keeps it.
TEST_F(CropKeptTest, TheSourceTabTakesTheCropOnceTheFirstSourceComes)
{
    const auto sequence = LargerClipSequence(u"later.mp4");
    ASSERT_TRUE(sequence);
    // An earlier window leaves a crop in the H.264 Custom settings.
    const auto earlier = MakeDialog(RealFormat("H264", "TWEQ"), sequence, TempPath(u"earlier.mp4"));
    AnswerNextModal([&](QWidget& inWindow) {
        ScaleAndCrop(inWindow, Vantry::kScalingMode_ScaleToFit);
        ClickIn(inWindow, "Queue");
    });
    earlier->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);

    const auto dialog = Tov::CreateClassInstanceRef<Orvo::IOrvoSettingsDlg>(OrvoUI::kOrvoParvelClassID);
    ASSERT_EQ(dialog->Init(nullptr, nullptr, RealFormat("AVIV", "????"), std::make_unique<Orvo::ParvelCallbacks>()),
              0u);
    dialog->SetOutputFilePath(TempPath(u"later.avi"), false);
    bool chosenCrop = false, tabsShown = true;
    AnswerNextModal([&](QWidget& inWindow) {
        UITestSupport::ChooseFromKeyboard(inWindow, "Format", QStringLiteral("H.264"));
        UITestSupport::ChooseFromKeyboard(inWindow, "Preset", QStringLiteral("Custom"));
        TestSupport::RunPostedWork();
        chosenCrop = Model(inWindow).GetEncoder()->GetStandardFilterSettings()->GetCropEnabled();
        tabsShown = Tabs(inWindow).UI_IsShown();
        ClickIn(inWindow, "Queue");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    EXPECT_TRUE(chosenCrop);
    EXPECT_FALSE(tabsShown);

    const kesmediatypes::TickTime duration = sequence->GetDuration();
    ASSERT_EQ(dialog->AddPreviewSource(Tov::UnknownRef(sequence->GetMedia()), sequence, sequence->GetTimeDisplay(),
                                       kesmediatypes::kTime_Zero, duration, kesmediatypes::kTime_Zero, duration,
                                       kesmediatypes::kTime_Zero, duration),
              0u);
    Kept opened, custom, afterEdit;
    AnswerNextModal([&](QWidget& inWindow) {
        TestSupport::RunPostedWork();
        opened = Look(inWindow);
        // The Custom settings with their crop, then a change that hands the encoder what the tab holds.
        UITestSupport::ChooseFromKeyboard(inWindow, "Preset", QStringLiteral("Custom"));
        TestSupport::RunPostedWork();
        custom = Look(inWindow);
        UITestSupport::Click(NodeIn(inWindow, "MaximumRenderQuality"));
        TestSupport::RunPostedWork();
        afterEdit = Look(inWindow);
        ClickIn(inWindow, "Cancel");
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_AllowCustomPreset);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    // The first source makes the encoder anew with the format's preset: the tab shows what it cuts.
    for (const Kept& kept : {custom, afterEdit}) {
        EXPECT_TRUE(kept.encoderCrop);
        EXPECT_EQ(kept.encoderMargins, (std::array<std::int32_t, 4>{0, 0, kRight, kBottom}));
    }
    for (const Kept& kept : {opened, custom, afterEdit}) {
        EXPECT_EQ(kept.tabCrop, kept.encoderCrop);
        if (kept.encoderCrop) {
            EXPECT_EQ(kept.fields, (std::array<int, 4>{kept.encoderMargins[0], kept.encoderMargins[1],
                                                       kept.encoderMargins[2], kept.encoderMargins[3]}));
        }
        EXPECT_EQ(kept.tabScaling, kept.encoderScaling);
    }
}

} // namespace
