/*
 * Reads and changes one tree of XMP properties that hangs from mRoot, and turns it from and into a
 * packet. The methods for struct fields, languages and qualifiers build a path string and use the
 * same lookup through Resolve as the plain property methods. New values run through Assign, which
 * does its checks before it writes. Errors leave through Fail as an XMP_Error exception. mRoot
 * must point to a node at all times, since the methods use it without a test.
 */
#include "XMPNode.h"

#include <algorithm>
#include <utility>

using xmp::detail::Node;
using xmp::detail::Resolve;

namespace {

// Bits that tell a structure or an array from a simple value. kXMPArrayAltText covers the array
// bits, as AppendArrayItem uses it as the mask of what an array may carry.
constexpr XMP_OptionBits kFormBits = kXMPValueIsStruct | kXMPArrayAltText;

// Joins a field to its structure's path: field action with prefix stEvt under xmpMM:History[1]
// gives xmpMM:History[1]/stEvt:action. The name check keeps a slash or bracket in the name from
// being read as more path. PrefixFor registers a URI it doesn't know, so even a lookup can add a
// namespace.
std::string FieldPath(std::string_view inStructPath, std::string_view inFieldNamespace, std::string_view inFieldName)
{
    if (!xmp::detail::IsNCName(inFieldName)) xmp::detail::Fail(kXMPErrBadXPath, "Bad field name.");
    return std::string(inStructPath) + "/" + xmp::detail::PrefixFor(inFieldNamespace) + ":" + std::string(inFieldName);
}

/// Gives a node the value and form that SetProperty was asked for.
void Assign(Node& ioNode, std::string_view inValue, XMP_OptionBits inOptions)
{
    const XMP_OptionBits form = inOptions & kFormBits;
    if ((inOptions & ~(kFormBits | kXMPValueIsURI)) ||
        ((inOptions & kXMPValueIsStruct) && (inOptions & kXMPValueIsArray)))
        xmp::detail::Fail(kXMPErrBadOptions, "Those options make no property.");
    if (form && (!inValue.empty() || (inOptions & kXMPValueIsURI)))
        xmp::detail::Fail(kXMPErrBadOptions, "A structure or an array has no value of its own.");
    // A node that already has children keeps its exact form, so a filled structure can't become an
    // array; one without children may still change.
    if (form && !ioNode.IsSimple() && (ioNode.mOptions & kFormBits) != form && !ioNode.mChildren.empty())
        xmp::detail::Fail(kXMPErrBadXPath, "The property has another form.");
    if (!form && !ioNode.IsSimple()) xmp::detail::Fail(kXMPErrBadXPath, "A structure or an array has no value.");
    xmp::detail::CheckValue(inValue);
    ioNode.mValue = inValue;
    // The qualifier bits describe mQualifiers and the node's own role, which a new value leaves
    // alone. The other bits are replaced, so an earlier kXMPValueIsURI goes unless it is passed
    // again.
    ioNode.mOptions = (ioNode.mOptions & (kXMPHasQualifiers | kXMPHasLang | kXMPIsQualifier)) | inOptions;
}

} // namespace

TXMPMeta::TXMPMeta() : mRoot(std::make_unique<Node>()) {}

TXMPMeta::TXMPMeta(const char* inBuffer, std::size_t inLength, XMP_OptionBits inOptions) : TXMPMeta()
{
    ParseFromBuffer(inBuffer, inLength, inOptions);
}

TXMPMeta::TXMPMeta(const TXMPMeta& inOther) : mRoot(inOther.mRoot->Clone()) {}

TXMPMeta& TXMPMeta::operator=(const TXMPMeta& inOther)
{
    if (this != &inOther) mRoot = inOther.mRoot->Clone();
    return *this;
}

// The source gets a fresh empty root rather than null, so its methods still work after the move.
TXMPMeta::TXMPMeta(TXMPMeta&& inOther) noexcept : mRoot(std::exchange(inOther.mRoot, std::make_unique<Node>())) {}

// Swapping leaves both objects with a root and makes assignment to itself harmless; the source
// ends up with this object's old tree.
TXMPMeta& TXMPMeta::operator=(TXMPMeta&& inOther) noexcept
{
    std::swap(mRoot, inOther.mRoot);
    return *this;
}

TXMPMeta::~TXMPMeta() = default;

// The new tree is built aside and replaces mRoot last, so a packet that fails to parse leaves the
// old properties as they were. A null buffer passes only with length 0.
void TXMPMeta::ParseFromBuffer(const char* inBuffer, std::size_t inLength, XMP_OptionBits inOptions)
{
    if (inOptions != 0) xmp::detail::Fail(kXMPErrBadOptions, "Parsing takes no options.");
    if (!inBuffer && inLength) xmp::detail::Fail(kXMPErrBadParam, "No packet.");
    auto root = std::make_unique<Node>();
    xmp::detail::ParseRDF(std::string_view(inBuffer ? inBuffer : "", inLength), *root);
    xmp::detail::NormalizeAliases(*root);
    mRoot = std::move(root);
}

void TXMPMeta::SerializeToBuffer(std::string* outPacket, XMP_OptionBits inOptions, std::uint32_t inPadding,
                                 std::string_view inNewline, std::string_view inIndent, std::int32_t inBaseIndent) const
{
    if (!outPacket) xmp::detail::Fail(kXMPErrBadParam, "No place for the packet.");
    if (inOptions & ~(kXMPSerializeOmitPacketWrapper | kXMPSerializeReadOnlyPacket))
        xmp::detail::Fail(kXMPErrBadOptions, "Unknown serialization options.");
    if ((inOptions & kXMPSerializeOmitPacketWrapper) && (inPadding || (inOptions & kXMPSerializeReadOnlyPacket)))
        xmp::detail::Fail(kXMPErrBadOptions, "Padding and read-only need the packet wrapper.");
    // Filled apart from *outPacket, which therefore keeps its old text if serializing throws.
    std::string packet;
    xmp::detail::SerializeRDF(*mRoot, inOptions, inPadding, inNewline.empty() ? "\n" : inNewline,
                              inIndent.empty() ? " " : inIndent, std::max(inBaseIndent, 0), packet);
    *outPacket = std::move(packet);
}

bool TXMPMeta::DoesPropertyExist(std::string_view inNamespace, std::string_view inPath) const
{
    return Resolve(*mRoot, inNamespace, inPath, false).mNode != nullptr;
}

bool TXMPMeta::DoesStructFieldExist(std::string_view inNamespace, std::string_view inStructPath,
                                    std::string_view inFieldNamespace, std::string_view inFieldName) const
{
    return DoesPropertyExist(inNamespace, FieldPath(inStructPath, inFieldNamespace, inFieldName));
}

// Returns false and leaves the outputs untouched if there is no such property; either output may
// be null.
bool TXMPMeta::GetProperty(std::string_view inNamespace, std::string_view inPath, std::string* outValue,
                           XMP_OptionBits* outOptions) const
{
    const Node* const node = Resolve(*mRoot, inNamespace, inPath, false).mNode;
    if (!node) return false;
    if (outValue) *outValue = node->mValue;
    if (outOptions) *outOptions = node->mOptions;
    return true;
}

bool TXMPMeta::GetStructField(std::string_view inNamespace, std::string_view inStructPath,
                              std::string_view inFieldNamespace, std::string_view inFieldName, std::string* outValue,
                              XMP_OptionBits* outOptions) const
{
    return GetProperty(inNamespace, FieldPath(inStructPath, inFieldNamespace, inFieldName), outValue, outOptions);
}

void TXMPMeta::SetProperty(std::string_view inNamespace, std::string_view inPath, std::string_view inValue,
                           XMP_OptionBits inOptions)
{
    // Check first, so that a refused value leaves no half-made property behind.
    Node probe;
    // The probe finds faults in the arguments alone. The second Assign can still refuse, because
    // it also sees the form of a property already there.
    Assign(probe, inValue, inOptions);
    const auto location = Resolve(*mRoot, inNamespace, inPath, true);
    Assign(*location.mNode, inValue, inOptions);
}

void TXMPMeta::SetStructField(std::string_view inNamespace, std::string_view inStructPath,
                              std::string_view inFieldNamespace, std::string_view inFieldName, std::string_view inValue,
                              XMP_OptionBits inOptions)
{
    SetProperty(inNamespace, FieldPath(inStructPath, inFieldNamespace, inFieldName), inValue, inOptions);
}

void TXMPMeta::DeleteProperty(std::string_view inNamespace, std::string_view inPath)
{
    xmp::detail::Remove(Resolve(*mRoot, inNamespace, inPath, false));
}

void TXMPMeta::DeleteStructField(std::string_view inNamespace, std::string_view inStructPath,
                                 std::string_view inFieldNamespace, std::string_view inFieldName)
{
    DeleteProperty(inNamespace, FieldPath(inStructPath, inFieldNamespace, inFieldName));
}

void TXMPMeta::AppendArrayItem(std::string_view inNamespace, std::string_view inArrayPath,
                               XMP_OptionBits inArrayOptions, std::string_view inValue, XMP_OptionBits inItemOptions)
{
    if (!(inArrayOptions & kXMPValueIsArray) || (inArrayOptions & ~kXMPArrayAltText))
        xmp::detail::Fail(kXMPErrBadOptions, "An array needs one of the array forms.");
    Node item("", xmp::detail::kItemName);
    // Checked before Resolve is called with true, so a refused item doesn't leave a new, empty
    // array behind.
    Assign(item, inValue, inItemOptions);
    Node& array = *Resolve(*mRoot, inNamespace, inArrayPath, true).mNode;
    // An array already there keeps its own form, whatever inArrayOptions says; a property with no
    // form yet takes it from them.
    if (!array.IsArray()) {
        if (!array.IsUnformed()) xmp::detail::Fail(kXMPErrBadXPath, "The property is no array.");
        array.mOptions |= inArrayOptions;
    }
    array.mChildren.Add(std::make_unique<Node>(std::move(item)));
}

std::size_t TXMPMeta::CountArrayItems(std::string_view inNamespace, std::string_view inArrayPath) const
{
    const Node* const array = Resolve(*mRoot, inNamespace, inArrayPath, false).mNode;
    // A missing array counts as 0, while a property of another form is an error.
    if (!array) return 0;
    if (!array->IsArray()) xmp::detail::Fail(kXMPErrBadXPath, "The property is no array.");
    return array->mChildren.size();
}

bool TXMPMeta::GetLocalizedText(std::string_view inNamespace, std::string_view inAltTextPath,
                                std::string_view inLanguage, std::string* outValue) const
{
    const Node* const array = Resolve(*mRoot, inNamespace, inAltTextPath, false).mNode;
    if (!array || !array->IsArray() || array->mChildren.empty()) return false;
    const Node* chosen = nullptr;
    // Tries the asked language, then x-default; failing both, the first item stands in. With the
    // items x-default "Hello" and de "Hallo", asking for fr gives "Hello".
    for (const std::string_view language : {inLanguage, std::string_view("x-default")}) {
        const std::string path = std::string(inAltTextPath) + "[?xml:lang=\"" + std::string(language) + "\"]";
        if (!chosen) chosen = Resolve(*mRoot, inNamespace, path, false).mNode;
    }
    if (!chosen) chosen = array->mChildren.front().get();
    if (!chosen->IsSimple()) return false;
    if (outValue) *outValue = chosen->mValue;
    return true;
}

void TXMPMeta::SetLocalizedText(std::string_view inNamespace, std::string_view inAltTextPath,
                                std::string_view inLanguage, std::string_view inValue)
{
    xmp::detail::CheckValue(inValue);
    if (inLanguage.empty()) xmp::detail::Fail(kXMPErrBadParam, "A language is needed.");
    const std::string path = std::string(inAltTextPath) + "[?xml:lang=\"" + std::string(inLanguage) + "\"]";
    // On a property without items, setting de to "Hallo" makes a de item and an x-default item
    // with the same text. Setting en to "Hello" afterwards touches en alone, and a later change of
    // de doesn't reach x-default.
    SetProperty(inNamespace, path, inValue);
    // The first language of a property also stands as its default.
    if (inLanguage != "x-default" &&
        !DoesPropertyExist(inNamespace, std::string(inAltTextPath) + "[?xml:lang=\"x-default\"]"))
        SetProperty(inNamespace, std::string(inAltTextPath) + "[?xml:lang=\"x-default\"]", inValue);
}

void TXMPMeta::SetQualifier(std::string_view inNamespace, std::string_view inPath,
                            std::string_view inQualifierNamespace, std::string_view inQualifierName,
                            std::string_view inValue)
{
    // SetProperty resolves its path with true, which is meant for making properties, so a missing
    // one has to be refused here.
    if (!DoesPropertyExist(inNamespace, inPath)) xmp::detail::Fail(kXMPErrBadXPath, "No such property.");
    if (!xmp::detail::IsNCName(inQualifierName)) xmp::detail::Fail(kXMPErrBadXPath, "Bad qualifier name.");
    SetProperty(inNamespace,
                std::string(inPath) + "/?" + xmp::detail::PrefixFor(inQualifierNamespace) + ":" +
                    std::string(inQualifierName),
                inValue);
}

std::size_t TXMPMeta::CountProperties() const
{
    // Counts top-level properties alone; fields, items and qualifiers below them are left out.
    return mRoot->mChildren.size();
}
