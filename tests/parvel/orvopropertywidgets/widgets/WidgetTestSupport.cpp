/*
 * Implements the shared fixture and helpers of the widget tests. SetUp builds the resources, a
 * shown root and a recording sink, and TearDown takes the root and resources apart in reverse. The
 * helpers drive nodes found under that root.
 */
#include "WidgetTestSupport.h"

#include "Corv/ExporterParam.h"

#include "kesui/ui/Application.h"

namespace WidgetTest {

std::uint32_t RecordingSink::OnPropertyChanged(Orvo::PropertyWidgetRef inWidget)
{
    mHeard.push_back(inWidget.Get());
    // Drops the sink's own reference before the action runs, so that the action can release the
    // last one.
    inWidget = nullptr;
    // The action is taken out before it is called, so a report raised inside it does not run it
    // again.
    if (auto action = std::exchange(mOnChange, {})) action();
    return 0;
}

void WidgetsTest::SetUp()
{
    UITest::SetUp();
    mResources = std::make_unique<OrvoUI::ResourceScopeUser>();
    mRoot = UITestSupport::MakeShownRoot(420, 200);
    mSink = Tov::MakeRef<RecordingSink>();
}

void WidgetsTest::TearDown()
{
    mRoot->Close();
    mRoot.reset();
    // Lets queued events finish after the root is gone but while the resources still exist.
    kesui::ui::ProcessPendingEvents();
    mResources.reset();
    UITest::TearDown();
}

void WidgetsTest::Settle()
{
    kesui::ui::ProcessPendingEvents();
    // Lists lay their rows out on a timer of the toolkit.
    QTest::qWait(10);
}

void WidgetsTest::Screenshot(const std::string& inName)
{
    Settle();
    UITestSupport::SaveScreenshot(*mRoot->GetPeer(), "widgets-" + inName, 1);
    UITestSupport::SaveScreenshot(*mRoot->GetPeer(), "widgets-" + inName + "@2x", 2);
}

void WidgetsTest::Collect(kesui::ui::UI_Node& inNode, const std::function<void(kesui::ui::UI_Node&)>& inVisit)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        auto* child = inNode.GetChild(i);
        // Visits a node before its children, which fixes the order that The counts its index in.
        inVisit(*child);
        Collect(*child, inVisit);
    }
}

Orvo::ExporterParamRef MakeParam(const std::u16string& inIdentifier)
{
    Corv::ExporterParamInfo info;
    info.mIdentifier = inIdentifier;
    info.mDataType = Corv::kExParamType_Int;
    return Corv::CreateExporterParam(std::move(info));
}

void TypeIntoNumber(kesui::controls::UI_HotTextNumber& inNumber, const QString& inText, Qt::Key inEnd)
{
    UITestSupport::Click(inNumber);
    auto* editor = inNumber.GetInPlaceEditor();
    // A fatal assertion leaves this helper only; the calling test carries on.
    ASSERT_NE(editor, nullptr);
    UITestSupport::Key(*editor, Qt::Key_A, Qt::ControlModifier);
    UITestSupport::Type(*editor, inText);
    UITestSupport::Key(*editor, inEnd);
}

kesui::ui::PointF Centre(const kesui::ui::UI_Node& inNode)
{
    const auto bounds = inNode.UI_GetBoundsF();
    return {bounds.width / 2, bounds.height / 2};
}

} // namespace WidgetTest
