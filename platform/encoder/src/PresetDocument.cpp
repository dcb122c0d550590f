/*
 * Turns a PresetData into a UTF-8 XML document and back. WritePresetDocument and
 * ReadPresetDocument mirror each other attribute by attribute, so a name changed in one must
 * change in the other, or the reader takes a default or refuses the document. Parameter trees go
 * through WriteParam and ReadParam, which call themselves for children and leave the typed value
 * of a node to WriteValue and ReadValue. What the parsers here cannot accept ends in Fail, which
 * throws, so a caller gets a whole PresetData or an exception. The file path and the two save
 * options are not stored and come back with PresetData's defaults.
 */
#include "PresetData.h"

#include "Vantry/Encoder.h"
#include "kescore/Error.h"
#include "kescore/String.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <sstream>

namespace Vantry::detail {

namespace {

// Version 1 is the first; a reader refuses documents of a later version rather than guess at them.
constexpr int kDocumentVersion = 1;
// ReadPresetDocument looks the root up by this name, so changing it makes documents written
// earlier unreadable.
constexpr char kRoot[] = "OrvoPreset";

// The reason is put into the localized message in place of @0. ReadValue relies on [[noreturn]]:
// it ends in a call to this instead of a return.
[[noreturn]] void Fail(const char* inReason)
{
    throw kescore::Error(
        kescore::Localize("$$$/Vantry/Preset/Invalid=The preset file is not valid: @0", {kescore::ToUTF16(inReason)}));
}

std::string U8(const std::u16string& inText)
{
    return kescore::ToUTF8(inText);
}
std::u16string U16(const char* inText)
{
    return kescore::ToUTF16(inText);
}

// Two lowercase digits for each byte, high half first, so the byte 0x1f becomes "1f". FromHex
// reads the pairs in the same order.
std::string Hex(const Corv::BinaryData& inData)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < inData.GetSize(); ++i) {
        text.push_back(kDigits[inData.GetData()[i] >> 4]);
        text.push_back(kDigits[inData.GetData()[i] & 15]);
    }
    return text;
}

// The reverse of Hex; empty text gives empty data, and an odd number of digits is refused because
// the last byte would be incomplete.
Corv::BinaryData FromHex(std::string_view inText)
{
    if (inText.size() % 2) Fail("binary data");
    std::string bytes;
    for (std::size_t i = 0; i < inText.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(inText.data() + i, inText.data() + i + 2, value, 16);
        // The end check refuses a pair that is only half a number: "1g" parses as 1 but stops
        // after one character. Two hex digits give at most 255, so the value fits a byte.
        if (error != std::errc() || end != inText.data() + i + 2) Fail("binary data");
        bytes.push_back(char(value));
    }
    return Corv::BinaryData(bytes);
}

// The whole text must be one number that fits the type. "" and "abc" have no number, "12x" leaves
// a rest, and 3000000000 is out of range for an int32; each fails with inWhat as the reason.
template <class Number>
Number ParseNumber(const char* inText, const char* inWhat)
{
    Number value{};
    const std::string_view text(inText);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) Fail(inWhat);
    return value;
}

double ParseDouble(const char* inText)
{
    return ParseNumber<double>(inText, "number");
}

// Stores the type number beside the text, because the text alone is ambiguous: "1" could be an
// integer or a string.
void WriteValue(pugi::xml_node ioNode, const Corv::ParamData& inValue)
{
    const Corv::AnyParamValue value(inValue);
    // An empty value leaves no valueType attribute, which ReadValue takes as the sign of an empty
    // value.
    if (value.IsEmpty()) return;
    ioNode.append_attribute("valueType") = unsigned(value.GetType());
    if (const auto* number = std::get_if<double>(&inValue)) {
        // Independent of the process's locale, and exact when read back.
        char text[64];
        // to_chars gives the shortest text that reads back to the same double, 0.1 as "0.1", well
        // within 64 characters. It adds no terminating zero, hence the string made from the range.
        const auto end = std::to_chars(text, text + sizeof text, *number).ptr;
        ioNode.append_attribute("value") = std::string(text, end).c_str();
        return;
    }
    // ReadValue depends on the form of this text: "true" for a set Bool, and two integers joined
    // by a colon for a point.
    ioNode.append_attribute("value") = U8(value.ToString()).c_str();
}

// The stored type picks the parser, so the value comes back in the alternative it was written
// from.
Corv::ParamData ReadValue(pugi::xml_node inNode)
{
    const auto type = inNode.attribute("valueType");
    if (!type) return {};
    const char* text = inNode.attribute("value").as_string();
    switch (type.as_uint()) {
    // Any text other than exactly "true" reads as false; no error is raised here.
    case Corv::kParamValueType_Bool: return std::string_view(text) == "true";
    case Corv::kParamValueType_Int32: return ParseNumber<std::int32_t>(text, "integer");
    case Corv::kParamValueType_Int64: return ParseNumber<std::int64_t>(text, "integer");
    case Corv::kParamValueType_Double: return ParseDouble(text);
    case Corv::kParamValueType_String: return U16(text);
    case Corv::kParamValueType_Point: {
        const std::string_view point(text);
        const auto colon = point.find(':');
        if (colon == std::string_view::npos) Fail("point");
        // "16:9" gives ParamPoint(16, 9). Each half is copied into a string because ParseNumber
        // needs terminated text. A second colon, as in "1:2:3", fails, since "2:3" is not a whole
        // number.
        return Corv::ParamPoint(ParseNumber<std::int32_t>(std::string(point.substr(0, colon)).c_str(), "point"),
                                ParseNumber<std::int32_t>(std::string(point.substr(colon + 1)).c_str(), "point"));
    }
    }
    Fail("value type");
}

// Writes one parameter as a Param element with its children nested inside it, so the XML has the
// same shape and order as the parameter tree.
void WriteParam(pugi::xml_node ioParent, const Tov::InterfaceRef<Corv::IExporterParam>& inParam)
{
    auto node = ioParent.append_child("Param");
    node.append_attribute("id") = U8(inParam->GetIdentifier()).c_str();
    node.append_attribute("numericID") = inParam->GetNumericID();
    node.append_attribute("type") = unsigned(inParam->GetDataType());
    if (inParam->GetDataType() == Corv::kExParamType_MultiGroup) {
        node.append_attribute("name") = U8(inParam->GetDisplayName()).c_str();
        node.append_attribute("targetNumber") = inParam->GetTargetNumber();
        node.append_attribute("bitRate") = inParam->GetBitRate();
    }
    // The presence of the attribute carries meaning of its own: ReadParam marks a parameter as
    // optional only when it finds "enabled", whatever its value. Writing it for every parameter
    // would make them all optional on reading.
    if (inParam->IsOptional()) node.append_attribute("enabled") = inParam->IsEnabled();
    if (inParam->IsGroupLike()) node.append_attribute("disabled") = inParam->IsDisabled();
    // Audio streams keep their setting as binary data, so they get a hex attribute in place of
    // valueType and value.
    if (inParam->GetDataType() == Corv::kExParamType_AudioStreams) {
        node.append_attribute("binary") = Hex(inParam->GetBinaryData()).c_str();
    } else {
        Corv::AnyParamValue value;
        if (inParam->GetValue(value)) WriteValue(node, value.GetData());
    }
    if (const auto children = inParam->GetChildren())
        for (const auto& child : children->GetParams())
            WriteParam(node, child);
}

// Collects the node's attributes into an ExporterParamInfo, creates the parameter from it and then
// reads the children into it. inDepth is 0 for a parameter directly in a list and grows by one
// with each level.
Tov::InterfaceRef<Corv::IExporterParam> ReadParam(pugi::xml_node inNode, int inDepth)
{
    // Far deeper than any format nests; a deeper document is damaged or hostile.
    if (inDepth > 64) Fail("nesting");
    Corv::ExporterParamInfo info;
    info.mIdentifier = U16(inNode.attribute("id").as_string());
    info.mNumericID = inNode.attribute("numericID").as_uint();
    const unsigned type = inNode.attribute("type").as_uint();
    // Checked before the cast below, so that a number outside the accepted range never becomes an
    // ExporterParamType. A missing attribute reads as 0 and is refused too.
    if (type < 1 || type > 11) Fail("parameter type");
    info.mDataType = Corv::ExporterParamType(type);
    info.mDisplayName = U16(inNode.attribute("name").as_string());
    info.mTargetNumber = inNode.attribute("targetNumber").as_uint();
    info.mBitRate = inNode.attribute("bitRate").as_uint();
    info.mValue = ReadValue(inNode);
    // Three cases: no attribute means not optional, "true" means optional and on, "false" means
    // optional and off, which sets both flags.
    if (const auto enabled = inNode.attribute("enabled")) {
        info.mFlags |= Corv::kExParamFlag_Optional;
        if (!enabled.as_bool()) info.mFlags |= Corv::kExParamFlag_OptionalOff;
    }
    if (inNode.attribute("disabled").as_bool()) info.mFlags |= Corv::kExParamFlag_Disabled;
    if (const auto binary = inNode.attribute("binary")) info.mBinaryData = FromHex(binary.as_string());
    // The info is moved away here, so every field has to be filled in before this line.
    auto param = Corv::CreateExporterParam(std::move(info));
    for (const auto child : inNode.children("Param")) {
        // Only group-like parameters may have children; the check comes before GetChildren() is
        // used to add one.
        if (!param->IsGroupLike()) Fail("children of a value");
        param->GetChildren()->AddParam(ReadParam(child, inDepth + 1));
    }
    return param;
}

void WriteList(pugi::xml_node ioNode, const Tov::InterfaceRef<Corv::IExporterParamList>& inList)
{
    for (const auto& param : inList->GetParams())
        WriteParam(ioNode, param);
}

// Reads the direct Param children in document order; a node without any gives an empty list, not
// null.
Tov::InterfaceRef<Corv::IExporterParamList> ReadList(pugi::xml_node inNode)
{
    auto list = Corv::CreateExporterParamList();
    for (const auto child : inNode.children("Param"))
        list->AddParam(ReadParam(child, 0));
    return list;
}

// Padded to eight hex digits, so 0x41 becomes "00000041". ParseFourCC insists on that length.
std::string FourCCText(std::uint32_t inCode)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", inCode);
    return text;
}

// Exactly eight hex digits, which always fit 32 bits. A missing attribute arrives as empty text
// and fails on the length, so a document must name its format.
std::uint32_t ParseFourCC(const char* inText)
{
    const std::string_view text(inText);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 8 || error != std::errc() || end != text.data() + text.size()) Fail("format code");
    return value;
}

} // namespace

// inData.mTargets must be set, as it is used without a check; mEffects may be null.
std::string WritePresetDocument(const PresetData& inData)
{
    pugi::xml_document document;
    auto root = document.append_child(kRoot);
    root.append_attribute("version") = kDocumentVersion;
    root.append_attribute("classID") = FourCCText(inData.mClassID).c_str();
    root.append_attribute("fileType") = FourCCText(inData.mFileType).c_str();
    root.append_attribute("id") = inData.mID.AsString().c_str();
    root.append_attribute("kind") = inData.mKind;
    root.append_attribute("ingest") = inData.mIngest;
    root.append_child("Name").text() = U8(inData.mName).c_str();
    root.append_child("Description").text() = U8(inData.mDescription).c_str();
    root.append_child("Comments").text() = U8(inData.mComments).c_str();
    auto exportNode = root.append_child("Export");
    exportNode.append_attribute("video") = inData.mExportVideo;
    exportNode.append_attribute("audio") = inData.mExportAudio;
    exportNode.append_attribute("mux") = inData.mMuxOption;
    auto render = root.append_child("Render");
    render.append_attribute("usePreviews") = inData.mUsePreviews;
    render.append_attribute("alphaOnly") = inData.mRenderAlphaOnly;
    render.append_attribute("maximumQuality") = inData.mUseMaximumRenderQuality;
    render.append_attribute("timeInterpolation") = inData.mTimeInterpolation;
    auto filter = root.append_child("StandardFilter");
    filter.append_attribute("cropEnabled") = inData.mCropEnabled;
    filter.append_attribute("scalingMode") = inData.mScalingMode;
    filter.append_attribute("left") = inData.mCrop.left;
    filter.append_attribute("top") = inData.mCrop.top;
    filter.append_attribute("right") = inData.mCrop.right;
    filter.append_attribute("bottom") = inData.mCrop.bottom;
    auto targets = root.append_child("Targets");
    targets.append_attribute("selected") = inData.mSelectedTarget;
    // The publish multigroup is left out here at the root level when it is not to be saved; the
    // other root parameters are written in any case.
    for (const auto& param : inData.mTargets->GetParams())
        if (inData.mSavePublish || param->GetIdentifier() != kPublishMultiGroup) WriteParam(targets, param);
    // Without this element the reader leaves mEffects null, which differs from an Effects element
    // with no parameters, read as an empty list.
    if (inData.mEffects && inData.mSaveEffects) WriteList(root.append_child("Effects"), inData.mEffects);
    if (inData.mIngest) {
        const auto& ingest = inData.mIngestSettings;
        auto node = root.append_child("Ingest");
        node.append_attribute("copy") = ingest.mCopyEnabled;
        node.append_attribute("copyDestination") = U8(ingest.mCopyDestination).c_str();
        node.append_attribute("value") = ingest.mValue;
        node.append_attribute("transcode") = ingest.mTranscodeEnabled;
        node.append_attribute("transcodeDestination") = U8(ingest.mTranscodeDestination).c_str();
        node.append_attribute("presetName") = U8(ingest.mPresetName).c_str();
        node.append_attribute("formatName") = U8(ingest.mFormatName).c_str();
        node.append_attribute("rename") = ingest.mRenameEnabled;
        node.append_attribute("metadataTemplate") = U8(ingest.mMetadataTemplatePath).c_str();
        node.append_attribute("metadata") = ingest.mMetadataEnabled;
        node.append_attribute("renamePreset") = U8(ingest.mRenamePresetPath).c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Checks root, version and format codes before reading the settings. pugixml returns an empty node
// or attribute for a missing one, and reading that gives the default, so the optional parts below
// need no checks of their own.
PresetData ReadPresetDocument(std::string_view inBytes)
{
    pugi::xml_document document;
    if (!document.load_buffer(inBytes.data(), inBytes.size(), pugi::parse_default, pugi::encoding_utf8))
        Fail("not an XML document");
    const auto root = document.child(kRoot);
    if (!root) Fail("not a preset document");
    const int version = root.attribute("version").as_int(0);
    // A missing or unreadable version reads as 0 and is refused here as well.
    if (version < 1) Fail("no version");
    if (version > kDocumentVersion) Fail("made by a newer version");
    PresetData data;
    data.mClassID = ParseFourCC(root.attribute("classID").as_string());
    data.mFileType = ParseFourCC(root.attribute("fileType").as_string());
    const auto id = Tov::Guid::Parse(root.attribute("id").as_string());
    // A document without a readable id gets a new one at each read, so such a preset does not keep
    // its id from one read to the next.
    data.mID = id ? *id : Tov::Guid::CreateUnique();
    data.mKind = root.attribute("kind").as_uint(kPresetKind_User);
    data.mIngest = root.attribute("ingest").as_bool();
    data.mName = U16(root.child("Name").text().as_string());
    data.mDescription = U16(root.child("Description").text().as_string());
    data.mComments = U16(root.child("Comments").text().as_string());
    const auto exportNode = root.child("Export");
    // Missing export flags count as true, matching the defaults in PresetData; the render flags
    // below count as false.
    data.mExportVideo = exportNode.attribute("video").as_bool(true);
    data.mExportAudio = exportNode.attribute("audio").as_bool(true);
    data.mMuxOption = exportNode.attribute("mux").as_bool(true);
    const auto render = root.child("Render");
    data.mUsePreviews = render.attribute("usePreviews").as_bool();
    data.mRenderAlphaOnly = render.attribute("alphaOnly").as_bool();
    data.mUseMaximumRenderQuality = render.attribute("maximumQuality").as_bool();
    data.mTimeInterpolation = render.attribute("timeInterpolation").as_uint();
    const auto filter = root.child("StandardFilter");
    data.mCropEnabled = filter.attribute("cropEnabled").as_bool();
    data.mScalingMode = filter.attribute("scalingMode").as_uint();
    // Refused here so that an unknown scaling mode never gets into a PresetData.
    if (!IsScalingMode(data.mScalingMode)) Fail("scaling mode");
    data.mCrop = {filter.attribute("left").as_int(), filter.attribute("top").as_int(),
                  filter.attribute("right").as_int(), filter.attribute("bottom").as_int()};
    const auto targets = root.child("Targets");
    // The targets are the one required part after the header; an empty Targets element is
    // accepted.
    if (!targets) Fail("no settings");
    data.mSelectedTarget = targets.attribute("selected").as_uint();
    data.mTargets = ReadList(targets);
    if (const auto effects = root.child("Effects")) data.mEffects = ReadList(effects);
    // Read whenever the element is there, independently of the ingest attribute that sets mIngest.
    if (const auto node = root.child("Ingest")) {
        auto& ingest = data.mIngestSettings;
        ingest.mCopyEnabled = node.attribute("copy").as_bool();
        ingest.mCopyDestination = U16(node.attribute("copyDestination").as_string());
        ingest.mValue = node.attribute("value").as_int(-1);
        ingest.mTranscodeEnabled = node.attribute("transcode").as_bool();
        ingest.mTranscodeDestination = U16(node.attribute("transcodeDestination").as_string());
        ingest.mPresetName = U16(node.attribute("presetName").as_string());
        ingest.mFormatName = U16(node.attribute("formatName").as_string());
        ingest.mRenameEnabled = node.attribute("rename").as_bool();
        ingest.mMetadataTemplatePath = U16(node.attribute("metadataTemplate").as_string());
        ingest.mMetadataEnabled = node.attribute("metadata").as_bool();
        ingest.mRenamePresetPath = U16(node.attribute("renamePreset").as_string());
    }
    return data;
}

} // namespace Vantry::detail
