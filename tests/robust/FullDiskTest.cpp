#include "DialogTestSupport.h"

#include "MediaSupport.h"
#include "TestSupport.h"

#include "Vantry/PresetManager.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

namespace {

using namespace DialogTestSupport;
using TestSupport::TempPath;
using UITestSupport::AnswerNextModal;

/// A disk that fills after a few kilobytes, while the dialog runs.
constexpr std::uint64_t kRoomLeft = 16000;

class FullDiskTest : public DialogTest
{
protected:
    /// The files in the folder that are not hidden temporaries.
    static std::vector<std::string> Visible(const std::u16string& inFolder)
    {
        std::vector<std::string> names;
        for (const auto& name : TestSupport::ListFolder(inFolder))
            if (!name.starts_with(".")) names.push_back(name);
        return names;
    }
};

// The export runs out of disk: the user reads why, the dialog stays open, and no file stands under the output's
// name.
TEST_F(FullDiskTest, AnExportSaysTheDiskIsFullAndLeavesNoFile)
{
    Tov::InterfaceRef<Brn::ISequence> sequence = ClipSequence(u"source.mp4", 2.0);
    const std::u16string output = TempPath(u"out.mp4");
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), sequence, output);
    std::u16string message;
    bool stayed = false;
    AnswerNextModal([](QWidget& inWindow) { ClickIn(inWindow, "Export"); });
    AnswerBox([&](QWidget& inBox) {
        message = BoxText(inBox);
        ClickIn(inBox, "OK");
        Later([&] {
            stayed = SettingsWindow(*dialog) && SettingsWindow(*dialog)->isVisible();
            ClickIn(*SettingsWindow(*dialog), "Cancel");
        });
    });
    {
        const TestSupport::FileSizeLimit full(kRoomLeft);
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    }
    EXPECT_THAT(kescore::ToUTF8(message), testing::HasSubstr("disk is full"));
    EXPECT_TRUE(stayed);
    EXPECT_THAT(Visible(TestSupport::TempFolder().u16string()), testing::Not(testing::Contains("out.mp4")));
    EXPECT_NE(CommitState(*dialog), Orvo::kCommitState_Exported);
}

// Saving a preset on a full disk says so, and leaves the presets saved before as they were.
TEST_F(FullDiskTest, APresetSaveSaysTheDiskIsFullAndKeepsTheEarlierPresets)
{
    const auto dialog = MakeDialog(RealFormat("H264", "TWEQ"), ClipSequence(u"source.mp4"), TempPath(u"out.mp4"));
    std::function<void()> cancelOnceSaved = [&] {
        if (!dialog->IsPresetKnown(u"Earlier", false)) return Later(cancelOnceSaved, 20);
        ClickIn(*SettingsWindow(*dialog), "Cancel");
    };
    // One preset saved while there is room, then a second one on a full disk.
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Save");
    });
    AnswerNextModal([&](QWidget& inWindow) {
        NamePreset(u"Earlier")(inWindow);
        Later(cancelOnceSaved);
    });
    dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    const auto manager = Vantry::InstantiatePresetManager(RealFormat("H264", "TWEQ"), nullptr);
    const std::u16string folder = manager->GetUserPresetFolder();
    const auto before = TestSupport::ListFolder(folder);
    ASSERT_EQ(Visible(folder), std::vector<std::string>{"Earlier.ovpr"});
    const std::string earlier = kescore::filesupport::File::Read(folder + u"/Earlier.ovpr");

    std::vector<std::u16string> messages;
    auto readAndClose = [&](QWidget& inBox) {
        messages.push_back(BoxText(inBox));
        ClickIn(inBox, "OK");
        Later([&] { ClickIn(*SettingsWindow(*dialog), "Cancel"); });
    };
    AnswerNextModal([](QWidget& inWindow) {
        ClickIn(inWindow, "MaximumRenderQuality");
        ClickIn(inWindow, "Save");
    });
    AnswerNextModal(NamePreset(u"Later"));
    AnswerNextModal(readAndClose);
    {
        const TestSupport::FileSizeLimit full(0);
        dialog->RunModal(nullptr, nullptr, Orvo::kDialogMode_Compact);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(kescore::ToUTF8(messages[0]), testing::HasSubstr("disk is full"));
    EXPECT_EQ(TestSupport::ListFolder(folder), before);
    EXPECT_EQ(kescore::filesupport::File::Read(folder + u"/Earlier.ovpr"), earlier);
}

} // namespace
