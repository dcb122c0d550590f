/*
 * Lets tests work the real widgets as a user would, with mouse, wheel and keyboard events, mostly
 * on an offscreen screen. UITest starts the toolkit and collects exceptions that reach the event
 * loop; the helpers find nodes, scroll to them and send them input. Modal dialogs block their
 * caller, so their answers are queued beforehand and a timer hands them out from inside the
 * dialog's own event loop. That queue is shared by the whole program, and TearDown checks and
 * empties it after each test.
 */
#include "UITestSupport.h"

#include "kesui/controls/Choices.h"
#include "kesui/ui/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace UITestSupport {

using namespace kesui::ui;

void EnsureUI()
{
    if (IsUIInitialized()) return;
    // Static because QApplication keeps references to argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "parvel-test";
    static char* argv[] = {name, nullptr};
    // A platform chosen from outside is used as it is, without the desk-sized screen.
    if (std::getenv("QT_QPA_PLATFORM")) return InitializeUI(argc, argv);
    // The offscreen screen is smaller than a desk's and than the settings window; tests get a desk-sized one, and
    // try smaller screens through the dialogs' usable-area override. Programs they start get the plain platform.
    const auto config =
        std::filesystem::temp_directory_path() / ("parvel-screen-" + std::to_string(getpid()) + ".json");
    // The process number in the name keeps test programs that run side by side apart. The
    // temporary stream closes at the end of this statement, so the file is complete before the
    // platform reads it.
    std::ofstream(config) << R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1200,
                                             "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    InitializeUI(argc, argv);
    // Changed back before the file is removed; a program started later would otherwise inherit the
    // name of a file that is gone.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::remove(config);
}

void UITest::SetUp()
{
    EnsureUI();
    SetExceptionReporter([this](const char16_t* inText) { mCaught.emplace_back(inText); });
}

void UITest::TearDown()
{
    // Pending events run while the reporter is still set, so a late exception lands in mCaught.
    // The reporter is then taken away because it holds a pointer to this fixture.
    ProcessPendingEvents();
    SetExceptionReporter({});
    EXPECT_TRUE(AllModalsAnswered());
    // A test that provokes an error takes it from mCaught; any other error that reached the loop is a fault.
    for (const auto& caught : mCaught)
        ADD_FAILURE() << "an exception reached the event loop: " << QString::fromStdU16String(caught).toStdString();
}

boost::intrusive_ptr<OS_Window> MakeShownRoot(float inWidth, float inHeight)
{
    auto root = MakeNode<OS_Window>(u"Test");
    root->SetContentSize({inWidth, inHeight});
    root->Open();
    QApplication::setActiveWindow(root->GetPeer());
    // EXPECT and not ASSERT, since a function that returns a value cannot use ASSERT.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(root->GetPeer()));
    return root;
}

namespace {
QPoint ToQPoint(UI_Node& inNode, std::optional<PointF> inAt)
{
    const RectF bounds = inNode.UI_GetBoundsF();
    // The middle is the default point. Fractions are cut: a width of 99 gives x = 49.
    const PointF at = inAt.value_or(PointF{bounds.width / 2, bounds.height / 2});
    return QPoint(int(at.x), int(at.y));
}
} // namespace

void Click(UI_Node& inNode, std::optional<PointF> inAt)
{
    // The event goes straight to the node's own widget, even where a child covers the point.
    // ClickAt picks the child.
    QTest::mouseClick(inNode.GetPeer(), Qt::LeftButton, Qt::NoModifier, ToQPoint(inNode, inAt));
}

void ClickAt(UI_Node& inNode, PointF inAt)
{
    QWidget* const peer = inNode.GetPeer();
    const QPoint at = ToQPoint(inNode, inAt);
    // childAt gives null where no child lies, and then the widget itself is clicked. The point has
    // to be converted to the target's coordinates.
    QWidget* const target = peer->childAt(at) ? peer->childAt(at) : peer;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(peer, at));
}

void Press(UI_Node& inNode, PointF inAt)
{
    QTest::mousePress(inNode.GetPeer(), Qt::LeftButton, Qt::NoModifier, ToQPoint(inNode, inAt));
}

void Release(UI_Node& inNode, PointF inAt)
{
    QTest::mouseRelease(inNode.GetPeer(), Qt::LeftButton, Qt::NoModifier, ToQPoint(inNode, inAt));
}

void Drag(UI_Node& inNode, PointF inFrom, PointF inTo, int inSteps)
{
    QWidget* const peer = inNode.GetPeer();
    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, ToQPoint(inNode, inFrom));
    // Moves are spread evenly and end on the target: from x 10 to 50 in 4 steps they go to 20, 30,
    // 40 and 50. With 0 steps there is a press and a release but no move.
    for (int i = 1; i <= inSteps; ++i) {
        const float t = float(i) / float(inSteps);
        const QPoint at =
            ToQPoint(inNode, PointF{inFrom.x + (inTo.x - inFrom.x) * t, inFrom.y + (inTo.y - inFrom.y) * t});
        // QTest's move carries no buttons; a drag needs them.
        QMouseEvent move(QEvent::MouseMove, at, peer->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(peer, &move);
    }
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, ToQPoint(inNode, inTo));
}

void Key(UI_Node& inNode, Qt::Key inKey, Qt::KeyboardModifiers inModifiers)
{
    // Goes to this node's widget whether or not it has the focus; KeyToFocus follows the focus.
    QTest::keyClick(inNode.GetPeer(), inKey, inModifiers);
}

void Type(UI_Node& inNode, const QString& inText)
{
    QTest::keyClicks(inNode.GetPeer(), inText);
}

void KeyToFocus(Qt::Key inKey)
{
    QWidget* const focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, inKey);
}

ScopedUsableArea::ScopedUsableArea(const RectF& inArea)
{
    kesui::utility::OS_MonitorInfo::OverrideUsableArea(inArea);
}

ScopedUsableArea::~ScopedUsableArea()
{
    // Clears the override and does not bring back an earlier one, so after an inner scope the
    // outer scope's area no longer holds.
    kesui::utility::OS_MonitorInfo::OverrideUsableArea(std::nullopt);
}

// Scrolls with the wheel, as a user would, until the node shows completely, and returns its centre
// in window coordinates. The result is empty when a user could not get there. ClickWindowAt takes
// the point as it is.
std::optional<QPoint> Reveal(QWidget& inWindow, UI_Node& inNode)
{
    QWidget* const widget = inNode.GetPeer();
    auto* const scroller = inWindow.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    // The limit ends the search for a node larger than the view, which could be scrolled back and
    // forth without ever fitting.
    for (int turn = 0; turn < 100; ++turn) {
        const QRect shown(widget->mapTo(&inWindow, QPoint(0, 0)), widget->size());
        const QWidget* const view = scroller ? scroller->viewport() : &inWindow;
        const QRect visible(view->mapTo(&inWindow, QPoint(0, 0)), view->size());
        // What shows lies both inside the window's scrolled view and on the screen.
        const RectF screen = kesui::utility::OS_MonitorInfo::GetMonitorRectFromRect(
            {float(inWindow.x()), float(inWindow.y()), float(inWindow.width()), float(inWindow.height())});
        const QRect usable(int(screen.left), int(screen.top), int(screen.width), int(screen.height));
        if (visible.contains(shown) && usable.contains(QRect(inWindow.mapToGlobal(shown.topLeft()), shown.size()))) {
            // Being in view is not enough: the topmost widget at the centre must be the node or
            // one of its children, otherwise something covers it.
            const QWidget* const hit = inWindow.childAt(shown.center());
            if (hit && (hit == widget || widget->isAncestorOf(hit))) return shown.center();
            return std::nullopt;
        }
        if (!scroller) return std::nullopt;
        // Vertical scrolling comes first; once the node fits from top to bottom, the horizontal
        // bar is used.
        const bool across = shown.top() >= visible.top() && shown.bottom() <= visible.bottom();
        const bool forward = across ? shown.right() > visible.right() : shown.bottom() > visible.bottom();
        QScrollBar* const bar = across ? scroller->horizontalScrollBar() : scroller->verticalScrollBar();
        if (!bar->isVisible()) return std::nullopt;
        const int before = bar->value();
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        // 120 is one notch of a common mouse wheel; a negative value scrolls down or right.
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, forward ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
        // The bar did not move, so it is at its end and more turns would not help.
        if (bar->value() == before) return std::nullopt;
    }
    return std::nullopt;
}

void ClickWindowAt(QWidget& inWindow, QPoint inAt)
{
    QWidget* const target = inWindow.childAt(inAt) ? inWindow.childAt(inAt) : &inWindow;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&inWindow, inAt));
}

namespace {

/// Polls to wait for a closed dialog to be destroyed before the one under it is answered.
constexpr int kPatience = 50;

// Answers are used in the order they were queued. The QPointer turns null when the dialog is
// destroyed, which PollForModal takes as the sign that it is really gone. 50 polls of 10 ms make
// the patience about half a second.
struct Answers {
    std::deque<std::function<void(QWidget&)>> waiting;
    QPointer<QWidget> lastAnswered;
    int patience = kPatience;
};

Answers& TheAnswers()
{
    static Answers answers;
    return answers;
}

void PollForModal()
{
    auto& answers = TheAnswers();
    if (answers.waiting.empty()) return;
    // A dialog that comes back to the top once a nested one closed is answered only when the nested one is gone:
    // until then the code after the nested run (a refresh, say) has not run yet.
    if (answers.lastAnswered && !answers.lastAnswered->isVisible() && answers.patience > 0) {
        --answers.patience;
        QTimer::singleShot(10, qApp, PollForModal);
        return;
    }
    QWidget* const modal = QApplication::activeModalWidget();
    // The comparison keeps a dialog that stays open after its answer from also using up the next
    // one.
    if (modal && modal->isVisible() && modal != answers.lastAnswered) {
        answers.patience = kPatience;
        answers.lastAnswered = modal;
        // The answer leaves the queue before it runs, because it may block in a nested dialog. If
        // it calls AnswerNextModal when nothing else waits, the new entry is the first again and
        // starts a timer that fires inside the nested loop.
        const auto answer = std::move(answers.waiting.front());
        answers.waiting.pop_front();
        QApplication::setActiveWindow(modal);
        answer(*modal);
    }
    if (!answers.waiting.empty()) QTimer::singleShot(10, qApp, PollForModal);
}

} // namespace

// Call this before the action that opens the dialog: a modal run returns only after the dialog has
// closed.
void AnswerNextModal(std::function<void(QWidget&)> inAnswer)
{
    auto& answers = TheAnswers();
    // A window answered before and closed since may run again.
    if (answers.lastAnswered && !answers.lastAnswered->isVisible()) answers.lastAnswered = nullptr;
    answers.waiting.push_back(std::move(inAnswer));
    // The first entry starts the polling, which then renews itself while answers wait.
    if (answers.waiting.size() == 1) QTimer::singleShot(10, qApp, PollForModal);
}

bool AllModalsAnswered()
{
    const bool all = TheAnswers().waiting.empty();
    // Emptied even on failure, so a leftover answer does not hit a dialog of the next test. A poll
    // still to come finds nothing and stops.
    TheAnswers().waiting.clear();
    return all;
}

std::size_t ModalAnswersWaiting()
{
    return TheAnswers().waiting.size();
}

UI_Node* FindInWindow(QWidget& inWindow, const std::string& inID)
{
    UI_Node* const window = UI_Node::FromPeer(&inWindow);
    // Null both for a window that belongs to no node and for an unknown identifier.
    return window ? window->FindNodeByID(inID) : nullptr;
}

UI_Node& NodeIn(QWidget& inWindow, const std::string& inID)
{
    UI_Node* const node = FindInWindow(inWindow, inID);
    if (!node) throw std::runtime_error("no node " + inID);
    return *node;
}

void ChooseFromKeyboard(QWidget& inWindow, const std::string& inPopupID, int inItem)
{
    // The cast is unchecked: the identifier must name a popup.
    auto& popup = static_cast<kesui::controls::UI_Popup&>(NodeIn(inWindow, inPopupID));
    Click(popup);
    // Closes the list that the click opened, so that the arrow keys act on the closed popup.
    KeyToFocus(Qt::Key_Escape);
    // Goes from 2 to 5 with three Down keys, provided values rise with the position in the list.
    // An item more than 16 steps away is not reached, and the check below fails.
    for (int step = 0; step < 16 && popup.GetValue() != inItem; ++step)
        Key(popup, popup.GetValue() < inItem ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(popup.GetValue(), inItem) << inPopupID;
}

void ChooseFromKeyboard(QWidget& inWindow, const std::string& inPopupID, const QString& inText)
{
    auto* const combo = dynamic_cast<QComboBox*>(NodeIn(inWindow, inPopupID).GetPeer());
    ASSERT_NE(combo, nullptr) << inPopupID;
    const int item = combo->findText(inText);
    ASSERT_GE(item, 0) << inPopupID << " has no " << inText.toStdString();
    // The row in the list is used as the popup's value, so the two must agree.
    ChooseFromKeyboard(inWindow, inPopupID, item);
}

void ClickListItem(QComboBox& inCombo, int inItem)
{
    QTest::mouseClick(&inCombo, Qt::LeftButton);
    QAbstractItemView* const list = inCombo.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000)) << "the list did not open";
    const QModelIndex index = list->model()->index(inItem, 0);
    // Scrolling comes before visualRect, whose result depends on the scroll position. The
    // rectangle is in the viewport's coordinates, so the mouse events go there and not to the
    // list.
    list->scrollTo(index);
    const QPoint where = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), where);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, where);
    // A chosen item closes the list at once.
    if (list->isVisible()) QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 2000));
    ProcessPendingEvents();
}

void ClickListItem(kesui::controls::UI_Popup& inPopup, int inItem)
{
    auto* const combo = qobject_cast<QComboBox*>(inPopup.GetPeer());
    ASSERT_NE(combo, nullptr);
    ClickListItem(*combo, inItem);
}

ChangeRecorder::ChangeRecorder(kesui::controls::UI_ControlView& inControl, bool inInteractiveOnly)
{
    // The handler holds its own copy of the pointer and not this, so it does not touch the
    // recorder itself.
    auto handler = [phases = mPhases](const kesui::controls::UI_ChangeMessage& inMessage) {
        phases->push_back(int(inMessage.GetPhase()));
    };
    if (inInteractiveOnly)
        inControl.NotifyWhenChangedInteractively(handler);
    else
        inControl.NotifyWhenChanged(handler);
}

std::vector<int> ChangeRecorder::Take()
{
    // Leaves an empty list behind, so each call returns the phases since the one before.
    return std::exchange(*mPhases, {});
}

std::filesystem::path SaveScreenshot(QWidget& inWindow, const std::string& inName, double inScale)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // A 100 x 50 window at scale 2 gets 200 x 100 pixels. The pixel ratio lets the window draw in
    // its own units and still fill them.
    QPixmap pixmap(inWindow.size() * inScale);
    pixmap.setDevicePixelRatio(inScale);
    // A new pixmap has undefined content; parts that the window does not paint come out black.
    pixmap.fill(Qt::black);
    inWindow.render(&pixmap);
    const std::filesystem::path file = folder / (inName + ".png");
    pixmap.save(QString::fromStdString(file.string()), "PNG");
    return file;
}

} // namespace UITestSupport
