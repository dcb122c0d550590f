/*
 * Tests the property widgets built around a push button: a command button, which calls a
 * registered function, and the file or folder row, which reports to the sink. Each test creates a
 * widget in the fixture's parent, lays it out with SetRect, and then sends real clicks and keys to
 * the controls found inside. Reports() counts what reached the sink and keeps adding up through a
 * test, so the expected numbers depend on the order of the steps.
 */
#include "WidgetTestSupport.h"

#include "PropertyWidgetImpls.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

#include <QFileDialog>

using namespace Orvo;
using namespace WidgetTest;
using kesui::controls::UI_TextButton;
using kesui::controls::UI_TextEdit;

namespace {

using ActionWidgets = WidgetsTest;

// Records which widget called. The callback is a plain function pointer, so Run is static and gets
// its object through the context, which must be a Commands that lives as long as it is registered.
struct Commands {
    std::vector<IOrvoCmdButtonPropertyWidget*> mWidgets;
    static std::uint32_t Run(IOrvoCmdButtonPropertyWidget* inWidget, void* inContext)
    {
        static_cast<Commands*>(inContext)->mWidgets.push_back(inWidget);
        return 0;
    }
};

} // namespace

TEST_F(ActionWidgets, ACommandButtonCallsItsCommandAndNotItsSink)
{
    OrvoRect rect{0, 0, 300, 60};
    const auto widget =
        CreateCmdButtonPropertyWidget(Parent(), rect, 8, true, u"Reads the source's settings", Sink(), {}, {});
    ASSERT_TRUE(widget);
    // The rectangle is passed in and changed: the widget cuts the height of 60 down to its own 22.
    EXPECT_EQ(rect.bottom, 22.0f);
    EXPECT_EQ(widget->GetHeight(), 22.0f);
    EXPECT_EQ(std::u16string(widget->GetLabel()), u"");
    EXPECT_EQ(std::u16string(widget->GetToolTip()), u"Reads the source's settings");
    const auto command = widget.Query<IOrvoCmdButtonPropertyWidget>();
    EXPECT_FALSE(widget.Query<IOrvoStringPropertyWidget>());
    command->SetButtonText(u"Match Source");
    EXPECT_EQ(std::u16string(command->GetDescription()), u"");
    widget->SetRect(&rect);
    Settle();

    auto& button = The<UI_TextButton>();
    EXPECT_EQ(button.UI_GetLocalRectF().Right(), 300.0f);
    EXPECT_GE(button.UI_GetLocalRectF().width, 70.0f);
    UITestSupport::Click(button);
    // Without a command a click does nothing, and it isn't reported to the sink either.
    EXPECT_EQ(Reports(), 0u);

    Commands heard;
    EXPECT_EQ(command->SetCommandCallback(&Commands::Run, &heard), nullptr);
    UITestSupport::Click(button);
    ASSERT_EQ(heard.mWidgets.size(), 1u);
    EXPECT_EQ(heard.mWidgets[0], command.Get());
    EXPECT_EQ(Reports(), 0u);
    // Setting a callback returns the one before it. Clearing it here also matters for lifetime:
    // heard is declared after widget and is destroyed first.
    EXPECT_EQ(command->SetCommandCallback(nullptr, nullptr), &Commands::Run);

    OrvoRect tall{0, 30, 300, 70};
    EXPECT_EQ(widget->SetRect(&tall), 0u);
    // The top stays at 30 and the height becomes 22 again, so the bottom moves from 70 to 52.
    EXPECT_EQ(tall.bottom, 52.0f);
    OrvoRect narrow{0, 30, 60, 52};
    // 60 is less than the 70 the button takes at least, so the layout is refused.
    EXPECT_EQ(widget->SetRect(&narrow), kWidgetResult_NotFound);
    widget->HideLabel();
    EXPECT_FALSE(button.UI_IsShown());
    widget->SetState(kWidgetState_Shown);
    EXPECT_TRUE(button.UI_IsShown());
}

TEST_F(ActionWidgets, AFolderRowTakesAChosenFolderAndReportsEachBrowseAndEdit)
{
    const auto base = TestSupport::TempFolder();
    const auto chosen = base / "logs";
    std::filesystem::create_directories(chosen);

    OrvoRect rect{0, 0, 400, 0};
    const auto widget =
        CreateFileFolderPropertyWidget(Parent(), rect, 9, true, u"Log Folder", u"", Sink(), {}, {}, true);
    ASSERT_TRUE(widget);
    EXPECT_EQ(rect.bottom, 20.0f);
    const auto path = widget.Query<IOrvoFileFolderPropertyWidget>();
    EXPECT_FALSE(widget.Query<IOrvoStringPropertyWidget>());
    EXPECT_TRUE(path->IsFolderMode());
    path->SetBrowseButtonText(u"Browse");
    path->SetPath(base.u16string().c_str());
    widget->SetRect(&rect);
    Settle();
    auto& button = The<UI_TextButton>();
    EXPECT_EQ(button.UI_GetLocalRectF().Right(), 400.0f);
    EXPECT_EQ(The<UI_TextEdit>().UI_GetLocalRectF().Right(), button.UI_GetLocalRectF().left - 5);

    // Set before the click, because the chooser is modal and the click returns only when it is
    // closed.
    UITestSupport::AnswerNextModal([&](QWidget& inWindow) {
        auto& dialog = dynamic_cast<QFileDialog&>(inWindow);
        dialog.setDirectory(QString::fromStdString(chosen.string()));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
    UITestSupport::Click(button);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    // The count of one also shows that SetPath above made no report.
    ASSERT_EQ(Reports(), 1u);
    EXPECT_EQ(std::filesystem::path(std::u16string(path->GetPath())), chosen);

    // A cancelled chooser keeps the path and still reports.
    UITestSupport::AnswerNextModal([](QWidget& inWindow) { dynamic_cast<QFileDialog&>(inWindow).reject(); });
    UITestSupport::Click(button);
    EXPECT_EQ(Reports(), 2u);
    EXPECT_EQ(std::filesystem::path(std::u16string(path->GetPath())), chosen);

    auto& edit = The<UI_TextEdit>();
    UITestSupport::Click(edit);
    // The click may put the cursor anywhere in the text, so End makes sure the new part is
    // appended.
    UITestSupport::Key(edit, Qt::Key_End);
    UITestSupport::Type(edit, "/old");
    UITestSupport::Key(edit, Qt::Key_Return);
    // The whole edit counts once, on top of the two browses, and not once for each key.
    EXPECT_EQ(Reports(), 3u);

    OrvoRect narrow{0, 0, 79, 0};
    EXPECT_EQ(widget->SetRect(&narrow), kWidgetResult_NotFound);
    widget->HideLabel();
    EXPECT_FALSE(button.UI_IsShown());
}

TEST_F(ActionWidgets, AFileRowChoosesNothingButStillReportsTheBrowse)
{
    OrvoRect rect{0, 0, 400, 0};
    const auto widget = CreateFileFolderPropertyWidget(Parent(), rect, 9, true, u"Overlay", u"", Sink(), {}, {}, false);
    const auto path = widget.Query<IOrvoFileFolderPropertyWidget>();
    EXPECT_TRUE(path->IsFileMode());
    path->SetPath(u"/tmp/logo.png");
    Settle();
    UITestSupport::Click(The<UI_TextButton>());
    // No answer for a modal window is queued before this click, unlike in the folder test; the
    // path stays and the browse still counts.
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(std::u16string(path->GetPath()), u"/tmp/logo.png");
}
