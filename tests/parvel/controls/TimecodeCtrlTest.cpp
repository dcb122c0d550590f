#include "TimecodeCtrl.h"
#include "TestSupport.h"
#include "UITestSupport.h"

#include "Messages.h"
#include "kesui/ui/Dialog.h"

using kesmediatypes::TickTime;
using OrvoUI::TimecodeCtrl;

namespace {

constexpr kesmediatypes::TimeDisplay k30NonDrop = kesmediatypes::kTimeDisplay_30Timecode;

class TimecodeCtrlTest : public UITestSupport::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        mRoot = UITestSupport::MakeShownRoot(300, 100);
        mControl = Make(TimecodeCtrl::kKind_PreviewTime);
    }
    void TearDown() override
    {
        mRoot.reset();
        UITest::TearDown();
    }
    boost::intrusive_ptr<TimecodeCtrl> Make(std::uint32_t inKind)
    {
        auto control = kesui::ui::MakeNode<TimecodeCtrl>(mChanged, mTime, TimecodeCtrl::kStyle_Large, inKind);
        control->GetTimecode().SetFormat(k30NonDrop, FrameRate());
        control->SetMaxValue(1000);
        control->SetTime(TickTime::FromFrames(100, FrameRate()));
        control->UI_SetLocalRectF({10, 10, 135, 22});
        mRoot->ChildPushBack(control);
        return control;
    }
    static kesmediatypes::FrameRate FrameRate() { return kesmediatypes::kTicksPerSecond / 30; }
    /// Opens the editor with a click, as the user does.
    kesui::controls::UI_TextEdit& OpenEditor(TimecodeCtrl& inControl) const
    {
        UITestSupport::Click(inControl);
        EXPECT_TRUE(inControl.IsEditingInPlace());
        return *kescore::CheckedCast<kesui::controls::UI_TextEdit>(inControl.GetInPlaceEditor());
    }
    void TypeAndCommit(TimecodeCtrl& inControl, const QString& inText) const
    {
        auto& editor = OpenEditor(inControl);
        UITestSupport::Type(editor, inText);
        UITestSupport::Key(editor, Qt::Key_Return);
    }

    Tov::StationID mChanged = Tov::StationRegistry::RegisterUniqueStation();
    Tov::StationID mTime = Tov::StationRegistry::RegisterUniqueStation();
    TestSupport::MessageRecorder mChangedMessages{mChanged};
    TestSupport::MessageRecorder mTimeMessages{mTime};
    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
    boost::intrusive_ptr<TimecodeCtrl> mControl;
};

} // namespace

TEST_F(TimecodeCtrlTest, ATypedTimeSetsTheFrameAndABadOneChangesNothing)
{
    struct Case {
        const char* text;
        double frame; ///< 100 before each
    };
    const Case cases[] = {
        {"00:00:02:00", 60},   {"   00:00:01:00", 30}, // leading blanks are not read
        {"+1:00", 130},        {"-10", 90},            // a sign moves from the time shown
        {"00:00:40:00", 1000},                         // beyond the maximum stops there
        {"soon", 100},         {"", 100},              // no time: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mControl->SetTime(TickTime::FromFrames(100, FrameRate()));
        const std::u16string before = mControl->GetText();
        TypeAndCommit(*mControl, QString::fromUtf8(c.text));
        EXPECT_EQ(mControl->GetValue(), c.frame);
        const bool changed = c.frame != 100;
        EXPECT_EQ(mChangedMessages.TakeNames(),
                  changed ? std::vector<std::string>{"TimecodeChanged"} : std::vector<std::string>{});
        const auto times = mTimeMessages.All<Orvo::PreviewTimeChanged>();
        ASSERT_EQ(times.size(), changed ? 1u : 0u);
        if (changed) {
            EXPECT_EQ(times[0]->mValue, TickTime::FromFrames(std::int64_t(c.frame), FrameRate()));
            EXPECT_NE(mControl->GetText(), before);
        } else {
            EXPECT_EQ(mControl->GetText(), before);
        }
        mTimeMessages.TakeNames();
    }
}

TEST_F(TimecodeCtrlTest, TheEditorStepsWithinTheRangeAndTheStartTimeCodeHasItsOwnMessage)
{
    auto& editor = OpenEditor(*mControl);
    UITestSupport::Key(editor, Qt::Key_Up);
    UITestSupport::Key(editor, Qt::Key_Up);
    UITestSupport::Key(editor, Qt::Key_Down);
    // Stepping shows the frame in the editor and tells nobody until the edit is committed.
    EXPECT_EQ(mChangedMessages.TakeNames(), std::vector<std::string>{});
    EXPECT_EQ(mControl->GetValue(), 100);
    UITestSupport::Key(editor, Qt::Key_Return);
    EXPECT_EQ(mControl->GetValue(), 101);

    mControl->SetTime(TickTime::FromFrames(1000, FrameRate()));
    auto& atEnd = OpenEditor(*mControl);
    const std::u16string shown = atEnd.GetValue();
    UITestSupport::Key(atEnd, Qt::Key_Up);
    EXPECT_EQ(atEnd.GetValue(), shown);
    UITestSupport::Key(atEnd, Qt::Key_Escape);
    EXPECT_EQ(mControl->GetValue(), 1000);
    mTimeMessages.TakeNames();

    const auto start = Make(TimecodeCtrl::kKind_StartTimecode);
    TypeAndCommit(*start, "00:00:03:00");
    EXPECT_EQ(mTimeMessages.TakeNames(), std::vector<std::string>{"StartTimecodeChanged"});
}
