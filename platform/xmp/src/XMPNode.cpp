#include "XMPNode.h"

#include <algorithm>

namespace xmp::detail {

Node::Node(std::string_view inNamespace, std::string_view inName, std::string_view inValue, XMP_OptionBits inOptions)
    : mNamespace(inNamespace), mName(inName), mValue(inValue), mOptions(inOptions)
{
}

std::unique_ptr<Node> Node::Clone() const
{
    auto copy = std::make_unique<Node>(mNamespace, mName, mValue, mOptions);
    for (const auto& child : mChildren)
        copy->mChildren.push_back(child->Clone());
    for (const auto& qualifier : mQualifiers)
        copy->mQualifiers.push_back(qualifier->Clone());
    return copy;
}

bool Node::IsEmpty() const
{
    if (IsSimple()) return mValue.empty();
    for (const auto& child : mChildren)
        if (!child->IsEmpty()) return false;
    return true;
}

namespace {

Node* FindIn(const std::vector<std::unique_ptr<Node>>& inNodes, std::string_view inNamespace, std::string_view inName)
{
    for (const auto& node : inNodes)
        if (node->mName == inName && node->mNamespace == inNamespace) return node.get();
    return nullptr;
}

} // namespace

Node* Node::FindChild(std::string_view inNamespace, std::string_view inName) const
{
    return FindIn(mChildren, inNamespace, inName);
}

Node* Node::FindQualifier(std::string_view inNamespace, std::string_view inName) const
{
    return FindIn(mQualifiers, inNamespace, inName);
}

Node* Node::AddQualifier(std::unique_ptr<Node> inQualifier)
{
    inQualifier->mOptions |= kXMPIsQualifier;
    const bool isLanguage = inQualifier->mNamespace == xmp::ns::kXML && inQualifier->mName == "lang";
    // xml:lang always comes first, as RDF/XML writes it as an attribute of the element.
    const auto place = isLanguage ? mQualifiers.begin() : mQualifiers.end();
    Node* const added = mQualifiers.insert(place, std::move(inQualifier))->get();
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
    const Node* const language = FindQualifier(xmp::ns::kXML, "lang");
    return language ? &language->mValue : nullptr;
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
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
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
    if (found != ioArray.mChildren.end()) std::rotate(ioArray.mChildren.begin(), found, found + 1);
}

} // namespace xmp::detail

XMP_Error::XMP_Error(int inID, std::string inMessage) : mID(inID), mMessage(std::move(inMessage)) {}
