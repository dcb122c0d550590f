/*
 * Tests dialogs by running them for real: layouts are built, modal windows are opened, and clicks
 * and key presses are sent to them. A modal run blocks the test, so the test hands a handler to
 * AnswerNextModal first, then starts the run; the handler gets the open window, acts on it and
 * must bring about its close. What the handler saw is kept in locals captured by reference, and it
 * is checked, with the response, once the run returns. Tests that open no modal window check
 * layouts, screen placement, the main window, icons and cursors directly.
 */
#include "UITestSupport.h"

#include "Pell/ProgressDialog.h"
#include "kescore/FileSupport.h"
#include "kescore/Threads.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/dialogs/FileDialogs.h"
#include "kesui/dialogs/MessageBox.h"
#include "kesui/dialogs/ProgressDialog.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"
#include "kesworkspace/Workspace.h"
#include "olm/TreeList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <atomic>
#include <thread>

namespace {

using namespace kesui::ui;
using namespace kesui::controls;
using namespace kesui::dialogs;
using namespace UITestSupport;

class DialogsTest : public UITest
{
protected:
    // GoogleTest constructs the fixture anew for each test, so nothing loaded through this manager
    // carries over from one test to the next.
    kesui::utility::ResourceManager mResources;
};

/// Clicks the button with the identifier in the modal window.
std::function<void(QWidget&)> ClickButton(std::string inID)
{
    // The identifier is captured by value because the handler runs after ClickButton has returned.
    // ASSERT_NE needs a function returning void, which this lambda is; on failure it leaves the
    // lambda alone, and the calling test goes on.
    return [inID](QWidget& inWindow) {
        UI_Node* const button = FindInWindow(inWindow, inID);
        ASSERT_NE(button, nullptr) << inID;
        Click(*button);
    };
}

TEST_F(DialogsTest, AnArchivedDialogIsBuiltFromItsLayoutAndRunsModally)
{
    // Nothing sets a size here, so the size, texts and rectangles checked below come from the
    // layout itself.
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name",
                                                    &kesui::skribo::GetDefaultSupplier(), mResources, nullptr);
    EXPECT_EQ(dialog->UI_GetLocalRectF().Size(), (SizeF{369, 151}));
    auto* const edit = dialog->GetNodeForID<UI_TextEdit>("PresetEdit");
    auto* const prompt = dialog->GetNodeForID<UI_StaticText>("PresetPrompt");
    EXPECT_EQ(prompt->GetValue(), u"Please name this preset:");
    EXPECT_EQ(prompt->UI_GetLocalRectF(), (RectF{15, 9, 339, 19}));
    EXPECT_EQ(dialog->GetNodeForID<UI_Checkbox>("ChkSaveFilters")->GetValue(), UI_Checkbox::kUnchecked);
    // A node of another kind, or none, is refused.
    for (const char* id : {"PresetPrompt", "NoSuchNode"}) {
        // The two identifiers fail for different reasons: PresetPrompt exists but is a
        // UI_StaticText, and NoSuchNode does not exist. Both must throw the same error, so a
        // caller never gets a null pointer back. ADD_FAILURE is reached only when nothing was
        // thrown.
        try {
            dialog->GetNodeForID<UI_TextButton>(id);
            ADD_FAILURE() << id;
        } catch (const kescore::Error& inError) {
            EXPECT_EQ(inError.GetText(), u"Invalid type conversion.");
        }
    }

    dialog->SetButtons(dialog->GetNodeForID<UI_TextButton>("ButtonOK"),
                       dialog->GetNodeForID<UI_TextButton>("ButtonCancel"));
    // The first OK finds an empty name and keeps the dialog open; the second closes it.
    std::vector<int> checks;
    // Returning true refuses the close. Traced: the click on OK calls this with 1 while the field
    // is empty, so it returns true and the window stays; after "HD 720p" is typed, Return presses
    // OK, this gets 1 again and returns false, and the run ends. Hence checks holds {1, 1}.
    dialog->SetPostCloseCallback([&](int inResponse) {
        checks.push_back(inResponse);
        return edit->GetValue().empty();
    });
    edit->UI_GainKeyboardFocus();
    AnswerNextModal([](QWidget& inWindow) {
        auto* const ok = FindInWindow(inWindow, "ButtonOK");
        Click(*ok);
        EXPECT_TRUE(inWindow.isVisible());
        auto* const name = FindInWindow(inWindow, "PresetEdit");
        Type(*name, "HD 720p");
        Key(*name, Qt::Key_Return); // the default button
    });
    EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_OK);
    EXPECT_EQ(edit->GetValue(), u"HD 720p");
    EXPECT_EQ(checks, (std::vector<int>{1, 1}));
}

TEST_F(DialogsTest, EscapeCancelsAndACloseByTheProgramSkipsTheCheck)
{
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name",
                                                    &kesui::skribo::GetDefaultSupplier(), mResources, nullptr);
    int checks = 0;
    // The comma expression counts the call and then yields false, which lets the close go ahead.
    dialog->SetPostCloseCallback([&](int) { return ++checks, false; });
    // SetButtons has not been called on this dialog, so the cancel comes from the Escape key
    // itself and not from a press of a Cancel button. It still passes through the callback, which
    // brings the count to 1.
    AnswerNextModal([](QWidget& inWindow) { QTest::keyClick(&inWindow, Qt::Key_Escape); });
    EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_Cancel);
    EXPECT_EQ(checks, 1);

    // The same dialog is run a second time. PostClose ends the run with the given response without
    // asking the callback, so the count stays at 1 from the first run.
    AnswerNextModal([dialog](QWidget&) { dialog->PostClose(UI_DialogViewContainer::kResponse_OK); });
    EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_OK);
    EXPECT_EQ(checks, 1);
}

/// A button that is no longer the OK or Cancel button no longer closes the dialog, and one made so twice closes
/// it once.
TEST_F(DialogsTest, UnsettingTheOKOrCancelButtonTakesItsCloseAway)
{
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name",
                                                    &kesui::skribo::GetDefaultSupplier(), mResources, nullptr);
    auto* const ok = dialog->GetNodeForID<UI_TextButton>("ButtonOK");
    auto* const cancel = dialog->GetNodeForID<UI_TextButton>("ButtonCancel");
    // Each case gives the buttons for the second SetButtons call. A null pointer means that role
    // is unset, so its button must ask for nothing when clicked: with {nullptr, cancel} the two
    // clicks yield only {0}.
    const struct {
        UI_TextButton* ok;
        UI_TextButton* cancel;
        std::vector<int> closes; ///< the responses that a click on OK and then on Cancel ask to close with
    } cases[] = {{nullptr, cancel, {0}}, {ok, nullptr, {1}}, {ok, cancel, {1, 0}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << (test.ok != nullptr) << (test.cancel != nullptr));
        // Both buttons are set first in every pass, because the pass before may have left one
        // unset. In the last case the second call repeats the same pair; if it added to the first
        // instead of replacing it, the clicks would yield {1, 1, 0, 0} and not {1, 0}.
        dialog->SetButtons(ok, cancel);
        dialog->SetButtons(test.ok, test.cancel);
        std::vector<int> closes;
        // Every close is refused, so that both buttons can be tried; the program ends the run.
        dialog->SetPostCloseCallback([&](int inResponse) {
            closes.push_back(inResponse);
            return true;
        });
        AnswerNextModal([&](QWidget& inWindow) {
            Click(*FindInWindow(inWindow, "ButtonOK"));
            Click(*FindInWindow(inWindow, "ButtonCancel"));
            // This close does not go through the callback. It therefore ends the run although the
            // callback refuses everything, and it adds no entry to closes.
            dialog->PostClose(UI_DialogViewContainer::kResponse_Cancel);
        });
        dialog->RunModal();
        EXPECT_EQ(closes, test.closes);
    }
}

TEST_F(DialogsTest, EveryLayoutOfTheLibraryBuilds)
{
    // The metadata view is a kind of the metadata library, which makes it through the factory.
    const UI_NodeFactory factory = [](const std::string& inKind) {
        // An empty reference tells the builder that this factory does not make the kind. A plain
        // UI_SubView stands in for the metadata view, which is enough to test that the layout
        // around it builds.
        return inKind == "MetadataView" ? UI_NodeRef(MakeNode<UI_SubView>()) : UI_NodeRef();
    };
    // One layout to build, the size its root must have, and one node inside it. The node is
    // checked by dynamic_cast as well as by identifier, since a layout could give the right
    // identifier to a node of the wrong class.
    struct Case {
        const char* layout;
        SizeF size;
        const char* id;
        std::function<bool(UI_Node&)> isKind;
    };
    const auto tree = [](UI_Node& inNode) { return dynamic_cast<UI_MultiColumnTree*>(&inNode) != nullptr; };
    const auto list = [](UI_Node& inNode) { return dynamic_cast<olm::UIMultiTreeList*>(&inNode) != nullptr; };
    const auto button = [](UI_Node& inNode) { return dynamic_cast<UI_TextButton*>(&inNode) != nullptr; };
    const Case cases[] = {
        {"SavePresetDialog",
         {369, 151},
         "ChkSaveOthers",
         [](UI_Node& inNode) { return dynamic_cast<UI_Checkbox*>(&inNode) != nullptr; }},
        {"AddRemoveAudience", {600, 333}, "AudienceListView", list},
        {"SystemAudiences", {600, 333}, "SysAudienceView", list},
        {"CuePoints", {320, 250}, "ParameterList", tree},
        {"MetadataEditorDialog", {650, 630}, "UI_TextButtonCancel", button},
        {"MetadataTemplateExportDialog", {500, 480}, "UI_TextButtonDisableAll", button},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.layout);
        const UI_NodeRef root = UI_NodeBuilder::Build(mResources, one.layout, &factory);
        EXPECT_EQ(root->UI_GetLocalRectF().Size(), one.size);
        // FindNodeByID answers a missing node with null, where GetNodeForID throws. The assertion
        // must come before isKind, which dereferences the node.
        UI_Node* const node = root->FindNodeByID(one.id);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(one.isKind(*node));
    }
    // Built once more to check that a button's caption reaches the node, which the table above
    // does not cover.
    const UI_NodeRef editor = UI_NodeBuilder::Build(mResources, "MetadataEditorDialog", &factory);
    EXPECT_EQ(editor->GetNodeForID<UI_TextButton>("UI_TextButtonNewTemplate")->GetText(), u"New");
}

TEST_F(DialogsTest, ReturnInATextFieldMayBeKeptFromTheDefaultButton)
{
    for (const bool closes : {true, false}) {
        SCOPED_TRACE(closes);
        const auto dialog =
            MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name", nullptr, mResources, nullptr);
        dialog->SetButtons(dialog->GetNodeForID<UI_TextButton>("ButtonOK"),
                           dialog->GetNodeForID<UI_TextButton>("ButtonCancel"));
        // With true, Return in the field presses the default button and the run ends with OK. With
        // false, the key leaves the window open.
        dialog->SetTextEditReturnClosesDialog(closes);
        dialog->GetNodeForID<UI_TextEdit>("PresetEdit")->UI_GainKeyboardFocus();
        AnswerNextModal([closes](QWidget& inWindow) {
            Key(*FindInWindow(inWindow, "PresetEdit"), Qt::Key_Return);
            EXPECT_EQ(inWindow.isVisible(), !closes);
            // Needed for the case where Return closes nothing: without this click the modal run
            // would not end. It is also why that case expects the Cancel response.
            if (inWindow.isVisible()) Click(*FindInWindow(inWindow, "ButtonCancel"));
        });
        EXPECT_EQ(dialog->RunModal(),
                  closes ? UI_DialogViewContainer::kResponse_OK : UI_DialogViewContainer::kResponse_Cancel);
    }
}

TEST_F(DialogsTest, ReturnInATreeCellEndsTheEditNotTheDialog)
{
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name", nullptr, mResources, nullptr);
    dialog->SetButtons(dialog->GetNodeForID<UI_TextButton>("ButtonOK"),
                       dialog->GetNodeForID<UI_TextButton>("ButtonCancel"));
    int returns = 0;
    // Counts the Return presses that get as far as the dialog. Returning false leaves the key to
    // the default button, as the OK response at the end shows.
    dialog->GetViewContainer().SetOnReturnKeyCallBack([&] { return ++returns, false; });
    // The tree is added beside the name field, so that both fields belong to the same dialog and
    // differ only in that one sits in a tree cell.
    UI_Node* const parent = dialog->GetNodeForID<UI_TextEdit>("PresetEdit")->GetParent();
    const auto tree = MakeNode<UI_MultiColumnTree>(1, 20.0f);
    tree->UI_SetLocalRectF({0, 0, 200, 60});
    parent->ChildPushBack(tree);
    const auto row = kescore::utility::MakeCounted<UI_MultiColumnTreeRow>();
    tree->AppendRow(row);
    const auto cellEdit = MakeNode<UI_TextEdit>(0, kAlign_Left);
    cellEdit->SetID("CellEdit");
    cellEdit->UI_SetBinding(kBinding_CellFill);
    row->GetCell(0).ChildPushBack(cellEdit);
    bool finished = false;
    // The flag latches: once a change message with the finish phase has come, later messages of
    // other phases cannot clear it.
    cellEdit->NotifyWhenChangedInteractively([&](const UI_ChangeMessage& inMessage) {
        finished = finished || inMessage.GetPhase() == ChangePhase::kFinish;
    });
    AnswerNextModal([&](QWidget& inWindow) {
        auto* const field = FindInWindow(inWindow, "CellEdit");
        field->UI_GainKeyboardFocus();
        Type(*field, "Intro");
        // Return in the cell must end the edit and go no further: the window stays, the finish
        // message has arrived, and the dialog's callback has not been called.
        Key(*field, Qt::Key_Return);
        EXPECT_TRUE(inWindow.isVisible());
        EXPECT_TRUE(finished);
        EXPECT_EQ(returns, 0);
        // Return elsewhere still presses the default button.
        auto* const name = FindInWindow(inWindow, "PresetEdit");
        name->UI_GainKeyboardFocus();
        Key(*name, Qt::Key_Return);
        // A way out in case Return closed nothing. The run then ends with Cancel, so the check for
        // OK below fails instead of the test hanging.
        if (inWindow.isVisible()) Click(*FindInWindow(inWindow, "ButtonCancel"));
    });
    EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_OK);
    EXPECT_EQ(cellEdit->GetValue(), u"Intro");
    // Takes the tree out of the dialog while the locals that its edit callback refers to still
    // exist. They are destroyed before the dialog, which was declared first.
    parent->ChildRemove(tree.get());
}

TEST_F(DialogsTest, AWindowRectangleIsKeptOnItsScreen)
{
    using namespace kesui::utility::OS_MonitorInfo;
    const auto monitors = GetMonitorRects();
    ASSERT_FALSE(monitors.empty());
    const RectF screen = monitors.front();
    struct Case {
        RectF wanted;
        RectF expected;
    };
    // The rectangle is moved before it is made smaller. On a screen at 0 that is 1920 wide, the
    // second case asks for left 1870 and width 100, which would end at 1970, so left becomes 1820
    // and the width is kept. The third is 10 wider than the screen, so its width is cut to the
    // screen's and it starts at the top left corner.
    const Case cases[] = {
        {{screen.left + 10, screen.top + 10, 100, 50}, {screen.left + 10, screen.top + 10, 100, 50}},
        {{screen.Right() - 50, screen.top + 10, 100, 50}, {screen.Right() - 100, screen.top + 10, 100, 50}},
        {{screen.left - 500, screen.top - 500, screen.width + 10, 50}, {screen.left, screen.top, screen.width, 50}},
    };
    for (const auto& one : cases)
        EXPECT_EQ(EnsureRectIsVisible(one.wanted), one.expected);

    const auto window = MakeShownRoot(300, 200);
    // The structure rectangle takes in the window's frame, so the content inside may be narrower
    // than 320 but not wider.
    const RectF placed{screen.left + 20, screen.top + 30, 320, 240};
    window->UI_SetGlobalStructureRect(placed);
    EXPECT_EQ(window->UI_GetGlobalStructureRect().left, placed.left);
    EXPECT_LE(window->UI_GetLocalRectF().width, placed.width);

    // Centred over a window smaller than itself in the screen's corner, a dialog still shows whole.
    window->UI_SetGlobalStructureRect({screen.left, screen.top, 60, 40});
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name",
                                                    &kesui::skribo::GetDefaultSupplier(), mResources, window.get());
    // Plain centring would put the dialog off the screen: the middle of the 60 by 40 window is at
    // (30, 20) from the corner, and a 369 by 151 dialog centred there would start about 154 to the
    // left and 55 above it. Center must therefore push it back to the screen's edges.
    dialog->Center();
    const QRect shown = dialog->GetPeer()->geometry();
    EXPECT_GE(shown.left(), int(screen.left));
    EXPECT_GE(shown.top(), int(screen.top));
}

/// On a screen smaller than a dialog, fixed or with a least size, the dialog lies within the screen's usable area
/// and its buttons can be scrolled into view and clicked; on a screen large enough it keeps its size.
TEST_F(DialogsTest, ADialogKeepsToASmallScreenAndItsButtonsStayReachable)
{
    // The usable area to simulate, whether the dialog gets a least size and a larger content size,
    // and whether a horizontal scroll bar is expected.
    struct Case {
        const char* name;
        RectF area;
        bool resizable;
        bool scrollsAcross;
    };
    const Case cases[] = {
        {"fixed, large screen", {100, 50, 1000, 800}, false, false},
        {"resizable, large screen", {100, 50, 1000, 800}, true, false},
        // Wide enough for the content and a scroll bar beside it: it scrolls up and down only.
        {"fixed, low screen", {100, 50, 600, 120}, false, false},
        {"resizable, narrow and low screen", {100, 50, 300, 100}, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared before the dialog, so the area is in force when the dialog is made and until it
        // has been destroyed. Each pass then starts with its own.
        const ScopedUsableArea area(test.area);
        const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name",
                                                        &kesui::skribo::GetDefaultSupplier(), mResources, nullptr);
        dialog->SetButtons(dialog->GetNodeForID<UI_TextButton>("ButtonOK"),
                           dialog->GetNodeForID<UI_TextButton>("ButtonCancel"));
        // A fixed dialog keeps its layout's size. A resizable one asks for 480 by 200 but may
        // shrink to 369 by 151 before it has to scroll.
        const QSize wanted = test.resizable ? QSize(480, 200) : QSize(369, 151);
        if (test.resizable) {
            dialog->SetMinimumContentSize({369, 151});
            dialog->SetContentSize({480, 200});
        }
        // Compares the wanted content size with the area. The low screen is wide enough, 600
        // against 369, but 120 is less than 151, so it does not fit; the size is then not checked,
        // only that the window lies within the area.
        const bool fits = test.area.width >= float(wanted.width()) && test.area.height >= float(wanted.height());
        AnswerNextModal([&](QWidget& inWindow) {
            const QRect usable(int(test.area.left), int(test.area.top), int(test.area.width), int(test.area.height));
            // The frame comes once the window shows, and the dialog makes room for it then.
            EXPECT_TRUE(QTest::qWaitFor([&] { return usable.contains(inWindow.frameGeometry()); }, 2000));
            if (fits) {
                EXPECT_EQ(inWindow.size(), wanted);
            }
            // Only a direct child counts, so a scroll area within the content is not mistaken for
            // the dialog's own. A dialog without one is accepted as not scrolling across.
            const auto* const scroller = inWindow.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            EXPECT_EQ(scroller && scroller->horizontalScrollBar()->isVisible(), test.scrollsAcross);
            // After the loop this holds the point for ButtonCancel, the last one revealed. The
            // order matters: revealing another button afterwards could scroll the content and make
            // the point stale.
            std::optional<QPoint> cancel;
            for (const char* id : {"ButtonOK", "ButtonCancel"}) {
                cancel = Reveal(inWindow, NodeIn(inWindow, id));
                EXPECT_TRUE(cancel) << id;
            }
            // The content keeps its own least size however little shows of it.
            EXPECT_GE(dialog->GetViewContainer().UI_GetBoundsF().height, 151);
            // The click goes to a place in the window and not straight to the node, so it works
            // only if the button really shows there.
            if (cancel) ClickWindowAt(inWindow, *cancel);
            // Keeps the window from staying open if the click did not close it.
            if (inWindow.isVisible()) inWindow.hide();
        });
        EXPECT_EQ(dialog->RunModal(), UI_DialogViewContainer::kResponse_Cancel);
    }
}

TEST_F(DialogsTest, WorkPostedFromAnotherThreadRunsWhileADialogIsOpen)
{
    const auto dialog = MakeNode<UI_ArchivedDialog>("SavePresetDialog", u"Choose Name", nullptr, mResources, nullptr);
    std::atomic<bool> ran{false};
    AnswerNextModal([&](QWidget& inWindow) {
        // The main thread waits in join here, so the post must return without waiting for its work
        // to run; otherwise the two threads would block each other. The work can run only later,
        // when the wait below processes events.
        std::thread([&] { Tov::AsyncCallFromMainThread([&] { ran = true; }); }).join();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran.load(); }, 5000));
        QTest::keyClick(&inWindow, Qt::Key_Escape);
    });
    dialog->RunModal();
    EXPECT_TRUE(ran);
}

TEST_F(DialogsTest, AMissingOrBrokenLayoutIsAnError)
{
    // Four ways to fail, with the same error type: an unknown name, a name that contains a path, a
    // node kind that nobody makes, and XML that breaks off. The second is refused although
    // SavePresetDialog builds under its plain name.
    EXPECT_THROW(UI_NodeBuilder::Build(mResources, "NoSuchLayout"), kescore::Error);
    EXPECT_THROW(UI_NodeBuilder::Build(mResources, "../layouts/SavePresetDialog"), kescore::Error);
    EXPECT_THROW(UI_NodeBuilder::BuildFromXML("<layout><node kind='UI_Nothing'/></layout>"), kescore::Error);
    EXPECT_THROW(UI_NodeBuilder::BuildFromXML("<layout><node"), kescore::Error);
    // An item with empty text still counts: the three items here give a count of 3, not 2, so the
    // blank one keeps its place in the order.
    const auto built = UI_NodeBuilder::BuildFromXML(
        "<layout><node kind='UI_SubView' rect='0 0 100 50'>"
        "<node kind='UI_Popup' id='Format' rect='5 5 90 20' value='1'><item text='H.264'/><item text=''/>"
        "<item text='HEVC'/></node></node></layout>");
    auto* const popup = built->GetNodeForID<kesui::controls::UI_Popup>("Format");
    EXPECT_EQ(popup->GetItemCount(), 3u);
    EXPECT_EQ(popup->GetValue(), 1);
}

TEST_F(DialogsTest, MessageBoxesAnswerWithTheChosenButton)
{
    // The buttons are bit flags joined with |, and the expected answer is one flag or
    // kButton_None.
    struct Case {
        std::uint32_t buttons;
        std::uint32_t defaultButton;
        std::function<void(QWidget&)> answer;
        std::uint32_t expected;
    };
    // Escape answers with Cancel only where that button is offered. With OK alone, or with Yes and
    // No, it gives kButton_None, so a caller must be ready for an answer that is none of its
    // buttons.
    const auto escape = [](QWidget& inWindow) { QTest::keyClick(&inWindow, Qt::Key_Escape); };
    // Return is sent to the widget with the focus, as a real key press would be, or to the window
    // itself if nothing has the focus.
    const auto enter = [](QWidget& inWindow) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &inWindow, Qt::Key_Return);
    };
    const Case cases[] = {
        {kButton_OK, kButton_OK, ClickButton("OK"), kButton_OK},
        {kButton_OK, kButton_OK, escape, kButton_None},
        {kButton_OK | kButton_Cancel, kButton_OK, ClickButton("Cancel"), kButton_Cancel},
        {kButton_Yes | kButton_No, kButton_Yes, ClickButton("No"), kButton_No},
        {kButton_Yes | kButton_No, kButton_Yes, enter, kButton_Yes},
        {kButton_Yes | kButton_No, kButton_Yes, escape, kButton_None},
        {kButton_Yes | kButton_No | kButton_Cancel, kButton_Yes, escape, kButton_Cancel},
        {kButton_Yes | kButton_No | kButton_Cancel, kButton_Yes, ClickButton("Yes"), kButton_Yes},
    };
    const auto parent = MakeShownRoot(300, 200);
    for (const auto& one : cases) {
        SCOPED_TRACE(one.buttons);
        AnswerNextModal(one.answer);
        EXPECT_EQ(messagebox::Messagebox(&kesui::skribo::GetDefaultSupplier(), u"Orvo", u"Replace the file?",
                                         one.buttons, one.defaultButton, kIcon_Caution, parent.get()),
                  one.expected);
    }
    // The flag goes both ways: it sets the box's first state and receives its last. It starts as
    // true, so the single press of Space turns it off and false must come back. Starting from true
    // also proves that the first value is used.
    bool ticked = true;
    AnswerNextModal([](QWidget& inWindow) {
        Key(*FindInWindow(inWindow, "Checkbox"), Qt::Key_Space);
        Click(*FindInWindow(inWindow, "OK"));
    });
    EXPECT_EQ(messagebox::ShowNoteWithCheckbox(nullptr, u"Orvo", u"Note", u"Hide message", ticked, nullptr),
              kButton_OK);
    EXPECT_FALSE(ticked);
}

/// Work on a thread of its own that reports through the operation's station.
class CountingOperation : public Tov::UnknownImpl<Tov::IBatchOperation>
{
public:
    // With true the operation reports its own completion. With false it keeps running after its
    // last report until Cancel is called, which gives a test time to look at the dialog.
    explicit CountingOperation(bool inFinishes) : mFinishes(inFinishes) {}
    ~CountingOperation() override
    {
        // Destroying a std::thread that is still joinable ends the program, and the thread uses
        // this object's members, so it must have finished before they go.
        if (mThread.joinable()) mThread.join();
    }
    Tov::StationID GetStationID() const override { return mStation; }
    std::u16string GetTitle() const override { return u"Rendering"; }
    void Start() override
    {
        mThread = std::thread([this] {
            for (int i = 1; i <= 5 && !mCancelled; ++i) {
                // Sends 0.2, 0.4, 0.6, 0.8 and 1.0. The last is 5 / 5.0f, exactly 1, so the test
                // can compare the dialog's progress with == 1.0.
                Tov::StationUtils::PostMessageToUIThread(mStation, Tov::UpdateOperationProgressMessage(i / 5.0f));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            Tov::StationUtils::PostMessageToUIThread(mStation, Tov::UpdateOperationDescriptionMessage(u"Audio 1"));
            while (!mFinishes && !mCancelled)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (mFinishes) Tov::StationUtils::PostMessageToUIThread(mStation, Tov::OperationCompleteMessage());
        });
    }
    void Cancel() override
    {
        // The flag must be set before the join: a thread that does not finish by itself leaves its
        // loop only when it sees the flag. The joinable check allows a call before Start or a
        // second call.
        mCancelled = true;
        if (mThread.joinable()) mThread.join();
    }
    bool WasCancelled() const { return mCancelled; }

private:
    // Registered on construction, so that the identifier is already valid when the dialog asks for
    // it before Start.
    const Tov::StationID mStation = Tov::StationRegistry::RegisterUniqueStation();
    const bool mFinishes;
    // Written by the thread that cancels and read by the worker without a lock, hence atomic.
    std::atomic<bool> mCancelled{false};
    std::thread mThread;
};

TEST_F(DialogsTest, AProgressDialogFollowsItsOperationUntilItEndsOrIsCancelled)
{
    {
        const auto operation = Tov::MakeRef<CountingOperation>(true);
        Pell::ProgressDialog progress(u"Rendering Required Audio Files", operation, nullptr, nullptr);
        // No handler is set for this run: the completion message alone has to close the dialog and
        // let Start return.
        progress.Start();
        EXPECT_FALSE(progress.Cancelled());
        EXPECT_FALSE(operation->WasCancelled());
    }
    {
        const auto operation = Tov::MakeRef<CountingOperation>(false);
        Pell::ProgressDialog progress(u"Rendering Required Audio Files", operation, nullptr, nullptr);
        AnswerNextModal([&progress](QWidget& inWindow) {
            // Waiting processes events, which lets the posted messages reach the dialog. The
            // description is sent after the last progress value and nothing follows it, so both
            // states last until the click on Cancel.
            EXPECT_TRUE(QTest::qWaitFor([&] { return progress.GetDialog()->GetProgress() == 1.0; }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return progress.GetDialog()->GetText() == u"Audio 1"; }, 5000));
            Click(*FindInWindow(inWindow, "Cancel"));
        });
        progress.Start();
        EXPECT_TRUE(progress.Cancelled());
        EXPECT_TRUE(operation->WasCancelled());
    }
}

TEST_F(DialogsTest, AFolderChooserAnswersWithTheFolderOrNothing)
{
    const auto folder = TestSupport::TempFolder() / "exports";
    std::filesystem::create_directories(folder);
    {
        OS_FolderChooserDialog chooser(nullptr);
        // Starts in the parent of the folder to be chosen, so the right answer can come only from
        // the change made in the handler.
        chooser.SetDefaultDirectory(kescore::filesupport::FromNativePath(TestSupport::TempFolder()));
        AnswerNextModal([&](QWidget& inWindow) {
            auto* const dialog = qobject_cast<QFileDialog*>(&inWindow);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(QString::fromStdString(folder.string()));
            // accept is a protected slot in QFileDialog, so it is called by name through the
            // meta-object system.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        ASSERT_EQ(chooser.RunModal(), OS_NavigationDialog::kResponse_OK);
        EXPECT_EQ(std::filesystem::path(chooser.GetSelectedPath()), folder);
    }
    OS_FolderChooserDialog cancelled(nullptr);
    // A rejected chooser must answer Cancel and leave its list of paths empty, not hold the folder
    // it was showing.
    AnswerNextModal([](QWidget& inWindow) { static_cast<QDialog&>(inWindow).reject(); });
    EXPECT_EQ(cancelled.RunModal(), OS_NavigationDialog::kResponse_Cancel);
    EXPECT_TRUE(cancelled.GetSelectedPaths().empty());
}

TEST_F(DialogsTest, ASaveDialogOffersItsFiltersAndAddsTheExtension)
{
    const auto folder = kescore::filesupport::FromNativePath(TestSupport::TempFolder());
    // The filters give a description and an extension; an empty extension becomes the pattern *.
    // The index 0 selects the first filter, and the last argument is the name offered.
    OS_FileSaveAsDialog save(nullptr,
                             {{u"Preset Files", u"epr", u""}, {u"Any", u"", u""}, {u"Named(*.ovpr)", u"ovpr", u"ovpr"}},
                             0, u"HD 720p");
    save.SetTitle(u"Export Preset");
    save.SetDefaultDirectory(folder);
    AnswerNextModal([](QWidget& inWindow) {
        auto* const dialog = qobject_cast<QFileDialog*>(&inWindow);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Export Preset");
        // A description that names its own pattern is not given it twice.
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Preset Files (*.epr)", "Any (*)", "Named(*.ovpr)"}));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    ASSERT_EQ(save.RunModal(), OS_NavigationDialog::kResponse_OK);
    // The name was accepted as offered, without an extension, so the dialog adds the one of the
    // selected filter: "HD 720p" with epr gives "HD 720p.epr".
    EXPECT_EQ(save.GetSelectedPath(), folder + u"/HD 720p.epr");
    EXPECT_EQ(save.GetFilterIndex(), 0u);
}

TEST_F(DialogsTest, TheMainWindowIsTheParentOfModalDialogsAndShowsDockProgress)
{
    using namespace kesworkspace::workspace;
    EXPECT_EQ(WorkspaceUtils::FindMainTopLevelWindow(), nullptr);
    {
        // The block limits the window's life: the lookup must give null before it, find the window
        // without any registration by the test, and give null again once it is destroyed.
        const auto main = MakeNode<TopLevelWindow>(u"Orvo");
        main->SetContentSize({640, 400});
        EXPECT_EQ(WorkspaceUtils::FindMainTopLevelWindow(), main.get());
        EXPECT_EQ(WorkspaceUtils::GetModalDialogParentNode(), main.get());
        // Progress is the share done: 250 of 1000 gives 0.25. When all is done, as with 1 of 1,
        // the value turns negative instead of staying at 1, which marks that there is no progress
        // to show.
        main->GetWorkspace()->SetDockProgress(250, 1000);
        EXPECT_DOUBLE_EQ(main->GetWorkspace()->GetDockProgress(), 0.25);
        main->GetWorkspace()->SetDockProgress(1, 1);
        EXPECT_LT(main->GetWorkspace()->GetDockProgress(), 0);
        EXPECT_EQ(main->GetWorkspace()->GetContentView().UI_GetLocalRectF(), (RectF{0, 0, 640, 400}));
    }
    EXPECT_EQ(WorkspaceUtils::FindMainTopLevelWindow(), nullptr);
}

TEST_F(DialogsTest, EveryIconDrawsSomething)
{
    // A malformed icon file loads as an empty picture, which a button shows as a blank square.
    const auto& images = kesui::utility::GetPlatformImageProvider();
    const QStringList icons = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(icons.isEmpty());
    for (const QString& file : icons) {
        // Drops the four characters of ".svg", since images are asked for by name without an
        // extension.
        const std::string name = file.chopped(4).toStdString();
        SCOPED_TRACE(name);
        const std::string png = images.RenderPNG(name, 1);
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
        bool painted = false;
        // Both loops stop at the first pixel that is not fully transparent; one is enough to tell
        // a drawn icon from an empty picture.
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(painted);
    }
}

TEST_F(DialogsTest, IconsRenderSharplyAtEachScale)
{
    const auto& images = kesui::utility::GetPlatformImageProvider();
    EXPECT_EQ(images.GetImage("NoSuchIcon"), nullptr);
    for (const float scale : {1.0f, 1.5f, 2.0f}) {
        SCOPED_TRACE(scale);
        const std::string png = images.RenderPNG("Save_Md", scale);
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"));
        // The icon is 16 units wide and high, so the scales give 16, 24 and 32 pixels.
        EXPECT_EQ(image.size(), QSize(int(16 * scale), int(16 * scale)));
    }
    // A disabled picture button's icon is dimmed: the light icons of the dark theme would look pressable.
    const auto button = MakeNode<UI_PictureButton>();
    button->SetImage(images, "Save_Md");
    const QIcon icon = qobject_cast<QToolButton*>(button->GetPeer())->icon();
    // Gives the highest alpha in the 16 by 16 picture, so the transparent ground around the icon
    // does not affect the comparison. If the normal icon reaches 255, half is 127 in whole
    // numbers, and the disabled one must stay at 126 or below.
    const auto opacity = [&](QIcon::Mode inMode) {
        const QImage image = icon.pixmap(QSize(16, 16), inMode).toImage();
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                most = std::max(most, qAlpha(image.pixel(x, y)));
        return most;
    };
    EXPECT_LT(opacity(QIcon::Disabled), opacity(QIcon::Normal) / 2);
    auto& cursors = UI_NodeManager::Get().GetResourceManager();
    cursors.RegisterCursor(22000, "Cur_ScaleVertical_9_9");
    cursors.DisplayCursor(22000);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The expected hot spot agrees with the two numbers at the end of the registered name.
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(9, 9));
    // Showing the arrow removes the override instead of setting another. The override cursor
    // belongs to the whole application, so one left behind would last beyond this test.
    cursors.DisplayCursor(kCursor_Arrow);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
