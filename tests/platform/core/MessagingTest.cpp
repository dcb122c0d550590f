/*
 * Pins down the order and timing of message delivery. A broadcast runs its listeners before it
 * returns, while posted messages and calls wait until RunPostedWork. OnPing runs an action when a
 * Ping arrives and MessageRecorder keeps what it hears, so the tests read delivery order from
 * their logs.
 */
#include "TestSupport.h"

#include "Tov/Operation.h"
#include "kescore/Threads.h"

#include <thread>

using namespace TestSupport;
using namespace Tov::StationUtils;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Ping : Tov::MessageImpl<Ping> {
};
struct Pong : Tov::MessageImpl<Pong> {
};

// Registers itself in the constructor body, after action is set. The order in which these objects
// are built is therefore their order of hearing.
struct OnPing : Tov::Listener {
    OnPing(const Tov::StationID& inStation, std::function<void()> inAction) : action(std::move(inAction))
    {
        AddListener(inStation, this);
    }
    void HandleMessage(const Tov::Message& inMessage) override
    {
        if (inMessage.Is<Ping>()) action();
    }
    std::function<void()> action;
};

// The test framework builds a new fixture for each test, so each gets a station of its own.
struct Messaging : testing::Test {
    const Tov::StationID station = Tov::StationRegistry::RegisterUniqueStation();
};

TEST_F(Messaging, NestedBroadcastArrivesFirstAndEachListenerHearsOnce)
{
    // Hears Ping before the recorder does and broadcasts Pong from inside that call, so the
    // recorder gets Pong first and the outer Ping second.
    OnPing answering(station, [&] { BroadcastMessage(station, Pong()); });
    MessageRecorder recorder(station), nowhere(Tov::kNoStation);
    // The recorder is already registered by its constructor; adding it again must not make it hear
    // Ping twice.
    AddListener(station, &recorder);
    BroadcastMessage(station, Ping());
    BroadcastMessage(Tov::kNoStation, Ping());
    EXPECT_THAT(recorder.TakeNames(), ElementsAre("Pong", "Ping"));
    EXPECT_THAT(nowhere.TakeNames(), IsEmpty());
}

TEST_F(Messaging, ListenersMayLeaveOrGoDuringABroadcast)
{
    std::unique_ptr<MessageRecorder> destroyed, removed, added;
    // Built before the other listeners so that its action runs while they are still waiting for
    // the same Ping. The pointers stand above it because the lambda captures them by reference.
    OnPing first(station, [&] {
        destroyed.reset();
        RemoveListener(station, removed.get());
        added = std::make_unique<MessageRecorder>(station);
    });
    destroyed = std::make_unique<MessageRecorder>(station);
    removed = std::make_unique<MessageRecorder>(station);
    MessageRecorder last(station);
    BroadcastMessage(station, Ping());
    EXPECT_THAT(removed->TakeNames(), IsEmpty());
    // A listener added during a broadcast does not hear the message that is being delivered.
    EXPECT_THAT(added->TakeNames(), IsEmpty());
    EXPECT_THAT(last.TakeNames(), ElementsAre("Ping"));
}

// A listener of the last turn hears after every other, also after those added later or after one that left.
TEST_F(Messaging, TheLastTurnHearsAfterEveryListenerAddedInOrder)
{
    std::vector<int> heard;
    OnPing last(station, [&] { heard.push_back(9); });
    // The constructor gave it an ordinary turn, so it has to leave before it can join again with
    // the last turn.
    RemoveListener(station, &last);
    AddListener(station, &last, Tov::StationUtils::Turn::Last);
    OnPing first(station, [&] { heard.push_back(1); });
    auto leaving = std::make_unique<OnPing>(station, [&] { heard.push_back(2); });
    OnPing third(station, [&] { heard.push_back(3); });
    BroadcastMessage(station, Ping());
    EXPECT_THAT(heard, ElementsAre(1, 2, 3, 9));
    heard.clear();
    leaving.reset();
    // Must line up behind the third listener; filling the gap left by the destroyed one would give
    // 1, 4, 3, 9.
    OnPing fourth(station, [&] { heard.push_back(4); });
    BroadcastMessage(station, Ping());
    EXPECT_THAT(heard, ElementsAre(1, 3, 4, 9));
}

TEST_F(Messaging, PostedCopiesArriveLaterOnTheMainThread)
{
    MessageRecorder recorder(station);
    std::thread::id heardOn;
    OnPing listener(station, [&] { heardOn = std::this_thread::get_id(); });
    kescore::threads::CreateCPUBoundExecutor()->Post([&] {
        // The message is a temporary, so the text checked below has to come from a copy.
        PostMessageToUIThread(station, Tov::UpdateOperationDescriptionMessage(u"a text too long to be kept inline"));
        PostMessageToUIThread(station, Ping(), true);
        // With true, a Ping is not queued while another is still waiting, so these two posts
        // arrive as one.
        PostMessageToUIThread(station, Ping(), true);
    });
    EXPECT_THAT(recorder.TakeNames(), IsEmpty());
    RunPostedWork();
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_EQ(recorder.All<Tov::UpdateOperationDescriptionMessage>().at(0)->mText,
              u"a text too long to be kept inline");
    EXPECT_EQ(recorder.All<Ping>().size(), 1u);

    // The earlier Ping has been delivered and no longer blocks a new one, which raises the count
    // from 1 to 2.
    PostMessageToUIThread(station, Ping(), true);
    RunPostedWork();
    EXPECT_EQ(recorder.All<Ping>().size(), 2u);
}

TEST(MainThread, FailingWorkDoesNotDisturbTheRest)
{
    std::string done;
    Tov::AsyncCallFromMainThread([] { throw std::runtime_error("failed"); });
    Tov::AsyncCallFromMainThread([&] { done += "last"; });
    EXPECT_THROW(RunPostedWork(), std::runtime_error);
    // The exception ended the first run, so a second one picks up the remaining call. Since the
    // call appends, running it twice would give "lastlast".
    RunPostedWork();
    EXPECT_EQ(done, "last");
}

} // namespace
