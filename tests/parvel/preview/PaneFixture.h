#pragma once

#include "AdvancedSettingsPaneView.h"
#include "ModelSupport.h"
#include "ResourceScope.h"
#include "UITestSupport.h"

#include <memory>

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
        module = std::make_unique<TestSupport::ScopedScriptedModule>();
        model = TestSupport::MakeModel(module->GetModule());
        TestSupport::AddTestSource(*model);
        scope = std::make_unique<OrvoUI::ResourceScopeUser>();
        root = UITestSupport::MakeShownRoot(900, 700);
        MakePane();
    }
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
    Tov::InterfaceRef<Vantry::IStandardFilterSettings> Filter() const
    {
        return model->GetEncoder()->GetStandardFilterSettings();
    }
};
