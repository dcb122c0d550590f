/*
 * Runs the undoable cue point commands against a real store and a real undo stack, comparing whole
 * lists of points before and after. The fixture posts each command through DoAndPost, which does
 * it and leaves it on the undoer for Undo to take back. Commands are given a source that yields a
 * store, not a store itself, so a test can swap the store between a step and its undo.
 */
#include "CuePointCommands.h"

#include "TestSupport.h"
#include "Tov/Exception.h"
#include "Vantry/Results.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Orvo;

namespace {

Vantry::CuePoint Point(const char16_t* inName, double inSeconds)
{
    Vantry::CuePoint point;
    point.mName = inName;
    point.mTime = kesmediatypes::TickTime::FromSeconds(inSeconds);
    return point;
}

// Fills a fresh vector on each call, so a list taken earlier stays as it was when the store
// changes.
std::vector<Vantry::CuePoint> PointsOf(Vantry::ICuePointStore& inStore)
{
    std::vector<Vantry::CuePoint> points;
    inStore.GetCuePoints(points);
    return points;
}

struct CuePointCommands : ::testing::Test {
    CuePointStoreRef store = Vantry::CreateCuePointStore();
    olm::undo::MultiUndoer undoer{100};
    CuePointStoreSource source = FixedCuePointStore(store);

    Tov::Guid Add(Vantry::CuePoint inPoint)
    {
        // The reference held here keeps the command alive until its id has been read after the
        // add.
        const auto command = boost::intrusive_ptr<AddCuePointCommand>(new AddCuePointCommand(source, inPoint));
        DoAndPost(command, &undoer);
        return command->GetId();
    }
    void UndoAll()
    {
        while (undoer.CanUndo())
            undoer.Undo();
    }
};

} // namespace

TEST_F(CuePointCommands, UndoingAMixedSeriesRestoresTheOpeningPoints)
{
    Vantry::CuePoint opening = Point(u"Opening", 1);
    store->AddCuePoint(opening);
    const auto before = PointsOf(*store);

    const Tov::Guid a = Add(Point(u"A", 2));
    Add(Point(u"B", 3));
    // Opening, A and B lie at 1, 2 and 3 seconds, so A is at index 1; the id check below confirms
    // it.
    auto changed = PointsOf(*store)[1];
    ASSERT_EQ(changed.mID, a);
    auto edited = changed;
    edited.mName = u"A renamed";
    edited.mParameters.push_back({u"Name_0", u"Value_0"});
    DoAndPost(new UpdateCuePointCommand(source, changed, edited), &undoer);
    // Removing the point that the update named, then the one the dialog opened with.
    DoAndPost(new RemoveCuePointCommand(source, edited), &undoer);
    DoAndPost(new RemoveCuePointCommand(source, before[0]), &undoer);
    ASSERT_EQ(PointsOf(*store).size(), 1u);

    // The opening point went straight into the store, not through a command, so undoing every step
    // must leave it in place.
    UndoAll();
    EXPECT_EQ(PointsOf(*store), before);
}

TEST_F(CuePointCommands, UndoingAFileReadRestoresExactlyThePreviousPoints)
{
    Add(Point(u"Kept", 1));
    Add(Point(u"Also kept", 2));
    const auto before = PointsOf(*store);
    const std::u16string path = TestSupport::TempPath(u"points.xml");
    ASSERT_EQ(store->WriteToFile(path), Tov::kResult_OK);
    auto other = Vantry::CreateCuePointStore();
    Vantry::CuePoint far = Point(u"From file", 5);
    other->AddCuePoint(far);
    // Writes over the file saved above, so the read brings one point where the store had two.
    ASSERT_EQ(other->WriteToFile(path), Tov::kResult_OK);

    DoAndPost(new ReadCuePointsFromFileCommand(source, path, before), &undoer);
    ASSERT_EQ(PointsOf(*store).size(), 1u);
    undoer.Undo();
    EXPECT_EQ(PointsOf(*store), before);
}

TEST_F(CuePointCommands, UndoingAFailedReadAddsNothing)
{
    Add(Point(u"Kept", 1));
    const auto before = PointsOf(*store);
    const std::u16string path = TestSupport::TempPath(u"broken.xml");
    std::ofstream(TestSupport::TempFolder() / "broken.xml") << "not a cue point file";

    const auto result = DoAndPost(new ReadCuePointsFromFileCommand(source, path, before), &undoer);
    EXPECT_TRUE(Tov::Failed(result));
    EXPECT_EQ(PointsOf(*store), before);
    // The failed read is a step of its own: were it not on the stack, this Undo would take away
    // the "Kept" point.
    undoer.Undo();
    EXPECT_EQ(PointsOf(*store), before);
    UndoAll();
    EXPECT_TRUE(PointsOf(*store).empty());
}

TEST_F(CuePointCommands, CommandsFollowTheStoreOfTheMoment)
{
    // The export's store is replaced (a change of format): the undo of an earlier step reaches the new one.
    CuePointStoreRef current = store;
    // Captures by reference, so assigning to current below redirects commands that already exist.
    CuePointStoreSource followed = [&] { return current; };
    const auto add = boost::intrusive_ptr<AddCuePointCommand>(new AddCuePointCommand(followed, Point(u"A", 1)));
    DoAndPost(add, &undoer);
    CuePointStoreRef replacement = Vantry::CreateCuePointStore();
    for (auto point : PointsOf(*store))
        replacement->AddCuePoint(point);
    current = replacement;
    undoer.Undo();
    EXPECT_TRUE(PointsOf(*replacement).empty());

    // With no store to reach, Do must throw; it is called directly, without the undoer.
    current = {};
    EXPECT_THROW(add->Do(), Tov::NullInterfaceException);
}
