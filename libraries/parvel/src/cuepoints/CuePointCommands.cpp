/*
 * Wraps changes to a cue point store as commands that can be run, undone and posted to an undoer.
 * Each command keeps copies of the points it needs and asks its source for the store whenever it
 * runs a step, so no command holds a store of its own. DoAndPost runs a command first and then
 * hands it to the undoer inside a CommandDeed.
 */
#include "CuePointCommands.h"

#include "Tov/Exception.h"
#include "Vantry/Results.h"

namespace Orvo {

CuePointStoreSource FixedCuePointStore(CuePointStoreRef inStore)
{
    // The closure holds a reference, so the store lives at least as long as the source.
    return [store = std::move(inStore)] { return store; };
}

Command::Command(CuePointStoreSource inStore) : mStore(std::move(inStore)) {}

Command::~Command() = default;

CuePointStoreRef Command::Store() const
{
    // An empty source is tested first, since calling an empty std::function would throw
    // std::bad_function_call instead.
    CuePointStoreRef store = mStore ? mStore() : CuePointStoreRef();
    if (!store) throw Tov::NullInterfaceException();
    return store;
}

AddCuePointCommand::AddCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inPoint)
    : Command(std::move(inStore)), mPoint(std::move(inPoint))
{
}

std::int32_t AddCuePointCommand::Do()
{
    // The member itself is passed, so the id the store gives lands in mPoint, where Undo and GetId
    // read it.
    Store()->AddCuePoint(mPoint);
    return Tov::kResult_OK;
}

std::int32_t AddCuePointCommand::Undo()
{
    return Store()->RemoveCuePoint(mPoint.mID) ? Tov::kResult_OK : Tov::kResult_Failed;
}

RemoveCuePointCommand::RemoveCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inPoint)
    : Command(std::move(inStore)), mPoint(std::move(inPoint))
{
}

std::int32_t RemoveCuePointCommand::Do()
{
    return Store()->RemoveCuePoint(mPoint.mID) ? Tov::kResult_OK : Tov::kResult_Failed;
}

std::int32_t RemoveCuePointCommand::Undo()
{
    // The point comes back under its own id, which the later steps of the undo name.
    Store()->AddCuePoint(mPoint);
    return Tov::kResult_OK;
}

UpdateCuePointCommand::UpdateCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inOld,
                                             Vantry::CuePoint inNew)
    : Command(std::move(inStore)), mOld(std::move(inOld)), mNew(std::move(inNew))
{
}

std::int32_t UpdateCuePointCommand::Do()
{
    return Store()->UpdateCuePoint(mNew.mID, mNew) ? Tov::kResult_OK : Tov::kResult_Failed;
}

std::int32_t UpdateCuePointCommand::Undo()
{
    return Store()->UpdateCuePoint(mOld.mID, mOld) ? Tov::kResult_OK : Tov::kResult_Failed;
}

ReadCuePointsFromFileCommand::ReadCuePointsFromFileCommand(CuePointStoreSource inStore, std::u16string inPath,
                                                           std::vector<Vantry::CuePoint> inPrevious)
    : Command(std::move(inStore)), mPath(std::move(inPath)), mPrevious(std::move(inPrevious))
{
}

std::int32_t ReadCuePointsFromFileCommand::Do()
{
    mRead.clear();
    const std::u16string path = mPath;
    const std::int32_t result = Store()->ReadFromFile(path, mRead, true);
    // Discarded points still mean that the rest were loaded, so this result also needs an undo.
    mReplaced = result == Tov::kResult_OK || result == Vantry::kResult_Vantry_CuePointsDiscarded;
    if (!mReplaced) mRead.clear();
    return result;
}

std::int32_t ReadCuePointsFromFileCommand::Undo()
{
    if (!mReplaced) return Tov::kResult_OK;
    const auto store = Store();
    for (const auto& point : mRead)
        store->RemoveCuePoint(point.mID);
    // Every point goes to the store as a copy, which leaves mPrevious unchanged for another undo
    // after a redo.
    for (auto point : mPrevious)
        store->AddCuePoint(point);
    // A second Undo without a new Do then does nothing.
    mReplaced = false;
    return Tov::kResult_OK;
}

CommandDeed::CommandDeed(bool, bool, std::u16string, CommandRef inCommand) : mCommand(std::move(inCommand))
{
    // Refused here because the deed's methods dereference the command without a check.
    if (!mCommand) throw Tov::NullInterfaceException();
}

CommandDeed::~CommandDeed() = default;

std::int32_t DoAndPost(const CommandRef& inCommand, olm::undo::MultiUndoer* inUndoer)
{
    const std::int32_t result = inCommand->Do();
    // The command is posted whatever Do returned, so Undo has to cope with a failed Do; the file
    // read does so through mReplaced.
    if (inUndoer) inUndoer->PostDeed(std::make_unique<CommandDeed>(true, true, u" ", inCommand));
    return result;
}

} // namespace Orvo
