#include "DialogTestSupport.h"

#include "MediaSupport.h"
#include "TestSupport.h"

#include "CuePointsView.h"
#include "OrvoDialog.h"

#include "foundation/Preferences.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Views.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

using namespace DialogTestSupport;
using kesui::ui::UI_Node;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;
using UITestSupport::FindInWindow;
using UITestSupport::NodeIn;

class WindowTest : public DialogTest
{
protected:
    /// A settings dialog over a clip in the format, whose full window the answer handles; the answer closes it.
    void Prepare(const char (&inFileType)[5], const char (&inClassID)[5], const std::u16string& inOutput,
                 std::function<void(QWidget&, Orvo::OrvoDialog&)> inAnswer)
    {
        mDialog = MakeDialog(RealFormat(inFileType, inClassID), ClipSequence(u"source.mp4"), inOutput);
        AnswerNextModal([inAnswer](QWidget& inWindow) {
            auto* const window = dynamic_cast<Orvo::OrvoDialog*>(UI_Node::FromPeer(&inWindow));
            if (!window) {
                ADD_FAILURE() << "not the Export Settings window";
                ClickIn(inWindow, "Cancel");
                return;
            }
            inAnswer(inWindow, *window);
        });
    }
    std::uint32_t RunFullWindow() { return mDialog->RunModal(nullptr, nullptr, 0); }
    std::uint32_t RunFullWindow(const char (&inFileType)[5], const char (&inClassID)[5], const std::u16string& inOutput,
                                std::function<void(QWidget&, Orvo::OrvoDialog&)> inAnswer)
    {
        Prepare(inFileType, inClassID, inOutput, std::move(inAnswer));
        return RunFullWindow();
    }

    static kesui::controls::UI_SplitterView& InnerSplitter(QWidget& inWindow)
    {
        auto* const splitter = dynamic_cast<kesui::controls::UI_SplitterView*>(FindInWindow(inWindow, "InnerSplitter"));
        if (!splitter) throw std::runtime_error("no splitter between preview and cue points");
        return *splitter;
    }

    DialogRef mDialog;
};

// Outside compact layout the window holds the preview beside the settings; the cue points get their room only for
// a format that writes them, and the Metadata button works for a format that takes metadata.
TEST_F(WindowTest, TheFullWindowHoldsThePreviewAndGivesCuePointsRoomOnlyWhereTheyAreWritten)
{
    struct Case {
        char fileType[5];
        char classID[5];
        const char16_t* output;
        bool cuePoints;
    };
    for (const Case& format : {Case{"H264", "TWEQ", u"out.mp4", false}, Case{"FLVN", "ORVO", u"out.flv", true}}) {
        SCOPED_TRACE(format.fileType);
        RunFullWindow(
            format.fileType, format.classID, TempPath(format.output),
            [&](QWidget& inWindow, Orvo::OrvoDialog& inSettings) {
                const auto pane = inSettings.GetPreviewPane();
                ASSERT_TRUE(pane);
                EXPECT_TRUE(pane->UI_IsVisible());
                EXPECT_GE(pane->UI_GetLocalRectF().width, 200.0f);
                EXPECT_GE(inSettings.GetSettingsBody()->UI_GetLocalRectF().width, Orvo::OrvoDialog::kCompactWidth - 4);
                const auto cuePoints = inSettings.GetCuePointsView();
                ASSERT_TRUE(cuePoints);
                EXPECT_EQ(cuePoints->UI_IsVisible(), format.cuePoints);
                EXPECT_EQ(InnerSplitter(inWindow).IsResizable(), format.cuePoints);
                if (format.cuePoints)
                    EXPECT_GE(cuePoints->UI_GetLocalRectF().height, inSettings.GetCuePointsPaneHeight(false) - 4);
                else
                    EXPECT_EQ(InnerSplitter(inWindow).GetSplitFraction(), 1.0f);
                if (!format.cuePoints) {
                    UI_Node* const metadata = FindInWindow(inWindow, "Metadata");
                    ASSERT_NE(metadata, nullptr);
                    EXPECT_TRUE(metadata->UI_IsEnabled());
                }
                ClickIn(inWindow, "Cancel");
            });
    }
}

// Export from the full window, with the preview asking for frames beside it, writes the file and closes.
TEST_F(WindowTest, ExportFromTheFullWindowWritesTheFile)
{
    const std::u16string output = TempPath(u"full.flv");
    const auto ended = RunFullWindow("FLVN", "ORVO", output,
                                     [](QWidget& inWindow, Orvo::OrvoDialog&) { ClickIn(inWindow, "Export"); });
    EXPECT_EQ(ended, 1u);
    EXPECT_EQ(CommitState(*mDialog), Orvo::kCommitState_Exported);
    EXPECT_EQ(MediaSupport::FirstStream(output, "video").at("codec_name"), "h264");
    EXPECT_NEAR(std::stod(MediaSupport::ProbeFormat(output).at("duration")), 1.0, 0.15);
}

// A drag of the divider over the cue points keeps half the side for the preview and never more for the cue points
// than they need; where it ends is kept for the next window.
TEST_F(WindowTest, TheCuePointDividerKeepsHalfForThePreviewAndIsRemembered)
{
    float upward = 0, downward = 0, fitting = 0;
    RunFullWindow("FLVN", "ORVO", TempPath(u"out.flv"), [&](QWidget& inWindow, Orvo::OrvoDialog& inSettings) {
        auto& splitter = InnerSplitter(inWindow);
        const auto divider = splitter.GetDividerRect();
        const kesui::ui::PointF grip{divider.width / 2, divider.top + divider.height / 2};
        const float height = splitter.UI_GetBoundsF().height;
        fitting = (height - inSettings.GetCuePointsPaneHeight(false)) / height;
        UITestSupport::Drag(splitter, grip, {grip.x, 5});
        upward = splitter.GetSplitFraction();
        const auto moved = splitter.GetDividerRect();
        UITestSupport::Drag(splitter, {grip.x, moved.top + moved.height / 2}, {grip.x, height - 2});
        downward = splitter.GetSplitFraction();
        ClickIn(inWindow, "Cancel");
    });
    EXPECT_FLOAT_EQ(upward, Orvo::OrvoDialog::kLowestCuePointsSplit);
    EXPECT_NEAR(downward, fitting, 0.01);
    const auto stored =
        Orvo::foundation::CPreferences::GetInstance().Get<double>(Orvo::OrvoDialog::kCuePointSplitPreference);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(*stored, downward, 1e-6);
}

// A double click on the outer divider gives the window to the preview; the cue-point lists then lie side by side,
// and a click brings the settings and the stacked lists back.
TEST_F(WindowTest, ExpandingThePreviewLaysTheCuePointListsSideBySide)
{
    struct Seen {
        bool bodyShown;
        float cueHeight, needed, listTopGap;
        bool cancelPlaced;
    };
    std::vector<Seen> seen;
    RunFullWindow("FLVN", "ORVO", TempPath(u"out.flv"), [&](QWidget& inWindow, Orvo::OrvoDialog& inSettings) {
        UI_Node& outer = *FindInWindow(inWindow, "OuterSplitter");
        auto& cuePoints = static_cast<OrvoUI::CuePointsView&>(*inSettings.GetCuePointsView());
        auto look = [&](bool inExpanded) {
            const auto cue = cuePoints.GetCuePointsList().UI_LocalToRoot({0, 0});
            const auto params = cuePoints.GetParameterList().UI_LocalToRoot({0, 0});
            UI_Node& body = *inSettings.GetSettingsBody();
            const auto cancel = FindInWindow(inWindow, "Cancel")->UI_GetLocalRectF();
            seen.push_back({body.UI_IsVisible(), cuePoints.UI_GetLocalRectF().height,
                            inSettings.GetCuePointsPaneHeight(inExpanded), params.y - cue.y,
                            cancel.width > 0 && cancel.left >= 0 && cancel.Right() <= body.UI_GetBoundsF().width});
        };
        auto divider = [&] {
            const float x = outer.GetChild(0)->UI_GetLocalRectF().Right() + 2;
            return QPoint(int(x), int(outer.UI_GetBoundsF().height / 2));
        };
        look(false);
        QTest::mouseDClick(outer.GetPeer(), Qt::LeftButton, Qt::NoModifier, divider());
        QApplication::processEvents();
        look(true);
        QTest::mouseClick(outer.GetPeer(), Qt::LeftButton, Qt::NoModifier, divider());
        QApplication::processEvents();
        look(false);
        if (seen.back().cancelPlaced)
            ClickIn(inWindow, "Cancel");
        else
            inSettings.CloseDialog(kesui::ui::UI_DialogViewContainer::kResponse_Cancel);
    });
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t i : {0u, 2u}) {
        EXPECT_TRUE(seen[i].bodyShown);
        EXPECT_TRUE(seen[i].cancelPlaced) << "the settings are laid out again when they come back";
        EXPECT_GT(seen[i].listTopGap, 100.0f) << "stacked";
    }
    EXPECT_FALSE(seen[1].bodyShown);
    EXPECT_EQ(seen[1].listTopGap, 0.0f) << "side by side";
    EXPECT_LT(seen[1].needed, seen[0].needed);
    for (const Seen& look : seen)
        EXPECT_GE(look.cueHeight, look.needed - 4);
}

// A size that reaches the settings while they are hidden is laid out when they show again, whoever shows them.
TEST_F(WindowTest, SettingsResizedWhileHiddenAreLaidOutWhenShown)
{
    float gapBefore = -1, gapAfter = -1, widthBefore = 0, widthAfter = 0;
    RunFullWindow("H264", "TWEQ", TempPath(u"out.mp4"), [&](QWidget& inWindow, Orvo::OrvoDialog& inSettings) {
        UI_Node& body = *inSettings.GetSettingsBody();
        UI_Node& cancel = *FindInWindow(inWindow, "Cancel");
        const auto gap = [&] { return body.UI_GetBoundsF().width - cancel.UI_GetLocalRectF().Right(); };
        gapBefore = gap(), widthBefore = body.UI_GetBoundsF().width;
        body.UI_Hide();
        // The divider dragged to the left gives the hidden settings more room.
        UI_Node& outer = *FindInWindow(inWindow, "OuterSplitter");
        const float divider = outer.GetChild(0)->UI_GetLocalRectF().Right() + 2;
        const float y = outer.UI_GetBoundsF().height / 2;
        UITestSupport::Drag(outer, {divider, y}, {divider - 150, y});
        body.UI_Show();
        gapAfter = gap(), widthAfter = body.UI_GetBoundsF().width;
        ClickIn(inWindow, "Cancel");
    });
    ASSERT_GT(widthAfter, widthBefore + 100);
    EXPECT_FLOAT_EQ(gapAfter, gapBefore);
}

// The Metadata button runs the Metadata Export dialog; what is typed there is the packet the host reads back.
TEST_F(WindowTest, TheMetadataButtonOpensItsDialogAndItsEditsReachTheHost)
{
    std::u16string title;
    QWidget* settings = nullptr;
    const auto opened = std::make_shared<bool>(false);
    Prepare("H264", "TWEQ", TempPath(u"out.mp4"), [&, opened](QWidget& inWindow, Orvo::OrvoDialog&) {
        settings = &inWindow;
        ClickIn(inWindow, "Metadata");
        // A button that opens nothing must not leave the window waiting.
        Later(
            [opened, window = QPointer<QWidget>(&inWindow)] {
                if (*opened || !window || !window->isVisible()) return;
                ADD_FAILURE() << "the Metadata button opened no dialog";
                ClickIn(*window, "Cancel");
            },
            3000);
    });
    AnswerNextModal([&, opened](QWidget& inMetadata) {
        *opened = true;
        title = inMetadata.windowTitle().toStdU16String();
        UI_Node* const field = FindInWindow(inMetadata, "Value:dc:title");
        ASSERT_NE(field, nullptr);
        UITestSupport::Click(*field);
        UITestSupport::Type(*field, QStringLiteral("Harbour at dawn"));
        UITestSupport::Key(*field, Qt::Key_Tab);
        UITestSupport::Click(*FindInWindow(inMetadata, "UI_TextButtonOK"));
        Later([&] { ClickIn(*settings, "Queue"); }, 50);
    });
    const auto ended = RunFullWindow();
    EXPECT_EQ(ended, 0u);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(title, u"Metadata Export");
    ASSERT_GT(mDialog->GetXMPDataSize(), 0u);
    const std::string packet(reinterpret_cast<const char*>(mDialog->GetXMPData()), mDialog->GetXMPDataSize());
    EXPECT_NE(packet.find("Harbour at dawn"), std::string::npos) << packet;
    // The output's own properties come from the encoder's video settings.
    for (const char* property : {"videoFrameSize", "videoPixelAspectRatio", "videoFrameRate"})
        EXPECT_NE(packet.find(property), std::string::npos) << property << " in " << packet;
}

/// The window opens where the user left it; a place that lies partly off the screen is moved onto it.
TEST_F(WindowTest, TheWindowOpensWhereItWasLeftAndStaysOnItsScreen)
{
    struct Case {
        const char* name;
        Orvo::foundation::CPreferences::WindowPos stored; ///< left, top, right, bottom
        QPoint expected;
    };
    const Case cases[] = {
        {"on the screen", {200, 150, 200 + 1145, 150 + 825}, {200, 150}},
        {"off its lower right corner", {1500, 900, 1500 + 1145, 900 + 825}, {1920 - 1145, 1200 - 825}},
    };
    const QRect area(0, 0, 1920, 1200);
    const UITestSupport::ScopedUsableArea scoped({0, 0, 1920, 1200});
    for (const Case& place : cases) {
        SCOPED_TRACE(place.name);
        mDialog = DialogRef();
        Orvo::foundation::CPreferences::GetInstance().SetSettingsWindowPos(place.stored);
        RunFullWindow("H264", "TWEQ", TempPath(u"out.mp4"), [&](QWidget& inWindow, Orvo::OrvoDialog&) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return area.contains(inWindow.frameGeometry()); }, 2000));
            EXPECT_EQ(inWindow.frameGeometry().topLeft(), place.expected);
            ClickIn(inWindow, "Cancel");
        });
        mDialog = DialogRef();
        // What is stored again is where it stood, so that it neither wanders nor shrinks from one opening to the next.
        const auto again = Orvo::foundation::CPreferences::GetInstance().GetSettingsWindowPos().value_or(
            Orvo::foundation::CPreferences::WindowPos{});
        EXPECT_EQ(again[0], place.expected.x());
        EXPECT_EQ(again[1], place.expected.y());
        EXPECT_EQ(again[2] - again[0], 1145);
        EXPECT_EQ(again[3] - again[1], 825);
    }
}

/// The full window on the screens of desks and laptops, also at twice the scale: it lies within the screen's usable
/// area, each of its buttons can be scrolled into view and clicked, and so can those of the Metadata dialog it
/// opens. A desk's screen shows it at its usual size with nothing to scroll.
TEST_F(WindowTest, TheFullWindowKeepsToItsScreenWithEveryButtonWithinReach)
{
    struct Case {
        const char* name;
        kesui::ui::RectF area;
    };
    const Case cases[] = {
        {"1920x1200", {0, 0, 1920, 1200}},
        {"1024x768", {0, 0, 1024, 768}},
        {"1920x1080 at twice the scale", {0, 0, 960, 540}},
        {"1366x768 at 1.5 times the scale, below a panel", {0, 30, 910, 482}},
    };
    const auto withinArea = [](QWidget& inWindow, const QRect& inArea) {
        // The frame comes once the window shows, and the window makes room for it then.
        return QTest::qWaitFor([&] { return inArea.contains(inWindow.frameGeometry()); }, 2000);
    };
    for (const Case& screen : cases) {
        SCOPED_TRACE(screen.name);
        // Each window opens as on a first run, not where the last one was left when it went.
        mDialog = DialogRef();
        auto& preferences = Orvo::foundation::CPreferences::GetInstance();
        preferences.SetSettingsWindowPos({0, 0, 0, 0});
        preferences.SetMetadataWindowPos({0, 0, 0, 0});
        const UITestSupport::ScopedUsableArea scoped(screen.area);
        const QRect area(int(screen.area.left), int(screen.area.top), int(screen.area.width), int(screen.area.height));
        RunFullWindow("H264", "TWEQ", TempPath(u"out.mp4"), [&](QWidget& inWindow, Orvo::OrvoDialog&) {
            EXPECT_TRUE(withinArea(inWindow, area));
            if (screen.area.height >= 1200) {
                EXPECT_EQ(inWindow.size(), QSize(1145, 825));
                EXPECT_TRUE(std::ranges::none_of(inWindow.findChildren<QScrollBar*>(), [&](QScrollBar* inBar) {
                    return inBar->isVisible() && inBar->parentWidget()->parentWidget() == &inWindow;
                }));
            }
            for (const char* id : {"Export", "Queue", "Cancel"})
                EXPECT_TRUE(UITestSupport::Reveal(inWindow, UITestSupport::NodeIn(inWindow, id))) << id;
            const auto metadata = UITestSupport::Reveal(inWindow, UITestSupport::NodeIn(inWindow, "Metadata"));
            if (!metadata) {
                ADD_FAILURE() << "the Metadata button is out of reach";
                return ClickIn(inWindow, "Cancel");
            }
            AnswerNextModal([&](QWidget& inMetadata) {
                EXPECT_TRUE(withinArea(inMetadata, area));
                std::optional<QPoint> cancel;
                for (const char* id : {"UI_TextButtonOK", "UI_TextButtonCancel"}) {
                    cancel = UITestSupport::Reveal(inMetadata, UITestSupport::NodeIn(inMetadata, id));
                    EXPECT_TRUE(cancel) << id;
                }
                if (cancel) UITestSupport::ClickWindowAt(inMetadata, *cancel);
                if (inMetadata.isVisible()) inMetadata.hide();
            });
            AnswerNextModal([&](QWidget& inBack) {
                const auto cancel = UITestSupport::Reveal(inBack, UITestSupport::NodeIn(inBack, "Cancel"));
                if (cancel) UITestSupport::ClickWindowAt(inBack, *cancel);
                if (inBack.isVisible()) ClickIn(inBack, "Cancel");
            });
            Later([&inWindow, at = *metadata] { UITestSupport::ClickWindowAt(inWindow, at); }, 0);
        });
        EXPECT_EQ(CommitState(*mDialog), Orvo::kCommitState_Cancelled);
    }
}

// Markers go with the metadata of a new export, so the box starts on; the settings take the user's choice.
TEST_F(WindowTest, TheMarkersBoxStartsOnAndTheSettingsTakeTheChoice)
{
    QWidget* settings = nullptr;
    int shown = -1;
    std::uint32_t options = 0;
    Prepare("H264", "TWEQ", TempPath(u"out.mp4"), [&](QWidget& inWindow, Orvo::OrvoDialog&) {
        settings = &inWindow;
        ClickIn(inWindow, "Metadata");
    });
    AnswerNextModal([&](QWidget& inMetadata) {
        auto& markers =
            dynamic_cast<kesui::controls::UI_Checkbox&>(NodeIn(inMetadata, "UI_CheckboxExportSequenceMarkers"));
        shown = markers.GetValue();
        UITestSupport::Click(markers);
        UITestSupport::Click(NodeIn(inMetadata, "UI_TextButtonOK"));
        Later(
            [&] {
                mDialog->GetXMPExportOptions(options);
                ClickIn(*settings, "Cancel");
            },
            50);
    });
    RunFullWindow();
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(shown, kesui::controls::UI_Checkbox::kChecked);
    EXPECT_EQ(options, 0x2u) << "embedded, without the markers";
}

} // namespace
