/*
 * Drives the metadata dialogs as a user would and checks what they leave behind: template files,
 * the settings object, the XMP packet and the exported output. A dialog call returns once its
 * window has closed, so the answer to an expected window is queued with AnswerNextModal before the
 * call. Answers are used in the order they were queued; where one window opens another, the inner
 * answer can be queued from inside the outer handler, before the click that needs it. What a
 * handler sees goes into locals captured by reference. The second fixture adds a model with a
 * source packet and settings to the first.
 */
#include "parvel/MetadataDialogs.h"

#include "Corv/BinaryData.h"
#include "EquivalentPaths.h"
#include "MetadataSupport.h"
#include "MetadataTemplates.h"
#include "ModelSupport.h"
#include "SchemaDefinitions.h"
#include "Tov/PathUtils.h"
#include "foundation/AppUtils.h"
#include "foundation/Preferences.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <boost/smart_ptr/make_shared.hpp>

namespace {

using namespace OrvoUI;
using namespace MetadataTest;
using namespace UITestSupport;
using kesui::ui::UI_Node;

// Builds an answer for AnswerNextModal that does nothing but press one button. The ID is captured
// by value because the handler runs after this function has returned. When the button is missing,
// ASSERT_NE records a failure and leaves the handler without a click; that macro needs a function
// returning void, which the lambda is.
std::function<void(QWidget&)> ClickButton(std::string inID)
{
    return [inID](QWidget& inWindow) {
        UI_Node* const button = FindInWindow(inWindow, inID);
        ASSERT_NE(button, nullptr) << inID;
        Click(*button);
    };
}

// Base for the dialog tests: it supplies a shown parent window and short calls for the template
// folder and the template editor. In Edit, as in WriteTemplate, the flag is true for an export
// template and false for a preservation rule.
class MetadataDialogsTest : public UITest
{
protected:
    // The base class is set up first, since the window made here needs what it prepares for UI
    // tests.
    void SetUp() override
    {
        UITest::SetUp();
        mWindow = MakeShownRoot(200, 100);
    }
    std::u16string Folder(bool inExportTemplate) const
    {
        return Orvo::foundation::AppUtils::GetXMPTemplateFolderDir(inExportTemplate);
    }
    // Opens the template editor and waits until it closes. An empty path starts a new template.
    // The result is 1 after a save, with the file's path in outSaved, and 0 after Cancel or a save
    // that failed.
    Dialogs::Response Edit(bool inExportTemplate, const std::u16string& inPath, std::u16string& outSaved)
    {
        return Dialogs::DisplayMetadataTemplateExportDialog(mWindow.get(), inExportTemplate, inPath, outSaved);
    }

    // Parent of the dialogs under test; it has to outlive each call that is given it.
    boost::intrusive_ptr<kesui::ui::OS_Window> mWindow;
};

TEST_F(MetadataDialogsTest, ANewExportTemplateIsNamedFilledChosenAndSaved)
{
    // Artist is chosen and given a value, album is chosen with none, and director is not touched.
    // The three cases are told apart in the saved packet below.
    AnswerNextModal([](QWidget& inWindow) {
        TypeInto(NodeIn(inWindow, "UI_TextEditTemplateName"), "Credits");
        Click(NodeIn(inWindow, "Select:xmpDM:artist"));
        TypeInto(NodeIn(inWindow, "Value:xmpDM:artist"), "Ada");
        Click(NodeIn(inWindow, "Select:xmpDM:album"));
        SaveScreenshot(inWindow, "MetadataTemplateExportDialog");
        EXPECT_EQ(inWindow.minimumSize(), QSize(500, 470));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    std::u16string saved;
    // The file name follows from the typed title: "Credits" gives Credits.xmp in the export
    // template folder.
    EXPECT_EQ(Edit(true, {}, saved), 1);
    EXPECT_TRUE(AllModalsAnswered());
    EXPECT_EQ(saved, Tov::PathUtils::MakeFullPath(Folder(true), u"Credits", u".xmp"));
    const std::string packet = kescore::filesupport::File::Read(saved);
    EXPECT_EQ(ExifToolValue(packet, "XMP-xmpDM:Artist"), "Ada");
    // Album was chosen without a value, so the property's name is looked for in the raw packet
    // instead of a value read by ExifTool. A name that was not chosen, such as director, must not
    // appear at all.
    EXPECT_NE(packet.find("album"), std::string::npos);
    EXPECT_EQ(packet.find("director"), std::string::npos);
    EXPECT_EQ(packet.find("History"), std::string::npos);

    // Opened again, it shows what it holds; Disable All leaves the identifiers alone chosen.
    AnswerNextModal([](QWidget& inWindow) {
        EXPECT_EQ(static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "UI_TextEditTemplateName")).GetValue(),
                  u"Credits");
        EXPECT_EQ(static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "Value:xmpDM:artist")).GetValue(),
                  u"Ada");
        Click(NodeIn(inWindow, "UI_TextButtonDisableAll"));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    // Both parameters refer to the same string here. A dialog that cleared its result before
    // reading the path would find it empty and start a new template instead of opening Credits.
    EXPECT_EQ(Edit(true, saved, saved), 1);
    EXPECT_EQ(kescore::filesupport::File::Read(saved).find("artist"), std::string::npos);
}

TEST_F(MetadataDialogsTest, NamesAreCheckedAndAnotherTemplateIsOnlyReplacedWhenTheUserAgrees)
{
    // Two rules with different properties, so that the album found in the second one at the end
    // shows that it was not written over.
    const auto mine = WriteTemplate(false, u"Mine", DynamicMediaPacket({{"xmpDM:artist", ""}}));
    const auto other = WriteTemplate(false, u"Other", DynamicMediaPacket({{"xmpDM:album", ""}}));
    std::u16string typedName;
    AnswerNextModal([&](QWidget& inWindow) {
        auto& name = static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "UI_TextEditTemplateName"));
        // Queued before the click on the editor's OK, because that click does not return until the
        // message box it raises has been answered.
        AnswerNextModal(ClickButton("OK"));
        TypeInto(name, "a/b");
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
        // The refused name is replaced by a usable one, "a/b" becoming "a_b", and the editor stays
        // open. It therefore still needs the Cancel below, which makes Edit return 0.
        EXPECT_EQ(name.GetValue(), u"a_b");
        Click(NodeIn(inWindow, "UI_TextButtonCancel"));
    });
    std::u16string saved;
    EXPECT_EQ(Edit(false, mine, saved), 0);
    EXPECT_TRUE(AllModalsAnswered());

    // 101 characters and blanks alone are refused; 100 characters are a name.
    for (const std::u16string& refused : {std::u16string(101, u'x'), std::u16string(u"   ")}) {
        std::u16string message;
        AnswerNextModal([&](QWidget& inWindow) {
            auto& name = static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "UI_TextEditTemplateName"));
            // The text is set directly instead of typed, so the whole refused name is in the field
            // when OK is pressed.
            name.SetValue(refused);
            AnswerNextModal([&](QWidget& inBox) {
                message = static_cast<kesui::controls::UI_StaticText&>(NodeIn(inBox, "Text")).GetValue();
                Click(NodeIn(inBox, "OK"));
            });
            Click(NodeIn(inWindow, "UI_TextButtonOK"));
            // The refusal leaves the editor open; without this click Edit would not return.
            Click(NodeIn(inWindow, "UI_TextButtonCancel"));
        });
        EXPECT_EQ(Edit(false, mine, saved), 0);
        EXPECT_TRUE(AllModalsAnswered());
        // The size tells which refusal is due: 101 characters must bring the message about the
        // limit, three blanks the one that asks for a name.
        EXPECT_NE(message.find(refused.size() > 100 ? u"100 characters" : u"must type a name"), std::u16string::npos);
    }
    AnswerNextModal([&](QWidget& inWindow) {
        static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "UI_TextEditTemplateName"))
            .SetValue(std::u16string(100, u'y'));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    // One character fewer than the refused name, so the pair 100 and 101 pins the limit from both
    // sides. The edits below open the first rule again by its old path, so they rely on this save
    // leaving that file in place.
    EXPECT_EQ(Edit(false, mine, saved), 1);
    EXPECT_EQ(TemplateTitle(saved), std::u16string(100, u'y'));

    // Renamed to another template's name: asked, and No offers a free name.
    AnswerNextModal([&](QWidget& inWindow) {
        auto& name = static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "UI_TextEditTemplateName"));
        // Answers the question whether to replace the existing rule. After No, the editor puts the
        // free name "Other_1" in the field and stays open.
        AnswerNextModal(ClickButton("No"));
        TypeInto(name, "Other");
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
        // Read between the two clicks: by now the question has been answered and the field
        // changed, and the control is still there because the editor has not been cancelled.
        typedName = name.GetValue();
        Click(NodeIn(inWindow, "UI_TextButtonCancel"));
    });
    EXPECT_EQ(Edit(false, mine, saved), 0);
    EXPECT_TRUE(AllModalsAnswered());
    EXPECT_EQ(typedName, u"Other_1");
    EXPECT_NE(kescore::filesupport::File::Read(other).find("album"), std::string::npos);

    // Saved under its own name, nothing is asked.
    AnswerNextModal(ClickButton("UI_TextButtonOK"));
    // A single answer is queued, for the editor itself. The returned path equals the one opened,
    // so the rule is saved in place and its own file does not count as another template of that
    // name.
    EXPECT_EQ(Edit(false, mine, saved), 1);
    EXPECT_EQ(saved, mine);
    EXPECT_TRUE(AllModalsAnswered());
}

TEST_F(MetadataDialogsTest, ASaveThatFailsIsShownKeepsTheOldFileAndGivesNoPath)
{
    const auto path = WriteTemplate(true, u"Kept", DynamicMediaPacket({{"xmpDM:artist", "Ada"}}));
    const std::string before = kescore::filesupport::File::Read(path);
    std::u16string message;
    // Two answers queued side by side: the first presses OK in the editor, the second takes the
    // box that reports the failed save. No Cancel follows, so unlike a refused name a failed save
    // ends the editor, with 0.
    AnswerNextModal(ClickButton("UI_TextButtonOK"));
    AnswerNextModal([&](QWidget& inWindow) {
        message = static_cast<kesui::controls::UI_StaticText&>(NodeIn(inWindow, "Text")).GetValue();
        Click(NodeIn(inWindow, "OK"));
    });
    // Starts out filled so that the check for an empty string proves the call cleared it; a string
    // that was empty from the start would prove nothing.
    std::u16string saved = u"stale";
    {
        // The limit lasts as long as this object, and the braces end it right after the call,
        // before the checks below and any later writing.
        const TestSupport::FileSizeLimit full(16);
        EXPECT_EQ(Edit(true, path, saved), 0);
    }
    EXPECT_TRUE(AllModalsAnswered());
    EXPECT_TRUE(saved.empty());
    EXPECT_NE(message.find(u"Kept"), std::u16string::npos);
    // Compared with the bytes read before the attempt, so a file cut short or left half written
    // would be noticed.
    EXPECT_EQ(kescore::filesupport::File::Read(path), before);
}

/// A template of another program may hold a structure as plain text; the edits can't be saved over it, and the user
/// is told so, as for any failed save.
TEST_F(MetadataDialogsTest, ATemplateThatHoldsAStructureAsTextIsNotSavedAndTheUserIsTold)
{
    const auto path = WriteTemplate(true, u"Foreign", DynamicMediaPacket({{"xmpDM:outCue", "late"}}));
    const std::string before = kescore::filesupport::File::Read(path);
    std::u16string message;
    AnswerNextModal([](QWidget& inWindow) {
        // Clicking the choice of the very property that is held as text gives the save an edit it
        // has to apply there.
        Click(NodeIn(inWindow, "Select:xmpDM:outCue"));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    AnswerNextModal([&](QWidget& inWindow) {
        message = static_cast<kesui::controls::UI_StaticText&>(NodeIn(inWindow, "Text")).GetValue();
        Click(NodeIn(inWindow, "OK"));
    });
    std::u16string saved = u"stale";
    EXPECT_EQ(Edit(true, path, saved), 0);
    EXPECT_TRUE(AllModalsAnswered());
    EXPECT_TRUE(saved.empty());
    EXPECT_NE(message.find(u"Foreign"), std::u16string::npos) << kescore::ToUTF8(message);
    EXPECT_EQ(kescore::filesupport::File::Read(path), before);
}

// Adds what the export dialog works on: a model that carries the source packet, and the settings
// the dialog reads and fills in. Run hands both to the dialog, and Output turns the answer into
// the packet that an export would write.
class MetadataExportDialogTest : public MetadataDialogsTest
{
protected:
    void SetUp() override
    {
        // The base makes the parent window that Run passes on.
        MetadataDialogsTest::SetUp();
        mModel = TestSupport::MakeModel(mFormat.GetModule());
        // The size leaves out the zero that ends the string, which is no part of the packet. This
        // works while kSourcePacket is an array; with a pointer, sizeof would give the pointer's
        // size.
        mModel->SetXMPData(reinterpret_cast<const std::uint8_t*>(kSourcePacket), sizeof kSourcePacket - 1);
        mSettings = boost::make_shared<MetadataDialogSettings>();
        // The starting choice of the tests that don't set another: embed, with the markers flag
        // off.
        mSettings->mExportOptions = MetadataDialogSettings::kExport_Embed;
    }
    // Copies the packet afresh from the model on each call, so edits made in one run don't reach
    // the next. The settings object is not renewed, and a second run starts from the choices the
    // first one left. It also checks that the queued answers have been used.
    Dialogs::Response Run()
    {
        mXMP = Corv::BinaryData(mModel->GetXMPData(), mModel->GetXMPDataSize());
        const auto response = Dialogs::DisplayMetadataDialog(mWindow.get(), mXMP, mSettings);
        EXPECT_TRUE(AllModalsAnswered());
        return response;
    }
    /// What Export writes with the dialog's answer.
    std::string Output() const { return ExportedPacket(kSourcePacket, std::string(mXMP.AsStringView()), *mSettings); }

    // Declared before the model made from its module. Members are destroyed in reverse order, so
    // the fixture lets go of the model while the module is still there.
    TestSupport::ScopedScriptedModule mFormat;
    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::shared_ptr<MetadataDialogSettings> mSettings;
    // Goes into the dialog as the source and comes back with the user's edits, after Cancel too.
    Corv::BinaryData mXMP;
};

/// A source packet that does not parse stops the dialog before it opens; the busy cursor of its building ends
/// with it.
TEST_F(MetadataExportDialogTest, ADialogThatCannotBeBuiltLeavesNoBusyCursor)
{
    // The packet breaks off inside a tag. No answer is queued, since the exception comes before a
    // window could ask for one.
    Corv::BinaryData damaged(std::string_view("<x:xmpmeta><rdf:RDF"));
    EXPECT_ANY_THROW(Dialogs::DisplayMetadataDialog(mWindow.get(), damaged, mSettings));
    EXPECT_EQ(kesui::ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor(), 0);
}

TEST_F(MetadataExportDialogTest, EditsTemplateAndRuleChosenInTheDialogReachTheOutput)
{
    // The template gives composer a value but merely chooses artist, so composer comes from the
    // template and artist from the edited source.
    const auto templ =
        WriteTemplate(true, u"Credits", DynamicMediaPacket({{"xmpDM:composer", "Clara"}, {"xmpDM:artist", ""}}));
    const auto rule = WriteTemplate(false, u"Names", DynamicMediaPacket({{"xmpDM:artist", ""}}));
    AnswerNextModal([&](QWidget& inWindow) {
        TypeInto(NodeIn(inWindow, "Value:xmpDM:artist"), "Grace");
        // Item 1 of this list excludes the source as a whole, so the first rule file is item 2. In
        // the template list below, item 0 is All Metadata and the first file is item 1.
        ChooseFromKeyboard(inWindow, "UI_PopupThinningTemplateList", 2);
        ChooseFromKeyboard(inWindow, "UI_PopupTemplateList", 1);
        // The preview shows the template's value, not editable, and the source's automatic properties disabled.
        auto& composer = static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "Value:xmpDM:composer"));
        EXPECT_EQ(composer.GetValue(), u"Clara");
        EXPECT_FALSE(NodeIn(inWindow, "Value:xmpMM:InstanceID").UI_IsEnabled());
        // Director is not in the chosen template, so the preview leaves its row out.
        EXPECT_FALSE(NodeIn(inWindow, "Label:xmpDM:director").UI_IsShown());
        SaveScreenshot(inWindow, "MetadataEditorDialog");
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(mSettings->mExportTemplatePath, templ);
    EXPECT_EQ(mSettings->mPreservationRulePath, rule);
    EXPECT_EQ(mSettings->mExportOptions, MetadataDialogSettings::kExport_Embed);
    // The source's artist is Ada. Typing Grace replaces it, the rule lets artist through, and the
    // template chooses it without a value of its own, so Grace is written.
    const std::string output = Output();
    EXPECT_EQ(ExifToolValue(output, "XMP-xmpDM:Artist"), "Grace");
    EXPECT_EQ(ExifToolValue(output, "XMP-xmpDM:Composer"), "Clara");
    // The rule keeps the artist alone of the source.
    EXPECT_EQ(output.find("Orson"), std::string::npos);
    // The source's album, which the rule does not name.
    EXPECT_EQ(output.find("Night Train"), std::string::npos);
    EXPECT_EQ(output.find("Harbour"), std::string::npos);
}

TEST_F(MetadataExportDialogTest, ExcludeAllAndNoneAreTheChoicesOfTheDialog)
{
    AnswerNextModal([&](QWidget& inWindow) {
        ChooseFromKeyboard(inWindow, "UI_PopupThinningTemplateList", 1);
        ChooseFromKeyboard(inWindow, "UI_PopupExportOption", 1);
        // The settings start with embed alone, so the box is off and this click turns it on; the
        // markers flag must then appear in the options below.
        Click(NodeIn(inWindow, "UI_CheckboxExportSequenceMarkers"));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(mSettings->mExportOptions, MetadataDialogSettings::kExport_Sidecar |
                                             MetadataDialogSettings::kExport_ExcludeSource |
                                             MetadataDialogSettings::kExport_SequenceMarkers);
    // Excluding the whole source is kept as a flag and not as a rule file, so no path goes with
    // it.
    EXPECT_TRUE(mSettings->mPreservationRulePath.empty());
    // Nothing of the source is left; what the writer knows of the file is.
    const std::string excluded = Output();
    EXPECT_EQ(ExifToolValue(excluded, "XMP-xmpDM:Artist"), "");
    EXPECT_EQ(excluded.find("source-1"), std::string::npos);
    EXPECT_EQ(ExifToolValue(excluded, "XMP-dc:Format"), "video/mp4");

    AnswerNextModal([&](QWidget& inWindow) {
        ChooseFromKeyboard(inWindow, "UI_PopupExportOption", 3);
        EXPECT_FALSE(NodeIn(inWindow, "UI_OutlineBoxOutput").UI_IsEnabled());
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    // The settings still come from the first run, which also set the flags for the source and the
    // markers. The mask checks the two lowest bits and lets the others be.
    EXPECT_EQ(mSettings->mExportOptions & 0x3u, 0u);
    EXPECT_EQ(Output(), "");
}

TEST_F(MetadataExportDialogTest, AFormatThatCannotEmbedFallsBackToTheSidecarAndTheWindowPlaceIsKept)
{
    // Set before Run, because the dialog works out from the restrictions which choices it offers
    // and which it starts with.
    mSettings->mRestrictions = MetadataDialogSettings::kRestrict_CannotEmbed;
    // Both: the sidecar alone is left of it.
    mSettings->mExportOptions = MetadataDialogSettings::kExport_Sidecar | MetadataDialogSettings::kExport_Embed;
    AnswerNextModal([&](QWidget& inWindow) {
        // The choices that would embed are disabled and stepped over.
        auto& option = static_cast<kesui::controls::UI_Popup&>(NodeIn(inWindow, "UI_PopupExportOption"));
        ASSERT_EQ(option.GetValue(), 1);
        EXPECT_FALSE(option.IsItemEnabled(0));
        EXPECT_TRUE(option.IsItemEnabled(1));
        EXPECT_FALSE(option.IsItemEnabled(2));
        EXPECT_TRUE(option.IsItemEnabled(3));
        EXPECT_EQ(inWindow.minimumSize(), QSize(650, 620));
        // Down from item 1 passes the disabled item 2 and lands on 3, and Up passes it again back
        // to 1. One more Up finds nothing but the disabled item 0 above, so the value stays at 1.
        Key(option, Qt::Key_Down);
        EXPECT_EQ(option.GetValue(), 3);
        Key(option, Qt::Key_Up);
        EXPECT_EQ(option.GetValue(), 1);
        Key(option, Qt::Key_Up);
        EXPECT_EQ(option.GetValue(), 1);
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(mSettings->mExportOptions, MetadataDialogSettings::kExport_Sidecar);
    const auto stored =
        Orvo::foundation::CPreferences::GetInstance().Get<std::vector<std::int32_t>>("PrefMetadataDialogRect");
    ASSERT_TRUE(stored && stored->size() == 4);
    // The four numbers are two corners, so the third less the first is the width. It can't be
    // below the window's minimum of 650.
    EXPECT_GE((*stored)[2] - (*stored)[0], 650);

    // Cancel keeps the settings, and still hands back the source as edited.
    AnswerNextModal([&](QWidget& inWindow) {
        // One edit of the source and one of the settings before Cancel: the first has to come back
        // in the packet, the second has to be dropped.
        TypeInto(NodeIn(inWindow, "Value:xmpDM:director"), "Agnes");
        ChooseFromKeyboard(inWindow, "UI_PopupExportOption", 3);
        Click(NodeIn(inWindow, "UI_TextButtonCancel"));
    });
    EXPECT_EQ(Run(), 0);
    // The place read before the run is the place written after it (the window's frame aside).
    const auto again =
        Orvo::foundation::CPreferences::GetInstance().Get<std::vector<std::int32_t>>("PrefMetadataDialogRect");
    ASSERT_TRUE(again && again->size() == 4);
    EXPECT_NEAR((*again)[2] - (*again)[0], (*stored)[2] - (*stored)[0], 8);
    EXPECT_NEAR((*again)[3] - (*again)[1], (*stored)[3] - (*stored)[1], 8);
    EXPECT_EQ(mSettings->mExportOptions, MetadataDialogSettings::kExport_Sidecar);
    EXPECT_EQ(ExifToolValue(std::string(mXMP.AsStringView()), "XMP-xmpDM:Director"), "Agnes");
}

TEST_F(MetadataExportDialogTest, SavingOverTheChosenTemplateRemovesNothingFromTheSource)
{
    const auto templ = WriteTemplate(true, u"Selects", DynamicMediaPacket({{"xmpDM:album", ""}, {"xmpDM:artist", ""}}));
    mSettings->mExportTemplatePath = templ;
    AnswerNextModal([&](QWidget& inWindow) {
        // Queued for the template editor that the Edit button opens. Its OK saves the template
        // over itself without a change, and the second OK then closes the export dialog.
        AnswerNextModal(ClickButton("UI_TextButtonOK"));
        Click(NodeIn(inWindow, "UI_TextButtonEditTemplate"));
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    // Both properties stand in the template without a value. An empty value there is a choice and
    // not new content, so saving it must leave the source's own values as they were.
    EXPECT_EQ(ExifToolValue(std::string(mXMP.AsStringView()), "XMP-xmpDM:Album"), "Night Train");
    EXPECT_EQ(ExifToolValue(std::string(mXMP.AsStringView()), "XMP-xmpDM:Artist"), "Ada");
}

TEST_F(MetadataExportDialogTest, TemplatesAreMadeAndDeletedFromTheDialogAndAFailedDeleteIsShown)
{
    // The path is known beforehand, since a template's file is named after its title.
    const auto gone = Tov::PathUtils::MakeFullPath(Folder(true), u"Fresh", u".xmp");
    AnswerNextModal([&](QWidget& inWindow) {
        AnswerNextModal([](QWidget& inEditor) {
            TypeInto(NodeIn(inEditor, "UI_TextEditTemplateName"), "Fresh");
            Click(NodeIn(inEditor, "UI_TextButtonOK"));
        });
        Click(NodeIn(inWindow, "UI_TextButtonNewTemplate"));
        auto& popup = static_cast<kesui::controls::UI_Popup&>(NodeIn(inWindow, "UI_PopupTemplateList"));
        // The click on New returned after the editor had closed, so the list already holds the new
        // template, and it is the chosen one.
        EXPECT_EQ(popup.GetItemText(std::size_t(popup.GetValue())), u"Fresh");
        EXPECT_TRUE(kescore::filesupport::File::Exists(gone));

        // A delete that fails is shown, and the template stays listed.
        std::filesystem::remove(kescore::filesupport::ToNativePath(gone));
        // A folder with something in it now stands under the template's name. Deleting that path
        // as a file fails, because a folder that is not empty can't be removed that way.
        std::filesystem::create_directories(kescore::filesupport::ToNativePath(gone) / "busy");
        // The delete asks first, then reports that it failed, hence two answers in this order. The
        // delete that works, further down, needs just the Yes.
        AnswerNextModal(ClickButton("Yes"));
        AnswerNextModal(ClickButton("OK"));
        Click(NodeIn(inWindow, "UI_TextButtonDeleteTemplate"));
        EXPECT_EQ(popup.GetItemText(std::size_t(popup.GetValue())), u"Fresh");

        std::filesystem::remove_all(kescore::filesupport::ToNativePath(gone));
        // A real file is put back at the same path, so the second delete has something it can
        // remove.
        kescore::filesupport::File::Write(gone, DynamicMediaPacket({{"xmpDM:album", ""}}));
        AnswerNextModal(ClickButton("Yes"));
        Click(NodeIn(inWindow, "UI_TextButtonDeleteTemplate"));
        // With the template gone, the list falls back to All Metadata, its one remaining item,
        // which can't be deleted.
        EXPECT_EQ(popup.GetValue(), 0);
        EXPECT_EQ(popup.GetItemCount(), 1u);
        EXPECT_FALSE(NodeIn(inWindow, "UI_TextButtonDeleteTemplate").UI_IsEnabled());
        Click(NodeIn(inWindow, "UI_TextButtonCancel"));
    });
    // Cancel drops the settings, but a confirmed delete has already reached the disk and is not
    // undone.
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(std::filesystem::exists(kescore::filesupport::ToNativePath(gone)));
    EXPECT_TRUE(mSettings->mExportTemplatePath.empty());
}

TEST_F(MetadataExportDialogTest, DeletingAChosenTemplateThatIsNotListedLeavesTheListWhole)
{
    // The one template the list should show beside All Metadata; it must survive both deletes.
    const auto listed = WriteTemplate(true, u"Loud", DynamicMediaPacket({{"xmpDM:album", ""}}));
    // A host's template outside the folder, and a file of the folder that is not listed but has a listed title.
    for (const auto& chosen :
         {TestSupport::TempPath(u"Host.xmp"), Tov::PathUtils::MakeFullPath(Folder(true), u"Loud", u".XMP")}) {
        SCOPED_TRACE(kescore::ToUTF8(chosen));
        // The second path differs from the listed file in the case of its extension alone, so this
        // relies on a file system that keeps Loud.xmp and Loud.XMP apart. Elsewhere the write
        // would land on the listed file.
        kescore::filesupport::File::Write(chosen, DynamicMediaPacket({{"xmpDM:composer", "Clara"}}));
        mSettings->mExportTemplatePath = chosen;
        AnswerNextModal([&](QWidget& inWindow) {
            auto& popup = static_cast<kesui::controls::UI_Popup&>(NodeIn(inWindow, "UI_PopupTemplateList"));
            AnswerNextModal(ClickButton("Yes"));
            // Deletes the template the settings name. An entry looked up by title would be wrong
            // in the second pass, where the listed file is called Loud as well.
            Click(NodeIn(inWindow, "UI_TextButtonDeleteTemplate"));
            std::vector<std::u16string> items;
            for (std::size_t item = 0; item < popup.GetItemCount(); ++item)
                items.push_back(popup.GetItemText(item));
            EXPECT_EQ(items, (std::vector<std::u16string>{u"All Metadata", u"Loud"}));
            EXPECT_EQ(popup.GetValue(), 0);
            EXPECT_FALSE(NodeIn(inWindow, "UI_TextButtonDeleteTemplate").UI_IsEnabled());
            // Picks the remaining template to show that the list still works: Delete is enabled
            // again, and the settings end with the listed path.
            ChooseFromKeyboard(inWindow, "UI_PopupTemplateList", 1);
            EXPECT_TRUE(NodeIn(inWindow, "UI_TextButtonDeleteTemplate").UI_IsEnabled());
            Click(NodeIn(inWindow, "UI_TextButtonOK"));
        });
        EXPECT_EQ(Run(), 1);
        EXPECT_FALSE(kescore::filesupport::File::Exists(chosen));
        EXPECT_TRUE(kescore::filesupport::File::Exists(listed));
        EXPECT_EQ(mSettings->mExportTemplatePath, listed);
    }
}

/// A template of nothing but blanks is one that no export can follow: the dialog refuses it as it refuses a damaged
/// one, whether the settings name it (the dialog then opens with All Metadata) or the user picks it.
TEST_F(MetadataExportDialogTest, ABlankOrDamagedTemplateIsRefusedAsAnExportWouldRefuseIt)
{
    for (const char* contents : {" \n\t\n", "<x:xmpmeta"}) {
        SCOPED_TRACE(contents);
        mSettings->mExportTemplatePath = WriteTemplate(true, u"Refused", contents);
        std::vector<std::u16string> messages;
        // Answers either kind of window and records what it said. A message box has a text and an
        // OK; if the export dialog turns up in its place, "(no box)" is recorded and Cancel closes
        // it, so a missing message shows as a failed comparison and the test goes on.
        const auto note = [&](QWidget& inBox) {
            const auto* text = dynamic_cast<kesui::controls::UI_StaticText*>(FindInWindow(inBox, "Text"));
            messages.push_back(text ? text->GetValue() : u"(no box)");
            for (const char* button : {"OK", "UI_TextButtonCancel"})
                if (UI_Node* const node = FindInWindow(inBox, button)) return Click(*node);
        };
        // The template named by the settings is refused before the dialog opens, so this answer
        // has to be queued ahead of the dialog's own.
        AnswerNextModal(note);
        AnswerNextModal([&](QWidget& inWindow) {
            auto& popup = static_cast<kesui::controls::UI_Popup&>(NodeIn(inWindow, "UI_PopupTemplateList"));
            EXPECT_EQ(popup.GetValue(), 0);
            AnswerNextModal(note);
            // Moves from item 0 to the refused template at item 1. After the message the list is
            // back at 0, so the bad choice does not stick.
            Key(popup, Qt::Key_Down);
            EXPECT_EQ(popup.GetValue(), 0);
            Click(NodeIn(inWindow, "UI_TextButtonOK"));
        });
        EXPECT_EQ(Run(), 1);
        // Two messages, one from the opening and one from the user's choice.
        EXPECT_EQ(messages, std::vector<std::u16string>(2, u"Unable to parse Template."));
        EXPECT_EQ(mSettings->mExportTemplatePath, u"");
    }
}

TEST_F(MetadataExportDialogTest, AChosenTemplateThatIsNotListedShowsWhatItsEditorSaved)
{
    // Outside the template folder, so the list doesn't offer it and it is in use just because the
    // settings name it.
    const auto host = TestSupport::TempPath(u"Host.xmp");
    kescore::filesupport::File::Write(host, DynamicMediaPacket({{"xmpDM:composer", "Clara"}}));
    mSettings->mExportTemplatePath = host;
    // Looks the field up at each call, so the second reading does not depend on a control from
    // before the edit.
    const auto composer = [](QWidget& inWindow) {
        return static_cast<kesui::controls::UI_TextEdit&>(NodeIn(inWindow, "Value:xmpDM:composer")).GetValue();
    };
    AnswerNextModal([&](QWidget& inWindow) {
        EXPECT_EQ(composer(inWindow), u"Clara");
        AnswerNextModal([](QWidget& inEditor) {
            TypeInto(NodeIn(inEditor, "Value:xmpDM:composer"), "Robert");
            Click(NodeIn(inEditor, "UI_TextButtonOK"));
        });
        Click(NodeIn(inWindow, "UI_TextButtonEditTemplate"));
        // The export dialog is still the same window; it has to read the saved file again to show
        // Robert in place of Clara.
        EXPECT_EQ(composer(inWindow), u"Robert");
        Click(NodeIn(inWindow, "UI_TextButtonOK"));
    });
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(mSettings->mExportTemplatePath, host);
    // The editor saved to the host's own path and not to a copy in the template folder.
    EXPECT_EQ(ExifToolValue(kescore::filesupport::File::Read(host), "XMP-xmpDM:Composer"), "Robert");
}

TEST_F(MetadataExportDialogTest, ACacheOfPathsThatDoesNotReadIsMadeAgainAndBothDialogsOpen)
{
    const auto cache = Tov::PathUtils::MakeFullPath(kescore::filesupport::Dir::PrefDir(), u"EquivalentXMPPaths.xml");
    // A group as the cache stores it, whose boolean then reads "maybe".
    const auto& schema = *GetSchemaDefinitions().front();
    WriteEquivalentPaths({{kesmetadata::MakePropertyPath(schema, schema.Properties.front()), kesmetadata::Path{}}});
    std::string text = kescore::filesupport::File::Read(cache);
    const auto at = text.find(">false<");
    // Without a match the replace below would get a position past the end and throw. Both texts
    // are seven characters long, so nothing but the boolean changes.
    ASSERT_NE(at, std::string::npos) << text;
    kescore::filesupport::File::Write(cache, text.replace(at, 7, ">maybe<"));

    // Twice: the first opening mends the cache for the next.
    for (int opening = 0; opening < 2; ++opening) {
        bool editorOpened = false;
        AnswerNextModal([&](QWidget& inWindow) {
            // The editor is the second dialog that needs the cache. Finding its metadata view
            // shows that it was built in full, and Cancel keeps it from writing a template.
            AnswerNextModal([&](QWidget& inEditor) {
                editorOpened = FindInWindow(inEditor, "UI_MetadataView") != nullptr;
                Click(NodeIn(inEditor, "UI_TextButtonCancel"));
            });
            Click(NodeIn(inWindow, "UI_TextButtonNewTemplate"));
            Click(NodeIn(inWindow, "UI_TextButtonOK"));
        });
        EXPECT_EQ(Run(), 1) << opening;
        EXPECT_TRUE(editorOpened) << opening;
    }
    EXPECT_EQ(kescore::filesupport::File::Read(cache).find("maybe"), std::string::npos);
    // What the toolkit reports is written in its place, and reads.
    EquivalentPathGroups read;
    // The group written by hand pairs a property with an empty path. Its absence shows that the
    // cache was made anew, and not that the old one had its one bad value repaired.
    EXPECT_TRUE(ReadEquivalentPaths(read));
    EXPECT_FALSE(
        read.contains({kesmetadata::MakePropertyPath(schema, schema.Properties.front()), kesmetadata::Path{}}));
}

} // namespace
