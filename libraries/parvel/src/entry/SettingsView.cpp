/*
 * Puts an export settings panel into a host's window through a thin facade that hands its calls on
 * to one implementation node. InitUI comes first: it adds that node as a child and has it build
 * the model and the body view, and until then the preset calls do nothing. From then on the
 * model's messages raise a changed flag and fire the host's signal, while loading or reading out a
 * preset lowers the flag again. ReleaseJob undoes what InitUI built, both for a repeated InitUI
 * and for the destructor.
 */
#include "SettingsViewImp.h"

#include "DebugSwitch.h"
#include "HostCall.h"
#include "Messages.h"
#include "ResourceScope.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "parvel/DialogElements.h"

#include "Tov/ClassFactory.h"
#include "kescore/DebugDatabase.h"

namespace OrvoUI {

namespace {

constexpr char16_t kPlaceholderName[] = u"PC_LOAD_LETTER";

/// A source for a panel that has none of its own, so that the settings of the chosen format can be shown.
Tov::InterfaceRef<Brn::ISequence> MakePlaceholderSequence()
{
    constexpr std::uint32_t kProgressive = 0, kStereo = 3, kTrackCount = 32;
    // The back end makes the sequence's sources itself, so it is given no source factory.
    auto sequence = Brn::SequenceFactory::CreateSequence(kPlaceholderName, kesmediatypes::kFrameRate_VideoNTSC,
                                                         {0, 0, 0, 0}, kesmediatypes::kPixelAspectRatio_DVNTSC,
                                                         kProgressive, kesmediatypes::kFrameRate_Audio44100, kStereo,
                                                         kTrackCount, {}, {}, false, Brn::VRConfiguration{});
    if (!sequence) Tov::ThrowNullInterface();
    return sequence;
}

} // namespace

// The facade.

SettingsView::SettingsView() : mImp(kesui::ui::MakeNode<SettingsViewImp>())
{
    SetID("SettingsView");
}

SettingsView::~SettingsView() = default;

// The node gets its bounds before its own InitUI runs, because the body built there takes its size
// from them.
void SettingsView::InitUI(std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                          Tov::InterfaceRef<Pell::IExporterModule> inModule,
                          Tov::InterfaceRef<Pell::IExporter> inExporter,
                          std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks, bool inExportVideo,
                          bool inExportAudio, bool inIngest)
{
    Orvo::HostCall([&] {
        mImp->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
        mImp->UI_Show();
        ChildPushBack(mImp);
        mImp->UI_SetLocalRectF(UI_GetBoundsF());
        mImp->InitUI(std::move(inHostConfig), std::move(inModule), std::move(inExporter), std::move(inCallbacks),
                     inExportVideo, inExportAudio, inIngest);
    });
}

void SettingsView::SetupWithPreset(Orvo::PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset)
{
    Orvo::HostCall([&] { mImp->SetupWithPreset(inType, std::move(inPreset)); });
}

void SettingsView::GetCurrentPreset(std::uint32_t& outIndex, Orvo::PresetType& outType,
                                    Tov::InterfaceRef<Vantry::IPreset>& outPreset)
{
    Orvo::HostCall([&] { mImp->GetCurrentPreset(outIndex, outType, outPreset); });
}

bool SettingsView::GetSettingsChanged() const
{
    return mImp->GetSettingsChanged();
}

boost::signals2::signal<void()>& SettingsView::GetSettingsChangedSignal()
{
    return mImp->GetSettingsChangedSignal();
}

void SettingsView::UI_SizeChanged(const kesui::ui::RectF& inBounds)
{
    Orvo::HostCall([&] {
        UI_SubView::UI_SizeChanged(inBounds);
        mImp->UI_SetLocalRectF(inBounds);
    });
}

// The job.

SettingsViewImp::SettingsViewImp()
{
    SetID("SettingsViewImp");
}

// Without this the pushed font and the resource scope would outlive the panel, and the model's
// station would keep a pointer to a dead listener.
SettingsViewImp::~SettingsViewImp()
{
    ReleaseJob();
}

void SettingsViewImp::ReleaseJob()
{
    // The station's ID comes from the model, so listening has to end before mTranscoder is reset.
    if (mTranscoder) Tov::StationUtils::RemoveListener(mTranscoder->GetStationID(), this);
    // The child is removed by raw pointer, so this must happen while mBody still holds it.
    if (mBody) ChildRemove(mBody.get());
    mBody.reset();
    mTranscoder.reset();
    mChanged = false;
    // The flag pairs each pop with a push: a panel destroyed without InitUI has pushed nothing and
    // must pop nothing. The font goes before the scope, in reverse order of InitUI.
    if (mResourcesHeld) {
        PopDefaultFont();
        LeaveResourceScope();
        mResourcesHeld = false;
    }
}

void SettingsViewImp::InitUI(std::unique_ptr<Vantry::AbstractHostConfig> inHostConfig,
                             Tov::InterfaceRef<Pell::IExporterModule> inModule,
                             Tov::InterfaceRef<Pell::IExporter> inExporter,
                             std::unique_ptr<Orvo::AbstractParvelCallbacks> inCallbacks, bool inExportVideo,
                             bool inExportAudio, bool inIngest)
{
    // A second call, after a failure or not, starts a new job in place of the first.
    ReleaseJob();
    EnterResourceScope();
    PushDefaultFont(MakeUserInterfaceFont());
    // Set as soon as both are taken, so that if a later step throws, the next ReleaseJob still
    // gives them back.
    mResourcesHeld = true;
    mTranscoder = Orvo::Transcoder::Create(0, std::move(inHostConfig), std::move(inCallbacks));
    // The video and audio choices count only with an exporter. Without one the module alone is
    // chosen, and a placeholder sequence stands in as the source.
    if (inExporter) {
        mTranscoder->Init(inExporter, inModule, inExportVideo, inExportAudio);
    } else {
        mTranscoder->ChooseExporterModule(inModule);
        const auto sequence = MakePlaceholderSequence();
        const kesmediatypes::TickTime end = sequence->GetDuration();
        // Three begin and end pairs, each covering the placeholder from zero to its full duration.
        mTranscoder->AddPreviewSource({}, sequence, 102, kesmediatypes::kTime_Zero, end, kesmediatypes::kTime_Zero, end,
                                      kesmediatypes::kTime_Zero, end);
    }
    using namespace Orvo;
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_ExportButton), false);
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_QueueButton), false);
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_TimeInterpolation), true);
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_RenderAlphaOnly), true);
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_SaveMarkerButton), false);
    mTranscoder->SetVisibleDialogElements(DialogElementBit(kDialogElement_ImportMarkerButton), false);
    // Looked up in the debug database at each InitUI, unlike its fixed neighbours.
    mTranscoder->SetVisibleDialogElements(
        DialogElementBit(kDialogElement_MatchSequence),
        GetDebugSwitch(kescore::debug::DebugDatabase::Instance(), kSwitch_EnableMatchSequence, false));
    mTranscoder->SetModeFlags(kDialogMode_AllowCustomPreset | kDialogMode_Compact);
    // Made after the visible elements and mode flags are set, so that the body finds the model
    // fully configured.
    mBody = kesui::ui::MakeNode<SuperSettingsView>(this, mTranscoder, inIngest);
    mBody->UI_SetBinding(kesui::ui::kBinding_Right | kesui::ui::kBinding_Bottom);
    mBody->UI_Show();
    ChildPushBack(mBody);
    mBody->InitUI();
    mBody->UI_SetLocalRectF(UI_GetBoundsF());
    // Listening starts last: messages delivered while the model and the body are set up can't
    // raise the changed flag.
    Tov::StationUtils::AddListener(mTranscoder->GetStationID(), this);
}

// Does nothing before InitUI. The flag is lowered after the load, so changes reported during
// LoadPreset may fire the signal but don't leave the panel marked as changed.
void SettingsViewImp::SetupWithPreset(Orvo::PresetType inType, Tov::InterfaceRef<Vantry::IPreset> inPreset)
{
    if (!mTranscoder) return;
    mTranscoder->LoadPreset(inType, std::move(inPreset));
    mChanged = false;
}

// More than a getter: reading the preset out also lowers the changed flag, so the next change
// signals again. Before InitUI the three outputs stay as the caller left them.
void SettingsViewImp::GetCurrentPreset(std::uint32_t& outIndex, Orvo::PresetType& outType,
                                       Tov::InterfaceRef<Vantry::IPreset>& outPreset)
{
    if (!mTranscoder) return;
    mTranscoder->GetCurrentPresetInfo(outIndex, outType, outPreset);
    mChanged = false;
}

void SettingsViewImp::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::SelectNewPreset>() || inMessage.Is<Orvo::FormatChanged>() ||
        inMessage.Is<Orvo::SettingsChanged>())
        MarkSettingsChanged();
}

// Signals only the step from unchanged to changed. Three edits in a row fire once; after
// GetCurrentPreset a fourth fires again. The flag is set before the signal, so a slot that asks
// sees true, and a slot that reads the preset out leaves it false.
void SettingsViewImp::MarkSettingsChanged()
{
    if (mChanged) return;
    mChanged = true;
    mSignal();
}

void SettingsViewImp::UI_SizeChanged(const kesui::ui::RectF& inBounds)
{
    UI_SubView::UI_SizeChanged(inBounds);
    // A resize can come before InitUI, when there is no body; InitUI then sizes the body from the
    // bounds itself.
    if (mBody) mBody->UI_SetLocalRectF(inBounds);
}

} // namespace OrvoUI
