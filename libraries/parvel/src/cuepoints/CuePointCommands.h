#pragma once

#include "Vantry/CuePointStore.h"
#include "kescore/RefCounted.h"
#include "olm/Undo.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvo {

using CuePointStoreRef = Tov::InterfaceRef<Vantry::ICuePointStore>;
/// Gives the store that the export uses now. The commands ask it at every step, so that a change of format, which
/// brings a new encoder and store, never leaves an edit or its undo on a store that nothing exports.
using CuePointStoreSource = std::function<CuePointStoreRef()>;
/// A source that always gives the one store.
CuePointStoreSource FixedCuePointStore(CuePointStoreRef inStore);

/// One undoable change of the cue points of the export. The editor runs Do at once and posts the command, in a
/// CommandDeed, to the model's undoer; Cancel undoes every deed.
class Command : public kescore::utility::RefCountedObject
{
public:
    explicit Command(CuePointStoreSource inStore);
    ~Command() override;
    virtual std::int32_t Do() = 0;
    virtual std::int32_t Undo() { return 0; }
    virtual bool CanUndo() { return false; }
    virtual bool CanRedo() { return false; }

protected:
    /// The store of the moment; an empty one raises Tov::NullInterfaceException.
    CuePointStoreRef Store() const;

private:
    CuePointStoreSource mStore;
};
using CommandRef = boost::intrusive_ptr<Command>;

class AddCuePointCommand final : public Command
{
public:
    AddCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inPoint);
    std::int32_t Do() override;
    std::int32_t Undo() override;
    bool CanUndo() override { return true; }
    bool CanRedo() override { return true; }
    /// The id the store gave the point (after Do).
    const Tov::Guid& GetId() const { return mPoint.mID; }

private:
    Vantry::CuePoint mPoint;
};

class RemoveCuePointCommand final : public Command
{
public:
    RemoveCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inPoint);
    std::int32_t Do() override;
    std::int32_t Undo() override;
    bool CanUndo() override { return true; }
    bool CanRedo() override { return true; }

private:
    Vantry::CuePoint mPoint;
};

class UpdateCuePointCommand final : public Command
{
public:
    UpdateCuePointCommand(CuePointStoreSource inStore, Vantry::CuePoint inOld, Vantry::CuePoint inNew);
    std::int32_t Do() override;
    std::int32_t Undo() override;
    bool CanUndo() override { return true; }
    bool CanRedo() override { return true; }

private:
    Vantry::CuePoint mOld;
    Vantry::CuePoint mNew;
};

/// Replaces the points by those of a file. Undo puts back exactly the points held before, in their order and with
/// their ids; a read that did not replace the points leaves nothing to undo.
class ReadCuePointsFromFileCommand final : public Command
{
public:
    ReadCuePointsFromFileCommand(CuePointStoreSource inStore, std::u16string inPath,
                                 std::vector<Vantry::CuePoint> inPrevious);
    std::int32_t Do() override;
    std::int32_t Undo() override;
    bool CanUndo() override { return true; }
    bool CanRedo() override { return true; }

private:
    std::u16string mPath;
    std::vector<Vantry::CuePoint> mPrevious;
    std::vector<Vantry::CuePoint> mRead;
    bool mReplaced = false;
};

/// A command as a step of the platform's undoer.
class CommandDeed final : public olm::undo::Deed
{
public:
    CommandDeed(bool inFlag1, bool inFlag2, std::u16string inName, CommandRef inCommand);
    ~CommandDeed() override;
    Tov::Result Do() override { return mCommand->Do(); }
    Tov::Result Undo() override { return mCommand->Undo(); }
    bool CanUndo() const override { return mCommand->CanUndo(); }
    bool CanRedo() const override { return mCommand->CanRedo(); }

private:
    CommandRef mCommand;
};

/// Runs the command and posts it to the undoer (when there is one). Answers the result of Do.
std::int32_t DoAndPost(const CommandRef& inCommand, olm::undo::MultiUndoer* inUndoer);

} // namespace Orvo
