/*
 * Merges the properties of one metadata object into another. ApplyTemplate walks the template and
 * adds, replaces or deletes counterparts as the action bits say; AppendProperties only adds what
 * the destination lacks, down to single fields and array items. Both pair nodes by namespace and
 * name, recurse into structures and pass over internal properties at the top level unless the
 * options include them.
 */
#include "XMPNode.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

using xmp::detail::Node;

namespace {

bool IsInternal(const Node& inNode)
{
    return TXMPMeta::IsInternalProperty(inNode.mNamespace, inNode.mName);
}

/// Applies one template property to its counterpart among the parent's children. Gives the counterpart when it is
/// to go, so that the caller removes all of those in one pass.
Node* ApplyNode(Node& ioParent, const Node& inTemplate, XMP_OptionBits inActions);

// inIncludeInternal matters for the direct children of inTemplate alone. Nodes to delete are noted
// by address during the loop and removed after it.
void ApplyFields(Node& ioWorking, const Node& inTemplate, XMP_OptionBits inActions, bool inIncludeInternal)
{
    std::unordered_set<const Node*> going;
    for (const auto& field : inTemplate.mChildren)
        if (inIncludeInternal || !IsInternal(*field))
            if (const Node* const gone = ApplyNode(ioWorking, *field, inActions)) going.insert(gone);
    if (!going.empty()) ioWorking.mChildren.RemoveIf([&](const Node& inNode) { return going.contains(&inNode); });
}

Node* ApplyNode(Node& ioParent, const Node& inTemplate, XMP_OptionBits inActions)
{
    Node* const working = ioParent.FindChild(inTemplate.mNamespace, inTemplate.mName);
    if (!working) {
        // An empty template property never adds anything; it can only name something to delete.
        if ((inActions & kXMPTemplateAddNew) && !inTemplate.IsEmpty()) ioParent.mChildren.Add(inTemplate.Clone());
        return nullptr;
    }
    const bool deletes = inActions & kXMPTemplateReplaceWithDelete;
    // Structures merge field by field, so that a template names only the fields it cares about.
    if (inTemplate.IsStruct() && working->IsStruct() && !inTemplate.mChildren.empty()) {
        // Internal names are filtered at the top level only, so fields are taken without that
        // test.
        ApplyFields(*working, inTemplate, inActions, true);
        return deletes && working->mChildren.empty() ? working : nullptr;
    }
    if (inTemplate.IsEmpty()) return deletes ? working : nullptr;
    // Deleting implies replacing, so either bit is enough. The content moves out of a temporary
    // clone, which leaves the template as it was.
    if (inActions & (kXMPTemplateReplaceExisting | kXMPTemplateReplaceWithDelete))
        working->TakeContent(std::move(*inTemplate.Clone()));
    return nullptr;
}

/// Remembers the simple items of an array by value, or the items of an alternative text by language.
class HeldItems
{
public:
    explicit HeldItems(const Node& inArray) : mAltText(inArray.mOptions & kXMPArrayIsAltText)
    {
        for (const auto& item : inArray.mChildren)
            Hold(*item);
    }

    bool Holds(const Node& inItem) const
    {
        if (mAltText) {
            const std::string* const language = inItem.Language();
            return language && mKeys.contains(*language);
        }
        // Structures and arrays are never held, so such items are appended even if an equal one
        // exists.
        return inItem.IsSimple() && mKeys.contains(inItem.mValue);
    }

    /// The item must stay where it is while this is used: the keys are its own texts.
    void Hold(const Node& inItem)
    {
        if (mAltText) {
            if (const std::string* const language = inItem.Language()) mKeys.insert(*language);
        } else if (inItem.IsSimple()) {
            mKeys.insert(inItem.mValue);
        }
    }

private:
    bool mAltText;
    std::unordered_set<std::string_view> mKeys;
};

// A destination that is a simple value, or of another shape than the source, is left as it is.
void AppendNode(Node& ioParent, const Node& inSource)
{
    Node* const destination = ioParent.FindChild(inSource.mNamespace, inSource.mName);
    if (!destination) {
        ioParent.mChildren.Add(inSource.Clone());
        return;
    }
    if (inSource.IsStruct() && destination->IsStruct()) {
        for (const auto& field : inSource.mChildren)
            AppendNode(*destination, *field);
    } else if (inSource.IsArray() && destination->IsArray()) {
        HeldItems held(*destination);
        // Each added item is held at once, so duplicates within the source are dropped too: b, c,
        // c appended to a, b gives a, b, c. The keys are texts of the copy, which stays in the
        // destination.
        for (const auto& item : inSource.mChildren)
            if (!held.Holds(*item)) held.Hold(*destination->mChildren.Add(item->Clone()));
        if (destination->mOptions & kXMPArrayIsAltText) xmp::detail::SortXDefaultFirst(*destination);
    }
}

} // namespace

void TXMPMeta::ApplyTemplate(TXMPMeta* ioWorking, const TXMPMeta& inTemplate, XMP_OptionBits inActions)
{
    if (!ioWorking) xmp::detail::Fail(kXMPErrBadParam, "No working object.");
    if (inActions & ~XMP_OptionBits(0x1F)) xmp::detail::Fail(kXMPErrBadOptions, "Unknown template actions.");
    // A template applied to its own object is copied first, because the tree changes while the
    // template is read. Otherwise copy stays empty and unused.
    const TXMPMeta copy = &inTemplate == ioWorking ? inTemplate : TXMPMeta();
    const Node& templateRoot = &inTemplate == ioWorking ? *copy.mRoot : *inTemplate.mRoot;
    Node& working = *ioWorking->mRoot;
    const bool includeInternal = inActions & kXMPTemplateIncludeInternal;
    // Clearing comes first and spares internal properties unless they are included.
    if (inActions & kXMPTemplateClearUnnamed) {
        working.mChildren.RemoveIf([&](const Node& inNode) {
            return !templateRoot.FindChild(inNode.mNamespace, inNode.mName) && (includeInternal || !IsInternal(inNode));
        });
    }
    ApplyFields(working, templateRoot, inActions, includeInternal);
}

void TXMPMeta::AppendProperties(const TXMPMeta& inSource, TXMPMeta* ioDestination, XMP_OptionBits inOptions)
{
    if (!ioDestination) xmp::detail::Fail(kXMPErrBadParam, "No destination object.");
    if (inOptions & ~kXMPAppendAllProperties) xmp::detail::Fail(kXMPErrBadOptions, "Unknown append options.");
    // The loops would otherwise add to the very lists they run over.
    if (&inSource == ioDestination) return;
    for (const auto& property : inSource.mRoot->mChildren)
        if ((inOptions & kXMPAppendAllProperties) || !IsInternal(*property))
            AppendNode(*ioDestination->mRoot, *property);
}

bool TXMPMeta::IsInternalProperty(std::string_view inNamespace, std::string_view inName)
{
    return xmp::detail::IsInternalInCommonSchemas(inNamespace, inName);
}
