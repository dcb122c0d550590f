/*
 * Drives a Transcoder through its state setters and checks both what the model stores and what it
 * broadcasts. A MessageRecorder on the model's station catches the messages, and TakeNames empties
 * it, so a later check sees only what came after. Cases that look at the encoder add a test source
 * first, because the encoder is made with it.
 */
#include "ModelSupport.h"

#include "Messages.h"

#include "kescore/FileSupport.h"

#include <optional>

using namespace Orvo;
using namespace TestSupport;
using testing::ElementsAre;

namespace {

struct RefuseEveryFormat : ParvelCallbacks {
    bool OnListNextEncodingFormat(Tov::InterfaceRef<Pell::IExporterModule>, bool&) override { return false; }
};

// The order of the fields matters: the model is built from the module of format, so format must be
// constructed first and is destroyed last.
struct ModelState : testing::Test {
    ScopedScriptedModule format;
    boost::shared_ptr<Transcoder> model = MakeModel(format.GetModule());
};

} // namespace

TEST_F(ModelState, TheOutputNameGetsTheFormatsExtensionAndAFreeNameWhenAsked)
{
    AddTestSource(*model);
    struct Case {
        std::u16string given;
        bool makeUnique;
        std::u16string expected;
    } const cases[] = {
        {u"film.mov", false, u"film.tst"},
        {u"film.TST", false, u"film.TST"},
        {u"taken.tst", false, u"taken.tst"},
        {u"taken.tst", true, u"taken_1.tst"},
    };
    // This file makes taken.tst a used name: without the unique flag the path is kept as asked,
    // with it the path becomes taken_1.tst.
    kescore::filesupport::File::Write(TempPath(u"taken.tst"), "an earlier export");
    for (const auto& one : cases) {
        MessageRecorder heard(model->GetStationID());
        model->SetOutputFileName(TempPath(one.given), {}, one.makeUnique);
        EXPECT_EQ(model->GetOutputFilePath(), TempPath(one.expected)) << kescore::ToUTF8(one.given);
        EXPECT_EQ(model->GetEncoder()->GetOutputFilePath(), model->GetOutputFilePath());
        EXPECT_THAT(heard.TakeNames(), ElementsAre("OutputFileNameChanged"));
    }
}

TEST_F(ModelState, TheOutputPacketAndTheRangeReachANewEncoder)
{
    const std::string packet = "<x:xmpmeta/>";
    model->SetXMPData(reinterpret_cast<const std::uint8_t*>(packet.data()), std::uint32_t(packet.size()));
    AddTestSource(*model);
    EXPECT_EQ(model->GetEncoder()->GetXMPData().AsStringView(), packet);
    // Null data with size zero clears the packet, so the getter gives null again.
    model->SetXMPData(nullptr, 0);
    EXPECT_EQ(model->GetXMPData(), nullptr);
    EXPECT_EQ(model->GetXMPDataSize(), 0u);

    auto in = kesmediatypes::TickTime::FromSeconds(1), out = kesmediatypes::TickTime::FromSeconds(2);
    model->SetExportRange(0, in, out);
    // Choosing the same format again makes another encoder, and the range set on the model has to
    // be carried over to it.
    ASSERT_EQ(model->SelectFormat(format.GetModule()), 0);
    kesmediatypes::TickTime encoderIn, encoderOut;
    model->GetEncoder()->GetExportRange(encoderIn, encoderOut);
    EXPECT_EQ(encoderIn, in);
    EXPECT_EQ(encoderOut, out);
}

TEST_F(ModelState, MasksAndMatchSourceAnnounceTheirChanges)
{
    AddTestSource(*model);
    MessageRecorder heard(model->GetStationID());
    // Only bit 39 is cleared: the byte with bits 32 to 39 goes from FF to 7F, and the call with
    // true below puts it back. The other zero bits are already in the mask the model starts with.
    model->SetVisibleDialogElements(std::uint64_t(1) << 39, false);
    ASSERT_EQ(heard.All<DialogElementsVisibleStatusChanged>().size(), 1u);
    EXPECT_EQ(heard.All<DialogElementsVisibleStatusChanged>()[0]->mValue, 0xFFFEA17FFFFFFFFFu);
    model->SetVisibleDialogElements(std::uint64_t(1) << 39, true);
    EXPECT_EQ(model->GetVisibleDialogElements(), 0xFFFEA1FFFFFFFFFFu);
    heard.TakeNames();

    format->SetSourceValue(ScriptedParams::kVideoWidth, std::int32_t(1280));
    ASSERT_TRUE(model->CanParamMatchSource(ScriptedParams::kVideoWidth));
    model->SetParamMatchingSource(ScriptedParams::kVideoWidth, true);
    EXPECT_TRUE(model->IsFrameSizeMatchingSource());
    // The settings become Custom first; then the rows hear which parameter the encoder changed.
    ASSERT_EQ(heard.All<PropertyChanged>().size(), 1u);
    EXPECT_EQ(heard.All<PropertyChanged>()[0]->mValue, 102u);
    EXPECT_THAT(heard.TakeNames(), ElementsAre("SettingsChanged", "SelectNewPreset", "PropertyChanged"));
    EXPECT_EQ(model->GetCurrentPreset().GetType(), kPresetType_Custom);
}

TEST(ModelFormats, CallbacksThatRefuseEveryFormatLeaveNone)
{
    ScopedScriptedModule format;
    const auto model = MakeModel(format.GetModule(), 0, std::make_unique<RefuseEveryFormat>());
    EXPECT_TRUE(model->GetExporterModules().empty());
    // The host's refusal empties the list but does not take away the module already chosen.
    // Choosing again with null finds nothing on offer and leaves the model without a format.
    EXPECT_EQ(model->GetExporterModule(), format.GetModule());
    model->ChooseExporterModule(nullptr);
    EXPECT_FALSE(model->GetExporterModule());
    EXPECT_EQ(model->GetTimeDisplay(), Transcoder::kTimeDisplay_None);
}

/// A format that is no longer offered gives way to the current one; a format that makes no encoder leaves the
/// encoder and the presets as they were, and announces nothing.
TEST(ModelFormats, AFormatNoLongerOfferedKeepsTheCurrentSettings)
{
    // Optional, so that the scripted format can be withdrawn in the middle of the test while the
    // model lives on.
    std::optional<ScopedScriptedModule> format(std::in_place);
    const auto model = MakeModel(format->GetModule());
    AddTestSource(*model);
    const auto unlisted = Tov::MakeRef<ScriptedExporterModule>(ScriptedModuleOptions{.mClassID = Tov::FourCC("GONE")});
    MessageRecorder heard(model->GetStationID());
    EXPECT_EQ(model->SelectFormat(Tov::InterfaceRef<Pell::IExporterModule>(unlisted.Get())), 0);
    EXPECT_EQ(model->GetExporterModule(), format->GetModule());
    EXPECT_EQ(heard.All<FormatChanged>().size(), 1u);

    // The second preset is loaded because a new encoder starts with the first one; a silent reset
    // would show in the name.
    model->LoadPreset(kPresetType_System, model->GetSystemPresetList().at(1).GetIPreset());
    const auto encoder = model->GetEncoder();
    // This reference keeps the module object usable after format is withdrawn.
    const auto module = format->GetModule();
    format.reset();
    heard.TakeNames();
    EXPECT_EQ(model->SelectFormat(module), kResult_NoEncoder);
    EXPECT_EQ(model->GetEncoder(), encoder);
    EXPECT_EQ(model->GetCurrentPreset().GetName(), u"Scripted SD");
    EXPECT_THAT(heard.TakeNames(), ElementsAre());
}
