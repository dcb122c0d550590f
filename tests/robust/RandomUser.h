#pragma once

#include "kesui/ui/Node.h"

#include <QPointer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

class QWidget;

/// A user who acts at random on whatever window is on top: the modal window, a popup menu or a file chooser. The
/// controls come from walking the window's node tree, so whatever a window shows gets pressed, typed into,
/// dragged, scrolled and keyed. A seed decides every choice; timing (frames, exports) may still vary.
///
/// Each action is taken from a timer on the user-interface thread, and the next one is queued before it: an
/// action that opens a modal window blocks in its event loop, and the next actions work that window.
namespace RandomUser {

/// The seed of the run: PARVEL_RANDOM_SEED, else one from the clock. Printed so that a failure can be replayed.
std::uint64_t RunSeed();
/// How many actions: PARVEL_RANDOM_ACTIONS, else the number given.
int RunLength(int inDefault);

/// The nodes of a kind in the tree under the node, itself included; below hidden nodes too unless inShownOnly.
template <class T>
void FindAll(kesui::ui::UI_Node& inNode, std::vector<T*>& outFound, bool inShownOnly = true)
{
    if (auto* found = dynamic_cast<T*>(&inNode)) outFound.push_back(found);
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i)
        if (kesui::ui::UI_Node* const child = inNode.GetChild(i); child && (!inShownOnly || child->UI_IsShown()))
            FindAll(*child, outFound, inShownOnly);
}

/// Judges what the user sees: called on the user-interface thread between actions, never from within one.
class Watcher
{
public:
    virtual ~Watcher() = default;
    /// A window came to the top; what in it no user should see goes into the findings.
    virtual void OnWindow(QWidget& inWindow, std::vector<std::string>& outFindings) = 0;
    /// Before each action on the window.
    virtual void BeforeAction(QWidget& inWindow) = 0;
    /// The user chose something meant to fail (a file of noise): the box that tells so is no fault.
    virtual void FailureScripted() = 0;
    /// Whether the frames and exports of the window have settled, so that its parts can be compared.
    virtual bool Settled(QWidget& inWindow) = 0;
    /// The user paused and the window settled: what disagrees goes into the findings.
    virtual void OnPause(QWidget& inWindow, std::vector<std::string>& outFindings) = 0;
};

class User
{
public:
    User(std::uint64_t inSeed, int inActions);

    /// Acts on the windows until the budget is spent, then closes every modal window it finds, and stops once
    /// none is left. Call before entering the event loop that the first window runs.
    void Start();
    /// Acts on a shown window that is not modal, and on what opens over it, for a part of the budget.
    void StartOn(QWidget& inRoot, int inActions);

    int Remaining() const { return mRemaining; }
    /// Whether actions are left for the windows now started.
    bool Acting() const { return mRemaining > 0 && (!mRoot || mRootLeft > 0); }
    std::mt19937_64& Random() { return mRandom; }
    /// The last actions, most recent last: what to replay a failure with.
    std::string RecentActions() const;
    std::string LastNote() const { return mRecent.empty() ? std::string() : mRecent.back(); }
    /// Notes an action in the log (and on the error stream with PARVEL_RANDOM_LOG set).
    void Note(std::string inAction);
    /// What the run is doing now (which opening of which object), told with every finding.
    void SetScene(std::string inScene) { mScene = std::move(inScene); }
    /// Judges each window and each pause from now on; the watcher outlives the run.
    void SetWatcher(Watcher* inWatcher) { mWatcher = inWatcher; }
    /// Fails the test with each finding, once for each kind (the text before its first colon), with the last
    /// actions.
    void Report(const std::vector<std::string>& inFindings);

private:
    void Tick(std::uint64_t inGeneration);
    void TickLater(int inMilliseconds, std::uint64_t inGeneration);
    void ActOn(QWidget& inWindow);
    void ActOnPopup(QWidget& inPopup);
    void ActOnFileChooser(QWidget& inChooser);
    void ActOnNodes(QWidget& inWindow);
    void PressThroughFocus(QWidget& inWindow);
    void CloseTop(QWidget& inWindow);
    /// While the user pauses: true when the pause is not over yet, and the next tick is queued.
    bool Pausing(QWidget& inTop, std::uint64_t inGeneration);

    std::mt19937_64 mRandom;
    int mRemaining;
    std::uint64_t mGeneration = 0;
    QWidget* mRoot = nullptr;
    const QWidget* mLastWindow = nullptr;
    /// The window on top at the last tick; a window that comes up is judged once.
    QPointer<QWidget> mLastTop;
    int mRootLeft = 0;
    int mIdleTicks = 0;
    int mCloseAttempts = 0;
    bool mLog = false;
    Watcher* mWatcher = nullptr;
    /// A pause ends at this time, once the window has settled (or at the deadline, when it does not).
    std::optional<std::chrono::steady_clock::time_point> mPauseEnd;
    std::set<std::string> mReported;
    std::string mScene;
    std::deque<std::string> mRecent;
    std::shared_ptr<User*> mSelf = std::make_shared<User*>(this);
};

} // namespace RandomUser
