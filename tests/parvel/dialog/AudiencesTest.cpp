#include "DialogTestSupport.h"

#include "ParamListView.h"
#include "SummaryView.h"
#include "SuperSettingsView.h"
#include "TabbedSettingsView.h"
#include "Targets.h"
#include "Transcoder.h"
#include "WidgetPropertyItem.h"

#include "TestSupport.h"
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
    void SetUp() override
    {
        DialogTest::SetUp();
        mDialog = MakeDialog(RealFormat("wmv_", "ORV_"), ClipSequence(u"source.mp4"), TestSupport::TempPath(u"a.wmv"));
    }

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
        UITestSupport::Click(*field);
        QWidget* const editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, inText);
        QTest::keyClick(editor, Qt::Key_Return);
        kesui::ui::ProcessPendingEvents();
    }

    /// Runs the window with the audiences added; the work is done in it, then the window is cancelled.
    void RunWindow(std::function<void(QWidget&)> inWork)
    {
        AnswerNextModal([inWork](QWidget& inWindow) {
            AddSystemAudiences(inWindow);
            inWork(inWindow);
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
        QComboBox* const popup = AudiencePopup(inWindow);
        ASSERT_NE(popup, nullptr);
        UITestSupport::ClickListItem(*popup, 2);
        EXPECT_EQ(popup->currentText().toStdString(), "Copy of Dial-up 150 kbps");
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
