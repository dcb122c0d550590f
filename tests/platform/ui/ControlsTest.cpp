/*
 * Drives the controls of the UI library through real Qt events and checks what their users would
 * see: values, change phases, focus, layout and the lifetime of nodes. A control is a counted
 * node, and the Qt widget that shows it is its peer. Tests hang nodes into the window made in
 * SetUp, send input to a node or its peer, and compare the phases taken from a ChangeRecorder. A
 * node lives as long as its tree or a test holds a reference, while its peer may be deleted later,
 * when pending events are processed.
 */
#include "UITestSupport.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Choices.h"
#include "kesui/controls/MultiColumnTree.h"
#include "kesui/controls/Text.h"
#include "kesui/controls/Views.h"
#include "kesui/ui/Application.h"
#include "kesui/ui/NodeManager.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

namespace {

using namespace kesui::ui;
using namespace kesui::controls;
using namespace UITestSupport;

using Phases = std::vector<int>;
// The phases as plain numbers, so that an expected series can be written as a short list and
// compared with what a recorder took.
constexpr int kBegin = 0, kContinue = 1, kFinish = 2, kCancel = 3;

// Gives every test its own shown window of 400 by 300.
class ControlsTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mWindow = MakeShownRoot(400, 300);
    }

    // Makes the node focusable, gives it its place and then hangs it into the window. The window
    // now holds a reference too, so a test that wants the node gone must also call ChildRemove.
    template <class T>
    boost::intrusive_ptr<T> Add(boost::intrusive_ptr<T> inNode, RectF inRect = {20, 20, 160, 20})
    {
        inNode->SetWantsKeyboardFocus(true);
        inNode->UI_SetLocalRectF(inRect);
        mWindow->ChildPushBack(inNode);
        return inNode;
    }

    boost::intrusive_ptr<OS_Window> mWindow;
};

// Every control, worked by the pointer and by the keyboard: one user change is one series of phases.
TEST_F(ControlsTest, UserChangesArriveOnceWithTheirPhases)
{
    // One row per way to work a control. make builds it in its starting state, act sends the
    // input, expected is the series of phases, and check, which may be left out, looks at the
    // value afterwards.
    struct Case {
        const char* name;
        std::function<boost::intrusive_ptr<UI_ControlView>()> make;
        std::function<void(UI_ControlView&)> act;
        Phases expected;
        std::function<void(UI_ControlView&)> check;
    };
    const Case cases[] = {
        {"button click",
         [] { return MakeNode<UI_TextButton>(); },
         [](UI_ControlView& c) { Click(c); },
         {kBegin, kFinish}},
        {"button released outside",
         [] { return MakeNode<UI_TextButton>(); },
         [](UI_ControlView& c) {
             Press(c, {5, 5});
             // The control is 160 wide, so x = 300 lies outside it. Letting go there takes the
             // click back, and the series ends in kCancel.
             Release(c, {300, 5});
         },
         {kBegin, kCancel}},
        {"button by Space",
         [] { return MakeNode<UI_TextButton>(); },
         [](UI_ControlView& c) { Key(c, Qt::Key_Space); },
         {kBegin, kFinish}},
        {"check box click",
         [] { return MakeNode<UI_Checkbox>(); },
         [](UI_ControlView& c) {
             Click(c, {{6, 7}});
         },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_Checkbox&>(c).GetValue(), UI_Checkbox::kChecked); }},
        {"check box by Space",
         [] { return MakeNode<UI_Checkbox>(); },
         [](UI_ControlView& c) { Key(c, Qt::Key_Space); },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_Checkbox&>(c).GetValue(), UI_Checkbox::kChecked); }},
        {"mixed check box becomes checked",
         [] {
             auto box = MakeNode<UI_Checkbox>();
             // Mixed goes to checked, not to unchecked.
             box->SetValue(UI_Checkbox::kMixed);
             return box;
         },
         [](UI_ControlView& c) { Key(c, Qt::Key_Space); },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_Checkbox&>(c).GetValue(), UI_Checkbox::kChecked); }},
        {"radio button click",
         [] { return MakeNode<UI_RadioButton>(); },
         [](UI_ControlView& c) {
             Click(c, {{6, 7}});
         },
         {kBegin, kFinish}},
        {"text typed and committed with Return",
         [] { return MakeNode<UI_TextEdit>(); },
         [](UI_ControlView& c) {
             // Each typed character is one kContinue, the first with kBegin before it. Return ends
             // the series with kFinish.
             Type(c, "ab");
             Key(c, Qt::Key_Return);
         },
         {kBegin, kContinue, kContinue, kFinish},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_TextEdit&>(c).GetValue(), u"ab"); }},
        {"text edit cancelled with Escape",
         [] {
             auto edit = MakeNode<UI_TextEdit>();
             // Escape must bring this text back, although the typing had already changed it.
             edit->SetValue(u"old");
             return edit;
         },
         [](UI_ControlView& c) {
             Type(c, "x");
             Key(c, Qt::Key_Escape);
         },
         {kBegin, kContinue, kCancel},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_TextEdit&>(c).GetValue(), u"old"); }},
        {"popup by the arrow key",
         [] {
             auto popup = MakeNode<UI_Popup>();
             popup->SetItems({u"One", u"Two", u"Three"});
             popup->SetValue(0);
             return popup;
         },
         [](UI_ControlView& c) { Key(c, Qt::Key_Down); },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_EQ(static_cast<UI_Popup&>(c).GetValue(), 1); }},
        {"slider dragged",
         [] {
             auto slider = MakeNode<UI_Slider>();
             slider->SetExtent(0, 100);
             slider->SetValue(0);
             return slider;
         },
         [](UI_ControlView& c) {
             // The press gives kBegin, the three steps one kContinue each and the release kFinish.
             // The check asks only for more than 40, so it does not depend on the exact margins of
             // the track.
             Drag(c, {5, 10}, {100, 10}, 3);
         },
         {kBegin, kContinue, kContinue, kContinue, kFinish},
         [](UI_ControlView& c) { EXPECT_GT(static_cast<UI_Slider&>(c).GetValue(), 40); }},
        {"slider by a key",
         [] {
             auto slider = MakeNode<UI_Slider>();
             // An arrow key moves a slider by a hundredth of its extent: 10 / 100 = 0.1, from 5 to
             // 5.1.
             slider->SetExtent(0, 10);
             slider->SetValue(5);
             return slider;
         },
         [](UI_ControlView& c) { Key(c, Qt::Key_Right); },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_DOUBLE_EQ(static_cast<UI_Slider&>(c).GetValue(), 5.1); }},
        {"slider of whole numbers by a page and dragged, over more numbers than the screen has pixels",
         [] {
             auto slider = MakeNode<UI_Slider>();
             slider->SetSnapsToWholeNumbers(true);
             // One pixel stands for many numbers here, so the drag can land on nearly any value.
             // It must still be a whole one.
             slider->SetExtent(0, 215784);
             slider->SetValue(0);
             return slider;
         },
         [](UI_ControlView& c) {
             auto& slider = static_cast<UI_Slider&>(c);
             Drag(c, {5, 10}, {77, 10}, 3);
             // Kept because the page step is measured from wherever the drag ended.
             const double dragged = slider.GetValue();
             EXPECT_GT(dragged, 0);
             EXPECT_EQ(dragged, std::round(dragged));
             Key(c, Qt::Key_PageUp);
             // A page is a tenth of the extent: 21578.4, brought to the whole number 21578.
             EXPECT_EQ(slider.GetValue(), dragged + 21578);
         },
         {kBegin, kContinue, kContinue, kContinue, kFinish, kBegin, kFinish}},
        {"disclosure triangle clicked",
         [] { return MakeNode<UI_DisclosureTriangleButton>(); },
         [](UI_ControlView& c) {
             Click(c, {{5, 10}});
         },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_TRUE(static_cast<UI_DisclosureTriangleButton&>(c).GetValue()); }},
        {"disclosure triangle closed by Left",
         [] {
             auto triangle = MakeNode<UI_DisclosureTriangleButton>();
             triangle->SetValue(true);
             return triangle;
         },
         [](UI_ControlView& c) {
             // The first Left closes the triangle. The second finds nothing to change and must add
             // no phases, so one series is expected for two keys.
             Key(c, Qt::Key_Left);
             Key(c, Qt::Key_Left); // already closed: nothing
         },
         {kBegin, kFinish},
         [](UI_ControlView& c) { EXPECT_FALSE(static_cast<UI_DisclosureTriangleButton&>(c).GetValue()); }},
        {"link clicked",
         [] {
             auto link = MakeNode<UI_LinkButton>();
             link->SetText(u"More");
             return link;
         },
         [](UI_ControlView& c) {
             Click(c, {{5, 10}});
         },
         {kBegin, kFinish}},
        {"link by Return",
         [] { return MakeNode<UI_LinkButton>(); },
         [](UI_ControlView& c) { Key(c, Qt::Key_Return); },
         {kBegin, kFinish}},
        {"number dragged",
         [] { return MakeNode<UI_HotTextNumber>(); },
         [](UI_ControlView& c) {
             // Three pixels make one unit: 30 pixels to the right take the number from 0 to 10.
             Drag(c, {5, 10}, {35, 10}, 2);
         },
         {kBegin, kContinue, kContinue, kFinish},
         [](UI_ControlView& c) { EXPECT_DOUBLE_EQ(static_cast<UI_HotTextNumber&>(c).GetValue(), 10); }},
        {"number drag cancelled with Escape",
         [] {
             auto number = MakeNode<UI_HotTextNumber>();
             number->SetValue(50);
             return number;
         },
         [](UI_ControlView& c) {
             // The drag is sent by hand in pieces, because Escape must arrive while the button is
             // still down.
             Press(c, {5, 10});
             QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), c.GetPeer()->mapToGlobal(QPointF(40, 10)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(c.GetPeer(), &move);
             Key(c, Qt::Key_Escape);
             // The drag is already cancelled, so this release must add neither kFinish nor a
             // second kCancel.
             Release(c, {40, 10});
         },
         {kBegin, kContinue, kCancel},
         [](UI_ControlView& c) { EXPECT_DOUBLE_EQ(static_cast<UI_HotTextNumber&>(c).GetValue(), 50); }},
        {"number stepped by Up with Shift",
         [] {
             auto number = MakeNode<UI_HotTextNumber>();
             // Shift makes the step of the arrow key ten times a unit: 50 becomes 60.
             number->SetValue(50);
             return number;
         },
         [](UI_ControlView& c) { Key(c, Qt::Key_Up, Qt::ShiftModifier); },
         {kBegin, kContinue, kFinish},
         [](UI_ControlView& c) { EXPECT_DOUBLE_EQ(static_cast<UI_HotTextNumber&>(c).GetValue(), 60); }},
        {"number clicked and typed",
         [] { return MakeNode<UI_HotTextNumber>(); },
         [](UI_ControlView& c) {
             // A click that does not move opens an editor inside the number instead of dragging
             // it.
             Click(c, {{5, 10}});
             auto& number = static_cast<UI_HotTextNumber&>(c);
             // A failed ASSERT leaves only this lambda. The loop below still compares the phases
             // and runs the check.
             ASSERT_TRUE(number.IsEditingInPlace());
             // The text goes to the editor, not to the number itself. Its two characters bring a
             // single kContinue in the expected series, since the number changes when the text is
             // committed and not with each key.
             Type(*number.GetInPlaceEditor(), "42");
             Key(*number.GetInPlaceEditor(), Qt::Key_Return);
         },
         {kBegin, kContinue, kFinish},
         [](UI_ControlView& c) {
             auto& number = static_cast<UI_HotTextNumber&>(c);
             EXPECT_DOUBLE_EQ(number.GetValue(), 42);
             EXPECT_FALSE(number.IsEditingInPlace());
         }},
        {"number edit cancelled with Escape",
         [] {
             auto number = MakeNode<UI_HotTextNumber>();
             number->SetValue(7);
             return number;
         },
         [](UI_ControlView& c) {
             // Return opens the editor without starting a change. Since the text is then dropped,
             // the expected series is empty: no kBegin and no kCancel.
             Key(c, Qt::Key_Return);
             auto& number = static_cast<UI_HotTextNumber&>(c);
             ASSERT_TRUE(number.IsEditingInPlace());
             Type(*number.GetInPlaceEditor(), "99");
             Key(*number.GetInPlaceEditor(), Qt::Key_Escape);
         },
         {},
         [](UI_ControlView& c) {
             auto& number = static_cast<UI_HotTextNumber&>(c);
             EXPECT_DOUBLE_EQ(number.GetValue(), 7);
             EXPECT_FALSE(number.IsEditingInPlace());
         }},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        const auto control = Add(one.make());
        // The focus comes before the recorder, so that the recorder sees nothing but what act
        // causes.
        control->UI_GainKeyboardFocus();
        ChangeRecorder recorder(*control);
        one.act(*control);
        EXPECT_EQ(recorder.Take(), one.expected);
        if (one.check) one.check(*control);
        // Taken out again, because the next control is put in the same place.
        mWindow->ChildRemove(control.get());
    }
    // mCaught gathers the texts of errors thrown out of handlers. None of the cases may have
    // thrown one.
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(ControlsTest, ProgramChangesReachOnlyTheHandlersOfEveryChange)
{
    const auto box = Add(MakeNode<UI_Checkbox>());
    // With true the recorder hears only changes the user makes, with false also those made by the
    // program.
    ChangeRecorder interactive(*box, true);
    ChangeRecorder every(*box, false);
    box->SetValue(UI_Checkbox::kChecked);
    EXPECT_EQ(interactive.Take(), Phases{});
    // A change by the program has no beginning or middle. It arrives as one kFinish.
    EXPECT_EQ(every.Take(), Phases{kFinish});
    // The program had checked the box, so the click unchecks it. Both recorders hear the click in
    // full.
    Click(*box, {{6, 7}});
    EXPECT_EQ(interactive.Take(), (Phases{kBegin, kFinish}));
    EXPECT_EQ(every.Take(), (Phases{kBegin, kFinish}));
    EXPECT_EQ(box->GetValue(), UI_Checkbox::kUnchecked);
}

TEST_F(ControlsTest, TabsChangeByClickAndShowOnlyTheFrontPage)
{
    const auto tabs = Add(MakeNode<UI_TabContainer>(), {0, 0, 400, 200});
    for (const char16_t* name : {u"Video", u"Audio"}) {
        auto page = MakeNode<UI_TabView>();
        page->SetName(name);
        tabs->AddTab(page);
    }
    ChangeRecorder recorder(*tabs);
    // The page added first is in front without being chosen.
    EXPECT_EQ(tabs->GetFrontTab(), 0);
    // The tabs are a Qt tab bar inside the peer. The click goes to the middle of the second tab
    // there, as a user's would.
    auto* const bar = tabs->GetPeer()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(recorder.Take(), (Phases{kBegin, kFinish}));
    EXPECT_EQ(tabs->GetFrontTab(), 1);
    EXPECT_FALSE(tabs->GetTabView(0)->UI_IsShown());
    EXPECT_TRUE(tabs->GetTabView(1)->UI_IsVisible());
    // A page fills the container below the tab strip, so its height is 200 less the height of the
    // strip.
    EXPECT_EQ(tabs->GetTabView(1)->UI_GetLocalRectF(),
              (RectF{0, UI_TabContainer::GetTabWellItemHeight(), 400, 200 - UI_TabContainer::GetTabWellItemHeight()}));
}

TEST_F(ControlsTest, HiddenInputAndMultiLineStyles)
{
    const auto hidden = Add(MakeNode<UI_TextEdit>(UI_TextEdit::kStyle_HiddenInput));
    // The style decides the kind of peer: one line of hidden input is a QLineEdit in password
    // mode. The cast relies on that.
    EXPECT_EQ(static_cast<QLineEdit*>(hidden->GetPeer())->echoMode(), QLineEdit::Password);
    const auto lines = Add(MakeNode<UI_TextEdit>(UI_TextEdit::kStyle_MultiLine), {20, 60, 200, 60});
    ASSERT_TRUE(lines->IsMultiLine());
    lines->UI_GainKeyboardFocus();
    ChangeRecorder recorder(*lines);
    Type(*lines, "a");
    // In a multi-line field Return is text and counts as one more kContinue. Only Return with
    // Control commits: a, the line break and b make three kContinue, then kFinish.
    Key(*lines, Qt::Key_Return);
    Type(*lines, "b");
    Key(*lines, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(lines->GetValue(), u"a\nb");
    EXPECT_EQ(recorder.Take(), (Phases{kBegin, kContinue, kContinue, kContinue, kFinish}));
}

// Picking a codec rebuilds the list that holds the popup before the handler returns.
TEST_F(ControlsTest, AControlMayBeReleasedInsideItsOwnChangeHandler)
{
    // Like the cases above but without expected phases or a check: what counts is that the control
    // finishes once and is then gone.
    struct Case {
        const char* name;
        std::function<boost::intrusive_ptr<UI_ControlView>()> make;
        std::function<void(UI_ControlView&)> act;
    };
    const Case cases[] = {
        {"popup",
         [] {
             auto popup = MakeNode<UI_Popup>();
             popup->SetItems({u"H.264", u"HEVC"});
             popup->SetValue(0);
             return popup;
         },
         [](UI_ControlView& c) { Key(c, Qt::Key_Down); }},
        {"button", [] { return MakeNode<UI_TextButton>(); }, [](UI_ControlView& c) { Click(c); }},
        {"check box", [] { return MakeNode<UI_Checkbox>(); }, [](UI_ControlView& c) { Key(c, Qt::Key_Space); }},
        {"text edit", [] { return MakeNode<UI_TextEdit>(); },
         [](UI_ControlView& c) {
             Type(c, "x");
             Key(c, Qt::Key_Return);
         }},
        {"number", [] { return MakeNode<UI_HotTextNumber>(); }, [](UI_ControlView& c) { Key(c, Qt::Key_Up); }},
        {"triangle", [] { return MakeNode<UI_DisclosureTriangleButton>(); },
         [](UI_ControlView& c) { Key(c, Qt::Key_Space); }},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        auto control = one.make();
        Add(control);
        control->UI_GainKeyboardFocus();
        UI_ControlView* const raw = control.get();
        // A weak reference does not keep the node alive and turns empty when it goes. It shows the
        // release without touching the raw pointer, which is no longer valid by then.
        const UI_WeakNodeRef watch(raw);
        int finished = 0;
        control->NotifyWhenChangedInteractively([this, raw, &finished](const UI_ChangeMessage& inMessage) {
            // Removal waits for kFinish. Taking the node out at kBegin would leave act sending
            // input to a control that is gone.
            if (inMessage.GetPhase() != ChangePhase::kFinish) return;
            ++finished;
            mWindow->ChildRemove(raw); // the last reference goes here
        });
        // Leaves the tree as the only owner, so that ChildRemove in the handler really drops the
        // last reference.
        control = nullptr;
        // Must be read before act, because afterwards there is no node to ask.
        QWidget* const peer = raw->GetPeer();
        one.act(*raw);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(watch) << "the node is gone once its handler has returned";
        // The node is gone but its peer can still be asked: it is hidden at once and deleted only
        // with the pending events below.
        EXPECT_FALSE(peer->isVisible());
        ProcessPendingEvents();
    }
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(ControlsTest, AnExceptionInAHandlerDoesNotCrossTheEventLoop)
{
    const auto button = Add(MakeNode<UI_TextButton>());
    button->NotifyWhenChangedInteractively([](const UI_ChangeMessage& inMessage) {
        // Thrown out of a handler that Qt calls through its event code, which exceptions must not
        // cross. The text has to arrive in mCaught instead.
        if (inMessage.GetPhase() == ChangePhase::kFinish) throw kescore::Error(u"Writer Error");
    });
    Click(*button);
    // Reads the caught texts and empties the list in one step.
    EXPECT_EQ(std::exchange(mCaught, {}), std::vector<std::u16string>{u"Writer Error"});
}

TEST_F(ControlsTest, BoundEdgesFollowTheParent)
{
    const auto panel = Add(MakeNode<UI_SubView>(), {0, 0, 200, 100});
    struct Case {
        std::uint32_t binding;
        RectF expected;
    };
    // The panel grows by 50 in width and 30 in height. A bound edge moves with the right or bottom
    // edge of the parent. Right alone stretches the width from 50 to 100, while Left and Right
    // together shift the child from 10 to 60 and keep its width. Bottom alone stretches the height
    // from 20 to 50. Without a binding nothing moves.
    const Case cases[] = {
        {kBinding_None, {10, 10, 50, 20}},   {kBinding_Left | kBinding_Right, {60, 10, 50, 20}},
        {kBinding_Right, {10, 10, 100, 20}}, {kBinding_Top | kBinding_Bottom, {10, 40, 50, 20}},
        {kBinding_Bottom, {10, 10, 50, 50}},
    };
    std::vector<UI_NodeRef> children;
    for (const auto& one : cases) {
        auto child = MakeNode<UI_SubView>();
        child->UI_SetBinding(one.binding);
        // The place is set while the panel still has its first size. Only growth after that may
        // move the edges.
        child->UI_SetLocalRectF({10, 10, 50, 20});
        panel->ChildPushBack(child);
        children.push_back(child);
    }
    panel->UI_SetLocalRectF({0, 0, 250, 130});
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->UI_GetLocalRectF(), cases[i].expected) << "case " << i;
}

TEST_F(ControlsTest, TimersAndWeakReferencesDoNotOutliveTheirNode)
{
    struct Counting : UI_SubView {
        // Points to a counter in the test, which is still there to be read when the node is gone.
        int* fired;
        explicit Counting(int* inFired) : fired(inFired) {}
        bool UI_DoTimerNotify(std::uint32_t) override { return ++*fired, true; }
    };
    int fired = 0;
    auto node = MakeNode<Counting>(&fired);
    mWindow->ChildPushBack(node);
    const UI_WeakNodeRef weak(node.get());
    node->UI_SetTimer(UI_NodeManager::Get().GetUniqueTimerID(), 5);
    mWindow->ChildRemove(node.get());
    node = nullptr;
    // Checked before waiting: the weak reference must be empty as soon as the last reference is
    // dropped, with no events processed in between.
    EXPECT_FALSE(weak);
    // Leaves a timer with an interval of 5 ample time to fire. If it still did, it would reach a
    // node that no longer exists.
    QTest::qWait(30);
    EXPECT_EQ(fired, 0);

    // The counterpart to the zero above: a node that is still held does get its timer, although it
    // is in no tree.
    auto kept = MakeNode<Counting>(&fired);
    kept->UI_SetTimer(7, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 1000));
}

// Peers outside a tree belong to no window; a node taken out keeps its peer through its old parent's going.
TEST_F(ControlsTest, ANodeTakenOutOfItsTreeOutlivesItsOldParentAndComesBack)
{
    auto group = Add(MakeNode<UI_SubView>(), {0, 0, 300, 200});
    const auto button = MakeNode<UI_TextButton>();
    EXPECT_EQ(button->GetPeer()->parentWidget(), nullptr);
    EXPECT_FALSE(button->GetPeer()->isVisible());
    button->UI_SetLocalRectF({20, 20, 100, 20});
    group->ChildPushBack(button);
    const auto edit = MakeNode<UI_TextEdit>();
    edit->UI_SetLocalRectF({20, 50, 100, 20});
    group->ChildPushBack(edit);
    edit->UI_GainKeyboardFocus();
    ASSERT_TRUE(edit->UI_HasKeyboardFocus());
    // The node is a temporary and goes at the end of this statement. The QPointer turns null when
    // Qt deletes the peer.
    const QPointer<QWidget> gone = MakeNode<UI_StaticText>()->GetPeer(); // released before it was ever shown
    QPointer<QWidget> released;
    {
        const auto label = MakeNode<UI_StaticText>();
        group->ChildPushBack(label);
        released = label->GetPeer();
        // The peer outlives its node for a moment. It must be hidden here already, since its
        // deletion waits for the pending events.
        group->ChildRemove(label.get());
    }
    EXPECT_FALSE(released->isVisible()) << "hidden at once";

    // Both are taken out before their parent goes. Children still in the group would share its
    // fate if nobody else held them.
    group->ChildRemove(button.get());
    group->ChildRemove(edit.get());
    EXPECT_FALSE(button->GetPeer()->isVisible());
    EXPECT_NE(mWindow->GetPeer()->focusWidget(), edit->GetPeer()) << "the window keeps no focus on a node taken out";
    EXPECT_FALSE(edit->UI_HasKeyboardFocus());
    mWindow->ChildRemove(group.get());
    group = nullptr;
    // Runs the deletions put off until now. The peers of the group and the label go here, while
    // those of button and edit must stay.
    ProcessPendingEvents();
    EXPECT_FALSE(released) << "deleted later";
    EXPECT_FALSE(gone);
    ASSERT_NE(button->GetPeer(), nullptr);
    ASSERT_NE(edit->GetPeer(), nullptr);

    // The nodes come back directly under the window instead of the old group. Being shown, taking
    // a click and taking the focus prove that their peers still work.
    mWindow->ChildPushBack(button);
    mWindow->ChildPushBack(edit);
    EXPECT_TRUE(button->GetPeer()->isVisible());
    ChangeRecorder changes(*button);
    Click(*button);
    EXPECT_EQ(changes.Take(), (Phases{kBegin, kFinish}));
    edit->UI_GainKeyboardFocus();
    EXPECT_TRUE(edit->UI_HasKeyboardFocus());
}

TEST_F(ControlsTest, FocusMovesThroughTheControlsInTheirOrder)
{
    const auto first = Add(MakeNode<UI_TextEdit>(), {20, 20, 100, 20});
    const auto label = Add(MakeNode<UI_StaticText>(), {20, 50, 100, 20});
    // Add makes every node focusable, so the label must give that up for Tab to pass over it.
    label->SetWantsKeyboardFocus(false);
    const auto second = Add(MakeNode<UI_Checkbox>(), {20, 80, 100, 14});
    const auto third = Add(MakeNode<UI_HotTextNumber>(), {20, 110, 100, 20});
    first->UI_GainKeyboardFocus();
    ASSERT_TRUE(first->UI_HasKeyboardFocus());
    // The key goes to whatever has the focus, not to a named control, so each Tab starts where the
    // one before ended.
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(second->UI_HasKeyboardFocus());
    KeyToFocus(Qt::Key_Tab);
    EXPECT_TRUE(third->UI_HasKeyboardFocus());
}

/// A maker of a control that shows the text.
template <class Control>
std::function<boost::intrusive_ptr<UI_ControlView>()> Texted(const char16_t* inText)
{
    // Captures the pointer, not the characters. The text must outlive the returned maker, as a
    // string literal does.
    return [inText] {
        auto control = MakeNode<Control>();
        control->SetText(inText);
        return control;
    };
}

// Every kind that takes the focus, reached by Tab, wears the theme's one focus mark: a rim in the accent colour,
// which it does not show before.
TEST_F(ControlsTest, EveryControlReachedByTabShowsTheFocusInTheAccentColour)
{
    struct Case {
        const char* name;
        std::function<boost::intrusive_ptr<UI_ControlView>()> make;
        // Cases that name no place get this one. It starts at y = 50, clear of the text field that
        // ends at y = 40.
        RectF rect{20, 50, 160, 22};
    };
    const std::vector<Case> cases{
        {"flat picture button", [] { return MakeNode<UI_PictureButton>(); }, {20, 50, 22, 22}},
        {"text button", Texted<UI_TextButton>(u"Queue")},
        {"check box", Texted<UI_Checkbox>(u"Export Audio")},
        {"radio button", Texted<UI_RadioButton>(u"Stereo")},
        {"popup",
         [] {
             auto popup = MakeNode<UI_Popup>();
             popup->AppendItem(u"H.264");
             popup->SetValue(0);
             return popup;
         }},
        {"slider", [] { return MakeNode<UI_Slider>(); }},
        {"text edit", [] { return MakeNode<UI_TextEdit>(); }},
        {"tab strip",
         [] {
             auto tabs = MakeNode<UI_TabContainer>();
             for (const char16_t* name : {u"Video", u"Audio"}) {
                 auto page = MakeNode<UI_TabView>();
                 page->SetName(name);
                 tabs->AddTab(page);
             }
             return tabs;
         },
         {20, 50, 200, 60}},
        {"disclosure triangle", [] { return MakeNode<UI_DisclosureTriangleButton>(); }, {20, 50, 14, 14}},
        {"list with a chosen row",
         [] {
             auto list = MakeNode<UI_MultiColumnTree>(1, 20.0f);
             const auto row = kescore::utility::MakeCounted<UI_MultiColumnTreeRow>();
             list->AppendRow(row);
             list->SelectRow(row.get());
             return list;
         },
         {20, 50, 200, 60}},
    };
    const auto accent = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Accent);
    const QColor rim(accent.red, accent.green, accent.blue);
    for (const Case& one : cases) {
        SCOPED_TRACE(one.name);
        const auto first = Add(MakeNode<UI_TextEdit>(), {20, 20, 100, 20});
        const auto control = Add(one.make(), one.rect);
        // Draws the control into an image and counts the pixels of exactly the accent colour.
        // Blended pixels do not count.
        const auto rimPixels = [&] {
            const QImage image = control->GetPeer()->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == rim;
            return count;
        };
        // Puts the focus on the field before the control, so that the control is drawn without it
        // once and a single Tab then reaches it.
        first->UI_GainKeyboardFocus();
        EXPECT_EQ(rimPixels(), 0);
        KeyToFocus(Qt::Key_Tab);
        ASSERT_TRUE(control->UI_HasKeyboardFocus());
        // A rim one pixel wide around the smallest control here, 14 by 14, has 52 pixels. Asking
        // for 20 demands a visible part of it without fixing its exact shape.
        EXPECT_GE(rimPixels(), 20);
        // Both go, so that the next case again has just one control for Tab to reach.
        mWindow->ChildRemove(first.get());
        mWindow->ChildRemove(control.get());
    }
}

// An empty search field must still say what it is for, on screen and to assistive technology.
TEST_F(ControlsTest, ASearchBoxShowsAPromptAndAGlassAndIsNamedByThePrompt)
{
    const auto box = Add(MakeNode<UI_SearchBox>());
    // Gives null if the peer is no QLineEdit, which the next line catches before the field is
    // used.
    const auto* const line = qobject_cast<QLineEdit*>(box->GetPeer());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->placeholderText(), "Search");
    EXPECT_EQ(line->accessibleName(), line->placeholderText());
    EXPECT_EQ(line->actions().size(), 1) << "the magnifying glass at its start";
}

TEST_F(ControlsTest, EveryAncestorHearsWhichNodeGainedTheFocusAndHow)
{
    struct Listening : UI_SubView {
        // Both listeners write into the same list, so it also records in which order they were
        // told.
        std::vector<std::pair<UI_Node*, FocusReason>>* heard = nullptr;
        void UI_DescendantFocusGained(UI_Node& inFocused, FocusReason inReason) override
        {
            // Notes the node that listens, not the one that gained the focus. The focus must
            // already be in place when the ancestors hear of it.
            heard->emplace_back(this, inReason);
            EXPECT_TRUE(inFocused.UI_HasKeyboardFocus());
        }
    };
    std::vector<std::pair<UI_Node*, FocusReason>> heard;
    const auto outer = Add(MakeNode<Listening>(), {0, 0, 300, 200});
    const auto inner = MakeNode<Listening>();
    outer->heard = inner->heard = &heard;
    inner->UI_SetLocalRectF({10, 10, 200, 100});
    outer->ChildPushBack(inner);
    const auto first = MakeNode<UI_TextEdit>();
    const auto second = MakeNode<UI_TextEdit>();
    first->UI_SetLocalRectF({0, 0, 100, 20});
    second->UI_SetLocalRectF({0, 40, 100, 20});
    inner->ChildPushBack(first);
    inner->ChildPushBack(second);

    first->UI_GainKeyboardFocus();
    KeyToFocus(Qt::Key_Tab);
    ASSERT_TRUE(second->UI_HasKeyboardFocus());
    Click(*first);
    // Three focus moves, each heard by two ancestors from the inside out: by the program, by Tab
    // and by a click. The click goes from the second field back to the first, since a click on the
    // focused field would move nothing.
    const std::vector<std::pair<UI_Node*, FocusReason>> expected{
        {inner.get(), kFocus_Other}, {outer.get(), kFocus_Other}, {inner.get(), kFocus_Tab},
        {outer.get(), kFocus_Tab},   {inner.get(), kFocus_Mouse}, {outer.get(), kFocus_Mouse}};
    EXPECT_EQ(heard, expected);
}

TEST_F(ControlsTest, PointerEventsArriveByMeaning)
{
    struct Recording : UI_SubView {
        std::vector<std::string> seen;
        bool UI_DoMouseEvent(const MouseEvent& inEvent) override
        {
            // Indexed by the number of the action, so the names must stand in the order of the
            // PointerAction values.
            static const char* const names[] = {"press", "release", "click", "move", "drag", "wheel", "leave"};
            std::string entry = names[int(inEvent.action)];
            if (inEvent.action == PointerAction::kClick || inEvent.action == PointerAction::kPress)
                entry += std::to_string(inEvent.clickCount);
            if (inEvent.action == PointerAction::kWheel) entry += inEvent.wheelDelta > 0 ? "+" : "-";
            if (inEvent.action == PointerAction::kDrag) entry += "@" + std::to_string(int(inEvent.where.x));
            // Equal entries in a row are written once, so a move delivered twice does not change
            // the result.
            if (seen.empty() || seen.back() != entry) seen.push_back(entry);
            return true;
        }
    };
    const auto view = Add(MakeNode<Recording>(), {50, 50, 100, 100});
    QWidget* const peer = view->GetPeer();
    // No button is held, so this arrives as a move. The same event with the button down would be a
    // drag.
    QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), peer->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(peer, &hover);
    // Released inside the view, so a click follows the release although the pointer moved: press1,
    // drag@30, release, click1.
    Drag(*view, {10, 10}, {30, 10}, 1);
    QTest::mouseClick(peer, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Qt sends the second press of a double click as an event of its own. The view must see it as
    // an ordinary press with a count of 2, and the release that follows as the second click.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(20, 20), peer->mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(peer, &second);
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // An angle of -120 is one notch of the wheel downward, recorded with a minus sign.
    QWheelEvent wheel(QPointF(20, 20), peer->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(peer, &wheel);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(peer, &leave);
    EXPECT_EQ(view->seen,
              (std::vector<std::string>{"move", "press1", "drag@30", "release", "click1", "press1", "release", "click1",
                                        "press2", "release", "click2", "wheel-", "leave"}));
}

TEST_F(ControlsTest, TheSplitterDividerIsDraggedAndEscapeTakesTheDragBack)
{
    const auto splitter = Add(MakeNode<UI_SplitterView>(UI_SplitterView::kLeftAndRight, 0.5f, 4.0f), {0, 0, 404, 100});
    splitter->ChildPushBack(MakeNode<UI_SubView>());
    splitter->ChildPushBack(MakeNode<UI_SubView>());
    splitter->LayoutChildren();
    // The divider takes 4 of the 404 pixels and half of the rest goes to either side: 0 to 200 and
    // 204 to 404.
    EXPECT_EQ(splitter->GetChild(0)->UI_GetLocalRectF(), (RectF{0, 0, 200, 100}));
    EXPECT_EQ(splitter->GetChild(1)->UI_GetLocalRectF(), (RectF{204, 0, 200, 100}));

    QWidget* const peer = splitter->GetPeer();
    const auto move = [peer](int inX) {
        QMouseEvent event(QEvent::MouseMove, QPointF(inX, 50), peer->mapToGlobal(QPointF(inX, 50)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(peer, &event);
    };
    // x = 202 is the middle of the divider. From the press until the release or Escape the
    // splitter captures the pointer.
    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, QPoint(202, 50));
    EXPECT_TRUE(UI_NodeManager::Get().IsCapturing());
    move(303);
    // The fraction refers to the whole width and marks the middle of the divider. 101 pixels add a
    // quarter: 0.5 + 101 / 404 = 0.75. The middle is then at 303, and the second child starts 2
    // pixels after it, at 305.
    const float dragged = 0.5f + 101.0f / 404;
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), dragged);
    EXPECT_EQ(splitter->GetChild(1)->UI_GetLocalRectF().left, 305);
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, QPoint(303, 50));
    EXPECT_FALSE(UI_NodeManager::Get().IsCapturing());
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), dragged);

    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, QPoint(303, 50));
    move(103);
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), dragged - 200.0f / 404);
    // The button is still down. Escape must end the capture and bring back the split from the
    // press, not the 0.5 from the start.
    QTest::keyClick(peer, Qt::Key_Escape);
    EXPECT_FALSE(UI_NodeManager::Get().IsCapturing());
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), dragged);
    // With the focus on the divider, the arrow keys move it.
    Key(*splitter, Qt::Key_Left);
    // An arrow key moves the divider by 10 pixels.
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), dragged - 10.0f / 404);
}

// The program may answer each split the user proposes, or forbid moving the divider; its own splits stand.
TEST_F(ControlsTest, ASplitterAsksItsValidatorAndMayRefuseTheUser)
{
    const auto splitter = Add(MakeNode<UI_SplitterView>(UI_SplitterView::kLeftAndRight, 0.5f), {0, 0, 404, 100});
    splitter->ChildPushBack(MakeNode<UI_SubView>());
    splitter->ChildPushBack(MakeNode<UI_SubView>());
    std::vector<float> proposed;
    // Notes what was proposed and answers with at least 0.4. The answer, not the proposal, becomes
    // the split.
    splitter->SetSplitValidator([&](float inProposed) {
        proposed.push_back(inProposed);
        return std::max(inProposed, 0.4f);
    });
    Drag(*splitter, {202, 50}, {2, 50});
    ASSERT_FALSE(proposed.empty());
    // The divider was dragged close to the left edge, so the last proposal is near zero while the
    // split stops at 0.4.
    EXPECT_LT(proposed.back(), 0.1f);
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), 0.4f);
    Key(*splitter, Qt::Key_Right);
    // The key starts from the split in force. Had the refused proposal been kept, the step would
    // begin near zero.
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), 0.4f + 10.0f / 404);

    splitter->SetResizable(false);
    EXPECT_EQ(splitter->GetPeer()->cursor().shape(), Qt::ArrowCursor);
    const std::size_t asked = proposed.size();
    const float before = splitter->GetSplitFraction();
    // The divider is no longer in the middle, so its place is asked for. A press beside it would
    // prove nothing.
    Drag(*splitter, {splitter->GetDividerRect().left + 2, 50}, {350, 50});
    Key(*splitter, Qt::Key_Right);
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), before);
    // The validator is not even asked while the user may not move the divider.
    EXPECT_EQ(proposed.size(), asked);
    // A split set by the program is held back neither by the 0.4 of the validator nor by
    // SetResizable(false).
    splitter->SetSplitFraction(1.0f);
    EXPECT_FLOAT_EQ(splitter->GetSplitFraction(), 1.0f);
}

/// Lays its content out as wide as the part of it that shows.
class FittingScrollView : public UI_ScrollView
{
public:
    // The height of 400 needs a scroll bar, which narrows the visible part. The content keeps the
    // right width only if this is called again after that.
    void UI_SizeChanged(const RectF&) override { SetContentSize({GetVisibleContentRect().width, 400}); }
};

// A window laid out before it shows learns the viewport's true width when it shows, scroll bar and all.
TEST_F(ControlsTest, AScrollViewLaidOutBeforeItsWindowShowsFollowsItsViewport)
{
    auto window = MakeNode<OS_Window>(u"Later");
    // Everything is given its size before Open, when the width left beside the scroll bar is not
    // yet settled.
    window->SetContentSize({300, 200});
    const auto scroll = MakeNode<FittingScrollView>();
    window->ChildPushBack(scroll);
    scroll->UI_Show();
    scroll->UI_SetLocalRectF({0, 0, 200, 100});
    window->Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->GetPeer()));
    // Lets the layout that follows the showing of the window run before the widths are read.
    QTest::qWait(5);
    const float viewed = scroll->GetVisibleContentRect().width;
    EXPECT_LT(viewed, 200) << "the scroll bar takes its room";
    EXPECT_EQ(scroll->GetContentSize().width, viewed);
    window->Close();
}

TEST_F(ControlsTest, AScrollViewScrollsItsContent)
{
    const auto scroll = Add(MakeNode<UI_ScrollView>(), {0, 0, 200, 100});
    auto row = MakeNode<UI_StaticText>();
    row->SetValue(u"Last row");
    // The row fills the last 20 pixels of the content, from 380 to 400, so it shows only after
    // scrolling to the end.
    row->UI_SetLocalRectF({0, 380, 200, 20});
    scroll->GetContentView().ChildPushBack(row);
    scroll->SetContentSize({200, 400});
    QTest::qWait(5);
    EXPECT_EQ(scroll->GetVisibleContentRect().top, 0);
    scroll->ScrollTo({0, 1000});
    // The content scrolls no further than its end.
    EXPECT_EQ(scroll->GetScrollPosition().y, 400 - scroll->GetVisibleContentRect().height);
    EXPECT_TRUE(scroll->GetVisibleContentRect().Contains({10, 390}));
}

TEST_F(ControlsTest, ToolTipsCursorsAndIdentifiersReachThePeer)
{
    const auto number = Add(MakeNode<UI_HotTextNumber>());
    number->SetID("Width");
    // The angle brackets test the way to Qt, which takes text with tags for rich text. The node
    // gives the plain text back, while the peer gets it escaped.
    number->UI_SetToolTip(u"Width of the <output> frame");
    EXPECT_EQ(number->GetPeer()->objectName(), "Width");
    EXPECT_EQ(mWindow->FindNodeByID("Width"), number.get());
    EXPECT_EQ(number->UI_GetToolTip(), u"Width of the <output> frame");
    EXPECT_TRUE(number->GetPeer()->toolTip().contains("Width of the &lt;output&gt; frame"));
    // The control brings a cursor of its own for dragging sideways. One set by the program takes
    // its place.
    EXPECT_EQ(number->GetPeer()->cursor().shape(), Qt::SplitHCursor);
    number->UI_SetCursor(kCursor_OpenHand);
    EXPECT_EQ(number->GetPeer()->cursor().shape(), Qt::OpenHandCursor);
}

// Measuring keeps the toolkit's fonts of the last few fonts used and the widths measured in them: every text in
// every font, also in one that was pushed out of that store and on another thread, must measure as in a font made
// afresh with its size and style.
TEST_F(ControlsTest, EveryFontMeasuresAsItsOwnSizeAndStyle)
{
    const std::array<std::u16string, 2> texts{u"Bitrate Encoding: 1920 x 1080", u"W"};
    const std::u16string family = kesui::skribo::GetDefaultSupplier().GetDefaultFont()->GetFamily();
    // Measures with a QFont built for this one call, so no stored font or width can slip into the
    // expected value. Hinting must be off here as well, or the widths would differ slightly.
    auto expected = [&](float inSize, const std::string& inStyle, const std::u16string& inText) {
        QFont font(QString::fromStdU16String(family));
        font.setPixelSize(int(inSize));
        font.setBold(inStyle.find("Bold") != std::string::npos);
        font.setItalic(inStyle.find("Italic") != std::string::npos);
        font.setHintingPreference(QFont::PreferNoHinting);
        return float(QFontMetricsF(font).horizontalAdvance(QString::fromStdU16String(inText)));
    };
    std::vector<kesui::skribo::FontP> fonts;
    // Twelve sizes in three styles make 36 fonts, more than the store holds, so the early ones
    // have been pushed out by the end of a pass.
    for (float size = 8; size <= 30; size += 2)
        for (const char* style : {"Regular", "Bold", "Italic"})
            fonts.push_back(kesui::skribo::MakeFont(family, size, style));
    ASSERT_GT(fonts.size(), 16u) << "more fonts than are kept";
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& font : fonts) {
            for (const auto& text : texts) {
                EXPECT_FLOAT_EQ(font->MeasureText(text), expected(font->GetPixelSize(), font->GetStyle(), text))
                    << font->GetPixelSize() << " " << font->GetStyle() << " pass " << pass;
            }
        }
        // The second pass runs backwards. It meets the fonts used last first and then those
        // already pushed out, so stored and rebuilt fonts are both compared.
        std::reverse(fonts.begin(), fonts.end());
    }
    float onWorker = 0;
    // Joined at once, so the result is there before it is read and the two threads do not measure
    // at the same time.
    std::thread([&] { onWorker = fonts.front()->MeasureText(texts[0]); }).join();
    EXPECT_FLOAT_EQ(onWorker, fonts.front()->MeasureText(texts[0]));
}

TEST_F(ControlsTest, StaticTextMeasuresAndTruncates)
{
    const auto font = kesui::skribo::GetDefaultSupplier().GetDefaultFont();
    EXPECT_FLOAT_EQ(font->GetPixelSize(), 11);
    EXPECT_LE(font->GetLineHeight(), 14) << "an 11-pixel font fits rows of 17";
    const std::u16string text = u"A rather long name of an output file.mp4";
    const float width = font->MeasureText(text);
    EXPECT_GT(width, 100);
    // Cutting at the end keeps the beginning of the name. Cutting in the middle keeps the end too,
    // and with it the file extension.
    const auto end = kesui::skribo::TruncateText(*font, text, 100, kTruncate_End);
    const auto middle = kesui::skribo::TruncateText(*font, text, 100, kTruncate_Middle);
    EXPECT_LE(font->MeasureText(end), 100);
    EXPECT_EQ(end.substr(0, 3), u"A r");
    EXPECT_EQ(middle.substr(middle.size() - 3), u"mp4");
    // A text that fits comes back unchanged, without a mark of truncation.
    EXPECT_EQ(kesui::skribo::TruncateText(*font, text, 1000, kTruncate_End), text);
}

} // namespace

// A disabled control takes neither pointer nor keys; a drag begun before it was disabled still ends.
TEST_F(ControlsTest, ADisabledControlTakesNoInputButEndsADragItBegan)
{
    const auto link = Add(MakeNode<UI_LinkButton>());
    link->SetText(u"Link");
    const auto number = Add(MakeNode<UI_HotTextNumber>(), {20, 60, 160, 20});
    number->SetMaxValue(100);
    ChangeRecorder linkChanges(*link), numberChanges(*number);
    link->UI_SetDisabled(true);
    number->UI_SetDisabled(true);
    Click(*link);
    Key(*link, Qt::Key_Space);
    // The same kind of drag changes an enabled number, so the value of 0 below shows that the
    // input was refused.
    Drag(*number, {5, 10}, {40, 10});
    Key(*number, Qt::Key_Up);
    EXPECT_EQ(linkChanges.Take(), Phases{});
    EXPECT_EQ(numberChanges.Take(), Phases{});
    EXPECT_EQ(number->GetValue(), 0);

    number->UI_SetDisabled(false);
    QWidget* const peer = number->GetPeer();
    // The press and the move are sent separately, so that the number can be disabled while its
    // change is still open.
    QTest::mousePress(peer, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), peer->mapToGlobal(QPointF(40, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(peer, &move);
    ASSERT_TRUE(number->IsInInteractiveChange());
    number->UI_SetDisabled(true);
    // The release must get through although the control is disabled. Otherwise the change would
    // stay open and its handlers would wait for an end.
    QTest::mouseRelease(peer, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_FALSE(number->IsInInteractiveChange());
    const auto phases = numberChanges.Take();
    ASSERT_FALSE(phases.empty());
    // Only the ends of the series are fixed: it starts with kBegin and closes with kFinish, not
    // kCancel. How many steps lie between is left open.
    EXPECT_EQ(phases.front(), kBegin);
    EXPECT_EQ(phases.back(), kFinish);
}
