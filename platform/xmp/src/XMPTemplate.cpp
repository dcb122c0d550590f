#include "XMPNode.h"

#include <algorithm>

using xmp::detail::Node;

namespace {

bool IsInternal(const Node& inNode)
{
    return TXMPMeta::IsInternalProperty(inNode.mNamespace, inNode.mName);
}

std::size_t IndexOf(const Node& inParent, const Node* inChild)
{
    const auto found =
        std::ranges::find_if(inParent.mChildren, [&](const auto& inNode) { return inNode.get() == inChild; });
    return std::size_t(found - inParent.mChildren.begin());
}

void ApplyNode(Node& ioParent, const Node& inTemplate, XMP_OptionBits inActions)
{
    Node* const working = ioParent.FindChild(inTemplate.mNamespace, inTemplate.mName);
    if (!working) {
        if ((inActions & kXMPTemplateAddNew) && !inTemplate.IsEmpty()) ioParent.mChildren.push_back(inTemplate.Clone());
        return;
    }
    // Structures merge field by field, so that a template names only the fields it cares about.
    if (inTemplate.IsStruct() && working->IsStruct() && !inTemplate.mChildren.empty()) {
        for (const auto& field : inTemplate.mChildren)
            ApplyNode(*working, *field, inActions);
        if ((inActions & kXMPTemplateReplaceWithDelete) && working->mChildren.empty())
            ioParent.mChildren.erase(ioParent.mChildren.begin() + IndexOf(ioParent, working));
        return;
    }
    const std::size_t index = IndexOf(ioParent, working);
    if (inTemplate.IsEmpty()) {
        if (inActions & kXMPTemplateReplaceWithDelete) ioParent.mChildren.erase(ioParent.mChildren.begin() + index);
        return;
    }
    if (inActions & (kXMPTemplateReplaceExisting | kXMPTemplateReplaceWithDelete))
        ioParent.mChildren[index] = inTemplate.Clone();
}

bool SameSimpleItem(const Node& inLeft, const Node& inRight)
{
    return inLeft.IsSimple() && inRight.IsSimple() && inLeft.mValue == inRight.mValue;
}

void AppendNode(Node& ioParent, const Node& inSource)
{
    Node* const destination = ioParent.FindChild(inSource.mNamespace, inSource.mName);
    if (!destination) {
        ioParent.mChildren.push_back(inSource.Clone());
        return;
    }
    if (inSource.IsStruct() && destination->IsStruct()) {
        for (const auto& field : inSource.mChildren)
            AppendNode(*destination, *field);
    } else if (inSource.IsArray() && destination->IsArray()) {
        const bool altText = destination->mOptions & kXMPArrayIsAltText;
        for (const auto& item : inSource.mChildren) {
            const bool present = std::ranges::any_of(destination->mChildren, [&](const auto& inHad) {
                if (!altText) return SameSimpleItem(*inHad, *item);
                const std::string* const had = inHad->Language();
                const std::string* const wanted = item->Language();
                return had && wanted && *had == *wanted;
            });
            if (!present) destination->mChildren.push_back(item->Clone());
        }
        if (altText) xmp::detail::SortXDefaultFirst(*destination);
    }
}

} // namespace

void TXMPMeta::ApplyTemplate(TXMPMeta* ioWorking, const TXMPMeta& inTemplate, XMP_OptionBits inActions)
{
    if (!ioWorking) xmp::detail::Fail(kXMPErrBadParam, "No working object.");
    if (inActions & ~XMP_OptionBits(0x1F)) xmp::detail::Fail(kXMPErrBadOptions, "Unknown template actions.");
    const TXMPMeta copy = &inTemplate == ioWorking ? inTemplate : TXMPMeta();
    const Node& templateRoot = &inTemplate == ioWorking ? *copy.mRoot : *inTemplate.mRoot;
    Node& working = *ioWorking->mRoot;
    const bool includeInternal = inActions & kXMPTemplateIncludeInternal;
    if (inActions & kXMPTemplateClearUnnamed) {
        std::erase_if(working.mChildren, [&](const std::unique_ptr<Node>& inNode) {
            return !templateRoot.FindChild(inNode->mNamespace, inNode->mName) &&
                   (includeInternal || !IsInternal(*inNode));
        });
    }
    for (const auto& property : templateRoot.mChildren)
        if (includeInternal || !IsInternal(*property)) ApplyNode(working, *property, inActions);
}

void TXMPMeta::AppendProperties(const TXMPMeta& inSource, TXMPMeta* ioDestination, XMP_OptionBits inOptions)
{
    if (!ioDestination) xmp::detail::Fail(kXMPErrBadParam, "No destination object.");
    if (inOptions & ~kXMPAppendAllProperties) xmp::detail::Fail(kXMPErrBadOptions, "Unknown append options.");
    if (&inSource == ioDestination) return;
    for (const auto& property : inSource.mRoot->mChildren)
        if ((inOptions & kXMPAppendAllProperties) || !IsInternal(*property))
            AppendNode(*ioDestination->mRoot, *property);
}

bool TXMPMeta::IsInternalProperty(std::string_view inNamespace, std::string_view inName)
{
    return xmp::detail::IsInternalInCommonSchemas(inNamespace, inName);
}
