#include "DialogTestSupport.h"

#include "ParamListView.h"
#include "SummaryView.h"
#include "SuperSettingsView.h"
#include "TabbedSettingsView.h"
#include "Targets.h"
#include "Transcoder.h"
#include "WidgetPropertyItem.h"

#include "TestSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "olm/TreeList.h"
#include "orvowindow/OrvoWindow.h"

#include <QComboBox>

namespace {

using namespace DialogTestSupport;
using kesui::ui::UI_Node;
using UITestSupport::AnswerNextModal;
using UITestSupport::NodeIn;

constexpr char16_t kVideoBitrate[] = u"KOVXVideoBitrate";
constexpr char16_t kVideoWidth[] = u"KOVXVideoWidth";

/// The Windows Media format in the full Export Settings window. Its one audience is "Broadband 1000 kbps" (640 wide,
/// 1000 kbit/s); the tests add copies of its second and third system audiences through the Audience dialog, so that
/// audience 3 is "Copy of Dial-up 150 kbps" (320 wide, 150 kbit/s).
class AudiencesTest : public DialogTest
{
protected:
    static Orvo::Transcoder& Model(QWidget& inWindow)
    {
        return *dynamic_cast<OrvoUI::SuperSettingsView&>(NodeIn(inWindow, "SuperSettingsView")).GetModel();
    }

    /// Adds copies of the second and third system audiences, as the System Audiences dialog does. The window offers
    /// its audience picker, and with it the Audience dialog, only from two audiences on.
    static void AddSystemAudiences(QWidget& inWindow)
    {
        const auto targets = Model(inWindow).GetTargets();
        for (const std::int32_t system : {1, 2}) {
            Orvo::Targets::ParamRef added;
            targets->AddTargets(added, targets->GetSystemTargets(system));
        }
        kesui::ui::ProcessPendingEvents();
    }

    /// The parameter of the audience (by its place in the list).
    static Orvo::ParamRef AudienceParam(QWidget& inWindow, std::int32_t inAudience, const char16_t* inID)
    {
        const auto audience = Model(inWindow).GetTargets()->GetTarget(inAudience);
        return audience ? audience->GetChildren()->FindParam(inID) : Orvo::ParamRef();
    }
    static int AudienceValue(QWidget& inWindow, std::int32_t inAudience, const char16_t* inID)
    {
        const auto param = AudienceParam(inWindow, inAudience, inID);
        return param ? Corv::ExporterParams::GetValueAs<int>(param) : -1;
    }

    /// Chooses the audience in the window's popup from the keyboard, as a user does.
    static void ChooseAudience(QWidget& inWindow, int inAudience)
    {
        QComboBox* const popup = AudiencePopup(inWindow);
        ASSERT_NE(popup, nullptr);
        UI_Node* const node = UI_Node::FromPeer(popup);
        node->UI_GainKeyboardFocus();
        for (int step = 0; step < 8 && popup->currentIndex() != inAudience; ++step)
            UITestSupport::Key(*node, popup->currentIndex() < inAudience ? Qt::Key_Down : Qt::Key_Up);
        kesui::ui::ProcessPendingEvents();
        EXPECT_EQ(popup->currentIndex(), inAudience);
    }

    static QComboBox* AudiencePopup(QWidget& inWindow)
    {
        for (auto* const combo : inWindow.findChildren<QComboBox*>())
            if (const UI_Node* const node = UI_Node::FromPeer(combo);
                node && node->UI_GetToolTip() == u"Specifies the target connections.")
                return combo;
        return nullptr;
    }

    static OrvoUI::ParamListView& VideoTab(QWidget& inWindow)
    {
        auto& tabs = dynamic_cast<OrvoUI::TabbedSettingsView&>(NodeIn(inWindow, "TabbedSettingsView"));
        auto* const view = tabs.GetView(OrvoUI::TabbedSettingsView::kTab_Video);
        if (!view) throw std::runtime_error("no Video tab");
        return *view;
    }

    /// The number field in the Video tab's row of the parameter (rows are numbered alike in every audience).
    static kesui::controls::UI_HotTextNumber* NumberField(QWidget& inWindow, const char16_t* inID)
    {
        auto& view = VideoTab(inWindow);
        const auto param = AudienceParam(inWindow, 0, inID);
        Orvo::PropertyItemRef row;
        if (!param || view.FindItem(param->GetNumericID(), row) != 0) return nullptr;
        const auto band = row.Query<Orvo::WidgetPropertyItem>()->GetWidget()->GetRect();
        QWidget* const content = view.GetContentView().GetPeer();
        for (QWidget* const widget : content->findChildren<QWidget*>()) {
            auto* const field = dynamic_cast<kesui::controls::UI_HotTextNumber*>(UI_Node::FromPeer(widget));
            const int middle = widget->mapTo(content, QPoint(0, widget->height() / 2)).y();
            if (field && !widget->isHidden() && middle >= band.top && middle < band.bottom) return field;
        }
        return nullptr;
    }

    /// The number the row of the parameter shows; -1 without one.
    static int Shown(QWidget& inWindow, const char16_t* inID)
    {
        auto* const field = NumberField(inWindow, inID);
        return field ? int(field->GetValue()) : -1;
    }

    static void TypeNumber(QWidget& inWindow, const char16_t* inID, const QString& inText)
    {
        auto* const field = NumberField(inWindow, inID);
        ASSERT_NE(field, nullptr);
        DialogTestSupport::TypeNumber(*field, inText);
    }

    using Answer = std::function<void(QWidget&)>;

    /// Runs a new window with the audiences added, does the work in it and cancels it. A work that opens dialogs
    /// gives their answers; the window, on top again, is then handed to the last step before it is cancelled.
    void RunWindow(Answer inWork, std::vector<Answer> inNested = {}, Answer inBack = {})
    {
        mDialog = MakeDialog(RealFormat("wmv_", "ORV_"), ClipSequence(u"source.mp4"), TestSupport::TempPath(u"a.wmv"));
        const bool back = bool(inBack);
        AnswerNextModal([inWork, back](QWidget& inWindow) {
            AddSystemAudiences(inWindow);
            inWork(inWindow);
            if (!back) ClickIn(inWindow, "Cancel");
        });
        for (auto& answer : inNested)
            AnswerNextModal(std::move(answer));
        if (back)
            AnswerNextModal([inBack](QWidget& inWindow) {
                inBack(inWindow);
                ClickIn(inWindow, "Cancel");
            });
        mDialog->RunModal(nullptr, nullptr, 0);
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    }

    DialogRef mDialog;
};

} // namespace

// The Video tab shows and edits the audience chosen in the popup, not the first one.
TEST_F(AudiencesTest, TheVideoTabEditsTheChosenAudience)
{
    int before[3] = {}, after[3] = {};
    int shownWidth = 0;
    RunWindow([&](QWidget& inWindow) {
        ASSERT_EQ(Model(inWindow).GetTargets()->GetTargetCount(), 3);
        ChooseAudience(inWindow, 2);
        EXPECT_EQ(AudiencePopup(inWindow)->currentText().toStdString(), "Copy of Dial-up 150 kbps");
        for (std::int32_t i = 0; i < 3; ++i)
            before[i] = AudienceValue(inWindow, i, kVideoBitrate);
        shownWidth = Shown(inWindow, kVideoWidth);
        TypeNumber(inWindow, kVideoBitrate, QStringLiteral("777"));
        for (std::int32_t i = 0; i < 3; ++i)
            after[i] = AudienceValue(inWindow, i, kVideoBitrate);
    });
    EXPECT_EQ(shownWidth, 320);
    EXPECT_EQ(std::vector<int>(before, before + 3), (std::vector<int>{1000, 500, 150}));
    EXPECT_EQ(std::vector<int>(after, after + 3), (std::vector<int>{1000, 500, 777}));
}

// Add, Duplicate and Remove in the Audience dialog leave audience 3 chosen: the popup, the rows, the encoder and the
// summary all stay on it.
TEST_F(AudiencesTest, ChangingTheAudiencesKeepsTheChosenOneEverywhere)
{
    struct Case {
        const char* command;
        std::vector<Answer> answers;
        std::int32_t count;
        std::uint32_t chosen; ///< where audience 3 is then
    };
    const Answer closeAudiences = [](QWidget& inAudiences) { ClickIn(inAudiences, "OK"); };
    const Case cases[] = {
        {"Duplicate",
         {[](QWidget& inAudiences) {
             ClickIn(inAudiences, "Duplicate");
             ClickIn(inAudiences, "OK");
         }},
         4,
         2},
        {"Add",
         {[](QWidget& inAudiences) { ClickIn(inAudiences, "Add"); },
          [](QWidget& inSystem) {
              auto& list = dynamic_cast<olm::UIMultiTreeList&>(NodeIn(inSystem, "SysAudienceView"));
              UITestSupport::Click(*list.GetContentView().GetChild(0), {{6, 7}});
              ClickIn(inSystem, "OK");
          },
          closeAudiences},
         4,
         2},
        // The first row is selected: audience 1 goes.
        {"Remove",
         {[](QWidget& inAudiences) { ClickIn(inAudiences, "Remove"); },
          [](QWidget& inQuestion) { ClickIn(inQuestion, "Yes"); }, closeAudiences},
         2,
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        std::string chosen;
        int width = 0;
        std::int32_t count = 0;
        std::uint32_t model = 0, list = 0, encoder = 0;
        std::u16string summary;
        RunWindow(
            [](QWidget& inWindow) {
                ChooseAudience(inWindow, 2);
                ClickIn(inWindow, "Audience");
            },
            test.answers,
            [&](QWidget& inWindow) {
                kesui::ui::ProcessPendingEvents();
                auto& settings = Model(inWindow);
                count = settings.GetTargets()->GetTargetCount();
                chosen = AudiencePopup(inWindow)->currentText().toStdString();
                width = Shown(inWindow, kVideoWidth);
                model = settings.GetSelectedTarget();
                list = settings.GetTargets()->GetSelectedIndex();
                encoder = settings.GetEncoder()->GetSelectedTarget();
                summary = dynamic_cast<OrvoUI::SummaryView&>(NodeIn(inWindow, "Summary")).GetOutputLines()[1];
            });
        EXPECT_EQ(count, test.count);
        EXPECT_EQ(chosen, "Copy of Dial-up 150 kbps");
        EXPECT_EQ(width, 320);
        EXPECT_EQ(model, test.chosen);
        EXPECT_EQ(list, test.chosen);
        EXPECT_EQ(encoder, test.chosen);
        EXPECT_EQ(summary.substr(0, 7), u"320x180");
    }
}

// A Save given up leaves the settings as they were: the chosen audience stays chosen, and no box follows.
TEST_F(AudiencesTest, ASaveGivenUpKeepsTheChosenAudienceAndSaysNothing)
{
    std::string chosen;
    std::uint32_t model = 9, encoder = 9;
    int bitrate = 0;
    RunWindow(
        [](QWidget& inWindow) {
            ChooseAudience(inWindow, 2);
            TypeNumber(inWindow, kVideoBitrate, QStringLiteral("777"));
            ClickIn(inWindow, "Save");
        },
        {[](QWidget& inName) { ClickIn(inName, "ButtonCancel"); }},
        [&](QWidget& inWindow) {
            kesui::ui::ProcessPendingEvents();
            if (!Model(inWindow).GetEncoder()) return;
            chosen = AudiencePopup(inWindow)->currentText().toStdString();
            model = Model(inWindow).GetSelectedTarget();
            encoder = Model(inWindow).GetEncoder()->GetSelectedTarget();
            bitrate = AudienceValue(inWindow, 2, kVideoBitrate);
        });
    EXPECT_EQ(chosen, "Copy of Dial-up 150 kbps");
    EXPECT_EQ(model, 2u);
    EXPECT_EQ(encoder, 2u);
    EXPECT_EQ(bitrate, 777);
}

// The estimated file size is that of the chosen audience: 150 + 128 kbit/s for the one second of the clip is 33 KB,
// where the first audience's 1000 + 128 kbit/s give 137 KB.
TEST_F(AudiencesTest, TheEstimatedFileSizeIsThatOfTheChosenAudience)
{
    std::vector<std::string> shown;
    RunWindow([&](QWidget& inWindow) {
        const auto text = [&] {
            return kescore::ToUTF8(
                dynamic_cast<kesui::controls::UI_StaticText&>(NodeIn(inWindow, "EstimatedFileSize")).GetValue());
        };
        shown.push_back(text());
        ChooseAudience(inWindow, 2);
        shown.push_back(text());
        ChooseAudience(inWindow, 0);
        shown.push_back(text());
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"137 KB", "33 KB", "137 KB"}));
}
