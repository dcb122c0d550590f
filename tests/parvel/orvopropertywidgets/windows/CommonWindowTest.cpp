/*
 * Holds the eight window kinds to the rules they share: creation, state bits, owner, tooltip,
 * press and release callbacks, and reference counting. A table adapts the factories to one
 * signature, so the same checks can loop over every kind and name the few differences by its
 * label. Other tests cover a plain rectangle, a window made without a kind, and a window that
 * outlives its parent. Pending events are processed after releases so that one pass does not leak
 * into the next.
 */
#include "WindowTestSupport.h"

#include "orvowindow/OrvoButtonWindow.h"
#include "orvowindow/OrvoCheckBoxWindow.h"
#include "orvowindow/OrvoEditWindow.h"
#include "orvowindow/OrvoFloatEditWindow.h"
#include "orvowindow/OrvoPopUpWindow.h"
#include "orvowindow/OrvoRadioButtonGroupWindow.h"
#include "orvowindow/OrvoSliderWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"
#include "orvowindow/WindowExceptions.h"

#include "kesui/ui/Application.h"

#include <QWidget>

using namespace Orvo;
using namespace WindowTest;
using kesui::ui::UI_Node;

namespace {

/// Every kind, made by its factory over a parent.
struct Kind {
    const char* name;
    std::function<std::uint32_t(OrvoWindow** outWindow, UI_Node* inParent)> make;
};

// Adapts a typed factory to the common signature. Interface and the trailing argument types are
// deduced from the function pointer, and the extra arguments are copied into the closure, so the
// table entries stay usable after this call returns.
template <class Interface, class... Arguments>
std::function<std::uint32_t(OrvoWindow**, UI_Node*)>
Factory(std::uint32_t (*inFactory)(Interface**, std::uint32_t, UI_Node*, Arguments...), Arguments... inArguments)
{
    return [=](OrvoWindow** outWindow, UI_Node* inParent) {
        // A non-null marker that is never dereferenced: it shows whether the factory really wrote
        // null or left its out pointer alone.
        Interface* window = reinterpret_cast<Interface*>(0x1);
        // What the factory left in its out pointer counts, also when it throws.
        struct Pass {
            OrvoWindow** out;
            Interface*& window;
            ~Pass()
            {
                if (out) *out = window;
            }
        } pass{outWindow, window};
        // The fixed id 7 is what the tests expect from GetID. A null outWindow is passed on as
        // null, so the factory's own argument check is what gets tested.
        return inFactory(outWindow ? &window : nullptr, 7, inParent, inArguments...);
    };
}

const Kind kKinds[] = {
    {"button", Factory(&CreateButtonWindow)},          {"check box", Factory(&CreateCheckBoxWindow)},
    {"static text", Factory(&CreateStaticTextWindow)}, {"edit", Factory(&CreateEditWindow, false, false)},
    {"number", Factory(&CreateFloatEditWindow)},       {"popup", Factory(&CreatePopUpWindow)},
    {"slider", Factory(&CreateSliderWindow)},          {"radio group", Factory(&CreateRadioButtonGroupWindow)},
};

} // namespace

TEST_F(WindowsTest, EveryFactoryStartsItsWindowShownEmptyAndAttached)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OrvoWindow* window = nullptr;
        ASSERT_EQ(kind.make(&window, mRoot.get()), kWindowResult_OK);
        ASSERT_NE(window, nullptr);
        UI_Node* const node = window->GetNode();
        EXPECT_EQ(node->GetParent(), mRoot.get());
        EXPECT_EQ(window->GetID(), 7u);
        EXPECT_EQ(window->GetToolTip(), std::u16string());
        EXPECT_EQ(window->GetOwner(), nullptr);
        // The radio group alone starts hidden, with a size of its own and a parent it reports; the
        // other kinds start shown and empty and report no parent.
        if (std::string(kind.name) == "radio group") {
            EXPECT_EQ(window->GetState(), 0u);
            EXPECT_EQ(window->GetBounds(), (OrvoRect{0, 0, 100, 18}));
            EXPECT_EQ(window->GetParent(), mRoot.get());
        } else {
            EXPECT_EQ(window->GetState(), kWindowState_Shown);
            EXPECT_EQ(window->GetBounds(), OrvoRect());
            EXPECT_EQ(window->GetParent(), nullptr);
        }

        // The state word keeps every bit; only shown and disabled reach the node.
        EXPECT_EQ(window->SetState(0x2 | 0x100), 0u);
        EXPECT_FALSE(node->UI_IsShown());
        EXPECT_TRUE(node->UI_IsDisabled());
        EXPECT_EQ(window->GetState(), 0x102u);
        window->SetState(0x3);
        EXPECT_TRUE(node->UI_IsShown());
        EXPECT_TRUE(node->UI_IsDisabled());

        int owner = 0;
        // A null owner is refused, so an owner once set cannot be cleared this way.
        EXPECT_EQ(window->SetOwner(nullptr), kWindowResult_BadArgument);
        EXPECT_EQ(window->SetOwner(&owner), 0u);
        EXPECT_EQ(window->GetOwner(), &owner);
        EXPECT_EQ(window->SetBounds(nullptr), kWindowResult_BadArgument);
        window->SetToolTip(u"Tip");
        EXPECT_EQ(window->GetToolTip(), std::u16string(u"Tip"));
        EXPECT_EQ(node->UI_GetToolTip(), u"Tip");

        // The count governs the attachment only.
        EXPECT_EQ(window->AddRef(), 2u);
        EXPECT_EQ(window->Release(), 1u);
        EXPECT_EQ(mRoot->GetChildCount(), 1u);
        EXPECT_EQ(window->Release(), 0u);
        EXPECT_EQ(mRoot->GetChildCount(), 0u);
        kesui::ui::ProcessPendingEvents();
    }
}

TEST_F(WindowsTest, PlainWindowsTakeTheirRectangleAsGiven)
{
    OrvoButtonWindow* button = nullptr;
    ASSERT_EQ(CreateButtonWindow(&button, 1, mRoot.get()), 0u);
    const OrvoRect bounds{10, 20, 110, 40};
    EXPECT_EQ(button->SetBounds(&bounds), 0u);
    // An OrvoRect holds edges and a RectF holds a size: 110 - 10 = 100 wide and 40 - 20 = 20 high.
    EXPECT_EQ(button->GetNode()->UI_GetLocalRectF(), (kesui::ui::RectF{10, 20, 100, 20}));
    EXPECT_EQ(button->GetBounds(), bounds);
    button->Release();
}

// Without a parent no window can be built: five kinds answer 0xA0150226 and a null window, three throw.
TEST_F(WindowsTest, AFactoryThatBuildsNothingSaysSo)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(kind.make(nullptr, mRoot.get()), kWindowResult_BadArgument);
        // The missing out pointer must be noticed before a node is attached to the root.
        EXPECT_EQ(mRoot->GetChildCount(), 0u);
        OrvoWindow* window = reinterpret_cast<OrvoWindow*>(0x1);
        const std::string name = kind.name;
        if (name == "popup") {
            try {
                kind.make(&window, nullptr);
                // Reached only if nothing was thrown. The popup is caught by hand because its
                // message is checked too.
                ADD_FAILURE();
            } catch (const PopupException& inCaught) {
                EXPECT_STREQ(inCaught.what(), "Error in UI. Unable to create popup");
            }
        } else if (name == "slider") {
            EXPECT_THROW(kind.make(&window, nullptr), SliderException);
        } else if (name == "radio group") {
            EXPECT_THROW(kind.make(&window, nullptr), RadioGroupException);
        } else {
            EXPECT_EQ(kind.make(&window, nullptr), kWindowResult_NotCreated);
        }
        // Holds for the throwing kinds as well: the marker 0x1 must have been replaced by null
        // before the exception left the factory.
        EXPECT_EQ(window, nullptr);
    }
}

TEST_F(WindowsTest, APressAndAReleaseReachTheGenericCallbackOnceEach)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        OrvoWindow* window = nullptr;
        ASSERT_EQ(kind.make(&window, mRoot.get()), 0u);
        // Needed for the radio group, which would otherwise be hidden and get no press.
        window->SetState(kWindowState_Shown);
        Heard heard;
        window->SetCallback(&Heard::Phase, &heard);
        Place(*window, {10, 10, 200, 30});
        UI_Node& node = *window->GetNode();
        UITestSupport::Press(node, {5, 5});
        // A second press without a release reports nothing.
        UITestSupport::Press(node, {5, 5});
        UITestSupport::Release(node, {5, 5});
        EXPECT_EQ(heard.phases, (std::vector<std::uint32_t>{kWindowPhase_Press, kWindowPhase_Release}));
        window->Release();
        kesui::ui::ProcessPendingEvents();
    }
}

TEST_F(WindowsTest, ABareWindowHasAHiddenViewOfItsOwn)
{
    EXPECT_EQ(OrvoCreateWindow(nullptr, nullptr, 1), kWindowResult_BadArgument);
    int owner = 0;
    OrvoWindow* window = nullptr;
    ASSERT_EQ(OrvoCreateWindow(&window, &owner, 9), 0u);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetNode(), nullptr);
    // Unlike windows from the other factories, this one has no parent, so its node is attached
    // nowhere.
    EXPECT_FALSE(window->GetNode()->UI_IsShown());
    EXPECT_EQ(window->GetNode()->GetParent(), nullptr);
    EXPECT_EQ(window->GetOwner(), &owner);
    EXPECT_EQ(window->GetState(), 0u);
    EXPECT_EQ(window->GetID(), 9u);
    EXPECT_EQ(window->Release(), 0u);
}

// Rows release their windows in their own destructors, which may run after the view that held the nodes.
TEST_F(WindowsTest, AWindowOutlivesAParentThatGoesFirst)
{
    auto view = kesui::ui::MakeNode<kesui::ui::UI_SubView>();
    mRoot->ChildPushBack(view);
    OrvoCheckBoxWindow* box = nullptr;
    ASSERT_EQ(CreateCheckBoxWindow(&box, 1, view.get()), 0u);
    box->SetText(u"Match Source");
    mRoot->ChildRemove(view.get());
    // Gives up the test's own hold on the view after the root has let go of it, so the view goes
    // while the box still exists.
    view.reset();
    kesui::ui::ProcessPendingEvents();
    EXPECT_EQ(box->GetText(), std::u16string(u"Match Source"));
    // The box keeps its node alive by itself; the node has merely lost its parent, and the text
    // can still be read.
    EXPECT_EQ(box->GetNode()->GetParent(), nullptr);
    // The last release has no parent to detach from and must still end normally with a count of 0.
    EXPECT_EQ(box->Release(), 0u);
    kesui::ui::ProcessPendingEvents();
}
