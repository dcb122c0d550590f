/*
 * Covers the object model, its ids, text substitution and undo. The interface types and Thing let
 * one object be created by class id, queried for several interfaces and watched until its last
 * reference goes.
 */
#include "TestSupport.h"

#include "Tov/ClassFactory.h"
#include "olm/Undo.h"

using Tov::Guid;

namespace {

struct IBase : Tov::TovUnknown {
    static constexpr Guid kIID = Guid::StringToGUID("00000000-0000-0000-0000-000000000001");
};
// Thing does not list IBase itself; the test reaches it through this interface, which names it as
// BaseInterface.
struct IDerived : IBase {
    static constexpr Guid kIID = Guid::StringToGUID("00000000-0000-0000-0000-000000000002");
    using BaseInterface = IBase;
};
// The id is written in mixed case so that the Guid test can show that its text comes back in lower
// case.
struct IOther : Tov::TovUnknown {
    static constexpr Guid kIID = Guid::StringToGUID("5A876C53-0D9A-49d0-8D50-7CB5CEBD890C");
    virtual int GetAnswer() = 0;
};
struct IMissing : Tov::TovUnknown {
    static constexpr Guid kIID = Guid::StringToGUID("00000000-0000-0000-0000-000000000004");
};

// The shared answer lets a weak pointer outside tell when the object has been destroyed.
struct Thing : Tov::UnknownImpl<IDerived, IOther> {
    explicit Thing(std::shared_ptr<int> inAnswer) : answer(std::move(inAnswer)) {}
    int GetAnswer() override { return *answer; }
    std::shared_ptr<int> answer;
};

TEST(Interfaces, AnObjectAnswersItsInterfacesAndEndsWithItsLastReference)
{
    // Static, so the factory lambda can use it without a capture.
    static std::weak_ptr<int> alive;
    const Guid classID = Guid::CreateUnique();
    EXPECT_FALSE(Tov::CreateClassInstanceRef(classID));
    Tov::ClassFactory::RegisterTovClass(classID, "kThing", "Thing", [](Tov::UnknownRef& outObject) {
        const auto thing = Tov::MakeRef<Thing>(std::make_shared<int>(42));
        alive = thing->answer;
        outObject = thing;
    });

    // The temporary IBase reference dies with this statement, which leaves other as the sole
    // owner.
    auto other = Tov::CreateClassInstanceRef<IBase>(classID).Query<IOther>();
    EXPECT_EQ(other->GetAnswer(), 42);
    // References obtained through different interfaces must compare equal as UnknownRef, since
    // that is how object identity is tested.
    EXPECT_EQ(Tov::UnknownRef(other), Tov::UnknownRef(other.Query<IDerived>()));
    EXPECT_FALSE(other.Query<IMissing>());
    other = nullptr;
    EXPECT_TRUE(alive.expired());
    EXPECT_THROW(other->GetAnswer(), Tov::NullInterfaceException);
}

TEST(Guid, TextRoundTrips)
{
    EXPECT_EQ(IOther::kIID.AsString(), "5a876c53-0d9a-49d0-8d50-7cb5cebd890c");
    EXPECT_EQ(Guid::Parse(IOther::kIID.AsString()), IOther::kIID);
    EXPECT_EQ(Guid::Parse("5a876c53"), std::nullopt);
}

TEST(Text, ArgumentsAreNeverSearched)
{
    // "@1" becomes "b" and "@0" becomes the text "@1", which is not replaced again. "@2" has no
    // argument and the last "@" has no digit, so both stay.
    EXPECT_EQ(kescore::Localize("$$$/Area/Key=@1 = @0 @2@", {u"@1", u"b"}), u"b = @1 @2@");
    EXPECT_EQ(kescore::Localize("not=a key"), u"not=a key");
    EXPECT_EQ(Tov::ParseString(u"\"%1\" 5%", {u"%1"}), u"\"%1\" 5%");
}

TEST(Undoer, TakesBackEveryStepEvenBeyondItsLimit)
{
    struct Logged : olm::undo::Deed {
        Logged(std::string& ioLog, char inName) : log(ioLog), name(inName) {}
        Tov::Result Do() override { return 0; }
        // The comma expression logs the name first and then returns 0 as the result.
        Tov::Result Undo() override { return log += name, 0; }
        bool CanUndo() const override { return true; }
        bool CanRedo() const override { return true; }
        std::string& log;
        char name;
    };
    std::string log;
    olm::undo::MultiUndoer undoer(3);
    for (const char name : {'a', 'b', 'c', 'd', 'e'})
        undoer.PostDeed(std::make_unique<Logged>(log, name));
    // The size is read on each pass, so it must not shrink with each undo: 5, 4, 3 against 0, 1, 2
    // would stop after three deeds.
    for (std::size_t i = 0; i < undoer.GetSize(); ++i)
        undoer.Undo();
    undoer.Undo();
    EXPECT_EQ(log, "edcba");
}

} // namespace
