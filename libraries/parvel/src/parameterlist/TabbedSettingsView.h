#pragma once

#include "MediaParamsView.h"
#include "OrvoTabView.h"
#include "VideoParamsView.h"

#include "Tov/Messaging.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <vector>

namespace kesui::skribo {
class SupplierInterface;
}

namespace OrvoUI {

/// The tab area of the settings body: one tab per group of exporter parameters, each a scrolling parameter view
/// over one container of the current encoder. Built once per format; the node tree owns it.
class TabbedSettingsView : public OrvoTabView, public Tov::Listener
{
public:
    /// Tab ids.
    static constexpr std::int32_t kTab_Publish = 4;
    static constexpr std::int32_t kTab_Audience = 5;
    static constexpr std::int32_t kTab_Video = 6;
    static constexpr std::int32_t kTab_Audio = 7;
    static constexpr std::int32_t kTab_Effects = 102;
    static constexpr std::int32_t kTab_Captions = 103;

    TabbedSettingsView(boost::shared_ptr<Orvo::Transcoder> inModel, const kesui::skribo::SupplierInterface* inSupplier);
    ~TabbedSettingsView() override;

    /// Builds every tab and selects the first one; called once, right after construction.
    void BuildTabs();
    void OnTabSelected(std::int32_t inID) override;
    /// A list laid out while hidden has seen no viewport of its size; it is laid out again as it shows.
    void SelectTabAtIndex(std::int32_t inPosition) override;
    void HandleMessage(const Tov::Message&) override {}

    const kesui::skribo::SupplierInterface* GetDrawSupplier() const { return mSupplier; }
    /// The view of a tab; null when the tab does not exist.
    ParamListView* GetView(std::int32_t inID) const;

private:
    boost::intrusive_ptr<MediaParamsView> AddParamTab(boost::intrusive_ptr<MediaParamsView> inView,
                                                      const std::u16string& inTitle, std::int32_t inID);

    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<MediaParamsView> mEffectsView, mVideoView, mAudioView, mAudienceView, mPublishView,
        mCaptionsView;
    std::vector<boost::intrusive_ptr<MediaParamsView>> mOtherViews;
    std::vector<std::pair<std::int32_t, ParamListView*>> mViewsByTab;
    const kesui::skribo::SupplierInterface* mSupplier;
};

} // namespace OrvoUI
