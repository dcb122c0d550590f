/*
 * Builds a settings model over a scripted exporter module, shows it in a window and drives the
 * parameter rows with real clicks and keys. MakeModel sets up module, model, message recorder and
 * window in that order, then drains both logs so that a test reads just what it caused itself. Row
 * helpers go from an identifier to a parameter, from its numeric ID to the view's row, and from
 * the row's rectangle to the control inside it. Tests then act through that control and read the
 * outcome with TakeMessages and TakeEncoderLog.
 */
#include "ParamListFixture.h"

#include "Messages.h"
#include "Vantry/ExportFormat.h"
#include "kesui/controls/Text.h"
#include "kesui/ui/Application.h"
#include "orvowindow/OrvoWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest/QTest>

#include <set>

namespace ParamListTest {

using namespace Corv;

// Edits the base module's parameter tree in place, once for each target it holds. A target without
// the video or "other" tab just skips the additions for that tab.
Tov::InterfaceRef<IExporterParamList> ListTestModule::CreateDefaultParams()
{
    auto root = ScriptedExporterModule::CreateDefaultParams();
    for (const auto& target : root->GetParams()) {
        // Three codecs, so that the codec is chosen from a popup rather than two radio buttons.
        if (const auto codec = target->GetChildren()->FindParam(TestSupport::ScriptedParams::kVideoCodec))
            ExporterParams::EditorOf(codec)->SetValueList(
                {{u"Alpha", std::int32_t(0)}, {u"Beta", std::int32_t(1)}, {u"Gamma", std::int32_t(2)}}, false);
        if (const auto video = target->GetChildren()->FindParam(TestSupport::ScriptedParams::kVideoTab);
            video && mFrameSizeInGroup) {
            const auto group = ExporterParams::AddChild(video, {.mIdentifier = kFrameSizeGroup,
                                                                .mNumericID = kFrameSizeGroupID,
                                                                .mDataType = kExParamType_Group,
                                                                .mDisplayName = u"Frame Size"});
            for (const auto* id :
                 {TestSupport::ScriptedParams::kVideoWidth, TestSupport::ScriptedParams::kVideoHeight}) {
                // The copy must come before the removal, since the original is its source. Both
                // identifiers have to exist in the video tab: the result of FindParam is used
                // unchecked.
                video->GetChildren()->FindParam(id)->Duplicate(group->GetChildren());
                video->GetChildren()->RemoveParam(id);
            }
        }
        const auto other = target->GetChildren()->FindParam(TestSupport::ScriptedParams::kOtherTab);
        if (!other) continue;
        ExporterParams::AddChild(other, {.mIdentifier = ExtraParams::kFieldOrder,
                                         .mNumericID = 320,
                                         .mDataType = kExParamType_Bool,
                                         .mDisplayName = u"Field Order",
                                         .mValue = true,
                                         .mValueList = {{u"Lower", false}, {u"Upper", true}}});
        // The default is the second entry, so a view that simply showed the first one would not
        // pass for correct.
        ExporterParams::AddChild(other, {.mIdentifier = ExtraParams::kLanguage,
                                         .mNumericID = 321,
                                         .mDataType = kExParamType_String,
                                         .mDisplayName = u"Language",
                                         .mValue = std::u16string(u"de"),
                                         .mValueList = {{u"English", std::u16string(u"en")},
                                                        {u"German", std::u16string(u"de")},
                                                        {u"French", std::u16string(u"fr")}}});
        // The explicit int32_t keeps value and limits in the same type; the next parameter covers
        // the same range, -96 to 0, in doubles.
        ExporterParams::AddChild(other, {.mIdentifier = ExtraParams::kGain,
                                         .mNumericID = 322,
                                         .mDataType = kExParamType_Int,
                                         .mDisplayName = u"Gain",
                                         .mValue = std::int32_t(-6),
                                         .mMinimum = std::int32_t(-96),
                                         .mMaximum = std::int32_t(0)});
        ExporterParams::AddChild(other, {.mIdentifier = ExtraParams::kLevel,
                                         .mNumericID = 323,
                                         .mDataType = kExParamType_Float,
                                         .mDisplayName = u"Level",
                                         .mValue = -12.0,
                                         .mMinimum = -96.0,
                                         .mMaximum = 0.0});
    }
    return root;
}

void ParamListFixture::SetUp()
{
    UITest::SetUp();
    // Reads mFrameSizeInGroup as it stands now. A test that sets the flag later has to call
    // MakeModel again to get the group.
    MakeModel();
}

// Can be called repeatedly in one test. Each call replaces module, model, recorder and window, so
// views and parameters obtained earlier belong to the previous model.
void ParamListFixture::MakeModel(TestSupport::ScriptedModuleOptions inOptions,
                                 std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks)
{
    // Null on the first call. Later, the old module leaves the registry before its successor is
    // registered.
    if (mModule) Vantry::UnregisterExporterModule(Tov::InterfaceRef<Pell::IExporterModule>(mModule->Get()));
    mRoot.reset();
    mMessages.reset();
    mModel.reset();
    mModule = std::make_unique<Tov::InterfaceRef<ListTestModule>>(
        Tov::MakeRef<ListTestModule>(std::move(inOptions), mFrameSizeInGroup));
    const Tov::InterfaceRef<Pell::IExporterModule> module(mModule->Get());
    Vantry::RegisterExporterModule(module);
    mModel = TestSupport::MakeModel(module, 0, std::move(inCallbacks));
    TestSupport::AddTestSource(*mModel);
    // Needs the station ID, so it can only follow the model; messages sent while the source was
    // added go unrecorded.
    mMessages = std::make_unique<TestSupport::MessageRecorder>(mModel->GetStationID());
    mRoot = UITestSupport::MakeShownRoot(520, 600);
    TakeMessages();
    TakeEncoderLog();
}

void ParamListFixture::TearDown()
{
    // The window goes first, and events still pending are handled while model and module exist.
    // The module is unregistered only after the fixture has dropped its model.
    mRoot.reset();
    kesui::ui::ProcessPendingEvents();
    mMessages.reset();
    mModel.reset();
    if (mModule) Vantry::UnregisterExporterModule(Tov::InterfaceRef<Pell::IExporterModule>(mModule->Get()));
    mModule.reset();
    UITest::TearDown();
}

Orvo::ParamRef ParamListFixture::Param(const std::u16string& inIdentifier) const
{
    // The current multi group wins; the encoder's own container is the fallback. The result may be
    // empty, which HasRow and Row check for.
    return Orvo::FindExporterParam(mModel->GetCurrentMultiGroup(), inIdentifier)
               ? Orvo::FindExporterParam(mModel->GetCurrentMultiGroup(), inIdentifier)
               : mModel->GetEncoder()->GetParamContainer()->FindParam(inIdentifier);
}

// Records no failure, unlike Row, so a test can assert that a row is absent. FindItem answers 0 on
// success.
bool ParamListFixture::HasRow(OrvoUI::ParamListView& inView, const std::u16string& inID)
{
    const auto param = Param(inID);
    Orvo::PropertyItemRef row;
    return param && inView.FindItem(param->GetNumericID(), row) == 0;
}

Tov::InterfaceRef<Orvo::WidgetPropertyItem> ParamListFixture::Row(OrvoUI::ParamListView& inView,
                                                                  const std::u16string& inID)
{
    const auto param = Param(inID);
    Orvo::PropertyItemRef row;
    if (!param || inView.FindItem(param->GetNumericID(), row) != 0) {
        // Marks the test as failed but does not stop it, so callers must handle the empty
        // reference.
        ADD_FAILURE() << "no row for " << kescore::ToUTF8(inID);
        return {};
    }
    return row.Query<Orvo::WidgetPropertyItem>();
}

namespace {
// Takes top and height from the row's widget, left edge and width from the content view. A widget
// at top 40 and 20 high, in content 520 wide, gives a 520 by 20 band starting 40 below the
// content's origin.
kesui::ui::RectF RowRectInRoot(OrvoUI::ParamListView& inView, const Orvo::WidgetPropertyItem& inRow)
{
    const auto rect = inRow.GetWidget()->GetRect();
    // The whole band of the row: some widgets place their controls beyond the rectangle they answer.
    const auto topLeft = inView.GetContentView().UI_LocalToRoot({0, rect.top});
    return {topLeft.x, topLeft.y, inView.GetContentView().UI_GetBoundsF().width, rect.Height()};
}

// Depth-first search below inNode, which is not tested itself. A node counts as in the row when
// its centre does: one of 100 by 20 at root (200, 45) has its centre at (250, 55), inside a band
// from y 40 to 60.
kesui::ui::UI_Node* FindNode(kesui::ui::UI_Node& inNode, const kesui::ui::RectF& inArea,
                             const std::function<bool(kesui::ui::UI_Node&)>& inMatch)
{
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i) {
        auto& child = *inNode.GetChild(i);
        // Skips the whole subtree of a hidden node.
        if (!child.UI_IsShown()) continue;
        if (inMatch(child)) {
            const auto bounds = child.UI_GetBoundsF();
            const auto centre = child.UI_LocalToRoot({bounds.width / 2, bounds.height / 2});
            if (inArea.Contains(centre)) return &child;
        }
        // Descends even when the child did not qualify, because a container spanning many rows can
        // have its centre elsewhere and still hold the wanted control.
        if (auto* found = FindNode(child, inArea, inMatch)) return found;
    }
    return nullptr;
}
} // namespace

kesui::ui::UI_Node* ParamListFixture::FindNodeInRowOf(OrvoUI::ParamListView& inView, const std::u16string& inID,
                                                      const std::function<bool(kesui::ui::UI_Node&)>& inMatch)
{
    const auto row = Row(inView, inID);
    if (!row) return nullptr;
    return FindNode(inView.GetContentView(), RowRectInRoot(inView, *row), inMatch);
}

QWidget* ParamListFixture::FindWidgetInRow(OrvoUI::ParamListView& inView, const std::u16string& inID,
                                           const QMetaObject* inType)
{
    auto* node = FindNodeInRowOf(inView, inID, [&](kesui::ui::UI_Node& inNode) {
        // Nodes without a Qt peer are passed over; inherits also accepts subclasses of the type.
        return inNode.GetPeer() && inNode.GetPeer()->metaObject()->inherits(inType);
    });
    return node ? node->GetPeer() : nullptr;
}

// A failed ASSERT leaves only this helper, and the calling test runs on unless it checks for the
// failure.
void ParamListFixture::TypeNumber(OrvoUI::ParamListView& inView, const std::u16string& inID, const QString& inText)
{
    auto* field = FindNodeInRow<kesui::controls::UI_HotTextNumber>(inView, inID);
    ASSERT_NE(field, nullptr);
    UITestSupport::Click(*field);
    // The click is expected to give an editor the keyboard focus, so the editor is found through
    // the focus rather than in the row.
    auto* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    // Selects the present text so that typing replaces it: "-12" typed over "-6" leaves "-12".
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, inText);
    QTest::keyClick(editor, Qt::Key_Return);
    kesui::ui::ProcessPendingEvents();
}

// Works only for rows that show a QComboBox; a choice drawn as radio buttons fails the assertion.
void ParamListFixture::PickFromPopup(OrvoUI::ParamListView& inView, const std::u16string& inID, int inIndex)
{
    auto* combo = FindInRow<QComboBox>(inView, inID);
    ASSERT_NE(combo, nullptr);
    UITestSupport::ClickListItem(*combo, inIndex);
}

std::vector<std::string> ParamListFixture::TakeMessages()
{
    // Names outside this set are dropped silently, so a test that expects another message has to
    // add it here. Repeats are kept: two SettingsChanged in the recorder come back as two entries.
    static const std::set<std::string> kOfInterest{"SettingsChanged", "UpdateAllSettings", "PreviewSettingsUpdated",
                                                   "CodecChanged",    "PropertyChanged",   "RefreshPropertyVault"};
    std::vector<std::string> names;
    for (auto& name : mMessages->TakeNames())
        if (kOfInterest.contains(name)) names.push_back(std::move(name));
    return names;
}

std::vector<std::u16string> ParamListFixture::TakeEncoderLog()
{
    // Held by value, so clearing the module's log does not empty what is returned.
    auto log = (*mModule)->GetChangedLog();
    (*mModule)->ClearChangedLog();
    return log;
}

} // namespace ParamListTest
