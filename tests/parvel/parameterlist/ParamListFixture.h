#pragma once

#include "MediaParamsView.h"
#include "ModelSupport.h"
#include "ScriptedExporterModule.h"
#include "UITestSupport.h"
#include "VideoParamsView.h"
#include "WidgetPropertyItem.h"

#include "kesui/ui/Dialog.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

/// Settings models over a scripted format whose parameters hold every data type, the list views over its tabs in a
/// shown window, and real input on their controls.
namespace ParamListTest {

/// Parameters the list tests add to the scripted format's "Other" tab.
namespace ExtraParams {
inline constexpr char16_t kFieldOrder[] = u"KOVXFieldOrder"; // bool list "Lower"/"Upper", true [320]
inline constexpr char16_t kLanguage[] = u"KOVXLanguage";     // string list "English"/"German", "de" [321]
inline constexpr char16_t kGain[] = u"KOVXGain";             // int -96..0, -6 [322]
inline constexpr char16_t kLevel[] = u"KOVXLevel";           // double -96..0, -12 [323]
inline constexpr char16_t kFirstOfOther[] = u"KOVXStartFrame";
} // namespace ExtraParams

class ListTestModule : public TestSupport::ScriptedExporterModule
{
public:
    ListTestModule(TestSupport::ScriptedModuleOptions inOptions, bool inFrameSizeInGroup)
        : ScriptedExporterModule(std::move(inOptions)), mFrameSizeInGroup(inFrameSizeInGroup)
    {
    }
    Tov::InterfaceRef<Corv::IExporterParamList> CreateDefaultParams() override;

private:
    bool mFrameSizeInGroup;
};

/// With ParamListFixture::mFrameSizeInGroup, width and height move into this group at the end of the Video tab.
inline constexpr char16_t kFrameSizeGroup[] = u"KOVXFrameSizeGroup"; // group [111]
inline constexpr std::uint32_t kFrameSizeGroupID = 111;

class ParamListFixture : public UITestSupport::UITest
{
protected:
    void SetUp() override;
    void TearDown() override;
    /// Registers the module and makes the model with a source; called by SetUp with the default options.
    void MakeModel(TestSupport::ScriptedModuleOptions inOptions = {},
                   std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks = {});

    template <class View>
    boost::intrusive_ptr<View> MakeView(const std::u16string& inContainerID, float inHeight = 600)
    {
        auto view = kesui::ui::MakeNode<View>(mModel, mModel->GetParamContainerByID(inContainerID), inContainerID);
        view->UI_SetLocalRectF({0, 0, 520, inHeight});
        mRoot->ChildPushBack(view);
        view->Initialize();
        view->RefreshDisclosure();
        return view;
    }

    Orvo::ParamRef Param(const std::u16string& inIdentifier) const;
    /// The widget row of the parameter in the view; fails the test when there is none.
    Tov::InterfaceRef<Orvo::WidgetPropertyItem> Row(OrvoUI::ParamListView& inView, const std::u16string& inID);
    bool HasRow(OrvoUI::ParamListView& inView, const std::u16string& inID);
    /// The first Qt widget of the type inside the row's rectangle.
    template <class W>
    W* FindInRow(OrvoUI::ParamListView& inView, const std::u16string& inID)
    {
        return qobject_cast<W*>(FindWidgetInRow(inView, inID, &W::staticMetaObject));
    }
    QWidget* FindWidgetInRow(OrvoUI::ParamListView& inView, const std::u16string& inID, const QMetaObject* inType);
    /// The first control node of the type in the row, for the platform's input helpers.
    template <class N>
    N* FindNodeInRow(OrvoUI::ParamListView& inView, const std::u16string& inID)
    {
        return dynamic_cast<N*>(FindNodeInRowOf(
            inView, inID, [](kesui::ui::UI_Node& inNode) { return dynamic_cast<N*>(&inNode) != nullptr; }));
    }
    kesui::ui::UI_Node* FindNodeInRowOf(OrvoUI::ParamListView& inView, const std::u16string& inID,
                                        const std::function<bool(kesui::ui::UI_Node&)>& inMatch);
    /// Types the text into the row's number field (click, select all, type, Return).
    void TypeNumber(OrvoUI::ParamListView& inView, const std::u16string& inID, const QString& inText);
    /// Opens the row's popup and clicks the entry in the open list.
    void PickFromPopup(OrvoUI::ParamListView& inView, const std::u16string& inID, int inIndex);
    /// The names of the messages of interest, in order, since the last call.
    std::vector<std::string> TakeMessages();
    std::vector<std::u16string> TakeEncoderLog();

    /// Read by MakeModel.
    bool mFrameSizeInGroup = false;
    std::unique_ptr<Tov::InterfaceRef<ListTestModule>> mModule;
    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<kesui::ui::OS_Window> mRoot;
    std::unique_ptr<TestSupport::MessageRecorder> mMessages;
};

} // namespace ParamListTest
