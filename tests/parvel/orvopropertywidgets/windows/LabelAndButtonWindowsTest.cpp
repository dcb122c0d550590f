/*
 * Drives the button, check box, static text and text field windows, and the folder and file
 * choosers, with simulated clicks and key presses. The windows are created as children of mRoot,
 * and the input goes to the node behind a window, so a test can compare what the window stores
 * with what its node shows. A factory hands out a raw pointer that the test gives back with
 * Release, in one test from inside the window's own callback. Callbacks get a plain context
 * pointer, so the object behind it must live until the last click.
 */
#include "WindowTestSupport.h"

#include "orvowindow/FolderChooser.h"
#include "orvowindow/OrvoButtonWindow.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoEditWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include "ResourceScope.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"
#include "kesui/utility/Resources.h"

#include <cmath>

using namespace Orvo;
using namespace WindowTest;
using kesui::ui::RectF;

namespace {

// Read both inside a click callback and after it, to see how long a cursor lasts.
std::int32_t DisplayedCursor()
{
    return kesui::ui::UI_NodeManager::Get().GetResourceManager().GetDisplayedCursor();
}

} // namespace

TEST_F(WindowsTest, AButtonClickRunsItsCallbackOnceUnderTheBusyCursor)
{
    OrvoButtonWindow* button = nullptr;
    ASSERT_EQ(CreateButtonWindow(&button, 1, mRoot.get()), 0u);
    EXPECT_EQ(button->SetText(nullptr), kWindowResult_BadArgument);
    button->SetText(u"Browse...");
    EXPECT_EQ(button->GetText(), std::u16string(u"Browse..."));
    Place(*button, {10, 10, 100, 30});

    struct Context {
        int clicks = 0;
        // Starts at a value that is neither of the two cursors expected below, so a callback that
        // never ran cannot pass for one that did.
        std::int32_t cursorDuring = -1;
    } context;
    button->SetClickCallback(
        [](OrvoButtonWindow*, void* inContext) -> std::uint32_t {
            auto& seen = *static_cast<Context*>(inContext);
            ++seen.clicks;
            seen.cursorDuring = DisplayedCursor();
            return 0;
        },
        &context);
    UITestSupport::Click(*button->GetNode());
    EXPECT_EQ(context.clicks, 1);
    EXPECT_EQ(context.cursorDuring, 2);
    // The cursor is 2 while the callback runs and 0 once the click has returned, so the change
    // must be undone after the callback.
    EXPECT_EQ(DisplayedCursor(), 0);
    button->Release();
}

TEST_F(WindowsTest, ACheckBoxStoresTheUsersValueBeforeItsCallbackAndStaysFourteenHigh)
{
    OrvoCheckBoxWindow* box = nullptr;
    ASSERT_EQ(CreateCheckBoxWindow(&box, 1, mRoot.get()), 0u);
    box->SetText(u"Use Maximum Render Quality");
    // The null text is refused without touching the stored one, which the next line reads back.
    EXPECT_EQ(box->SetText(nullptr), kWindowResult_BadArgument);
    EXPECT_EQ(box->GetText(), std::u16string(u"Use Maximum Render Quality"));

    Heard heard;
    box->SetChangeCallback(&Heard::Changed<OrvoCheckBoxWindow>, &heard);
    // A value set by the program is not reported; only the user's click further down raises the
    // count.
    box->SetValue(true);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(heard.changes, 0);

    Place(*box, {0, 0, 200, 30});
    EXPECT_EQ(box->GetBounds(), (OrvoRect{0, 0, 200, 30}));
    // The window reports the full placement, but its node is cut to 14 high: 30 becomes 14, while
    // a placement of 10 further down stays 10.
    EXPECT_EQ(box->GetNode()->UI_GetLocalRectF(), (RectF{0, 0, 200, 14}));

    // Starts as the opposite of the value expected in the callback, so the check fails both when
    // the callback is skipped and when it still reads the old value.
    bool valueInCallback = true;
    heard.onChange = [&] { valueInCallback = box->GetValue(); };
    UITestSupport::Click(*box->GetNode(), {{6, 7}});
    EXPECT_EQ(heard.changes, 1);
    EXPECT_FALSE(valueInCallback);
    EXPECT_FALSE(box->GetValue());

    Place(*box, {0, 0, 200, 10});
    EXPECT_EQ(box->GetNode()->UI_GetLocalRectF().height, 10);
    box->Release();
}

TEST_F(WindowsTest, AStaticTextMeasuresInTheDefaultFontAndReportsSingleClicks)
{
    // Declared first and therefore destroyed last, after the font fetched below.
    const OrvoUI::ResourceScopeUser resources;
    OrvoStaticTextWindow* label = nullptr;
    ASSERT_EQ(CreateStaticTextWindow(&label, 1, mRoot.get()), 0u);
    EXPECT_EQ(label->GetTextWidth(), 0);
    label->SetText(u"Bitrate Encoding:");
    const auto font = OrvoUI::GetDefaultFont();
    ASSERT_TRUE(font);
    // Width and line height are rounded up to whole units, so a measured 83.2 would give 84.
    EXPECT_EQ(label->GetTextWidth(), std::ceil(font->MeasureText(u"Bitrate Encoding:")));
    EXPECT_EQ(label->GetLineHeight(), std::ceil(font->GetAscent() + font->GetDescent()));
    EXPECT_EQ(label->SetText(nullptr), kWindowResult_BadArgument);
    EXPECT_EQ(label->GetText(), std::u16string(u"Bitrate Encoding:"));

    label->SetAlignment(1);
    // The second alignment is kept apart from the first: setting it to 2 leaves the control at 1.
    label->SetSecondAlignment(2);
    auto& control = static_cast<kesui::controls::UI_StaticText&>(*label->GetNode());
    EXPECT_EQ(control.GetAlignment(), 1u);
    EXPECT_EQ(label->GetSecondAlignment(), 2u);

    // A placement renews the tool tip.
    label->SetToolTip(u"The bit rate");
    // Makes the node's tip differ from the window's; otherwise the check after the placement would
    // pass even if nothing had been renewed.
    label->GetNode()->UI_SetToolTip(u"stale");
    Place(*label, {10, 10, 200, 27});
    EXPECT_EQ(label->GetNode()->UI_GetToolTip(), u"The bit rate");

    std::vector<OrvoStaticTextWindow*> clicked;
    label->SetClickHandler([&](OrvoStaticTextWindow* inWindow) { clicked.push_back(inWindow); });
    UITestSupport::Click(*label->GetNode());
    EXPECT_EQ(clicked, std::vector<OrvoStaticTextWindow*>{label});

    // An empty handler takes the old one away, so the next click leaves the list at one entry.
    label->SetClickHandler({});
    UITestSupport::Click(*label->GetNode());
    EXPECT_EQ(clicked.size(), 1u);

    kesui::ui::KeyboardEvent key;
    key.code = kesui::ui::kKey_Space;
    // The label leaves a key press unhandled, even Space.
    EXPECT_FALSE(label->GetNode()->UI_DoKeyboardEvent(key));
    label->Release();
}

TEST_F(WindowsTest, ATextFieldReportsOnlyACommittedChange)
{
    OrvoEditWindow* edit = nullptr;
    ASSERT_EQ(CreateEditWindow(&edit, 1, mRoot.get(), false, false), 0u);
    EXPECT_EQ(edit->GetEditKind(), kEditKind_Text);
    EXPECT_FALSE(edit->IsMultiLine());
    Place(*edit, {10, 10, 200, 30});
    Heard heard;
    edit->SetChangeCallback(&Heard::Changed<OrvoEditWindow>, &heard);
    edit->SetText(u"clip");
    EXPECT_EQ(heard.changes, 0);

    auto& node = *edit->GetNode();
    node.UI_GainKeyboardFocus();
    UITestSupport::Key(node, Qt::Key_End);
    // The text goes from clip to clips and back to clip, so Return finds nothing to commit and
    // stays silent.
    UITestSupport::Type(node, "s");
    UITestSupport::Key(node, Qt::Key_Backspace);
    UITestSupport::Key(node, Qt::Key_Return);
    EXPECT_EQ(heard.changes, 0);

    UITestSupport::Type(node, "_01");
    // Typed text lives in the node until Return; up to then the window still answers with the last
    // committed text.
    EXPECT_EQ(edit->GetText(), std::u16string(u"clip"));
    UITestSupport::Key(node, Qt::Key_Return);
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(edit->GetText(), std::u16string(u"clip_01"));
    edit->Release();

    OrvoEditWindow* notes = nullptr;
    ASSERT_EQ(CreateEditWindow(&notes, 2, mRoot.get(), true, true), 0u);
    EXPECT_TRUE(notes->IsMultiLine());
    EXPECT_TRUE(static_cast<kesui::controls::UI_TextEdit*>(notes->GetNode())->IsMultiLine());
    notes->Release();
}

// Picking a value may rebuild the row that holds the control before its handler returns.
TEST_F(WindowsTest, AWindowReleasedInsideItsOwnCallbackGoesCleanly)
{
    OrvoCheckBoxWindow* box = nullptr;
    ASSERT_EQ(CreateCheckBoxWindow(&box, 1, mRoot.get()), 0u);
    Place(*box, {10, 10, 200, 30});
    Heard heard;
    // The callback gives up the only reference the test holds, so box must not be used after the
    // click.
    heard.onChange = [&] { box->Release(); };
    box->SetChangeCallback(&Heard::Changed<OrvoCheckBoxWindow>, &heard);
    UITestSupport::Click(*box->GetNode(), {{6, 7}});
    EXPECT_EQ(heard.changes, 1);
    EXPECT_EQ(mRoot->GetChildCount(), 0u);

    OrvoEditWindow* edit = nullptr;
    ASSERT_EQ(CreateEditWindow(&edit, 1, mRoot.get(), false, false), 0u);
    Place(*edit, {10, 10, 200, 30});
    heard.onChange = [&] { edit->Release(); };
    edit->SetChangeCallback(&Heard::Changed<OrvoEditWindow>, &heard);
    edit->GetNode()->UI_GainKeyboardFocus();
    UITestSupport::Type(*edit->GetNode(), "x");
    UITestSupport::Key(*edit->GetNode(), Qt::Key_Return);
    // The same Heard serves the check box and the field, so its count goes on from 1 to 2.
    EXPECT_EQ(heard.changes, 2);
    EXPECT_EQ(mRoot->GetChildCount(), 0u);

    OrvoButtonWindow* button = nullptr;
    ASSERT_EQ(CreateButtonWindow(&button, 1, mRoot.get()), 0u);
    Place(*button, {10, 10, 100, 30});
    button->SetCallback(
        [](std::uint32_t inPhase, void* inContext, OrvoWindow*) -> std::uint32_t {
            // Releases in the press phase alone, so a call for another phase cannot release the
            // button a second time.
            if (inPhase == kWindowPhase_Press) static_cast<OrvoButtonWindow*>(inContext)->Release();
            return 0;
        },
        button);
    UITestSupport::Click(*button->GetNode());
    EXPECT_EQ(mRoot->GetChildCount(), 0u);
    // Runs whatever the three released windows may have left in the event queue, now that they are
    // gone.
    kesui::ui::ProcessPendingEvents();
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(WindowsTest, TheFolderChooserAnswersNothingWhenCancelled)
{
    OrvoButtonWindow* browse = nullptr;
    ASSERT_EQ(CreateButtonWindow(&browse, 1, mRoot.get()), 0u);
    UITestSupport::AnswerNextModal([](QWidget& inChooser) { inChooser.close(); });
    // Closing the chooser counts as cancelling, and the answer is an empty text, not the start
    // folder.
    EXPECT_EQ(ShowFolderChooser(u"/tmp", browse), u"");
    EXPECT_EQ(ShowFileChooser(u"/tmp", browse), u"");
    browse->Release();
}
