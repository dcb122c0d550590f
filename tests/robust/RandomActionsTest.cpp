#include "RandomUser.h"

#include "AdvancedSettingsPaneView.h"
#include "CuePointsView.h"
#include "DialogTestSupport.h"
#include "RealMedia.h"
#include "ResourceScope.h"

#include "kescore/String.h"
#include "kesui/skribo/Skribo.h"

#include <QApplication>
#include <QEventLoop>

#include <iostream>

namespace {

using namespace DialogTestSupport;
using TestSupport::TempPath;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kActions = 800;
#else
constexpr int kActions = 2000;
#endif

struct Format {
    char fileType[5];
    char classID[5];
    const char16_t* extension;
};

const Format kFormats[] = {{"H264", "TWEQ", u".mp4"}, {"FLVN", "ORVO", u".flv"}, {"AVIV", "????", u".avi"},
                           {"MooV", "ORVQ", u".mov"}, {"WAVE", "ORVW", u".wav"}, {"wmv_", "ORV_", u".wmv"}};

const std::uint32_t kModes[] = {Orvo::kDialogMode_Compact, 0, Orvo::kDialogMode_AllowCustomPreset,
                                Orvo::kDialogMode_NoPresets};

class RandomActionsTest : public DialogTest
{
protected:
    void Report(const RandomUser::User& inUser, std::uint64_t inSeed)
    {
        for (const auto& caught : mCaught)
            ADD_FAILURE() << "reached the event loop: " << kescore::ToUTF8(caught);
        if (HasFailure())
            std::cout << "Replay with PARVEL_RANDOM_SEED=" << inSeed << "; the last actions were:\n"
                      << inUser.RecentActions();
    }
};

/// Runs until the user has spent the window's part of the budget and closed every modal window.
void RunUntilSpent(const RandomUser::User& inUser)
{
    while (inUser.Acting() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The whole dialog, opening after opening: a random format and dialog mode, then whatever the user does, which
// ends each opening with OK, Queue, Export, Cancel or the close box, sometimes with an export under way.
TEST_F(RandomActionsTest, TheSettingsDialogWithstandsARandomUser)
{
    const std::uint64_t seed = RandomUser::RunSeed();
    std::cout << "PARVEL_RANDOM_SEED=" << seed << std::endl;
    RandomUser::User user(seed, RandomUser::RunLength(kActions));
    const auto sequence = ClipSequence(u"source.mp4");
    int opening = 0;
    while (user.Remaining() > 0 && !HasFailure()) {
        const Format& format = kFormats[user.Random()() % std::size(kFormats)];
        const std::uint32_t mode = kModes[user.Random()() % std::size(kModes)];
        user.Note("open the dialog on " + std::string(format.fileType) + " in mode " + std::to_string(mode));
        const std::u16string output =
            TempPath(u"out-" + kescore::ToUTF16(std::to_string(++opening)) + format.extension);
        const auto dialog = MakeDialog(RealFormat(format.fileType, format.classID), sequence, output);
        ASSERT_TRUE(dialog);
        user.Start();
        const auto result = dialog->RunModal(nullptr, nullptr, mode);
        EXPECT_LE(result, 1u) << "an error escaped the dialog";
    }
    Report(user, seed);
}

// The preview pane and the cue points over a real clip, in a window of their own: crop, zoom, the timeline's
// playhead and range, and the cue-point list, with frames decoding on workers while the user goes on.
TEST_F(RandomActionsTest, ThePreviewAndTheCuePointsWithstandARandomUser)
{
    const std::uint64_t seed = RandomUser::RunSeed();
    std::cout << "PARVEL_RANDOM_SEED=" << seed << std::endl;
    RandomUser::User user(seed, RandomUser::RunLength(kActions) / 2);
    const auto clip = MediaSupport::MakeClip(u"source.mp4", {.seconds = 2.0});
    while (user.Remaining() > 0 && !HasFailure()) {
        // A new pane now and then: one goes while its frames are still being made.
        const bool flv = user.Random()() % 2;
        user.Note(std::string("open the pane on ") + (flv ? "FLV" : "H.264"));
        auto model =
            flv ? RealMedia::MakeModel(clip, Tov::FourCC("FLVN"), Tov::FourCC("ORVO")) : RealMedia::MakeModel(clip);
        ASSERT_TRUE(model);
        OrvoUI::ResourceScopeUser scope;
        auto root = UITestSupport::MakeShownRoot(1200, 800);
        auto pane = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), model, false);
        root->ChildPushBack(pane);
        pane->InitUI();
        pane->UI_SetLocalRectF({0, 0, 800, 800});
        auto cues = kesui::ui::MakeNode<OrvoUI::CuePointsView>(&kesui::skribo::GetDefaultSupplier(), model);
        root->ChildPushBack(cues);
        cues->UI_SetLocalRectF({800, 0, 400, 800});
        user.StartOn(*root->GetPeer(), 150);
        RunUntilSpent(user);
        root->ChildRemove(cues.get());
        root->ChildRemove(pane.get());
    }
    Report(user, seed);
}

} // namespace
