#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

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
    /// Notes an action in the log (and on the error stream with PARVEL_RANDOM_LOG set).
    void Note(std::string inAction);

private:
    void Tick(std::uint64_t inGeneration);
    void TickLater(int inMilliseconds, std::uint64_t inGeneration);
    void ActOn(QWidget& inWindow);
    void ActOnPopup(QWidget& inPopup);
    void ActOnFileChooser(QWidget& inChooser);
    void ActOnNodes(QWidget& inWindow);
    void PressThroughFocus(QWidget& inWindow);
    void CloseTop(QWidget& inWindow);

    std::mt19937_64 mRandom;
    int mRemaining;
    std::uint64_t mGeneration = 0;
    QWidget* mRoot = nullptr;
    const QWidget* mLastWindow = nullptr;
    int mRootLeft = 0;
    int mIdleTicks = 0;
    int mCloseAttempts = 0;
    bool mLog = false;
    std::deque<std::string> mRecent;
    std::shared_ptr<User*> mSelf = std::make_shared<User*>(this);
};

} // namespace RandomUser
