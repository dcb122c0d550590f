/*
 * Walks and edits a tree of rows by row id. A lookup, removal or sibling query started at one row
 * covers the whole subtree below it, while adding looks at direct children alone. Results are 0
 * for success and 1 for not found, and the first match in depth-first order ends the search.
 */
#include "PropertyItem.h"

#include "kescore/Error.h"

#include <algorithm>

namespace Orvo {

std::int32_t PropertyItem::FindItem(std::uint32_t inID, PropertyItemRef& outItem)
{
    if (mID == inID) {
        outItem = GetInterfaceRef();
        return 0;
    }
    for (const auto& child : mChildren)
        if (child->FindItem(inID, outItem) == 0) return 0;
    return 1;
}

void PropertyItem::AddItem(PropertyItemRef inItem, std::uint32_t inAfterID)
{
    kescore::Require(bool(inItem), "inItem!=NULL");
    if (inAfterID == kAppendRow) {
        mChildren.push_back(std::move(inItem));
        return;
    }
    const auto after = std::find_if(mChildren.begin(), mChildren.end(),
                                    [&](const auto& inChild) { return inChild->GetID() == inAfterID; });
    mChildren.insert(after == mChildren.end() ? mChildren.begin() : after + 1, std::move(inItem));
}

std::int32_t PropertyItem::GetPreviousSiblingID(std::uint32_t inID, std::uint32_t& outID)
{
    if (mID == inID) return 0;
    for (std::size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->GetPreviousSiblingID(inID, outID) != 0) continue;
        // The matching child has answered 0 without writing outID, so its parent fills it in here.
        // Further up, the child's id differs from inID and the result passes through unchanged.
        if (mChildren[i]->GetID() == inID) outID = i == 0 ? kNoRowID : mChildren[i - 1]->GetID();
        return 0;
    }
    return 1;
}

std::int32_t PropertyItem::RemoveItem(std::uint32_t inID)
{
    for (auto child = mChildren.begin(); child != mChildren.end(); ++child) {
        if ((*child)->GetID() == inID) {
            // Keep the row until it is out of the list: its release may run code that looks at the list.
            const PropertyItemRef removed = *child;
            mChildren.erase(child);
            return 0;
        }
        if ((*child)->RemoveItem(inID) == 0) return 0;
    }
    return 1;
}

} // namespace Orvo
