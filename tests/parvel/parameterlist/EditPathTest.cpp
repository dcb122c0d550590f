#include "ParamListFixture.h"

#include "ConstrainedGroupPropertyItem.h"
#include "Messages.h"
#include "WidgetHandlers.h"

#include <QCheckBox>
#include <QComboBox>

namespace ParamListTest {
namespace {

}
namespace P = TestSupport::ScriptedParams;
namespace {
using Names = std::vector<std::string>;
using Log = std::vector<std::u16string>;

class EditPathTest : public ParamListFixture
{
};

TEST_F(EditPathTest, TypedNumberReachesParameterEncoderAndMessagesInOrder)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    TypeNumber(*view, P::kVideoBitrate, "25.5");
    EXPECT_DOUBLE_EQ(Corv::ExporterParams::GetValueAs<double>(Param(P::kVideoBitrate)), 25.5);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoBitrate});
    EXPECT_EQ(TakeMessages(), (Names{"PreviewSettingsUpdated", "SettingsChanged"}));
    EXPECT_TRUE(mCaught.empty());
}

TEST_F(EditPathTest, EncoderRefreshReportsEachChildRecord)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    (*mModule)->ScriptChange(P::kVideoBitrate,
                             {.mChanged = {P::kBitrateGroup}, .mChildren = {P::kVideoFPS, P::kVideoAspect}});
    TypeNumber(*view, P::kVideoBitrate, "30");
    EXPECT_EQ(TakeMessages(),
              (Names{"PropertyChanged", "PropertyChanged", "PreviewSettingsUpdated", "SettingsChanged"}));
}

TEST_F(EditPathTest, CodecPickedInsideItsPopupRebuildsTheListAroundTheRunningEdit)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    const auto before = Row(*view, P::kVideoCodec);
    PickFromPopup(*view, P::kVideoCodec, 1);
    EXPECT_EQ(Corv::ExporterParams::GetValueAs<int>(Param(P::kVideoCodec)), 1);
    EXPECT_EQ(TakeEncoderLog(), Log{P::kVideoCodec});
    // The model answers UpdateAllSettings with RefreshPropertyVault inside the broadcast, before this recorder
    // hears it.
    EXPECT_EQ(TakeMessages(), (Names{"PreviewSettingsUpdated", "CodecChanged", "RefreshPropertyVault",
                                     "UpdateAllSettings", "SettingsChanged"}));
    // The list was built afresh while the edit ran; the new one shows the new codec and its frame size.
    const auto after = Row(*view, P::kVideoCodec);
    EXPECT_NE(before.Get(), after.Get());
    ASSERT_NE(FindInRow<QComboBox>(*view, P::kVideoCodec), nullptr);
    EXPECT_EQ(FindInRow<QComboBox>(*view, P::kVideoCodec)->currentIndex(), 1);
    EXPECT_TRUE(view->GetFrameSizeRow());
    EXPECT_FALSE(mModel->IsFrameSizePending());
    EXPECT_TRUE(mCaught.empty());
}

} // namespace
} // namespace ParamListTest
namespace ParamListTest {
TEST_F(ParamListFixture, DebugDump)
{
    const auto view = MakeView<OrvoUI::VideoParamsView>(P::kVideoTab);
    std::function<void(kesui::ui::UI_Node&, int)> dump = [&](kesui::ui::UI_Node& n, int d) {
        const auto r = n.UI_GetLocalRectF();
        std::printf("%*s%s shown=%d %g,%g %gx%g\n", d * 2, "", typeid(n).name(), n.UI_IsShown(), r.left, r.top, r.width,
                    r.height);
        for (std::size_t i = 0; i < n.GetChildCount(); ++i)
            dump(*n.GetChild(i), d + 1);
    };
    dump(*mRoot, 0);
    for (const auto& row : view->GetRows())
        std::printf("row %u kind %u h %g\n", row->GetID(), row->GetKind(), row->GetHeight());
    const auto row = Row(*view, P::kVideoBitrate);
    const auto r = row->GetWidget()->GetRect();
    std::printf("bitrate rect %g %g %g %g\n", r.left, r.top, r.right, r.bottom);
    const auto tl = view->GetContentView().UI_LocalToRoot({r.left, r.top});
    std::printf("root %g %g\n", tl.x, tl.y);
    std::printf("shot %s\n", UITestSupport::SaveScreenshot(*mRoot->GetPeer(), "debug-video").c_str());
}
} // namespace ParamListTest
