#pragma once

// The XMP toolkit: an in-memory XMP data model that reads and writes RDF/XML packets.
// Properties are addressed by a namespace URI and a path: "title", "title[1]", "title[?xml:lang=\"x-default\"]",
// "startTimecode/xmpDM:timeValue", "creator[2]/?ns:qualifier". Every failure raises XMP_Error.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using XMP_OptionBits = std::uint32_t;

// Option bits of a property, as GetProperty reports them and SetProperty takes them.
inline constexpr XMP_OptionBits kXMPValueIsURI = 0x0002;
inline constexpr XMP_OptionBits kXMPHasQualifiers = 0x0010;
inline constexpr XMP_OptionBits kXMPIsQualifier = 0x0020;
inline constexpr XMP_OptionBits kXMPHasLang = 0x0040;
inline constexpr XMP_OptionBits kXMPValueIsStruct = 0x0100;
inline constexpr XMP_OptionBits kXMPValueIsArray = 0x0200;
inline constexpr XMP_OptionBits kXMPArrayIsOrdered = 0x0400;
inline constexpr XMP_OptionBits kXMPArrayIsAlternate = 0x0800;
inline constexpr XMP_OptionBits kXMPArrayIsAltText = 0x1000;
// The three array kinds, each with the bits it implies.
inline constexpr XMP_OptionBits kXMPArrayBag = kXMPValueIsArray;
inline constexpr XMP_OptionBits kXMPArraySeq = kXMPValueIsArray | kXMPArrayIsOrdered;
inline constexpr XMP_OptionBits kXMPArrayAlt = kXMPArraySeq | kXMPArrayIsAlternate;
inline constexpr XMP_OptionBits kXMPArrayAltText = kXMPArrayAlt | kXMPArrayIsAltText;

// Serialization options.
inline constexpr XMP_OptionBits kXMPSerializeOmitPacketWrapper = 0x0010;
inline constexpr XMP_OptionBits kXMPSerializeReadOnlyPacket = 0x0020;

// Actions of TXMPMeta::ApplyTemplate.
inline constexpr XMP_OptionBits kXMPTemplateIncludeInternal = 0x01;
inline constexpr XMP_OptionBits kXMPTemplateReplaceExisting = 0x02;
inline constexpr XMP_OptionBits kXMPTemplateReplaceWithDelete = 0x04;
inline constexpr XMP_OptionBits kXMPTemplateAddNew = 0x08;
inline constexpr XMP_OptionBits kXMPTemplateClearUnnamed = 0x10;

// Options of TXMPMeta::AppendProperties.
inline constexpr XMP_OptionBits kXMPAppendAllProperties = 0x01;

// Options of TXMPIterator.
inline constexpr XMP_OptionBits kXMPIterJustLeafNodes = 0x0100;
inline constexpr XMP_OptionBits kXMPIterOmitQualifiers = 0x1000;

// Error identifiers of XMP_Error.
inline constexpr int kXMPErrUnknown = 0;
inline constexpr int kXMPErrBadParam = 4;
inline constexpr int kXMPErrBadValue = 5;
inline constexpr int kXMPErrBadSchema = 101;
inline constexpr int kXMPErrBadXPath = 102;
inline constexpr int kXMPErrBadOptions = 103;
inline constexpr int kXMPErrBadXML = 201;
inline constexpr int kXMPErrBadRDF = 202;
inline constexpr int kXMPErrBadXMP = 203;
inline constexpr int kXMPErrTooLarge = 204;
inline constexpr int kXMPErrFileIO = 301;
inline constexpr int kXMPErrBadFileFormat = 302;

/// The one error of the toolkit: an identifier and a message.
class XMP_Error : public std::exception
{
public:
    XMP_Error(int inID, std::string inMessage);

    int GetID() const noexcept { return mID; }
    const char* GetErrMsg() const noexcept { return mMessage.c_str(); }
    const char* what() const noexcept override { return mMessage.c_str(); }

private:
    int mID;
    std::string mMessage;
};

namespace xmp::detail {
struct Node;
}

/// One XMP object: the properties of one resource. Copies are deep; share an object through std::shared_ptr.
class TXMPMeta
{
public:
    TXMPMeta();
    /// Parses a packet (see ParseFromBuffer).
    TXMPMeta(const char* inBuffer, std::size_t inLength, XMP_OptionBits inOptions = 0);
    TXMPMeta(const TXMPMeta& inOther);
    TXMPMeta& operator=(const TXMPMeta& inOther);
    TXMPMeta(TXMPMeta&&) noexcept;
    TXMPMeta& operator=(TXMPMeta&&) noexcept;
    ~TXMPMeta();

    /// Replaces the content with a packet's: UTF-8 (or UTF-16/32 with a byte-order mark), with or without the
    /// x:xmpmeta and xpacket wrappers. A DOCTYPE, an entity, a control character, text that is not UTF-8, a
    /// packet above 32 MiB, XML nested deeper than 256 elements or properties nested deeper than 80 is refused. Options
    /// must be 0. The object is unchanged when the packet is refused.
    void ParseFromBuffer(const char* inBuffer, std::size_t inLength, XMP_OptionBits inOptions = 0);

    /// The RDF/XML text of the object, inside x:xmpmeta and, unless kXMPSerializeOmitPacketWrapper, an xpacket
    /// wrapper followed by inPadding bytes of white space. Empty inNewline is "\n", empty inIndent is " ".
    void SerializeToBuffer(std::string* outPacket, XMP_OptionBits inOptions = 0, std::uint32_t inPadding = 0,
                           std::string_view inNewline = {}, std::string_view inIndent = {},
                           std::int32_t inBaseIndent = 0) const;

    bool DoesPropertyExist(std::string_view inNamespace, std::string_view inPath) const;
    bool DoesStructFieldExist(std::string_view inNamespace, std::string_view inStructPath,
                              std::string_view inFieldNamespace, std::string_view inFieldName) const;

    /// False when the property is missing; outValue is "" for a structure or an array.
    bool GetProperty(std::string_view inNamespace, std::string_view inPath, std::string* outValue,
                     XMP_OptionBits* outOptions) const;
    bool GetStructField(std::string_view inNamespace, std::string_view inStructPath, std::string_view inFieldNamespace,
                        std::string_view inFieldName, std::string* outValue, XMP_OptionBits* outOptions) const;

    /// Sets a simple value (options 0 or kXMPValueIsURI), or makes an empty structure or array when the options
    /// name one. Missing structures on the way are made; an array item can be added as item count + 1. A path has
    /// at most 64 steps.
    void SetProperty(std::string_view inNamespace, std::string_view inPath, std::string_view inValue,
                     XMP_OptionBits inOptions = 0);
    void SetStructField(std::string_view inNamespace, std::string_view inStructPath, std::string_view inFieldNamespace,
                        std::string_view inFieldName, std::string_view inValue, XMP_OptionBits inOptions = 0);
    /// Deleting what does not exist does nothing.
    void DeleteProperty(std::string_view inNamespace, std::string_view inPath);
    void DeleteStructField(std::string_view inNamespace, std::string_view inStructPath,
                           std::string_view inFieldNamespace, std::string_view inFieldName);

    /// Arrays: inArrayOptions is one of the array kinds, used when the array is made.
    void AppendArrayItem(std::string_view inNamespace, std::string_view inArrayPath, XMP_OptionBits inArrayOptions,
                         std::string_view inValue, XMP_OptionBits inItemOptions = 0);
    /// 0 for a missing array; raises for a property that is no array.
    std::size_t CountArrayItems(std::string_view inNamespace, std::string_view inArrayPath) const;
    /// The item of that language, else the x-default item, else the first.
    bool GetLocalizedText(std::string_view inNamespace, std::string_view inAltTextPath, std::string_view inLanguage,
                          std::string* outValue) const;
    /// Sets the item of that language, making the array when needed; the first language set also becomes the
    /// x-default item.
    void SetLocalizedText(std::string_view inNamespace, std::string_view inAltTextPath, std::string_view inLanguage,
                          std::string_view inValue);
    void SetQualifier(std::string_view inNamespace, std::string_view inPath, std::string_view inQualifierNamespace,
                      std::string_view inQualifierName, std::string_view inValue);

    /// The number of top-level properties.
    std::size_t CountProperties() const;

    /// Merges a template into the working object; see the action bits. A template property with an empty value is
    /// ignored by replace and add, and deletes the working property under kXMPTemplateReplaceWithDelete; a value is
    /// empty when all its leaves are. Structures merge field by field, arrays are replaced whole.
    /// Internal properties (those the creator application writes) are touched only with
    /// kXMPTemplateIncludeInternal.
    static void ApplyTemplate(TXMPMeta* ioWorking, const TXMPMeta& inTemplate, XMP_OptionBits inActions);
    /// Adds the source's properties that the destination lacks (fields of structures, items of arrays too).
    /// Internal properties only with kXMPAppendAllProperties.
    static void AppendProperties(const TXMPMeta& inSource, TXMPMeta* ioDestination, XMP_OptionBits inOptions);

    /// The prefix the namespace is written with; a prefix that is taken is varied. Raises for an empty URI.
    static std::string RegisterNamespace(std::string_view inURI, std::string_view inSuggestedPrefix);
    /// False when the namespace is unknown.
    static bool GetNamespacePrefix(std::string_view inURI, std::string* outPrefix);
    static bool GetNamespaceURI(std::string_view inPrefix, std::string* outURI);
    /// Whether the creator application writes the property (the toolkit's table of internal properties).
    static bool IsInternalProperty(std::string_view inNamespace, std::string_view inName);

private:
    friend class TXMPIterator;
    friend class TXMPDocOps;

    std::unique_ptr<xmp::detail::Node> mRoot;
};

/// Walks the nodes of an XMP object, depth first, from a snapshot made at construction.
class TXMPIterator
{
public:
    /// An empty inNamespace walks every property; an empty inPropertyPath the whole namespace.
    explicit TXMPIterator(const TXMPMeta& inMeta, std::string_view inNamespace = {},
                          std::string_view inPropertyPath = {}, XMP_OptionBits inOptions = 0);
    ~TXMPIterator();

    /// The next node: its namespace, its full path ("dc:title[1]"), its value and options. False at the end.
    bool Next(std::string* outNamespace, std::string* outPath, std::string* outValue, XMP_OptionBits* outOptions);

private:
    struct Entry {
        std::string mNamespace, mPath, mValue;
        XMP_OptionBits mOptions = 0;
    };
    std::vector<Entry> mEntries;
    std::size_t mNext = 0;
};

/// Document operations of a writer: the identifiers and dates a saved file's packet carries.
class TXMPDocOps
{
public:
    /// Before the packet goes into a new file: a new xmpMM:InstanceID, an xmpMM:DocumentID and
    /// xmpMM:OriginalDocumentID and xmp:CreateDate when missing or empty, xmp:MetadataDate and xmp:ModifyDate now,
    /// and xmp:CreatorTool when inCreatorTool is not empty.
    static void PrepareForSave(TXMPMeta* ioMeta, std::string_view inCreatorTool);
};
