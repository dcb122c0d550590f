/*
 * Holds the property tree: a Node owns its children and qualifiers through two NodeLists, and
 * helpers check the text and names that go into it. A list finds a node by namespace and name, one
 * by one while it is short and through a hash table once it is longer. Find builds that table on
 * demand, and adding or taking a node keeps it in step. The table stores plain pointers and hashes
 * of names, so a node's name and namespace must not change while it is indexed.
 */
#include "XMPNode.h"

#include <algorithm>
#include <utility>

namespace xmp::detail {

Node::Node(std::string_view inNamespace, std::string_view inName, std::string_view inValue, XMP_OptionBits inOptions)
    : mNamespace(inNamespace), mName(inName), mValue(inValue), mOptions(inOptions)
{
}

// Copies the whole branch. Qualifiers go in through Add rather than AddQualifier, as the copied
// options already carry their flags and the copied order is that of the source.
std::unique_ptr<Node> Node::Clone() const
{
    auto copy = std::make_unique<Node>(mNamespace, mName, mValue, mOptions);
    for (const auto& child : mChildren)
        copy->mChildren.Add(child->Clone());
    for (const auto& qualifier : mQualifiers)
        copy->mQualifiers.Add(qualifier->Clone());
    return copy;
}

// Name and namespace stay, so an index that holds this node stays right. ioOther must not sit
// below this node, since replacing mChildren could destroy it before its qualifiers are moved.
void Node::TakeContent(Node&& ioOther)
{
    mValue = std::move(ioOther.mValue);
    mOptions = ioOther.mOptions;
    mChildren = std::move(ioOther.mChildren);
    mQualifiers = std::move(ioOther.mQualifiers);
}

// A structure or array is empty if nothing below it has a value, so an array of two empty strings
// counts as empty. Qualifiers aren't looked at.
bool Node::IsEmpty() const
{
    if (IsSimple()) return mValue.empty();
    for (const auto& child : mChildren)
        if (!child->IsEmpty()) return false;
    return true;
}

namespace {

/// Below this many nodes a list is searched one by one, which is quicker than hashing.
constexpr std::size_t kIndexFrom = 8;

} // namespace

NodeList::~NodeList() = default;

// Array items share kItemName, so a hash of their names would not tell them apart; Find turns that
// name away at once.
bool NodeList::Indexed(const Node& inNode)
{
    return inNode.mName != kItemName;
}

NodeList::Index::Index(const Storage& inNodes)
{
    Reserve(inNodes.size());
    for (const auto& node : inNodes)
        if (Indexed(*node)) Insert(node.get());
}

std::size_t NodeList::Index::Hash(std::string_view inNamespace, std::string_view inName)
{
    const std::hash<std::string_view> hash;
    const std::size_t value = hash(inName) * 31 ^ hash(inNamespace);
    // kEmpty and kErased mark slots without a node, so a real hash must not equal either.
    return value == kEmpty || value == kErased ? value + 2 : value;
}

void NodeList::Index::Reserve(std::size_t inLive)
{
    // Sizes are powers of two, as Place and Find wrap around with a mask. For 9 nodes, 2 * (9 + 1)
    // = 20 leads to 32 slots.
    std::size_t size = 16;
    while (size < 2 * (inLive + 1))
        size *= 2;
    // mUsed counts erased slots too. With 16 slots and mUsed at 8, 2 * 9 = 18 is too many, so the
    // table is rebuilt even if few nodes are live.
    if (size <= mSlots.size() && 2 * (mUsed + 1) <= mSlots.size()) return;
    // Grows, or only drops the slots of nodes that left.
    std::vector<Slot> old = std::exchange(mSlots, std::vector<Slot>(std::max(size, mSlots.size())));
    mUsed = 0;
    for (const Slot& slot : old)
        if (slot.mNode) Place(slot.mHash, slot.mNode);
}

void NodeList::Index::Place(std::size_t inHash, Node* inNode)
{
    const std::size_t mask = mSlots.size() - 1;
    std::size_t at = inHash & mask;
    while (mSlots[at].mNode)
        at = (at + 1) & mask;
    if (mSlots[at].mHash == kEmpty) ++mUsed;
    mSlots[at] = {inHash, inNode};
}

Node* NodeList::Index::Find(std::string_view inNamespace, std::string_view inName) const
{
    const std::size_t hash = Hash(inNamespace, inName), mask = mSlots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = mSlots[at];
        if (!slot.mNode) {
            // An erased slot doesn't end the search, because the wanted node may have been placed
            // beyond it while it was taken.
            if (slot.mHash == kEmpty) return nullptr;
        } else if (slot.mHash == hash && slot.mNode->mName == inName && slot.mNode->mNamespace == inNamespace) {
            return slot.mNode;
        }
    }
}

void NodeList::Index::Insert(Node* inNode)
{
    // More than half of the slots never hold a node, so that every search ends at an empty one.
    Reserve(mLive + 1);
    Place(Hash(inNode->mNamespace, inNode->mName), inNode);
    ++mLive;
}

void NodeList::Index::Erase(const Node* inNode)
{
    const std::size_t hash = Hash(inNode->mNamespace, inNode->mName), mask = mSlots.size() - 1;
    for (std::size_t at = hash & mask; mSlots[at].mNode || mSlots[at].mHash != kEmpty; at = (at + 1) & mask)
        if (mSlots[at].mNode == inNode) {
            // Marking the slot kEmpty would cut off nodes placed beyond it. mUsed stays as it is
            // until Reserve rebuilds the table.
            mSlots[at] = {kErased, nullptr};
            --mLive;
            return;
        }
}

Node* NodeList::Find(std::string_view inNamespace, std::string_view inName) const
{
    if (inName == kItemName) return nullptr;
    // Eight nodes are still searched one by one; the ninth brings an index, which then stays even
    // if Take shortens the list.
    if (!mIndex && mNodes.size() > kIndexFrom) mIndex = std::make_unique<Index>(mNodes);
    if (mIndex) return mIndex->Find(inNamespace, inName);
    for (const auto& node : mNodes)
        if (node->mName == inName && node->mNamespace == inNamespace) return node.get();
    return nullptr;
}

Node* NodeList::Add(std::unique_ptr<Node> inNode)
{
    Node* const added = mNodes.emplace_back(std::move(inNode)).get();
    if (mIndex && Indexed(*added)) mIndex->Insert(added);
    return added;
}

Node* NodeList::AddFirst(std::unique_ptr<Node> inNode)
{
    Node* const added = mNodes.insert(mNodes.begin(), std::move(inNode))->get();
    if (mIndex && Indexed(*added)) mIndex->Insert(added);
    return added;
}

std::unique_ptr<Node> NodeList::Take(const Node* inNode)
{
    const auto found = std::ranges::find_if(mNodes, [&](const auto& inHeld) { return inHeld.get() == inNode; });
    if (found == mNodes.end()) return nullptr;
    // Erase finds the slot through the node's names, so this must come while the node is still
    // there.
    Unindex(**found);
    std::unique_ptr<Node> taken = std::move(*found);
    mNodes.erase(found);
    return taken;
}

NodeList::Storage NodeList::TakeAll()
{
    // The index would point to nodes the list no longer owns; a later Find builds a new one if
    // needed.
    mIndex.reset();
    return std::exchange(mNodes, {});
}

void NodeList::Unindex(const Node& inNode)
{
    if (mIndex && Indexed(inNode)) mIndex->Erase(&inNode);
}

// Moving index 2 of A, B, C, D gives C, A, B, D. The hash table holds no positions and needs no
// change.
void NodeList::MoveToFront(std::size_t inIndex)
{
    std::rotate(mNodes.begin(), mNodes.begin() + std::ptrdiff_t(inIndex), mNodes.begin() + std::ptrdiff_t(inIndex) + 1);
}

Node* Node::FindChild(std::string_view inNamespace, std::string_view inName) const
{
    return mChildren.Find(inNamespace, inName);
}

Node* Node::FindQualifier(std::string_view inNamespace, std::string_view inName) const
{
    return mQualifiers.Find(inNamespace, inName);
}

Node* Node::AddQualifier(std::unique_ptr<Node> inQualifier)
{
    inQualifier->mOptions |= kXMPIsQualifier;
    // Read before the move below, which leaves inQualifier null.
    const bool isLanguage = inQualifier->mNamespace == xmp::ns::kXML && inQualifier->mName == "lang";
    // xml:lang always comes first, as RDF/XML writes it as an attribute of the element.
    Node* const added =
        isLanguage ? mQualifiers.AddFirst(std::move(inQualifier)) : mQualifiers.Add(std::move(inQualifier));
    UpdateQualifierFlags();
    return added;
}

void Node::UpdateQualifierFlags()
{
    mOptions &= ~(kXMPHasQualifiers | kXMPHasLang);
    if (!mQualifiers.empty()) mOptions |= kXMPHasQualifiers;
    if (Language()) mOptions |= kXMPHasLang;
}

const std::string* Node::Language() const
{
    // AddQualifier keeps xml:lang first.
    if (mQualifiers.empty()) return nullptr;
    const Node& first = *mQualifiers.front();
    return first.mName == "lang" && first.mNamespace == xmp::ns::kXML ? &first.mValue : nullptr;
}

void Fail(int inID, std::string inMessage)
{
    throw XMP_Error(inID, std::move(inMessage));
}

bool IsValidUTF8(std::string_view inText)
{
    std::size_t i = 0;
    while (i < inText.size()) {
        const auto lead = std::uint8_t(inText[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > inText.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = std::uint8_t(inText[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Two-byte forms need no test, as a lead of 0xC2 or more already gives at least 0x80. E0
        // 80 AF would decode to 0x2F and is refused as longer than needed.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

void CheckValue(std::string_view inText)
{
    if (!IsValidUTF8(inText)) Fail(kXMPErrBadValue, "The value is not UTF-8.");
    for (const char c : inText)
        if (std::uint8_t(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            Fail(kXMPErrBadValue, "The value holds a control character that XML cannot carry.");
}

bool IsNCName(std::string_view inName)
{
    if (inName.empty()) return false;
    for (std::size_t i = 0; i < inName.size(); ++i) {
        const auto c = std::uint8_t(inName[i]);
        // Bytes from 0x80 up count as letters, which is wider than XML's own rule; the check at
        // the end makes sure that they form valid UTF-8.
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        // A digit, hyphen or dot may not come first: a1 passes, 1a doesn't. A colon is refused
        // anywhere, so it can part prefix and name in a path.
        if (!letter && !(i > 0 && other)) return false;
    }
    return IsValidUTF8(inName);
}

void SortXDefaultFirst(Node& ioArray)
{
    const auto isDefault = [](const std::unique_ptr<Node>& inItem) {
        const std::string* const language = inItem->Language();
        return language && *language == "x-default";
    };
    const auto found = std::find_if(ioArray.mChildren.begin(), ioArray.mChildren.end(), isDefault);
    // The other items keep their order; without an x-default item nothing moves.
    if (found != ioArray.mChildren.end()) ioArray.mChildren.MoveToFront(std::size_t(found - ioArray.mChildren.begin()));
}

} // namespace xmp::detail

XMP_Error::XMP_Error(int inID, std::string inMessage) : mID(inID), mMessage(std::move(inMessage)) {}
