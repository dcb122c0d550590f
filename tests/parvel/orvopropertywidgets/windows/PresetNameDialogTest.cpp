/*
 * Checks the dialog that asks for a preset's name and for which settings to save with it, once
 * through the function that shows it and once through the dialog object. Running the dialog
 * blocks, so the answers are queued beforehand and used up in order: the dialog, then a refusal
 * box if one is due, then the dialog again. The lambdas write to locals of the test, which are
 * still alive because the answers run inside the blocking call.
 */
#include "DialogTestSupport.h"

#include "orvowindow/OrvoPresetNameDialog.h"

#include "Transcoder.h"

#include "kesui/controls/Buttons.h"

using namespace DialogTest;
using namespace TestSupport;

namespace {

constexpr char16_t kRequired[] = u"You must type a name for the preset.";
constexpr char16_t kTooLong[] = u"The preset name should not be more than 100 characters long.";

class PresetNameDialogTest : public DialogsTest
{
protected:
    void SetUp() override
    {
        DialogsTest::SetUp();
        AddTestSource(*mModel);
    }

    // Must stay above mModel: members are built in the order of declaration, and the model is made
    // from this module. They are destroyed in reverse, so the model goes first.
    ScopedScriptedModule mFormat;
    boost::shared_ptr<Orvo::Transcoder> mModel = MakeModel(mFormat.GetModule());
};

QLineEdit* NameField(QWidget& inDialog)
{
    // Gives the Qt line edit behind the node, since the tests need its selection and a way to set
    // its text without typing.
    return qobject_cast<QLineEdit*>(FindInWindow(inDialog, "PresetEdit")->GetPeer());
}

} // namespace

TEST_F(PresetNameDialogTest, TheNameIsAcceptedOrRefusedAsTyped)
{
    // The limit is 100 characters, and leading spaces count: 99 spaces and two letters make 101
    // and are refused. A name of spaces only counts as missing, yet a lone tab is accepted, and
    // spaces in front of a letter are kept.
    const struct {
        QString typed;
        const char16_t* refusal; // null: accepted
    } cases[] = {
        {QString(100, u'n'), nullptr},       {QString(101, u'n'), kTooLong},
        {QStringLiteral("   x"), nullptr},   {QString(99, u' ') + QStringLiteral("ab"), kTooLong},
        {QStringLiteral("    "), kRequired}, {QString(), kRequired},
        {QStringLiteral("\t"), nullptr},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.typed.toStdString());
        std::u16string name = u"Proposed";
        std::u16string refusal;
        QString selectedAfterRefusal;
        UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
            EXPECT_EQ(NameField(inDialog)->text(), QStringLiteral("Proposed"));
            // Tab moves the focus when typed: such a name is pasted.
            if (entry.typed.contains(u'\t'))
                NameField(inDialog)->setText(entry.typed);
            else
                TypeInto(inDialog, "PresetEdit", entry.typed);
            ClickLater(inDialog, "ButtonOK");
        });
        if (entry.refusal) {
            // Queued only for refused names; an answer left over from an accepted name would fail
            // the check that all were used.
            AnswerBox(refusal);
            // The dialog stays open with the name selected for correction; the user gives up.
            UITestSupport::AnswerNextModal([&](QWidget& inDialog) {
                // Compared with the whole typed name below, so everything has to be selected, not
                // just a part.
                selectedAfterRefusal = NameField(inDialog)->selectedText();
                ClickLater(inDialog, "ButtonCancel");
            });
        }
        const bool keep = true;
        const std::int32_t result = OrvoUI::Dialogs::DisplayPresetSaveDialog(mRoot.get(), mModel, name, &keep, &keep);
        EXPECT_TRUE(UITestSupport::AllModalsAnswered());
        if (entry.refusal) {
            // A refused and then cancelled name returns 1 and leaves the caller's text alone; an
            // accepted one returns 0 and replaces it.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(name, u"Proposed");
            EXPECT_EQ(refusal, entry.refusal);
            EXPECT_EQ(selectedAfterRefusal, entry.typed);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(name, entry.typed.toStdU16String());
        }
    }
}

TEST_F(PresetNameDialogTest, TheBoxesOfferedFollowTheModelAndTheirChoicesAreKept)
{
    // Both offered: the user clears the effects box.
    Tov::InterfaceRef<Orvo::OrvoPresetNameDialog> dialog;
    Orvo::CreatePresetNameDialog(dialog, mRoot.get(), mModel.get(), true, true);
    UITestSupport::AnswerNextModal([](QWidget& inDialog) {
        auto* const effects = FindInWindow(inDialog, "ChkSaveFilters");
        auto* const publish = FindInWindow(inDialog, "ChkSaveOthers");
        EXPECT_TRUE(effects->UI_IsShown());
        EXPECT_EQ(static_cast<kesui::controls::UI_Checkbox*>(effects)->GetText(), u"Save Effects Settings");
        EXPECT_EQ(static_cast<kesui::controls::UI_Checkbox*>(publish)->GetText(), u"Save Publish Settings");
        EXPECT_EQ(NameField(inDialog)->text(), QString());
        UITestSupport::SaveScreenshot(inDialog, "PresetNameDialog", 2);
        // The box starts ticked because RunModal is given true for it, so one click clears it.
        UITestSupport::Click(*effects, {{6, 7}});
        TypeInto(inDialog, "PresetEdit", QStringLiteral("Web 720p"));
        ClickLater(inDialog, "ButtonOK");
    });
    // With null as the proposed name the field opens empty.
    EXPECT_EQ(dialog->RunModal(u"Choose Name", u"", nullptr, 100, true, true), 0u);
    EXPECT_EQ(dialog->GetName(), u"Web 720p");
    EXPECT_FALSE(dialog->GetSaveFilters());
    EXPECT_TRUE(dialog->GetSaveOthers());
    void* self = nullptr;
    EXPECT_EQ(dialog->QueryInterface(Tov::Guid::StringToGUID("39355C6D-174B-4430-A096-8885F8A6EC5D"), &self), 0u);
    EXPECT_EQ(self, dialog.Get());
    EXPECT_NE(dialog->QueryInterface(Tov::Guid::StringToGUID("075E39B8-BDB9-4CBD-9690-6BDCE2607BC6"), &self), 0u);
    // The pointer still held the dialog from the query before, so null here shows that a failed
    // query clears it.
    EXPECT_EQ(self, nullptr);

    // A box the model hides keeps the caller's value, whatever the archive says.
    mModel->SetVisibleDialogElements(std::uint64_t(1) << 36, false);
    std::u16string name = u"Mine";
    const bool saveFilters = true;
    const bool saveOthers = false;
    UITestSupport::AnswerNextModal([](QWidget& inDialog) {
        EXPECT_FALSE(FindInWindow(inDialog, "ChkSaveFilters")->UI_IsShown());
        EXPECT_TRUE(FindInWindow(inDialog, "ChkSaveOthers")->UI_IsShown());
        ClickLater(inDialog, "ButtonCancel");
    });
    // Cancelling returns 1 and keeps the name the caller passed in.
    EXPECT_EQ(OrvoUI::Dialogs::DisplayPresetSaveDialog(mRoot.get(), mModel, name, &saveFilters, &saveOthers), 1);
    EXPECT_EQ(name, u"Mine");

    Tov::InterfaceRef<Orvo::OrvoPresetNameDialog> hidden;
    Orvo::CreatePresetNameDialog(hidden, mRoot.get(), mModel.get(), false, true);
    UITestSupport::AnswerNextModal([](QWidget& inDialog) { ClickLater(inDialog, "ButtonOK"); });
    // The flags given here are the reverse of those given at creation, and the results follow
    // these: the hidden box still answers true, the visible one false.
    EXPECT_EQ(hidden->RunModal(u"Choose Name", u"", u"Mine", 100, true, false), 0u);
    EXPECT_TRUE(hidden->GetSaveFilters());
    EXPECT_FALSE(hidden->GetSaveOthers());
}
