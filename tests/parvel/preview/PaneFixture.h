#pragma once

#include "AdvancedSettingsPaneView.h"
#include "Corv/VideoFrame.h"
#include "ModelSupport.h"
#include "OrvoPreviewWindow.h"
#include "ResourceScope.h"
#include "UITestSupport.h"

#include <QTabBar>

#include <algorithm>
#include <cstring>
#include <memory>

/// How many of the frame's rows the window does not hold as they are, turned upright (the frame's bottom row
/// first); 0 when the window shows exactly the frame.
inline std::size_t RowsUnlikeTheFrame(const OrvoUI::OrvoPreviewWindow& inWindow,
                                      const Tov::InterfaceRef<Corv::IVideoFrame>& inFrame)
{
    const auto memory = inFrame.Query<Corv::IVideoFrameMemory>();
    const auto layout = inFrame.Query<Corv::IVideoFrameLayout>();
    const auto bounds = inFrame->GetBounds();
    const std::size_t rows = std::size_t(bounds.bottom - bounds.top), pitch = inWindow.GetPitch();
    const std::size_t rowBytes = std::size_t(layout->GetRowBytes());
    std::size_t differing = 0;
    for (std::size_t row = 0; row < rows; ++row)
        differing += std::memcmp(inWindow.GetBuffer() + row * pitch, memory->GetPixels() + (rows - 1 - row) * rowBytes,
                                 std::min<std::size_t>(pitch, rowBytes)) != 0;
    return differing;
}

/// A preview pane over a model of the scripted format with a 10-second 1920 x 1080 source, in a shown window.
struct PaneTest : UITestSupport::UITest {
    std::unique_ptr<TestSupport::ScopedScriptedModule> module;
    boost::shared_ptr<Orvo::Transcoder> model;
    std::unique_ptr<OrvoUI::ResourceScopeUser> scope;
    boost::intrusive_ptr<kesui::ui::OS_Window> root;
    boost::intrusive_ptr<OrvoUI::AdvancedSettingsPaneView> pane;

    void SetUp() override
    {
        UITest::SetUp();
        module = std::make_unique<TestSupport::ScopedScriptedModule>(ModuleOptions());
        model = TestSupport::MakeModel(module->GetModule());
        TestSupport::AddTestSource(*model);
        scope = std::make_unique<OrvoUI::ResourceScopeUser>();
        root = UITestSupport::MakeShownRoot(900, 700);
        MakePane();
    }
    virtual TestSupport::ScriptedModuleOptions ModuleOptions() const { return {}; }
    void MakePane()
    {
        pane = kesui::ui::MakeNode<OrvoUI::AdvancedSettingsPaneView>(root.get(), model, false);
        root->ChildPushBack(pane);
        pane->InitUI();
        pane->UI_SetLocalRectF({0, 0, 900, 700});
    }
    void TearDown() override
    {
        if (pane) root->ChildRemove(pane.get());
        pane.reset();
        root.reset();
        scope.reset();
        model.reset();
        module.reset();
        UITest::TearDown();
    }
    OrvoUI::PreviewTab& Tabs() const { return *pane->GetPreviewTab(); }
    void ChooseTab(std::int32_t inID) const
    {
        Tabs().SelectTab(inID);
        Tabs().OnTabSelected(inID);
    }
    /// Clicks the tab in the strip, as a user does; a click on the tab in front changes nothing.
    void ClickTab(std::int32_t inID) const
    {
        auto* bar = Tabs().GetTabContainer().GetPeer()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->tabRect(inID == OrvoUI::PreviewTab::kSourceTab ? 0 : 1).center());
        ASSERT_EQ(Tabs().GetSelectedTabID(), inID);
    }
    /// Drags the in and out handles of the timeline to fractions of the bar, with real pointer events.
    void DragRangeHandles(float inIn, float inOut) const
    {
        auto& timeline = *pane->GetTimeline();
        double inX = 0, outX = 0;
        timeline.GetHandlePositions(inX, outX);
        const auto track = timeline.GetTrackRect();
        const float handleY = track.top + 15 + 5 + 5;
        UITestSupport::Drag(timeline, {float(inX) - 4, handleY}, {track.left + track.width * inIn, handleY}, 5);
        UITestSupport::Drag(timeline, {float(outX) + 4, handleY}, {track.left + track.width * inOut, handleY}, 5);
    }
    /// Turns crop on with its button and drags the bottom-right corner to a point of the frame.
    void DragCropCorner(kesui::ui::PointF inFrom, kesui::ui::PointF inTo) const
    {
        auto& source = *Tabs().GetSourceWindow();
        if (!source.IsCropEnabled()) UITestSupport::Click(*source.FindNodeByID("CropToggle"));
        auto& preview = *source.GetPreviewWindow();
        const auto t = preview.GetFrameToView();
        const auto corner = t.Apply(inFrom);
        UITestSupport::Drag(preview, {corner.x - 2, corner.y - 2}, t.Apply(inTo), 6);
    }
    Tov::InterfaceRef<Vantry::IStandardFilterSettings> Filter() const
    {
        return model->GetEncoder()->GetStandardFilterSettings();
    }
};
