#pragma once

#include "PropertyVaultView.h"

namespace OrvoUI {

/// A tab of the settings body over one tab group of the exporter: it fetches the container from the model, builds
/// its rows, and rebuilds or clears them when the model refreshes its containers or switches audio or video.
class MediaParamsView : public PropertyVaultView
{
public:
    MediaParamsView(boost::shared_ptr<Orvo::Transcoder> inModel, Orvo::ParamRef inContainer,
                    std::u16string inContainerID);
    ~MediaParamsView() override;

    virtual std::uint32_t GetMediaType() = 0;
    /// Builds every row again from the container the model gives now. Waits while the user drags a control of
    /// this list, so that a drag is never cut off by a rebuild.
    virtual void Refresh();

    bool Populate() override;
    void HandleMessage(const Tov::Message& inMessage) override;
    bool UI_DoTimerNotify(std::uint32_t inTimerID) override;

    void BuildFromContainer();
    virtual void OnMediaAdded(std::uint32_t inType);
    void OnMediaRemoved(std::uint32_t inType);

protected:
    /// Clears and builds the rows; the views add what they show beyond the container's rows.
    virtual void Rebuild();
    bool IsDragInProgress();

private:
    std::uint32_t mRefreshTimer = 0;
    bool mRefreshWaiting = false;
};

/// The Effects tab.
class FilterParamsView : public MediaParamsView
{
public:
    using MediaParamsView::MediaParamsView;
    std::uint32_t GetMediaType() override { return 3; }
    bool Populate() override;
    void HandleMessage(const Tov::Message& inMessage) override;
};

/// Every other tab: audience, audio, captions, publish and the exporter's own groups.
class ParamsView : public MediaParamsView
{
public:
    using MediaParamsView::MediaParamsView;
    std::uint32_t GetMediaType() override;
};

} // namespace OrvoUI
