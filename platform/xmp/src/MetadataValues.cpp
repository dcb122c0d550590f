/*
 * Reads and writes one XMP property as a single string, whatever form it has in the packet.
 * GetValue goes by the option bits the property carries and joins array items with "; ". SetValue
 * takes the form from the schema definition or, without one, from the property already there, and
 * splits the text at ";" again. Both turn an XMP_Error into a false result.
 */
#include "XMPNode.h"
#include "kesmetadata/Schema.h"

namespace kesmetadata {

namespace {

constexpr std::string_view kDefaultLanguage = "x-default";

/// The primitive id a definition comes down to.
std::string PrimitiveOf(const PropertyDefinition& inDefinition)
{
    // A definition without a type id names its primitive directly; otherwise the id is either a
    // primitive itself or a key of the type table, so "URL" comes down to "uri".
    if (inDefinition.TypeId.empty()) return inDefinition.PrimitiveType;
    if (IsPrimitiveType(inDefinition.TypeId)) return inDefinition.TypeId;
    const auto type = FindTypeDefinition(inDefinition.TypeId);
    // An unknown type gives an empty string, which SetValue treats like a plain value.
    return type ? type->PrimitiveType : std::string();
}

// Cuts at semicolons, trims blanks and tabs and drops items left empty: " a; b ;;c" gives "a", "b"
// and "c", and an empty input gives no items.
std::vector<std::string> SplitItems(std::string_view inValue)
{
    std::vector<std::string> items;
    while (true) {
        const auto separator = inValue.find(';');
        std::string_view item = inValue.substr(0, separator);
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        if (first != std::string_view::npos) items.emplace_back(item.substr(first, last - first + 1));
        if (separator == std::string_view::npos) return items;
        inValue.remove_prefix(separator + 1);
    }
}

} // namespace

bool GetValue(const TXMPMeta& inMeta, const Path& inPath, std::string& outValue)
{
    try {
        std::string value;
        XMP_OptionBits options = 0;
        if (!inMeta.GetProperty(inPath.Namespace, inPath.EntryName, &value, &options)) return false;
        // A struct has no single text to show. outValue is assigned only once everything has
        // succeeded, so the caller's string is untouched on false.
        if (options & kXMPValueIsStruct) return false;
        // Alternates are tested before arrays in general, since they are arrays too and would
        // otherwise be joined item by item.
        if (options & kXMPArrayIsAlternate) {
            std::string text;
            if (inMeta.GetLocalizedText(inPath.Namespace, inPath.EntryName, kDefaultLanguage, &text)) value = text;
        } else if (options & kXMPValueIsArray) {
            const std::size_t count = inMeta.CountArrayItems(inPath.Namespace, inPath.EntryName);
            // XMP array indexes start at 1, so the last item is at count itself.
            for (std::size_t i = 1; i <= count; ++i) {
                std::string item;
                XMP_OptionBits itemOptions = 0;
                inMeta.GetProperty(inPath.Namespace, inPath.EntryName + "[" + std::to_string(i) + "]", &item,
                                   &itemOptions);
                if (itemOptions & (kXMPValueIsStruct | kXMPValueIsArray)) continue;
                if (!value.empty()) value += "; ";
                value += item;
            }
        }
        outValue = std::move(value);
        return true;
    } catch (const XMP_Error&) {
        return false;
    }
}

bool SetValue(TXMPMeta& ioMeta, const Path& inPath, std::string_view inValue)
{
    try {
        const PropertyDefinition* const definition = FindDefinition(inPath);
        std::string primitive = definition ? PrimitiveOf(*definition) : std::string();
        XMP_OptionBits existing = 0;
        // Without a definition the form of the existing property decides, so that a list of an
        // unknown schema stays a list.
        if (!definition && ioMeta.GetProperty(inPath.Namespace, inPath.EntryName, nullptr, &existing)) {
            if (existing & kXMPArrayIsAltText)
                primitive = "langAlt";
            else if (existing & kXMPArrayIsOrdered)
                primitive = "seq";
            else if (existing & kXMPValueIsArray)
                primitive = "bag";
        }
        if (primitive == "langAlt") {
            if (ioMeta.GetProperty(inPath.Namespace, inPath.EntryName, nullptr, &existing) &&
                !(existing & kXMPArrayIsAltText))
                ioMeta.DeleteProperty(inPath.Namespace, inPath.EntryName);
            ioMeta.SetLocalizedText(inPath.Namespace, inPath.EntryName, kDefaultLanguage, inValue);
        } else if (primitive == "bag" || primitive == "seq") {
            const std::vector<std::string> items = SplitItems(inValue);
            const XMP_OptionBits form = primitive == "seq" ? kXMPArraySeq : kXMPArrayBag;
            // Check the items before the old array goes.
            for (const auto& item : items)
                xmp::detail::CheckValue(item);
            // The old array goes first because AppendArrayItem adds to what is there; a text
            // without items leaves an empty array.
            ioMeta.DeleteProperty(inPath.Namespace, inPath.EntryName);
            ioMeta.SetProperty(inPath.Namespace, inPath.EntryName, "", form);
            for (const auto& item : items)
                ioMeta.AppendArrayItem(inPath.Namespace, inPath.EntryName, form, item);
        } else {
            ioMeta.SetProperty(inPath.Namespace, inPath.EntryName, inValue);
        }
        return true;
    } catch (const XMP_Error&) {
        return false;
    }
}

} // namespace kesmetadata
