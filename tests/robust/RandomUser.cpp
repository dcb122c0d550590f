/*
 * Plays a random user on Qt windows: a seeded generator picks the actions, so a run can be given
 * its seed again. Start and StartOn queue a first tick, and a tick finds the topmost popup, modal
 * window or root, queues its successor and then performs one action, so the chain also runs inside
 * the modal loops its actions open. A generation count cuts off the chains of earlier starts.
 * Waits are a deadline that later ticks check, and once the budget is spent the ticks close
 * windows instead of acting on them. A watcher is called around these steps, and its findings
 * become test failures, one for each kind.
 */
#include "RandomUser.h"

#include "TestSupport.h"

#include "kescore/String.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/controls/Views.h"
#include "kesui/ui/Dialog.h"
#include "kesui/ui/Node.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <typeindex>
#include <unordered_set>

namespace RandomUser {

using namespace kesui::controls;
using kesui::ui::UI_Node;

std::uint64_t RunSeed()
{
    // Base 0 takes the seed in decimal, in hex after 0x or in octal after a leading 0; text that
    // is no number gives 0.
    if (const char* given = std::getenv("PARVEL_RANDOM_SEED")) return std::strtoull(given, nullptr, 0);
    // Without a given seed the clock makes runs differ; the caller has to print the value if the
    // run is to be repeated.
    return std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

int RunLength(int inDefault)
{
    // The given length replaces the caller's default outright, also the lower one for sanitizer
    // builds; text that is no number gives 0.
    if (const char* given = std::getenv("PARVEL_RANDOM_ACTIONS")) return std::atoi(given);
    return inDefault;
}

namespace {

enum class Act { kClick, kDoubleClick, kRightClick, kDrag, kWheel, kKeys, kType };

// The weights in each row of the table add up to 100 and so read as percentages, though
// discrete_distribution needs only their ratios.
struct Weighted {
    Act act;
    int weight;
};

/// What a user does with a control of each kind, and how often; anything else gets the last row.
struct KindActions {
    // Rows are tried from the top and the first match wins, so a row for a special kind must stand
    // above one that would also accept it.
    std::function<bool(UI_Node&)> is;
    std::vector<Weighted> acts;
    /// Pressed in the middle, as a user aims at a button.
    bool aimAtCentre = false;
};

// The cast accepts derived classes too, unlike the typeid comparisons in IsPlainContainer and for
// labels in Weight.
template <class T>
bool Is(UI_Node& inNode)
{
    return dynamic_cast<T*>(&inNode) != nullptr;
}

// The last row accepts every node and must stay last: ActOnNodes uses the row it finds without
// checking for the end of the table.
const std::vector<KindActions>& KindTable()
{
    using enum Act;
    static const std::vector<KindActions> table = {
        {Is<UI_HotTextNumber>, {{kDrag, 35}, {kType, 35}, {kKeys, 20}, {kWheel, 10}}},
        {Is<UI_TextEdit>, {{kType, 70}, {kClick, 10}, {kKeys, 20}}},
        {Is<UI_Popup>, {{kKeys, 50}, {kClick, 40}, {kWheel, 10}}},
        {Is<UI_Slider>, {{kKeys, 40}, {kDrag, 40}, {kClick, 20}}},
        {Is<UI_MultiColumnTree>, {{kClick, 40}, {kDoubleClick, 20}, {kKeys, 30}, {kRightClick, 10}}},
        {Is<UI_ScrollView>, {{kWheel, 70}, {kDrag, 30}}},
        {[](UI_Node& inNode) { return Is<UI_SplitterView>(inNode) || Is<UI_TabContainer>(inNode); },
         {{kClick, 50}, {kDrag, 50}}},
        {[](UI_Node& inNode) {
             return Is<UI_TextButton>(inNode) || Is<UI_PictureButton>(inNode) || Is<UI_Checkbox>(inNode) ||
                    Is<UI_RadioButton>(inNode) || Is<UI_DisclosureTriangleButton>(inNode) || Is<UI_LinkButton>(inNode);
         },
         {{kClick, 85}, {kKeys, 15}},
         true},
        {[](UI_Node&) { return true; },
         {{kClick, 30}, {kDrag, 30}, {kDoubleClick, 10}, {kWheel, 15}, {kKeys, 10}, {kType, 5}}},
    };
    return table;
}

/// Nodes that only hold and place others: pressing them does nothing a user would aim at.
bool IsPlainContainer(const UI_Node& inNode)
{
    // Compared by exact type, so a class derived from one of these, such as a view with behaviour
    // of its own, still counts as something to act on.
    static const std::unordered_set<std::type_index> plain = {typeid(kesui::ui::UI_SubView),
                                                              typeid(kesui::ui::UI_TransformSubView),
                                                              typeid(kesui::ui::OS_Window),
                                                              typeid(kesui::ui::OS_Dialog),
                                                              typeid(kesui::ui::UI_Dialog),
                                                              typeid(kesui::ui::UI_ArchivedDialog),
                                                              typeid(UI_Divider),
                                                              typeid(UI_ProgressBar),
                                                              typeid(kesui::ui::UI_DialogViewContainer),
                                                              typeid(UI_StaticImage)};
    return plain.count(typeid(inNode)) != 0;
}

/// How often a node is acted on: values a user edits more often than the rest, labels seldom, and in a large
/// window the buttons that end it now and then; the export more often than the other ends, since it sets the most
/// work going.
double Weight(UI_Node& inNode, bool inLargeWindow)
{
    // Matched by node ID; the weights below apply only in a large window, so a small one is ended
    // by these buttons as readily as by any other.
    static const std::unordered_set<std::string> ends = {"OK", "Cancel", "Queue", "ButtonOK", "ButtonCancel"};
    const std::string id = inNode.GetID();
    // With 18 ordinary nodes of weight 1, Export and OK, the sum is 18.55: Export is picked in
    // about 2.7% of the draws and OK in about 0.27%.
    if (inLargeWindow && id == "Export") return 0.5;
    // The Metadata Export dialog is a window of its own with much to do; a user opens it now and then.
    if (inLargeWindow && id == "Metadata") return 3.0;
    if (inLargeWindow && ends.count(id)) return 0.05;
    // Only the exact label class is held down to 0.2; a class derived from it goes on to the tests
    // below.
    if (typeid(inNode) == typeid(UI_StaticText)) return 0.2;
    if (Is<UI_TextEdit>(inNode) || Is<UI_HotTextNumber>(inNode) || Is<UI_Slider>(inNode) || Is<UI_Popup>(inNode))
        return 2.0;
    return 1.0;
}

// Walks the tree depth first and lists what can be acted on, leaving out the node it starts from.
// A composite control is listed as well as its children, so either may be picked; a plain
// container passes on only its children.
void Collect(UI_Node& inNode, std::vector<UI_Node*>& outNodes)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        UI_Node* const child = inNode.GetChild(i);
        // Skipping a hidden or disabled node skips its whole subtree.
        if (!child || !child->UI_IsShown() || !child->UI_IsEnabled()) continue;
        QWidget* const peer = child->GetPeer();
        // The size test also keeps the ranges 0 to width - 1 and 0 to height - 1 in ActOnNodes
        // valid, which a peer of width or height 0 would break.
        if (!peer || !peer->isVisible() || peer->width() < 2 || peer->height() < 2) continue;
        if (!IsPlainContainer(*child)) outNodes.push_back(child);
        Collect(*child, outNodes);
    }
}

// Inputs that number, time code and name fields may get wrong: empty, blank, negative, not
// numeric, with path separators, or just beyond 32 bits, as -2147483649 and 4294967296 are. The
// text is UTF-8, as ActOnNodes decodes it.
const char* const kTexts[] = {"",
                              "0",
                              "-1",
                              "1",
                              "12",
                              "99999999",
                              "-0.5",
                              "3.75",
                              "1e308",
                              "nan",
                              "abc",
                              "  ",
                              "00:00:01:00",
                              "00;00;00;15",
                              "99:99:99:99",
                              "\xC3\xBC\xE6\x97\xA5\xE6\x9C\xAC",
                              "../x",
                              "a/b",
                              "%1 @0 $$$/x",
                              "-2147483649",
                              "4294967296",
                              "0x10"};

/// Keys a user presses on a control; the last two, which end most windows, less often.
const Qt::Key kKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,  Qt::Key_Home,
                         Qt::Key_End,    Qt::Key_Space,    Qt::Key_Tab,  Qt::Key_Delete, Qt::Key_Backspace,
                         Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_F2,   Qt::Key_Return, Qt::Key_Escape};
// Counts entries from the end of kKeys, so Return and Escape must stay last there; a key added
// behind them would shift which ones are rare.
constexpr std::size_t kRareKeys = 2;

/// Keys pressed to the focus; the last two, which end most windows, only as the last of a run.
const std::pair<Qt::Key, Qt::KeyboardModifiers> kFocusKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Tab, Qt::NoModifier},   {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Space, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},    {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},  {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Escape, Qt::NoModifier}};
// Tied to the order of kFocusKeys in the same way. Tab is listed twice there to give it twice the
// chance of the others.
constexpr std::size_t kRareFocusKeys = 2;

/// Types the text as key presses that carry it, as an input method delivers what no key names.
void TypeText(QWidget& inWidget, const QString& inText)
{
    // Any key may make its handler delete the widget; the QPointer then turns null and the rest of
    // the text is dropped, between a press and its release too.
    QPointer<QWidget> widget = &inWidget;
    for (const QChar character : inText) {
        if (!widget) return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        if (!widget) return;
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

bool Within(QWidget* inWidget, QWidget& inWindow)
{
    // A null widget, as when nothing has the focus, gives false. isAncestorOf stays within one
    // window, so a widget in a child dialog does not count as within its parent.
    return inWidget && (inWidget == &inWindow || inWindow.isAncestorOf(inWidget));
}

} // namespace

User::User(std::uint64_t inSeed, int inActions)
    : mRandom(inSeed), mRemaining(inActions), mLog(std::getenv("PARVEL_RANDOM_LOG") != nullptr)
{
}

void User::Note(std::string inAction)
{
    // Tick lowers mRemaining before it acts, so the number logged is that of the actions left
    // after this one.
    if (mLog) std::cerr << mRemaining << ": " << inAction << std::endl;
    mRecent.push_back(std::move(inAction));
    // Only the last 40 notes are kept, which bounds the text of each failure however long the run
    // is.
    if (mRecent.size() > 40) mRecent.pop_front();
}

std::string User::RecentActions() const
{
    std::ostringstream text;
    for (const auto& action : mRecent)
        text << "  " << action << "\n";
    return text.str();
}

// Begins a new chain of ticks. Nothing happens until an event loop runs, so it can be called just
// before a blocking RunModal, whose loop then delivers the ticks.
void User::Start()
{
    // Without a root only popups and modal windows are acted on.
    mRoot = nullptr;
    // Ticks still queued by an earlier start carry the old number and end in Tick without queuing
    // another; otherwise two chains would act side by side.
    const auto generation = ++mGeneration;
    mIdleTicks = 0;
    mLastTop = nullptr;
    mPauseEnd.reset();
    TickLater(0, generation);
}

void User::TickLater(int inMilliseconds, std::uint64_t inGeneration)
{
    // The timer may outlive the user; it then does nothing.
    QTimer::singleShot(inMilliseconds, qApp, [self = std::weak_ptr<User*>(mSelf), inGeneration] {
        if (const auto user = self.lock()) (*user)->Tick(inGeneration);
    });
}

void User::StartOn(QWidget& inRoot, int inActions)
{
    // Start clears mRoot, so the root is set after it; the first tick is only queued and cannot
    // run in between.
    Start();
    mRoot = &inRoot;
    mRootLeft = inActions;
}

// One step of the chain: find the window on top, sit out a pause, tell the watcher of a change of
// window, queue the next tick, then act or close.
void User::Tick(std::uint64_t inGeneration)
{
    if (inGeneration != mGeneration) return;
    // A popup lies over the modal window that opened it, so it is looked for first; the root comes
    // last and only while there are actions left.
    QWidget* top = QApplication::activePopupWidget();
    if (!top) top = QApplication::activeModalWidget();
    if (!top && Acting()) top = mRoot;
    // After 300 such ticks in a row, 10 ms apart and so about 3 s, the chain ends, and only a new
    // Start or StartOn begins another.
    if (!top || !top->isVisible()) {
        // The first window is not up yet, or the last has closed.
        if (++mIdleTicks < 300) TickLater(10, inGeneration);
        return;
    }
    mIdleTicks = 0;
    // While the pause lasts, Pausing has queued the next tick itself; going on would queue a
    // second one.
    if (mPauseEnd && Pausing(*top, inGeneration)) return;
    // The watcher hears of each change of the top window, so the window below is announced again
    // when a popup over it closes.
    if (top != mLastTop) {
        mLastTop = top;
        if (mWatcher) {
            std::vector<std::string> findings;
            mWatcher->OnWindow(*top, findings);
            Report(findings);
        }
    }
    // Queued first: if this action opens a modal window, the next ones act on it from within its loop.
    TickLater(Acting() ? 0 : 5, inGeneration);
    if (!Acting()) {
        CloseTop(*top);
        return;
    }
    --mRemaining;
    // Actions on windows opened from the root also count against the root's share.
    --mRootLeft;
    mCloseAttempts = 0;
    if (mWatcher) mWatcher->BeforeAction(*top);
    // Must stay the last step: the action may run a modal loop with many further ticks in it, and
    // may destroy the window that top points to.
    ActOn(*top);
}

// Returns true while the pause goes on. Once it is over, the watcher compares what it sees and
// false lets the same tick go on to an action.
bool User::Pausing(QWidget& inTop, std::uint64_t inGeneration)
{
    // A pause waits in the event loop that runs this tick, never in one of its own: a wait that runs the next
    // tick, which may wait again, would nest loops as deep as the run is long.
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    const bool settled = !mWatcher || mWatcher->Settled(inTop);
    // A window that has not settled prolongs the pause by at most 5 s: a wait of 100 ms ends at
    // 100 ms if all is settled, and otherwise at the latest with the first tick after 5100 ms.
    // OnPause is then called all the same.
    if (now < *mPauseEnd || (!settled && now < *mPauseEnd + std::chrono::seconds(5))) {
        TickLater(5, inGeneration);
        return true;
    }
    mPauseEnd.reset();
    if (!mWatcher) return false;
    std::vector<std::string> findings;
    mWatcher->OnPause(inTop, findings);
    Report(findings);
    return false;
}

// The kind of a finding is its text up to the first colon, or the whole text if it has none. Of
// "event loop 'x': an error reached it" the kind is "event loop 'x'", so details that vary belong
// behind the colon. Kinds are remembered for the life of the user, across windows.
void User::Report(const std::vector<std::string>& inFindings)
{
    for (const auto& finding : inFindings) {
        // Each kind is told once.
        if (!mReported.insert(finding.substr(0, finding.find(':'))).second) continue;
        ADD_FAILURE() << finding << "\nin " << mScene << "; the last actions were:\n" << RecentActions();
    }
}

void User::ActOn(QWidget& inWindow)
{
    // File choosers and popups are sorted out before the node test, which would close them as
    // foreign if they have no node. ActOnNodes relies on that test, since it uses the window's
    // node without a check.
    if (qobject_cast<QFileDialog*>(&inWindow)) return ActOnFileChooser(inWindow);
    if (inWindow.windowType() == Qt::Popup) return ActOnPopup(inWindow);
    if (!UI_Node::FromPeer(&inWindow)) {
        Note("close a foreign window " + inWindow.objectName().toStdString());
        inWindow.close();
        return;
    }
    ActOnNodes(inWindow);
}

void User::CloseTop(QWidget& inWindow)
{
    if (&inWindow == mRoot) {
        // The root is left open for its owner to close; the new generation voids the tick that was
        // queued just before this call.
        ++mGeneration;
        return;
    }
    if (inWindow.windowType() == Qt::Popup) {
        Note("escape from a popup");
        QTest::keyClick(&inWindow, Qt::Key_Escape);
        return;
    }
    Note("close " + inWindow.objectName().toStdString());
    auto* const dialog = qobject_cast<QDialog*>(&inWindow);
    // With 5 ms between ticks, 300 attempts take at least about 1.5 s. Only an action or the
    // forced close below sets the count back, so windows closed one after another share it.
    if (++mCloseAttempts > 300) {
        // A window that keeps itself open against every close would hang the run.
        ADD_FAILURE() << "a window stays open: " << inWindow.objectName().toStdString() << "\n" << RecentActions();
        // done() goes past a reject() that a dialog overrides to stay open, and hide() sends no
        // close event that a window could refuse.
        if (dialog)
            dialog->done(QDialog::Rejected);
        else
            inWindow.hide();
        mCloseAttempts = 0;
        return;
    }
    if (dialog)
        dialog->reject();
    else
        inWindow.close();
}

void User::ActOnPopup(QWidget& inPopup)
{
    QWidget* const focus = QApplication::focusWidget();
    // The keys go to the widget in the popup that has the focus, or to the popup itself when the
    // focus lies elsewhere.
    QWidget* const target = Within(focus, inPopup) ? focus : &inPopup;
    if (std::uniform_int_distribution(0, 9)(mRandom) < 3) {
        Note("escape from a popup");
        QTest::keyClick(target, Qt::Key_Escape);
        return;
    }
    const int downs = std::uniform_int_distribution(0, 5)(mRandom);
    Note("choose entry " + std::to_string(downs) + " down in a popup");
    // Any Down may close the popup and delete the target, which ends the loop and skips the
    // Return. With 0 downs the Return comes at once.
    QPointer<QWidget> alive = target;
    for (int i = 0; i < downs && alive; ++i)
        QTest::keyClick(alive, Qt::Key_Down);
    if (alive) QTest::keyClick(alive, Qt::Key_Return);
}

void User::ActOnFileChooser(QWidget& inChooser)
{
    // The cast is valid because ActOn has tested the type with qobject_cast.
    auto& chooser = static_cast<QFileDialog&>(inChooser);
    if (std::uniform_int_distribution(0, 9)(mRandom) < 4) {
        Note("cancel a file chooser");
        chooser.reject();
        return;
    }
    const std::filesystem::path folder = TestSupport::TempFolder();
    std::filesystem::path chosen;
    if (chooser.fileMode() == QFileDialog::Directory) {
        chosen = folder;
    } else if (chooser.acceptMode() == QFileDialog::AcceptSave) {
        static const char* const extensions[] = {".ovpr", ".xmp", ".mp4", ".xml", ""};
        // mRemaining falls with every action, so each chosen name is new within a run. The index
        // range 0 to 4 must match the five extensions, the last of which leaves the name without
        // one.
        chosen = folder / ("chosen-" + std::to_string(mRemaining) +
                           extensions[std::uniform_int_distribution<std::size_t>(0, 4)(mRandom)]);
    } else {
        // Whatever lies in the folder: presets saved before, media, or a file of noise.
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        // Noise is chosen for one pick in six, and whenever the folder holds no file, since the
        // range 0 to size - 1 needs at least one.
        if (files.empty() || std::uniform_int_distribution(0, 5)(mRandom) == 0) {
            chosen = folder / ("noise-" + std::to_string(mRemaining) + ".ovpr");
            // Up to 300 opening brackets; a length of 0 makes an empty file.
            std::ofstream(chosen) << std::string(std::uniform_int_distribution(0, 300)(mRandom), '<');
            // The watcher is told because the user, not the dialog, causes whatever error this
            // file brings.
            if (mWatcher) mWatcher->FailureScripted();
        } else {
            chosen = files[std::uniform_int_distribution<std::size_t>(0, files.size() - 1)(mRandom)];
        }
    }
    Note("choose the file " + chosen.filename().string());
    const QString path = QString::fromStdString(chosen.string());
    chooser.selectFile(path);
    // Writes the full path into the name field of Qt's own chooser; a chooser without a field of
    // that name keeps what selectFile set.
    if (auto* name = chooser.findChild<QLineEdit*>("fileNameEdit")) name->setText(path);
    // Queued, so that accept runs from the event loop after this action has returned and whatever
    // it opens is not nested in the action.
    QMetaObject::invokeMethod(&chooser, "accept", Qt::QueuedConnection);
}

void User::PressThroughFocus(QWidget& inWindow)
{
    // A user who works the window from the keyboard: a run of keys, each to whatever holds the focus then, with Tab
    // and Shift+Tab moving it on; a key that opens or closes a window ends the run.
    const QPointer<QWidget> window = &inWindow;
    const int presses = std::uniform_int_distribution(1, 12)(mRandom);
    for (int i = 0; i < presses; ++i) {
        // Read anew for each key, since the key before may have moved the focus, opened a window
        // or deleted the widget.
        QWidget* const focus = QApplication::focusWidget();
        QWidget* const modal = QApplication::activeModalWidget();
        if (!window || !window->isVisible() || QApplication::activePopupWidget() || (modal && modal != window) ||
            !Within(focus, *window) || !focus->isVisible())
            break;
        // Of the 10 entries the last press draws from 0 to 9 and the earlier ones from 0 to 7,
        // which leaves out Return and Escape; a run of one press may thus be either of them.
        const auto& [key, modifiers] = kFocusKeys[std::uniform_int_distribution<std::size_t>(
            0, std::size(kFocusKeys) - (i + 1 == presses ? 1 : 1 + kRareFocusKeys))(mRandom)];
        Note("key " + QKeySequence(key | modifiers).toString().toStdString() + " to the focus, a " +
             focus->metaObject()->className() + " '" + focus->objectName().toStdString() + "'");
        QTest::keyClick(focus, key, modifiers);
    }
}

void User::ActOnNodes(QWidget& inWindow)
{
    std::uniform_int_distribution percent(0, 99);
    // One roll splits the actions: 0 to 4 wait, 5 to 7 resize, 8 closes the window one time in
    // four, the rest up to 20 goes to the keyboard, and 21 to 99 act on a node. On the root, 5 to
    // 20 all go to the keyboard. Under a progress bar 0 to 89 wait.
    const int roll = percent(mRandom);
    // A user mostly watches a window that shows progress, so that the work behind it gets to its end now and then.
    UI_Node* const shown = UI_Node::FromPeer(&inWindow);
    std::vector<UI_ProgressBar*> bars;
    if (shown) FindAll(*shown, bars);
    const bool progress = !bars.empty();
    if (roll < 5 || (progress && roll < 90)) {
        // The user lets time pass: frames and exports move on.
        const int wait = std::uniform_int_distribution(5, 150)(mRandom);
        Note("wait " + std::to_string(wait) + " ms");
        // Nothing sleeps here: the next tick is already queued, finds this deadline and holds back
        // further actions until it has passed.
        mPauseEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait);
        return;
    }
    // The root belongs to the test that laid it out, so it is neither resized here nor closed
    // below.
    if (roll < 8 && &inWindow != mRoot) {
        const int width = std::uniform_int_distribution(200, 1700)(mRandom);
        const int height = std::uniform_int_distribution(150, 1100)(mRandom);
        Note("resize the window to " + std::to_string(width) + " x " + std::to_string(height));
        inWindow.resize(width, height);
        return;
    }
    if (roll < 9 && &inWindow != mRoot && std::uniform_int_distribution(0, 3)(mRandom) == 0) {
        Note("close the window with its close box");
        inWindow.close();
        return;
    }
    if (roll < 21) return PressThroughFocus(inWindow);

    std::vector<UI_Node*> nodes;
    UI_Node* const root = UI_Node::FromPeer(&inWindow);
    Collect(*root, nodes);
    // Tick has already counted this action, so a window with nothing to act on still uses up the
    // budget and cannot hold the run for ever.
    if (nodes.empty()) return;
    if (mLastWindow != &inWindow) {
        mLastWindow = &inWindow;
        auto* text = dynamic_cast<UI_StaticText*>(root->FindNodeByID("Text"));
        Note("in the window " + inWindow.objectName().toStdString() + " '" +
             (text ? kescore::ToUTF8(text->GetValue()) : std::string()) + "'");
    }
    // One weight for each node in the same order, so the index drawn fits both lists. More than 12
    // nodes make a window large.
    std::vector<double> weights;
    for (UI_Node* node : nodes)
        weights.push_back(Weight(*node, nodes.size() > 12));
    UI_Node& node = *nodes[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(mRandom)];
    // Holds the node through the action, which may take it out of its window.
    const kesui::ui::UI_NodeRef keep(&node);

    const auto& table = KindTable();
    const auto kind =
        std::find_if(table.begin(), table.end(), [&](const KindActions& inKind) { return inKind.is(node); });
    std::vector<int> actWeights;
    for (const auto& weighted : kind->acts)
        actWeights.push_back(weighted.weight);
    const Act act =
        kind->acts[std::discrete_distribution<std::size_t>(actWeights.begin(), actWeights.end())(mRandom)].act;

    QWidget* const peer = node.GetPeer();
    const QSize size = peer->size();
    auto randomPoint = [&] {
        return QPoint(std::uniform_int_distribution(0, size.width() - 1)(mRandom),
                      std::uniform_int_distribution(0, size.height() - 1)(mRandom));
    };
    // The widget under the point, within the node: a composite control gets the event where a pointer would.
    auto under = [&](QPoint& ioAt) -> QWidget* {
        // childAt finds the child under the point, and the point is mapped into that child's
        // coordinates, which the events and the notes then use.
        QWidget* const child = peer->childAt(ioAt);
        if (!child) return peer;
        ioAt = child->mapFrom(peer, ioAt);
        return child;
    };
    const std::string what = typeid(node).name() + std::string(" '") + node.GetID() + "'";
    QPoint at = randomPoint();
    QPointer<QWidget> target;

    switch (act) {
    case Act::kClick:
    case Act::kDoubleClick:
    case Act::kRightClick: {
        // Done before under(), which expects a point in the peer's coordinates.
        if (kind->aimAtCentre) at = peer->rect().center();
        target = under(at);
        Note(std::string(act == Act::kClick         ? "click"
                         : act == Act::kDoubleClick ? "double-click"
                                                    : "right-click") +
             " " + what + " at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        const Qt::MouseButton button = act == Act::kRightClick ? Qt::RightButton : Qt::LeftButton;
        if (act == Act::kDoubleClick) {
            QTest::mouseDClick(target, button, Qt::NoModifier, at);
        } else {
            QTest::mouseClick(target, button, Qt::NoModifier, at);
        }
        break;
    }
    case Act::kDrag: {
        target = under(at);
        // A drag may end beyond the control, as a hand does.
        const QPoint to(at.x() + std::uniform_int_distribution(-size.width(), size.width())(mRandom),
                        at.y() + std::uniform_int_distribution(-20, 20)(mRandom));
        Note("drag " + what + " from " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " to " +
             std::to_string(to.x()) + "," + std::to_string(to.y()));
        QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
        const int steps = std::uniform_int_distribution(1, 6)(mRandom);
        // The steps divide the way evenly and the last one lands on the end point: from x 10 to 40
        // in 3 steps the moves go to 20, 30 and 40. A handler may delete the target on the way,
        // and then no release is sent.
        for (int i = 1; i <= steps && target; ++i) {
            const QPoint step = at + (to - at) * i / steps;
            // The left button is given as held and no button as the cause, as Qt reports a move
            // during a drag.
            QMouseEvent move(QEvent::MouseMove, step, target->mapToGlobal(step), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        if (target) QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
        break;
    }
    case Act::kWheel: {
        target = under(at);
        // Qt counts 120 for one notch of a common wheel, so this is up to 3 notches either way; 0
        // sends a wheel event that moves nothing.
        const int delta = std::uniform_int_distribution(-3, 3)(mRandom) * 120;
        Note("wheel " + std::to_string(delta) + " over " + what);
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        break;
    }
    case Act::kKeys: {
        const bool rare = std::uniform_int_distribution(0, 9)(mRandom) == 0;
        // Of the 15 keys one press in ten draws from all, 0 to 14, and the others from 0 to 12,
        // which ends at F2. Return or Escape thus comes in about 1.3% of these presses.
        const std::size_t last = std::size(kKeys) - (rare ? 1 : 1 + kRareKeys);
        const Qt::Key key = kKeys[std::uniform_int_distribution<std::size_t>(0, last)(mRandom)];
        Note("key " + QKeySequence(key).toString().toStdString() + " to " + what);
        // Sent to the node's peer directly, whatever holds the focus.
        QTest::keyClick(peer, key);
        break;
    }
    case Act::kType: {
        at = peer->rect().center();
        target = under(at);
        const std::string text = kTexts[std::uniform_int_distribution<std::size_t>(0, std::size(kTexts) - 1)(mRandom)];
        // Key_unknown stands for no end key: the text is left in the field without being confirmed
        // or cancelled.
        const Qt::Key ends[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Enter, Qt::Key_unknown};
        const Qt::Key end = ends[std::uniform_int_distribution<std::size_t>(0, std::size(ends) - 1)(mRandom)];
        Note("type '" + text + "' into " + what + " and end with " + QKeySequence(end).toString().toStdString());
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        // The click may have opened an in-place editor, which has the focus now.
        QWidget* const focus = QApplication::focusWidget();
        QPointer<QWidget> typing = Within(focus, inWindow) ? focus : peer;
        // Selects what the field holds, so that the typed text replaces it. The empty text sends
        // no keys and leaves the old content selected.
        if (typing) QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
        if (typing) TypeText(*typing, QString::fromUtf8(text.c_str()));
        // Checked again because the typing may have closed the editor.
        if (typing && end != Qt::Key_unknown) QTest::keyClick(typing, end);
        break;
    }
    }
}

} // namespace RandomUser
