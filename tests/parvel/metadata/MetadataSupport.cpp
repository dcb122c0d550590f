/*
 * Builds the inputs of the metadata tests and reads back what an export wrote. Packets are put
 * together as text, templates go into the application's own folders, and ExportedPacket runs the
 * export dialog from set-up to the finished file. exiftool serves as an independent reader, so the
 * output isn't judged by the program's own parser.
 */
#include "MetadataSupport.h"

#include "Corv/BinaryData.h"
#include "DialogTestSupport.h"

#include "Tov/PathUtils.h"
#include "foundation/AppUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <fstream>

namespace MetadataTest {

// Values go in as they are, without XML escaping, so they must not contain quotes, ampersands or
// angle brackets. Names need a prefix declared here, such as xmpDM or dc.
std::string DynamicMediaPacket(std::initializer_list<std::pair<const char*, const char*>> inProperties)
{
    std::string packet =
        R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
        R"(<rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/")"
        R"( xmlns:dc="http://purl.org/dc/elements/1.1/")";
    for (const auto& [name, value] : inProperties)
        packet += std::string(" ") + name + "=\"" + value + "\"";
    return packet + "/></rdf:RDF></x:xmpmeta>";
}

std::u16string WriteTemplate(bool inExportTemplate, const std::u16string& inName, const std::string& inPacket)
{
    const auto path = Tov::PathUtils::MakeFullPath(
        Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(inExportTemplate), inName, u".xmp");
    kescore::filesupport::File::Write(path, inPacket);
    return path;
}

std::string ExifToolValue(const std::string& inPacket, const std::string& inTag)
{
    const auto file = TestSupport::TempFolder() / "judge.xmp";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // exiftool opens it.
    std::ofstream(file, std::ios::binary) << inPacket;
    const auto result = TestSupport::RunProgram({"/usr/bin/exiftool", "-s3", "-" + inTag, file.string()});
    std::string value = result.output;
    // The output ends with a line break, which would spoil comparisons: "Ada\n" becomes "Ada".
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

std::string ExportedPacket(const std::string& inSource, const std::string& inPacket,
                           const OrvoUI::MetadataDialogSettings& inSettings)
{
    using namespace DialogTestSupport;
    OrvoUI::Initialize();
    // A new name for each call keeps the side file of an earlier export from being found below and
    // taken for this one's.
    static int exports = 0;
    const std::u16string output =
        TestSupport::TempPath(kescore::ToUTF16("export-" + std::to_string(++exports) + ".mp4"));
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), output);
    // A sequence: its own metadata goes under the dialog's packet.
    dialog->SetSourceKind(1);
    dialog->SetSourceXMP(Corv::BinaryData(std::string_view(inSource)));
    dialog->SetXMPData(reinterpret_cast<const std::uint8_t*>(inPacket.data()), std::uint32_t(inPacket.size()));
    dialog->SetXMPExportOptions(inSettings.mExportOptions);
    dialog->SetMetadataExportTemplate(inSettings.mExportTemplatePath);
    dialog->SetMetadataRulesTemplate(inSettings.mPreservationRulePath);
    // Has to be set before RunModal, which doesn't return until the dialog is closed.
    UITestSupport::AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    EXPECT_TRUE(UITestSupport::AllModalsAnswered());
    EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    const std::u16string sidecar = Tov::PathUtils::RemoveExtension(output) + u".xmp";
    if (kescore::filesupport::File::Exists(sidecar)) return kescore::filesupport::File::Read(sidecar);
    return TestSupport::RunProgram({"/usr/bin/exiftool", "-b", "-XMP", kescore::ToUTF8(output)}).output;
}

void TypeInto(kesui::ui::UI_Node& inField, const QString& inText)
{
    UITestSupport::Click(inField);
    // Selecting everything first makes the typed text replace the old text instead of adding to
    // it.
    UITestSupport::Key(inField, Qt::Key_A, Qt::ControlModifier);
    UITestSupport::Type(inField, inText);
    UITestSupport::Key(inField, Qt::Key_Return);
}

} // namespace MetadataTest
