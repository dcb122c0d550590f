/*
 * Tests the cue point store by itself, through encoders that share a sequence, and through its XML
 * file. Point builds sample values and Names reads a store back in its own order, which most
 * checks compare. AddCuePoint writes the id it settled on into its argument, so the tests pass
 * named variables and use their ids afterwards.
 */
#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "Vantry/Results.h"
#include "kescore/FileSupport.h"

#include <gtest/gtest.h>

using namespace TestSupport;
using kesmediatypes::TickTime;

namespace {

// The name is repeated as a parameter, so a file round trip has parameters to carry too.
Vantry::CuePoint Point(const char16_t* inName, double inSeconds)
{
    return {.mName = inName,
            .mTime = TickTime::FromSeconds(inSeconds),
            .mType = Vantry::kCuePointType_Navigation,
            .mParameters = {{u"chapter", inName}}};
}

std::vector<std::u16string> Names(Vantry::ICuePointStore& inStore)
{
    std::vector<Vantry::CuePoint> points;
    inStore.GetCuePoints(points);
    std::vector<std::u16string> names;
    for (const auto& point : points)
        names.push_back(point.mName);
    return names;
}

} // namespace

TEST(CuePointStore, AddsUpdatesAndRemovesByID)
{
    const auto store = Vantry::CreateCuePointStore();
    auto late = Point(u"late", 5);
    auto early = Point(u"early", 1);
    // Added in reverse order of time, to show that the store sorts by time and not by insertion.
    store->AddCuePoint(late);
    store->AddCuePoint(early);
    EXPECT_NE(late.mID, Tov::Guid());
    EXPECT_NE(late.mID, early.mID);
    EXPECT_EQ(Names(*store), (std::vector<std::u16string>{u"early", u"late"}));

    auto moved = late;
    // Half a second lies before the other point at one second, so the update has to reorder the
    // list.
    moved.mTime = TickTime::FromSeconds(0.5);
    EXPECT_TRUE(store->UpdateCuePoint(late.mID, moved));
    EXPECT_EQ(Names(*store), (std::vector<std::u16string>{u"late", u"early"}));

    EXPECT_TRUE(store->RemoveCuePoint(late.mID));
    EXPECT_FALSE(store->RemoveCuePoint(late.mID));
    EXPECT_FALSE(store->UpdateCuePoint(late.mID, moved));
    // A point added back (an undone removal) keeps its id; one whose id is taken gets a new one.
    auto back = late;
    store->AddCuePoint(back);
    EXPECT_EQ(back.mID, late.mID);
    // This copy has the id of a point that is still in the store, unlike the removed one above.
    auto clash = early;
    store->AddCuePoint(clash);
    EXPECT_NE(clash.mID, early.mID);
}

TEST(CuePointStore, KeepsPointsWithTheSequenceAcrossFormats)
{
    ScopedScriptedModule module;
    ScopedScriptedModule other({.mFileType = Tov::FourCC("OTHR")});
    const Tov::InterfaceRef<Brn::ISequence> sequence(MakeTestSequence().Get());
    const Tov::InterfaceRef<Brn::ISequence> another(MakeTestSequence().Get());
    auto point = Point(u"intro", 2);
    // The encoder is a temporary and gone after this statement. The point is found again through
    // an encoder of another format, so it must belong to the sequence.
    MakeTestEncoder(module.GetModule(), sequence)->GetCuePointStore()->AddCuePoint(point);
    EXPECT_EQ(Names(*MakeTestEncoder(other.GetModule(), sequence)->GetCuePointStore()),
              std::vector<std::u16string>{u"intro"});
    // The same format with a different sequence sees no points, so they are not kept with the
    // module either.
    EXPECT_TRUE(Names(*MakeTestEncoder(module.GetModule(), another)->GetCuePointStore()).empty());
}

TEST(CuePointStore, ReadsAFileInPlaceOfItsPoints)
{
    const Tov::InterfaceRef<Brn::ISequence> sequence(MakeTestSequence().Get()); // ten seconds
    const auto store = Vantry::CreateCuePointStore();
    store->SetSequence(sequence);
    // Quotes and angle brackets have to be escaped in the file and restored on reading.
    auto first = Point(u"a \"quoted\" <name>", 1);
    auto second = Point(u"b", 3);
    store->AddCuePoint(first);
    store->AddCuePoint(second);
    const auto path = TempPath(u"points.xml");
    ASSERT_EQ(store->WriteToFile(path), 0);

    const auto reader = Vantry::CreateCuePointStore();
    reader->SetSequence(sequence);
    // Put in before reading to show that the file replaces the points instead of adding to them.
    auto stale = Point(u"stale", 4);
    reader->AddCuePoint(stale);
    std::vector<Vantry::CuePoint> read;
    ASSERT_EQ(reader->ReadFromFile(path, read, true), 0);
    std::vector<Vantry::CuePoint> expected;
    store->GetCuePoints(expected);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(Names(*reader), (std::vector<std::u16string>{u"a \"quoted\" <name>", u"b"}));

    // A damaged or missing file changes nothing.
    const auto damaged = TempPath(u"damaged.xml");
    // The time is the broken part: it has to be a whole number.
    kescore::filesupport::File::Write(damaged, "<CuePoints version='1'><CuePoint name='x' time='1.5'/></CuePoints>");
    for (const auto& bad : {damaged, TempPath(u"missing.xml")}) {
        EXPECT_EQ(reader->ReadFromFile(bad, read, true), Vantry::kResult_Vantry_CuePointFileInvalid);
        EXPECT_EQ(Names(*reader).size(), 2u);
    }

    // Points outside the source are left out when asked.
    kescore::filesupport::File::Write(
        damaged, "<CuePoints version='1'><CuePoint name='in' time='254016000000'/><CuePoint name='out' "
                 "time='25401600000000'/><CuePoint name='before' time='-1'/></CuePoints>");
    // The result differs from 0 although the load went through: it tells the caller that points
    // were dropped.
    EXPECT_EQ(reader->ReadFromFile(damaged, read, true), Vantry::kResult_Vantry_CuePointsDiscarded);
    EXPECT_EQ(Names(*reader), std::vector<std::u16string>{u"in"});
    // With false the range is not checked, so the same file gives its three points and a plain 0.
    EXPECT_EQ(reader->ReadFromFile(damaged, read, false), 0);
    EXPECT_EQ(read.size(), 3u);
}
