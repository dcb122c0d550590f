#pragma once

#include "xmp/XMP.h"
#include "xmp/XMPNamespaces.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xmp::detail {

/// Packets above this size are refused.
inline constexpr std::size_t kMaxPacketSize = 32u << 20;
/// XML elements nest at most this deep in a packet...
inline constexpr int kMaxXMLDepth = 256;
/// ...the data model at most this deep, as we may write up to three elements for one level...
inline constexpr int kMaxModelDepth = 80;
/// ...and a path has at most this many steps, so that what we write can always be read back.
inline constexpr std::size_t kMaxPathSteps = 64;
/// Name of an array item.
inline constexpr std::string_view kItemName = "[]";

struct Node;

/// Hashes texts, so that tables keyed by std::string can be searched with a std::string_view.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view inText) const { return std::hash<std::string_view>()(inText); }
};

/// The children or the qualifiers of a node, in their order, owned. Once a list holds more than a few named
/// nodes, names are found through a hash index, so that reading, merging and writing a packet take time in
/// proportion to its size. The index refers to the nodes' own name texts: a node is renamed only while no list
/// holds it.
class NodeList
{
public:
    using Storage = std::vector<std::unique_ptr<Node>>;

    NodeList() = default;
    NodeList(NodeList&&) noexcept = default;
    NodeList& operator=(NodeList&&) noexcept = default;
    ~NodeList();

    Storage::const_iterator begin() const { return mNodes.begin(); }
    Storage::const_iterator end() const { return mNodes.end(); }
    std::size_t size() const { return mNodes.size(); }
    bool empty() const { return mNodes.empty(); }
    const std::unique_ptr<Node>& operator[](std::size_t inIndex) const { return mNodes[inIndex]; }
    const std::unique_ptr<Node>& front() const { return mNodes.front(); }
    const std::unique_ptr<Node>& back() const { return mNodes.back(); }

    /// The node of that name; array items, which all share one name, are not found this way.
    Node* Find(std::string_view inNamespace, std::string_view inName) const;
    Node* Add(std::unique_ptr<Node> inNode);
    Node* AddFirst(std::unique_ptr<Node> inNode);
    /// Takes the node out of the list; null when the list does not hold it.
    std::unique_ptr<Node> Take(const Node* inNode);
    /// Takes every node out of the list.
    Storage TakeAll();
    /// Removes, in one pass, every node for which the predicate holds.
    template <typename Predicate>
    void RemoveIf(Predicate inPredicate)
    {
        std::erase_if(mNodes, [&](const std::unique_ptr<Node>& inNode) {
            if (!inPredicate(*inNode)) return false;
            Unindex(*inNode);
            return true;
        });
    }
    void MoveToFront(std::size_t inIndex);

private:
    /// An open-addressed table of the named nodes: a hash and a pointer for each slot, nothing allocated per node.
    class Index
    {
    public:
        explicit Index(const Storage& inNodes);
        Node* Find(std::string_view inNamespace, std::string_view inName) const;
        void Insert(Node* inNode);
        void Erase(const Node* inNode);

    private:
        struct Slot {
            std::size_t mHash = kEmpty;
            /// Null for a slot that is empty (mHash kEmpty) or whose node left (mHash kErased).
            Node* mNode = nullptr;
        };
        static constexpr std::size_t kEmpty = 0, kErased = 1;

        static std::size_t Hash(std::string_view inNamespace, std::string_view inName);
        void Reserve(std::size_t inLive);
        void Place(std::size_t inHash, Node* inNode);

        std::vector<Slot> mSlots;
        std::size_t mLive = 0;
        /// Slots that are not empty: live ones and those whose node left. At most half of the slots.
        std::size_t mUsed = 0;
    };

    void Unindex(const Node& inNode);
    static bool Indexed(const Node& inNode);

    Storage mNodes;
    /// Built on the first search of a list that has grown beyond a few nodes, then kept up to date.
    mutable std::unique_ptr<Index> mIndex;
};

/// A node of the data model. The root holds the top-level properties, and rdf:about as its value.
struct Node {
    std::string mNamespace;
    std::string mName;
    std::string mValue;
    XMP_OptionBits mOptions = 0;
    NodeList mChildren;
    NodeList mQualifiers;

    Node() = default;
    Node(std::string_view inNamespace, std::string_view inName, std::string_view inValue = {},
         XMP_OptionBits inOptions = 0);

    std::unique_ptr<Node> Clone() const;
    /// Takes the value, form, children and qualifiers of the other node; the name stays.
    void TakeContent(Node&& ioOther);
    Node* FindChild(std::string_view inNamespace, std::string_view inName) const;
    Node* FindQualifier(std::string_view inNamespace, std::string_view inName) const;
    Node* AddQualifier(std::unique_ptr<Node> inQualifier);
    /// Recomputes kXMPHasQualifiers and kXMPHasLang after qualifiers changed.
    void UpdateQualifierFlags();
    const std::string* Language() const;

    bool IsStruct() const { return mOptions & kXMPValueIsStruct; }
    bool IsArray() const { return mOptions & kXMPValueIsArray; }
    bool IsSimple() const { return !(mOptions & (kXMPValueIsStruct | kXMPValueIsArray)); }
    /// A simple node with no value, or a structure or array whose children are all empty.
    bool IsEmpty() const;
    /// Simple, empty and without children: may still become a structure or an array.
    bool IsUnformed() const { return IsSimple() && mValue.empty() && mChildren.empty(); }
};

[[noreturn]] void Fail(int inID, std::string inMessage);

bool IsValidUTF8(std::string_view inText);
/// Raises for text that is not UTF-8 or holds a character that XML cannot carry.
void CheckValue(std::string_view inText);
/// Whether the text is an XML name without a colon.
bool IsNCName(std::string_view inName);

/// The prefix of a namespace; a namespace nobody registered gets one made up.
std::string PrefixFor(std::string_view inURI);

/// Where a path leads: the node and what holds it.
struct Location {
    Node* mParent = nullptr;
    Node* mNode = nullptr;
    bool mIsQualifier = false;
};

/// Follows a path from the root. With inCreate, missing nodes on the way are made (an array that must be made
/// gets inArrayForm, or the form an alias names); without it, a missing node gives an empty location.
Location Resolve(Node& inRoot, std::string_view inNamespace, std::string_view inPath, bool inCreate,
                 XMP_OptionBits inArrayForm = kXMPArrayBag);
/// Removes the located node from its holder.
void Remove(const Location& inLocation);

/// The actual namespace and name of a top-level alias, with the path suffix that leads to the actual value and
/// the array form it needs; false when the property is no alias.
struct AliasTarget {
    std::string_view mNamespace;
    std::string_view mName;
    std::string_view mSuffix;
    XMP_OptionBits mArrayForm = 0;
};
bool FindAlias(std::string_view inNamespace, std::string_view inName, AliasTarget* outTarget);

/// Moves aliased top-level properties to their actual names; an actual property that exists wins.
void NormalizeAliases(Node& ioRoot);

/// Sorts the x-default item of an alt-text array first.
void SortXDefaultFirst(Node& ioArray);

/// The internal text of a packet's root, read and written by the parser and the serializer.
void ParseRDF(std::string_view inPacket, Node& outRoot);
void SerializeRDF(const Node& inRoot, XMP_OptionBits inOptions, std::uint32_t inPadding, std::string_view inNewline,
                  std::string_view inIndent, std::int32_t inBaseIndent, std::string& outPacket);

} // namespace xmp::detail

namespace xmp::detail {
/// Whether the common schemas flag the top-level property as internal.
bool IsInternalInCommonSchemas(std::string_view inNamespace, std::string_view inName);
} // namespace xmp::detail
