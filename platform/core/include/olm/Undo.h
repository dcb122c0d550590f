#pragma once

#include "Tov/Result.h"
#include "kescore/RefCounted.h"

#include <deque>
#include <memory>

namespace olm::undo {

/// One step that has been done and can be taken back.
class Deed
{
public:
    virtual ~Deed();

    virtual Tov::Result Do() = 0;
    virtual Tov::Result Undo() = 0;
    virtual bool CanUndo() const = 0;
    virtual bool CanRedo() const = 0;
};

/// The steps done so far, oldest first. Beyond the limit the two oldest become one, so that none is ever forgotten.
class MultiUndoer final : public kescore::utility::RefCountedObject
{
public:
    explicit MultiUndoer(std::size_t inLimit);
    ~MultiUndoer() override;

    /// Records a deed without running it, and forgets the deeds that were undone.
    void PostDeed(std::unique_ptr<Deed> inDeed);
    /// Takes back the newest step that is still done, if there is one.
    void Undo();
    bool CanUndo() const { return mDone > 0; }
    /// The recorded steps, undone ones included.
    std::size_t GetSize() const { return mSteps.size(); }
    /// Forgets every step: what is done stays done and can no longer be taken back.
    void Clear();

private:
    using Step = std::deque<std::unique_ptr<Deed>>;

    std::size_t mLimit;
    std::deque<Step> mSteps;
    std::size_t mDone = 0;
};

} // namespace olm::undo
