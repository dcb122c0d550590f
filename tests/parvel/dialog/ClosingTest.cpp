#include "DialogTestSupport.h"

#include "ScriptedExporterModule.h"
#include "TestSupport.h"

#include "kescore/FileSupport.h"

#include <filesystem>

namespace {

using namespace DialogTestSupport;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

class ClosingTest : public DialogTest
{
};

/// Once the window just answered has gone: notes whether the settings window is still open, and cancels it.
void NoteOpenAndCancel(const DialogRef& inDialog, bool& outOpen)
{
    Later([inDialog, &outOpen] {
        outOpen = SettingsWindow(*inDialog)->isVisible();
        if (outOpen) ClickIn(*SettingsWindow(*inDialog), "Cancel");
    });
}

/// Custom settings accepted through the Save Preset dialog: a name saves them and the host takes the job; a
/// cancelled name keeps the window open. OK and Queue (OK's stand-in) go the same way.
TEST_F(ClosingTest, AcceptingCustomSettingsThroughTheSavePresetDialog)
{
    TestSupport::ScopedScriptedModule module;
    const struct {
        const char* accept;
        std::vector<Orvo::DialogElement> hidden;
        bool named;
    } cases[] = {{"Queue", {}, true},
                 {"Queue", {}, false},
                 {"OK", {Orvo::kDialogElement_ExportButton, Orvo::kDialogElement_QueueButton}, true},
                 {"OK", {Orvo::kDialogElement_ExportButton, Orvo::kDialogElement_QueueButton}, false}};
    int run = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.accept << (test.named ? " named" : " not named"));
        const auto dialog = MakeDialog(module.GetModule(), TestSupport::MakeTestSequence(), TempPath(u"closing.tst"));
        for (const auto element : test.hidden)
            dialog->SetVisibleDialogElements(Orvo::DialogElementBit(element), false);
        const std::u16string name = u"Mine " + std::u16string(1, char16_t(u'0' + run++));
        bool stillOpen = false;
        AnswerNextModal([&](QWidget& inWindow) {
            ClickIn(inWindow, "MaximumRenderQuality");
            ClickIn(inWindow, test.accept);
        });
        if (test.named) {
            AnswerNextModal(NamePreset(name));
        } else {
            AnswerNextModal([&](QWidget& inNameDialog) {
                ClickIn(inNameDialog, "ButtonCancel");
                NoteOpenAndCancel(dialog, stillOpen);
            });
        }
        const std::uint32_t ended = dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        if (test.named) {
            EXPECT_EQ(ended, 0u);
            EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_OK);
            EXPECT_TRUE(dialog->IsPresetKnown(name.c_str(), false));
        } else {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(ended, 1u);
            EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
            EXPECT_FALSE(dialog->IsPresetKnown(name.c_str(), false));
        }
    }
}

/// Without Queue, Export is the window's default button but never its OK: a finished export ends the run as
/// exported, and a No to replacing a file keeps the window open.
TEST_F(ClosingTest, WithoutQueueExportIsNoOK)
{
    const auto sequence = ClipSequence(u"source.mp4");
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        const std::u16string output = TempPath(existing ? u"existing.mp4" : u"new.mp4");
        if (existing) kescore::filesupport::File::Write(output, "old");
        const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, output);
        dialog->SetVisibleDialogElements(Orvo::DialogElementBit(Orvo::kDialogElement_QueueButton), false);
        bool stillOpen = false;
        AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
        if (existing)
            AnswerNextModal([&](QWidget& inBox) {
                ClickIn(inBox, "No");
                NoteOpenAndCancel(dialog, stillOpen);
            });
        const std::uint32_t ended = dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
        EXPECT_EQ(ended, 1u);
        if (existing) {
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Cancelled);
            EXPECT_EQ(kescore::filesupport::File::Read(output), "old");
        } else {
            EXPECT_EQ(CommitState(*dialog), Orvo::kCommitState_Exported);
            EXPECT_TRUE(std::filesystem::exists(kescore::ToUTF8(output)));
        }
    }
}

} // namespace
