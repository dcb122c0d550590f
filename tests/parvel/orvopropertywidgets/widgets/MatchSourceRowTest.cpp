/*
 * Checks rows that are bound to an encoder parameter which can follow the source clip. While the
 * parameter matches, the row hides its editor and shows the text "Based On Source"; a check box at
 * the end of some rows switches this in the model. The fixture gives the model a source before any
 * row is created, because the rows receive the model in their factory call. The last test puts
 * rows in different states under each other for a screenshot.
 */
#include "WidgetTestSupport.h"

#include "ModelSupport.h"
#include "Pell/AudioChannelConfiguration.h"
#include "Vantry/ExportFormat.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"

using namespace Orvo;
using namespace WidgetTest;
using kesui::controls::UI_Checkbox;
using kesui::controls::UI_HotTextNumber;
using kesui::controls::UI_StaticText;
using kesui::controls::UI_TextEdit;

namespace {

class MatchSourceRow : public WidgetsTest
{
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        TestSupport::AddTestSource(*mModel);
        mModel->RefreshMatchSourceSupport();
    }

    ExporterParamRef Param(const std::u16string& inIdentifier) const
    {
        return Vantry::FindTargetParam(*mModel->GetEncoder(), inIdentifier);
    }
    // Searches by text and also finds a hidden placeholder, so callers check UI_IsShown
    // separately. Null means that the row has none; with several rows the first match is returned.
    UI_StaticText* Placeholder() const
    {
        for (auto* text : Find<UI_StaticText>()) {
            if (text->GetValue() == u"Based On Source") return text;
        }
        return nullptr;
    }

    // The module must stay declared before the model: mModel is initialised from it, and members
    // are destroyed in reverse order, so the model goes first.
    TestSupport::ScopedScriptedModule mFormat;
    boost::shared_ptr<Transcoder> mModel = TestSupport::MakeModel(mFormat.GetModule());
};

} // namespace

TEST_F(MatchSourceRow, TheBoxMakesTheParameterFollowTheSourceAndThePlaceholderStandsIn)
{
    OrvoRect rect{0, 0, 300, 20};
    const auto widget = CreateStringPropertyWidget(Parent(), rect, 1, false, u"Frame Rate", u"", Sink(),
                                                   Param(TestSupport::ScriptedParams::kVideoFPS), mModel, false, false);
    ASSERT_TRUE(widget);
    Settle();
    auto& box = The<UI_Checkbox>();
    auto& edit = The<UI_TextEdit>();
    // The box is 14 wide and ends at the row's right edge, 286 + 14 = 300, centred in the height
    // of 20 with 3 above and below. The editor stops 4 units before it, at 282.
    EXPECT_EQ(box.UI_GetLocalRectF(), (kesui::ui::RectF{286, 3, 14, 14}));
    EXPECT_EQ(edit.UI_GetLocalRectF().Right(), 282.0f);
    ASSERT_NE(Placeholder(), nullptr);
    EXPECT_FALSE(Placeholder()->UI_IsShown());
    EXPECT_TRUE(edit.UI_IsShown());

    UITestSupport::Click(box, kesui::ui::PointF{7, 7});
    EXPECT_TRUE(mModel->IsParamMatchingSource(TestSupport::ScriptedParams::kVideoFPS));
    EXPECT_FALSE(edit.UI_IsShown());
    EXPECT_TRUE(Placeholder()->UI_IsShown());
    // The box changes the model directly, so the sink hears nothing. The second click undoes the
    // first.
    EXPECT_EQ(Reports(), 0u);

    UITestSupport::Click(box, kesui::ui::PointF{7, 7});
    EXPECT_FALSE(mModel->IsParamMatchingSource(TestSupport::ScriptedParams::kVideoFPS));
    EXPECT_TRUE(edit.UI_IsShown());
    EXPECT_FALSE(Placeholder()->UI_IsShown());
}

TEST_F(MatchSourceRow, TheFrameSizeRowsGetNoBoxButShowThePlaceholderWhileMatching)
{
    OrvoRect rect{0, 0, 300, 0};
    const auto widget = CreateIntegerPropertyWidget(Parent(), rect, 1, true, false, u"Width", u"", Sink(),
                                                    Param(TestSupport::ScriptedParams::kVideoWidth), mModel, false);
    ASSERT_TRUE(widget);
    // The width can match the source but offers no box of its own, so only the model can switch
    // it.
    EXPECT_TRUE(Find<UI_Checkbox>().empty());
    ASSERT_NE(Placeholder(), nullptr);
    auto& field = The<UI_HotTextNumber>();
    EXPECT_TRUE(field.UI_IsShown());
    mModel->SetParamMatchingSource(TestSupport::ScriptedParams::kVideoWidth, true);
    // The state is the same as before; the call comes after the change in the model so that the
    // row takes up the new matching state.
    widget->SetState(kWidgetState_Shown);
    EXPECT_TRUE(Placeholder()->UI_IsShown());
    EXPECT_FALSE(field.UI_IsShown());
}

// Stands outside the fixture because the module needs its own traits. It therefore sets up the UI,
// resources and root itself and passes no sink.
TEST(MatchSourceForced, NoRowGetsABoxWhileMatchingIsForced)
{
    UITestSupport::EnsureUI();
    TestSupport::ScopedScriptedModule format{
        TestSupport::ScriptedModuleOptions{.mTraits = Vantry::FormatTraits{.mMatchSourceForced = true}}};
    const auto model = TestSupport::MakeModel(format.GetModule());
    TestSupport::AddTestSource(*model);
    // Declared before the root and the widget, so the resources are released after both.
    const OrvoUI::ResourceScopeUser resources;
    const auto root = UITestSupport::MakeShownRoot(300, 50);
    OrvoRect rect{0, 0, 300, 0};
    const auto widget = CreateStringPropertyWidget(
        root.get(), rect, 1, true, u"Frame Rate", u"", {},
        Vantry::FindTargetParam(*model->GetEncoder(), TestSupport::ScriptedParams::kVideoFPS), model, false, false);
    ASSERT_TRUE(widget);
    for (std::size_t i = 0; i < root->GetChildCount(); ++i) {
        // The cast gives null for any other kind of control, so only a check box among the root's
        // direct children fails the test.
        EXPECT_EQ(dynamic_cast<UI_Checkbox*>(root->GetChild(i)), nullptr);
    }
    root->Close();
}

TEST_F(MatchSourceRow, PictureOfMatchingDisabledAndProcessedRows)
{
    mRoot->SetContentSize({460, 300});
    std::vector<PropertyWidgetRef> rows;
    float top = 8;
    // ASSERT_TRUE needs a function that returns void, which this lambda does. inRect is a
    // reference so that it reads the bottom the factory has just written, and top then moves 4
    // below it.
    const auto add = [&](PropertyWidgetRef inWidget, const OrvoRect& inRect) {
        ASSERT_TRUE(inWidget);
        inWidget->SetLabelWidth(110);
        top = inRect.bottom + 4;
        rows.push_back(std::move(inWidget));
    };
    OrvoRect rect{8, top, 452, top};
    add(CreateFloatingPropertyWidget(Parent(), rect, 1, true, false, u"Frame Rate", u"", Sink(),
                                     Param(TestSupport::ScriptedParams::kVideoFPS), mModel, true),
        rect);
    // The row already exists when matching is switched on, so SetState follows to show the
    // placeholder in the picture.
    mModel->SetParamMatchingSource(TestSupport::ScriptedParams::kVideoFPS, true);
    rows.back()->SetState(kWidgetState_Shown);
    rect = {8, top, 452, top};
    add(CreateFloatingPropertyWidget(Parent(), rect, 2, true, true, u"Target Bitrate [Mbps]", u"", Sink(), {}, {},
                                     true),
        rect);
    rows.back().Query<IOrvoFloatingPropertyWidget>()->SetMinValue(1);
    rows.back().Query<IOrvoFloatingPropertyWidget>()->SetMaxValue(40);
    rows.back().Query<IOrvoFloatingPropertyWidget>()->SetValue(12);
    rows.back()->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    rect = {8, top, 452, top};
    add(CreateStringPropertyWidget(Parent(), rect, 3, true, u"Password", u"", Sink(), {}, {}, true, false), rect);
    rows.back().Query<IOrvoStringPropertyWidget>()->SetText(u"secret");
    rows.back()->SetState(kWidgetState_Shown | kWidgetState_Disabled);
    rect = {8, top, 452, top};
    add(CreateStringPropertyWidget(Parent(), rect, 4, true, u"Description", u"", Sink(), {}, {}, false, true), rect);
    // The line break gives this row two lines of text to show, unlike the password row above.
    rows.back().Query<IOrvoStringPropertyWidget>()->SetText(u"Evening shots of the harbour,\nfirst cut.");

    rect = {8, top, 452, top};
    add(CreateAudioStreamsPropertyWidget(Parent(), rect, 5, true, u"", u"", Sink(), {}, {}), rect);
    Pell::AudioChannelConfigurationParam config;
    config.AppendStream(kesmediatypes::CreateStereoChannelLayout());
    config.AppendStream(kesmediatypes::CreateMonoChannelLayout());
    config.SetUseScenario(Pell::AudioChannelConfigurationParam::kUseScenario_Process);
    // One flag for each stream, in the order they were appended: the stereo stream is selected and
    // the mono stream is not.
    config.SetStreamSelection({true, false});
    rows.back().Query<IOrvoAudioStreamsPropertyWidget>()->SetChannelConfiguration(config);
    // top includes the gap of 4 after the last row, so that row ends at 296 at the lowest.
    EXPECT_LE(top, 300.0f);
    Screenshot("states");
    EXPECT_EQ(Reports(), 0u);
}
