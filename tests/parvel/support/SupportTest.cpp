/*
 * Checks the shared helpers of the interface: the counted resource scope, the default font, debug
 * switches, the wait cursor and the message boxes. The scope and font tests use no fixture,
 * because they have to start with nothing entered or pushed. For a modal box the answer is
 * arranged before the call that shows it, since that call returns only once the box is answered.
 */
#include "UITestSupport.h"

#include "DebugSwitch.h"
#include "MessageBox.h"
#include "ResourceScope.h"
#include "WaitCursorScope.h"

#include "kescore/DebugDatabase.h"
#include "kesui/dialogs/MessageBox.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <stdexcept>

using namespace OrvoUI;
using namespace UITestSupport;

namespace {

std::int32_t DisplayedCursor()
{
    return kesui::ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor();
}

/// Answers the next box by clicking its button of that identifier, or by closing its window.
void AnswerWith(const std::string& inButton)
{
    // The name is captured by value because the handler runs later, when the box is up and this
    // function has returned.
    AnswerNextModal([inButton](QWidget& inWindow) {
        if (inButton.empty()) {
            inWindow.close();
            return;
        }
        UI_Node* const button = FindInWindow(inWindow, inButton);
        // Inside the handler this leaves only the handler, so a missing button is reported and not
        // clicked through a null pointer.
        ASSERT_NE(button, nullptr) << inButton;
        Click(*button);
    });
}

class SupportTest : public UITest
{
};

} // namespace

TEST(ResourceScope, NestedUsersShareOneSetUntilTheLastLeaves)
{
    EXPECT_EQ(GetResourceManager(), nullptr);
    // The count goes 1, 2, 1, 0: the same manager has to survive the inner leave and vanish with
    // the outer one.
    EnterResourceScope();
    auto* const manager = GetResourceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(GetImageResourceCache(), nullptr);
    EXPECT_NE(GetImageProvider(), nullptr);
    EXPECT_TRUE(manager->HasResource(kesui::utility::ResourceType::kLayout, "SavePresetDialog"));
    EnterResourceScope();
    LeaveResourceScope();
    EXPECT_EQ(GetResourceManager(), manager);
    LeaveResourceScope();
    EXPECT_EQ(GetResourceManager(), nullptr);
    EXPECT_EQ(GetImageResourceCache(), nullptr);
    // A surplus leave changes nothing: the next enter still makes a set.
    LeaveResourceScope();
    EnterResourceScope();
    EXPECT_NE(GetResourceManager(), nullptr);
    // Balances the last enter, so the set does not live on into whichever test runs next.
    LeaveResourceScope();
}

TEST(ResourceScope, TheFirstFontPushedStaysUntilTheLastPop)
{
    const auto first = kesui::skribo::MakeFont(u"Sans", 11);
    const auto second = kesui::skribo::MakeFont(u"Sans", 13);
    PushDefaultFont(first);
    PushDefaultFont(second);
    // The second push is counted but does not replace the font, so two pops are needed before the
    // default is empty.
    EXPECT_EQ(GetDefaultFont(), first);
    PopDefaultFont();
    EXPECT_EQ(GetDefaultFont(), first);
    PopDefaultFont();
    EXPECT_FALSE(GetDefaultFont());
    PopDefaultFont();
    // The pop before this one was surplus. If it had driven the count below zero, this push would
    // not count as the first and its font would not be taken.
    PushDefaultFont(second);
    EXPECT_EQ(GetDefaultFont(), second);
    PopDefaultFont();
}

TEST(DebugSwitch, OnlyTheExactTextTrueIsOn)
{
    auto& database = kescore::debug::DebugDatabase::Instance();
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {"1", false}, {"false", false}, {"", false}};
    for (const auto& entry : cases) {
        database.SetEntry("Orvo.TestSwitch", entry.value);
        // The fallback is true, so every false in the table must come from the stored text and not
        // from the default.
        EXPECT_EQ(GetDebugSwitch(database, "Orvo.TestSwitch", true), entry.on) << entry.value;
    }
    // No entry is set here for these two switches, so each call is expected to return its
    // fallback.
    EXPECT_TRUE(GetDebugSwitch(database, kSwitch_UseExportProgressCallback, true));
    EXPECT_FALSE(GetDebugSwitch(database, kSwitch_EnableMatchSequence, false));
    EXPECT_EQ(BoolToText(true), "true");
    EXPECT_EQ(BoolToText(false), "false");
}

TEST_F(SupportTest, TheWaitCursorEndsWithTheNormalCursorWhateverHappens)
{
    try {
        const WaitCursorScope busy(kCursor_Busy, kCursor_Normal);
        EXPECT_EQ(DisplayedCursor(), 2);
        {
            const WaitCursorScope inner(kCursor_Busy, kCursor_Normal);
        }
        // No stack of cursors: the inner scope's end showed its own cursor.
        EXPECT_EQ(DisplayedCursor(), 0);
        // Shows the busy cursor again, so that the normal cursor seen in the handler must come
        // from the outer scope's end during unwinding and not from the inner one.
        WaitCursorScope::Display(kCursor_Busy);
        throw std::runtime_error("slow step failed");
    } catch (const std::runtime_error&) {
        EXPECT_EQ(DisplayedCursor(), 0);
    }
    // A cursor shown before the scope is not brought back.
    WaitCursorScope::Display(10);
    {
        const WaitCursorScope busy;
    }
    // The scope ends on the normal cursor, 0, and not on the 10 shown before it.
    EXPECT_EQ(DisplayedCursor(), 0);
}

TEST_F(SupportTest, TheMessageBoxAnswersByTheButtonChosen)
{
    const auto root = MakeShownRoot(300, 200);
    const struct {
        std::uint32_t buttons;
        std::string choose;
        std::int32_t answer;
    } cases[] = {
        {Dialogs::kButtons_YesNo, "Yes", Dialogs::kAnswer_Yes},
        {Dialogs::kButtons_YesNo, "No", Dialogs::kAnswer_No},
        {Dialogs::kButtons_YesNoCancel, "Cancel", Dialogs::kAnswer_Other},
        {Dialogs::kButtons_OK, "OK", Dialogs::kAnswer_OK},
        {Dialogs::kButtons_OK, "", Dialogs::kAnswer_Other},
        {Dialogs::kButtons_OKCancel, "Cancel", Dialogs::kAnswer_Other},
    };
    for (const auto& entry : cases) {
        // Must come first: the next call blocks in the box until something answers it.
        AnswerWith(entry.choose);
        EXPECT_EQ(Dialogs::ShowMessageBox(root->UI_GetDrawSupplier(), root.get(), u"Orvo", u"Replace the file?",
                                          entry.buttons, Dialogs::kIcon_Question),
                  entry.answer)
            << entry.buttons << " " << entry.choose;
    }
    // Without a parent, too.
    AnswerWith("OK");
    EXPECT_EQ(Dialogs::ShowMessageBox(nullptr, nullptr, u"Orvo", u"Done", Dialogs::kButtons_OK, Dialogs::kIcon_Note),
              Dialogs::kAnswer_OK);
    root->Close();
}

TEST_F(SupportTest, TheStopBoxShowsOnlyOverALivingRoot)
{
    // Nothing recorded: no box, so no answer is needed.
    Dialogs::ShowStopMessage(u"Orvo", u"Frame dimension not supported.");

    auto root = MakeShownRoot(300, 200);
    // Only a plain pointer is handed over; the test keeps ownership of the root and destroys it
    // further down.
    Dialogs::RecordStopMessageRoot(root.get());
    AnswerWith("OK");
    Dialogs::ShowStopMessage(u"Orvo", u"Frame dimension not supported.");
    // Proves that the box really appeared, since the arranged answer would otherwise still be
    // waiting.
    EXPECT_TRUE(AllModalsAnswered());

    // The host's window went: the recorded root must not be used.
    root->Close();
    root.reset();
    // Lets work left over from closing the window run first, so the last call meets a root that is
    // entirely gone. No answer is arranged for it, because no box may appear.
    kesui::ui::ProcessPendingEvents();
    Dialogs::ShowStopMessage(u"Orvo", u"Frame dimension not supported.");
}
