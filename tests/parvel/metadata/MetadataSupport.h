#pragma once

#include "UITestSupport.h"

#include "parvel/MetadataDialogs.h"

#include <string>

/// Packets, template files and exiftool for the metadata tests.
namespace MetadataTest {

inline constexpr char kSourcePacket[] =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/" xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/" xmpDM:artist="Ada" xmpDM:album="Night Train" xmpDM:director="Orson"
 xmpMM:InstanceID="xmp.iid:source-1">
<dc:title><rdf:Alt><rdf:li xml:lang="x-default">Harbour</rdf:li></rdf:Alt></dc:title>
</rdf:Description></rdf:RDF></x:xmpmeta>)";

/// A packet with dynamic-media properties: name="value" pairs, an empty value only selects.
std::string DynamicMediaPacket(std::initializer_list<std::pair<const char*, const char*>> inProperties);
/// Writes a template of the kind's folder; returns its path.
std::u16string WriteTemplate(bool inExportTemplate, const std::u16string& inName, const std::string& inPacket);
/// The value exiftool reads for a tag ("XMP-xmpDM:Artist") of the packet, written as a sidecar file.
std::string ExifToolValue(const std::string& inPacket, const std::string& inTag);
/// The packet that Export writes for a sequence whose own metadata is inSource, given the packet and the choices
/// of the Metadata Export dialog: exiftool reads it from the exported file, or the side file holds it. Empty when
/// the export writes none.
std::string ExportedPacket(const std::string& inSource, const std::string& inPacket,
                           const OrvoUI::MetadataDialogSettings& inSettings);
/// Replaces the text of a field by typing, and commits it with Return.
void TypeInto(kesui::ui::UI_Node& inField, const QString& inText);

} // namespace MetadataTest
