// The choices of the Metadata Export dialog, made with real input, reach the file that Export writes; exiftool
// reads the file.

#include "DialogTestSupport.h"

#include "TestSupport.h"
#include "parvel/MetadataDialogs.h"

#include "Corv/BinaryData.h"
#include "Tov/PathUtils.h"
#include "foundation/AppUtils.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Choices.h"

#include <boost/smart_ptr/make_shared.hpp>

namespace {

using namespace DialogTestSupport;
using namespace UITestSupport;
using OrvoUI::MetadataDialogSettings;
using TestSupport::TempPath;

// The artist, album, director and title all have different values, so that a search of the
// exported file tells which of them survived.
constexpr char kSourcePacket[] =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/" xmlns:dc="http://purl.org/dc/elements/1.1/"
 xmpDM:artist="Ada Lovelace" xmpDM:album="Night Train" xmpDM:director="Orson Welles">
<dc:title><rdf:Alt><rdf:li xml:lang="x-default">Harbour Lights</rdf:li></rdf:Alt></dc:title>
</rdf:Description></rdf:RDF></x:xmpmeta>)";

// The properties are pasted in unescaped as attributes of the one Description element, so the
// caller passes complete, well-formed name="value" pairs in a namespace declared here.
std::string DynamicMedia(const std::string& inProperties)
{
    return R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
           R"(<rdf:Description rdf:about="" xmlns:xmpDM="http://ns.adobe.com/xmp/1.0/DynamicMedia/" )" +
           inProperties + "/></rdf:RDF></x:xmpmeta>";
}

/// Every tag exiftool finds in the file, XMP and the container's alike, one "[group] name: value" a line.
std::string AllTags(const std::u16string& inPath)
{
    // With -a exiftool also lists duplicate tags, so a second copy of a value cannot hide behind
    // the first. -G1 gives the group that the "[XMP" search relies on, and -s prints tag names
    // such as VideoFrameRate instead of descriptions.
    const auto result =
        TestSupport::RunProgram({"exiftool", "-a", "-G1", "-s", "-charset", "utf8", kescore::ToUTF8(inPath)});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return result.output;
}

class MetadataExportTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The skip returns from SetUp before any template is written, and the test body does not
        // run.
        if (!TestSupport::HasProgram("exiftool")) GTEST_SKIP() << "exiftool is not installed";
        Write(true, u"Credits", DynamicMedia(R"(xmpDM:composer="Clara Schumann")"));
        // The rule names the artist with an empty value. The "rule" case below shows the effect:
        // the artist stays with the value from the source, while title, album and director go.
        Write(false, u"Names", DynamicMedia(R"(xmpDM:artist="")"));
    }
    // The flag picks the folder, export templates for true and preservation rules for false. The
    // returned path lets a test select the file or check that it is gone.
    static std::u16string Write(bool inExportTemplate, const std::u16string& inName, const std::string& inPacket)
    {
        const auto path = Tov::PathUtils::MakeFullPath(
            Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(inExportTemplate), inName, u".xmp");
        kescore::filesupport::File::Write(path, inPacket);
        return path;
    }
};

void TypeInto(kesui::ui::UI_Node& inField, const QString& inText)
{
    Click(inField);
    // Selecting everything first makes the new text replace the old. Typing an empty text would
    // leave the selection standing, hence the Delete key for that case.
    Key(inField, Qt::Key_A, Qt::ControlModifier);
    if (inText.isEmpty())
        Key(inField, Qt::Key_Delete);
    else
        Type(inField, inText);
    Key(inField, Qt::Key_Return);
}

/// What the Metadata button does with the dialog's answer: the packet and the choices go into the settings.
void RunMetadataDialog(Orvo::IOrvoSettingsDlg& ioSettings, const std::function<void(QWidget&)>& inChoices)
{
    const auto root = MakeShownRoot(200, 100);
    Corv::BinaryData xmp(ioSettings.GetXMPData(), ioSettings.GetXMPDataSize());
    const auto settings = boost::make_shared<MetadataDialogSettings>();
    ioSettings.GetXMPExportOptions(settings->mExportOptions);
    // Queued before the dialog opens, because DisplayMetadataDialog returns only once it is
    // closed. OK comes after the choices, so that they are part of the confirmed answer.
    AnswerNextModal([&](QWidget& inWindow) {
        inChoices(inWindow);
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    // If the dialog was not confirmed the function returns here, and ioSettings keeps the packet
    // and choices it had.
    ASSERT_EQ(OrvoUI::Dialogs::DisplayMetadataDialog(root.get(), xmp, settings), 1);
    ASSERT_TRUE(AllModalsAnswered());
    // The export works from ioSettings, not from the local objects, so the packet, the options and
    // both template paths all have to be handed back.
    ioSettings.SetXMPData(xmp.GetData(), std::uint32_t(xmp.GetSize()));
    ioSettings.SetXMPExportOptions(settings->mExportOptions);
    ioSettings.SetMetadataExportTemplate(settings->GetExportTemplatePath());
    ioSettings.SetMetadataRulesTemplate(settings->GetPreservationRulePath());
}

TEST_F(MetadataExportTest, EachChoiceShowsInTheExportedFileAndWhatARuleDropsIsNowhereInIt)
{
    struct Case {
        const char* name;
        std::function<void(QWidget&)> choices;
        std::vector<std::string> shown; ///< lines exiftool prints
        std::vector<std::string> gone;  ///< texts that are nowhere in the file
    };
    // The numbers pick popup entries. In the rule list, 1 drops every value of the source packet
    // and 2 is the rule that SetUp wrote. The template case expects the composer next to the
    // source's own values, so a template adds and does not replace. The last case expects no XMP
    // group at all.
    const Case cases[] = {
        {"edit",
         [](QWidget& inWindow) { TypeInto(NodeIn(inWindow, "Value:xmpDM:artist"), "Grace Hopper"); },
         {": Grace Hopper", ": Harbour Lights"},
         {"Ada Lovelace"}},
        {"emptied",
         [](QWidget& inWindow) { TypeInto(NodeIn(inWindow, "Value:xmpDM:director"), ""); },
         {": Ada Lovelace"},
         {"Orson Welles"}},
        {"template",
         [](QWidget& inWindow) { ChooseFromKeyboard(inWindow, "UI_PopupTemplateList", 1); },
         {": Clara Schumann", ": Harbour Lights", ": Ada Lovelace"},
         {}},
        {"rule",
         [](QWidget& inWindow) { ChooseFromKeyboard(inWindow, "UI_PopupThinningTemplateList", 2); },
         {": Ada Lovelace", ": video/mp4"},
         {"Harbour Lights", "Orson Welles", "Night Train"}},
        {"exclude all",
         [](QWidget& inWindow) { ChooseFromKeyboard(inWindow, "UI_PopupThinningTemplateList", 1); },
         {": video/mp4", "VideoFrameRate"},
         {"Harbour Lights", "Orson Welles", "Night Train", "Ada Lovelace"}},
        {"none",
         [](QWidget& inWindow) { ChooseFromKeyboard(inWindow, "UI_PopupExportOption", 3); },
         {},
         {"Harbour Lights", "Ada Lovelace", "[XMP"}},
    };
    const auto sequence = ClipSequence(u"source.mp4");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::u16string output = TempPath(kescore::ToUTF16(std::string(test.name) + ".mp4"));
        const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, output);
        // As orvo hands over a clip's metadata.
        dialog->SetSourceKind(2);
        dialog->SetSourceXMP(Corv::BinaryData(std::string_view(kSourcePacket)));
        // The size leaves out the literal's terminating null, which would otherwise become part of
        // the packet.
        dialog->SetXMPData(reinterpret_cast<const std::uint8_t*>(kSourcePacket), sizeof kSourcePacket - 1);
        RunMetadataDialog(*dialog, test.choices);
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        // Without a finished export there would be no file worth searching, and the checks for
        // absent texts could pass for the wrong reason.
        ASSERT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
        // The metadata belongs inside the movie: for "edit.mp4" there must be no "edit.xmp" beside
        // it.
        EXPECT_FALSE(kescore::filesupport::File::Exists(Tov::PathUtils::RemoveExtension(output) + u".xmp"));
        const std::string tags = AllTags(output);
        // exiftool reports only what it can parse as tags. Searching the raw bytes as well finds a
        // dropped value that is still lying somewhere in the file.
        const std::string bytes = kescore::filesupport::File::Read(output);
        for (const std::string& shown : test.shown)
            EXPECT_NE(tags.find(shown), std::string::npos) << shown << "\n" << tags;
        for (const std::string& gone : test.gone) {
            EXPECT_EQ(tags.find(gone), std::string::npos) << gone << "\n" << tags;
            // "[XMP" is a label in exiftool's output, not text from the file, so only the tag
            // listing can be searched for it.
            if (gone != "[XMP") {
                EXPECT_EQ(bytes.find(gone), std::string::npos) << gone;
            }
        }
    }
}

/// A template deleted in the Metadata Export dialog is gone after Cancel too: Export then writes without it.
TEST_F(MetadataExportTest, ATemplateDeletedInTheDialogIsNotFollowedAfterCancel)
{
    // SetUp has already written this template; writing it again under the same name yields its
    // path.
    const auto credits = Write(true, u"Credits", DynamicMedia(R"(xmpDM:composer="Clara Schumann")"));
    const std::u16string output = TempPath(u"deleted.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), output);
    dialog->SetXMPData(reinterpret_cast<const std::uint8_t*>(kSourcePacket), sizeof kSourcePacket - 1);
    dialog->SetMetadataExportTemplate(credits);
    std::u16string failure;
    // The settings window, the Metadata Export dialog, its question, the dialog again, the settings window.
    for (const char* button : {"Metadata", "UI_TextButtonDeleteTemplate", "Yes", "UI_TextButtonCancel", "Export"})
        AnswerNextModal([button](QWidget& inWindow) { ClickIn(inWindow, button); });
    // Only a failed export asks for these.
    AnswerBox([&](QWidget& inBox) {
        failure = BoxText(inBox);
        ClickIn(inBox, "OK");
    });
    // Needed only when the export fails: the settings window is then on top again after the box,
    // and Cancel lets RunModal return.
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Cancel"); });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    // On success the answers for a failure are still waiting. This call drops them, and its result
    // is ignored because leftovers are expected.
    AllModalsAnswered();

    EXPECT_FALSE(kescore::filesupport::File::Exists(credits));
    EXPECT_EQ(failure, u"");
    // Cancel does not bring the deleted template back into the settings: the path set above has to
    // be empty now.
    EXPECT_EQ(dialog->GetMetadataExportTemplate(), u"");
    ASSERT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
    const std::string tags = AllTags(output);
    // The source's own metadata is still exported; only the template's composer must be missing.
    EXPECT_NE(tags.find(": Ada Lovelace"), std::string::npos) << tags;
    EXPECT_EQ(tags.find("Clara Schumann"), std::string::npos) << tags;
}

} // namespace
