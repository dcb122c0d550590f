/*
 * Flattens a property tree, or one branch of it, into a list of entries and hands them out one by
 * one. The constructor does all the walking through Collector; Next merely copies from mEntries
 * and moves mNext on. The entries hold copies of the texts, so later changes to the TXMPMeta don't
 * show in an iterator already made.
 */
#include "XMPNode.h"

using xmp::detail::Node;

namespace {

struct Collector {
    XMP_OptionBits mOptions;
    std::vector<std::tuple<std::string, std::string, std::string, XMP_OptionBits>>& mEntries;

    // Lists a node before its children, and its children before its qualifiers. inNamespace stays
    // that of the top-level property all the way down, even where a child has another namespace.
    void Walk(const std::string& inNamespace, const Node& inNode, const std::string& inPath)
    {
        const bool leaf = inNode.mChildren.empty() && inNode.IsSimple();
        if (!(mOptions & kXMPIterJustLeafNodes) || leaf)
            mEntries.emplace_back(inNamespace, inPath, inNode.mValue, inNode.mOptions);
        for (std::size_t i = 0; i < inNode.mChildren.size(); ++i) {
            const Node& child = *inNode.mChildren[i];
            const std::string path = inNode.IsArray()
                                         ? inPath + "[" + std::to_string(i + 1) + "]"
                                         : inPath + "/" + xmp::detail::PrefixFor(child.mNamespace) + ":" + child.mName;
            Walk(inNamespace, child, path);
        }
        if (mOptions & kXMPIterOmitQualifiers) return;
        for (const auto& qualifier : inNode.mQualifiers)
            Walk(inNamespace, *qualifier,
                 inPath + "/?" + xmp::detail::PrefixFor(qualifier->mNamespace) + ":" + qualifier->mName);
    }
};

} // namespace

TXMPIterator::TXMPIterator(const TXMPMeta& inMeta, std::string_view inNamespace, std::string_view inPropertyPath,
                           XMP_OptionBits inOptions)
{
    if (inOptions & ~(kXMPIterJustLeafNodes | kXMPIterOmitQualifiers))
        xmp::detail::Fail(kXMPErrBadOptions, "Unknown iteration options.");
    if (inNamespace.empty() && !inPropertyPath.empty())
        xmp::detail::Fail(kXMPErrBadSchema, "A path needs a namespace.");
    std::vector<std::tuple<std::string, std::string, std::string, XMP_OptionBits>> entries;
    Collector collector{inOptions, entries};
    const Node& root = *inMeta.mRoot;
    if (!inPropertyPath.empty()) {
        const Node* const node =
            xmp::detail::Resolve(const_cast<Node&>(root), inNamespace, inPropertyPath, false).mNode;
        std::string path(inPropertyPath);
        // A path whose first step has no prefix gets one, so that both branches list paths in the
        // same form. In title[?xml:lang="de"] the first colon comes after the bracket, so it is no
        // prefix of title and one is put in front.
        if (path.find(':') == std::string::npos || path.find(':') > path.find_first_of("/["))
            path = xmp::detail::PrefixFor(inNamespace) + ":" + path;
        // Without a node the list stays empty and the first Next returns false.
        if (node) collector.Walk(std::string(inNamespace), *node, path);
    } else {
        for (const auto& property : root.mChildren)
            if (inNamespace.empty() || property->mNamespace == inNamespace)
                collector.Walk(property->mNamespace, *property,
                               xmp::detail::PrefixFor(property->mNamespace) + ":" + property->mName);
    }
    // Namespace, path and value are all strings, so a swapped order here would still compile.
    for (auto& [ns, path, value, options] : entries)
        mEntries.push_back({std::move(ns), std::move(path), std::move(value), options});
}

TXMPIterator::~TXMPIterator() = default;

bool TXMPIterator::Next(std::string* outNamespace, std::string* outPath, std::string* outValue,
                        XMP_OptionBits* outOptions)
{
    if (mNext >= mEntries.size()) return false;
    const Entry& entry = mEntries[mNext++];
    if (outNamespace) *outNamespace = entry.mNamespace;
    if (outPath) *outPath = entry.mPath;
    if (outValue) *outValue = entry.mValue;
    if (outOptions) *outOptions = entry.mOptions;
    return true;
}
