/*
 * Builds the tabs of the settings area from the parameter containers of the current encoder and
 * picks the one to show first. BuildTabs filters categories through a bit mask from the host,
 * creates a view per accepted container and hands it to AddParamTab, which sets it up, adds it and
 * records it for GetView. The first selection comes from the host, then from the stored
 * preference, then from a fallback noted while building. Later selections are written to that same
 * preference.
 */
#include "TabbedSettingsView.h"

#include "Transcoder.h"

#include "Vantry/Encoder.h"
#include "foundation/Preferences.h"
#include "kescore/String.h"

#include <algorithm>
#include <array>
#include <optional>

namespace OrvoUI {

namespace {
constexpr char kSelectedTabPreference[] = "sSelectedTabID";
inline constexpr std::uint32_t kFileType_F4VR = 0x46345652; // 'F4VR'
// The sum of the audio bit 4 and the video bit 8.
inline constexpr std::uint32_t kCategories_VideoAndAudio = 12;
// As a mask this has every bit set, so no tab is filtered out; as a chosen category it equals none
// of the single bits, so nothing is preselected.
inline constexpr std::uint32_t kNoCategory = 0xFFFFFFFF;

namespace Category {
inline constexpr std::uint32_t kAudio = 4;
inline constexpr std::uint32_t kVideo = 8;
inline constexpr std::uint32_t kAudience = 0x20;
inline constexpr std::uint32_t kEffects = 0x100;
inline constexpr std::uint32_t kPublish = 0x200;
inline constexpr std::uint32_t kCaptions = 0x400;
} // namespace Category

/// Groups that have tabs of their own rather than a numbered one.
constexpr std::array<std::u16string_view, 5> kNamedTabGroups{
    Orvo::ParamIDs::kAudienceTabGroup, Orvo::ParamIDs::kAudioTabGroup, Orvo::ParamIDs::kVideoTabGroup,
    Orvo::ParamIDs::kCaptionTabGroup, Vantry::kPublishMultiGroup};
} // namespace

TabbedSettingsView::TabbedSettingsView(boost::shared_ptr<Orvo::Transcoder> inModel,
                                       const kesui::skribo::SupplierInterface* inSupplier)
    : mModel(std::move(inModel)), mSupplier(inSupplier)
{
}

TabbedSettingsView::~TabbedSettingsView() = default;

ParamListView* TabbedSettingsView::GetView(std::int32_t inID) const
{
    for (const auto& [id, view] : mViewsByTab)
        if (id == inID) return view;
    return nullptr;
}

boost::intrusive_ptr<MediaParamsView> TabbedSettingsView::AddParamTab(boost::intrusive_ptr<MediaParamsView> inView,
                                                                      const std::u16string& inTitle, std::int32_t inID)
{
    // The view is initialized before it joins the tab area, and its disclosure state is refreshed
    // once it is in there.
    inView->Initialize();
    AddTab(inView, inTitle, inID, -1);
    inView->RefreshDisclosure();
    // The list keeps a plain pointer. BuildTabs stores the returned reference in a member, which
    // keeps the view alive for as long as GetView may hand it out.
    mViewsByTab.emplace_back(inID, inView.get());
    return inView;
}

void TabbedSettingsView::BuildTabs()
{
    const auto callbacks = mModel->GetParvelCallbacks();
    const std::uint32_t hostMask = callbacks ? callbacks->GetActiveCategories() : kNoCategory;
    std::uint32_t mask = hostMask;
    // This file type narrows the tabs to audio and video whatever the host allows. The host is
    // still asked for its selection with its own mask, so it may name a category that gets no tab
    // here.
    if (mModel->GetExporterModule()->GetFileType() == kFileType_F4VR) mask = kCategories_VideoAndAudio;
    const std::uint32_t chosen = callbacks ? callbacks->GetSelectedActiveCategory(hostMask) : kNoCategory;
    const auto encoder = mModel->GetEncoder();
    // Before the host gives a source there is no encoder, and no parameters to show.
    if (!encoder) return;

    // The first is set only when the host's category gets a tab. The second is Video if built,
    // else Audio, else the first numbered group.
    std::optional<std::int32_t> initial, fallback;
    auto choose = [&](std::uint32_t inCategory, std::int32_t inTab) {
        // Compares for equality, not by bit: a value that combines two categories selects neither.
        if (chosen == inCategory) initial = inTab;
    };
    auto container = [&](const std::u16string& inID) { return mModel->GetParamContainerByID(inID); };

    if (mask & Category::kEffects) {
        if (const auto effects = container(Vantry::kFiltersParamsMultiGroup);
            effects && !effects->IsHidden() && effects->IsGroupLike()) {
            mEffectsView = AddParamTab(kesui::ui::MakeNode<FilterParamsView>(mModel, effects, effects->GetIdentifier()),
                                       kescore::Localize(kescore::ToUTF8(effects->GetDisplayName())), kTab_Effects);
            choose(Category::kEffects, kTab_Effects);
        }
    }
    if (mask & Category::kAudience) {
        if (const auto audience = container(Orvo::ParamIDs::kAudienceTabGroup); audience && !audience->IsHidden()) {
            mAudienceView = AddParamTab(
                kesui::ui::MakeNode<ParamsView>(mModel, audience, std::u16string(Orvo::ParamIDs::kAudienceTabGroup)),
                kescore::Localize(kescore::ToUTF8(audience->GetDisplayName())), kTab_Audience);
            choose(Category::kAudience, kTab_Audience);
        }
    }
    if ((mask & Category::kVideo) && encoder->CanExportVideo()) {
        // With video export switched off the tab is still built, over an empty container
        // reference, so it stays in place while the encoder can export video. Audio below works
        // alike.
        const auto video = mModel->GetExportVideo() ? container(Orvo::ParamIDs::kVideoTabGroup) : Orvo::ParamRef();
        mVideoView = AddParamTab(
            kesui::ui::MakeNode<VideoParamsView>(mModel, video, std::u16string(Orvo::ParamIDs::kVideoTabGroup)),
            kescore::Localize("$$$/OrvoParvel/VideoPaneTitle=Video"), kTab_Video);
        choose(Category::kVideo, kTab_Video);
        fallback = kTab_Video;
    }
    if ((mask & Category::kAudio) && encoder->CanExportAudio()) {
        const auto audio = mModel->GetExportAudio() ? container(Orvo::ParamIDs::kAudioTabGroup) : Orvo::ParamRef();
        mAudioView =
            AddParamTab(kesui::ui::MakeNode<ParamsView>(mModel, audio, std::u16string(Orvo::ParamIDs::kAudioTabGroup)),
                        kescore::Localize("$$$/OrvoParvel/AudioPaneTitle=Audio"), kTab_Audio);
        choose(Category::kAudio, kTab_Audio);
        if (!fallback) fallback = kTab_Audio;
    }
    // The container's index doubles as its tab id. Skipped containers still use up their number:
    // if container 0 is hidden and container 1 is not, the first numbered tab has id 1.
    for (std::uint32_t n = 0;; ++n) {
        const auto group = mModel->GetParamContainer(n);
        if (!group) break;
        const auto identifier = group->GetIdentifier();
        if (group->IsHidden() ||
            std::find(kNamedTabGroups.begin(), kNamedTabGroups.end(), identifier) != kNamedTabGroups.end())
            continue;
        mOtherViews.push_back(AddParamTab(kesui::ui::MakeNode<ParamsView>(mModel, group, identifier),
                                          group->GetDisplayName(), std::int32_t(n)));
        if (!fallback) fallback = std::int32_t(n);
    }
    if (mask & Category::kCaptions) {
        if (const auto captions = container(Orvo::ParamIDs::kCaptionTabGroup);
            captions && !captions->IsHidden() && encoder->CanExportVideo()) {
            mCaptionsView = AddParamTab(
                kesui::ui::MakeNode<ParamsView>(mModel, captions, std::u16string(Orvo::ParamIDs::kCaptionTabGroup)),
                kescore::Localize("$$$/OrvoParvel/CaptionsPaneTitle=Captions"), kTab_Captions);
            choose(Category::kCaptions, kTab_Captions);
        }
    }
    if (mask & Category::kPublish) {
        // Unlike effects, audience and captions, this container is not asked whether it is hidden;
        // its existence is enough.
        if (const auto publish = container(Vantry::kPublishMultiGroup)) {
            mPublishView =
                AddParamTab(kesui::ui::MakeNode<ParamsView>(mModel, publish, publish->GetIdentifier()),
                            kescore::Localize("$$$/OrvoParvel/PostProcessorPaneTitle=Publish"), kTab_Publish);
            choose(Category::kPublish, kTab_Publish);
        }
    }

    // The stored tab counts only when the host made no choice; with nothing stored, Video is
    // tried.
    if (!initial) {
        const auto stored = Orvo::foundation::CPreferences::GetInstance().Get<std::uint32_t>(kSelectedTabPreference);
        initial = stored ? std::int32_t(*stored) : kTab_Video;
    }
    // The stored id may come from a format with other tabs, so it is checked before use. With no
    // such tab and no fallback, no selection is made here.
    if (HasTab(*initial))
        SelectTab(*initial);
    else if (fallback)
        SelectTab(*fallback);
}

void TabbedSettingsView::SelectTabAtIndex(std::int32_t inPosition)
{
    // The base class switches the tab first, so that the layout below runs on a list that is
    // already showing.
    OrvoTabView::SelectTabAtIndex(inPosition);
    auto& area = GetContentArea();
    if (inPosition < 0 || std::size_t(inPosition) >= area.GetChildCount()) return;
    // A child that is not a parameter list gives null from the cast and is left alone.
    if (auto* list = dynamic_cast<ParamListView*>(area.GetChild(std::size_t(inPosition)))) list->Layout();
}

void TabbedSettingsView::OnTabSelected(std::int32_t inID)
{
    // Saved as unsigned because BuildTabs reads the preference back with that type and casts it to
    // a tab id.
    Orvo::foundation::CPreferences::GetInstance().Set(kSelectedTabPreference, std::uint32_t(inID));
}

} // namespace OrvoUI
