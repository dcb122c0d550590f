/*
 * Keeps a history of steps, each a list of deeds, and takes them back from the newest.
 */
#include "olm/Undo.h"

#include <algorithm>

namespace olm::undo {

Deed::~Deed() = default;

MultiUndoer::MultiUndoer(std::size_t inLimit) : mLimit(std::max<std::size_t>(inLimit, 1)) {}

MultiUndoer::~MultiUndoer() = default;

void MultiUndoer::PostDeed(std::unique_ptr<Deed> inDeed)
{
    // Steps already undone are dropped by a new deed.
    mSteps.resize(mDone);
    mSteps.emplace_back().push_back(std::move(inDeed));
    if (mSteps.size() > mLimit) {
        // The two oldest steps become one: with a limit of 3, a fourth deed makes the first two
        // undo together.
        std::ranges::move(mSteps[1], std::back_inserter(mSteps[0]));
        mSteps.erase(mSteps.begin() + 1);
    }
    mDone = mSteps.size();
}

void MultiUndoer::Undo()
{
    if (!CanUndo()) return;
    const Step& step = mSteps[--mDone];
    for (auto deed = step.rbegin(); deed != step.rend(); ++deed)
        if ((*deed)->CanUndo()) (*deed)->Undo();
}

void MultiUndoer::Clear()
{
    mSteps.clear();
    mDone = 0;
}

} // namespace olm::undo
