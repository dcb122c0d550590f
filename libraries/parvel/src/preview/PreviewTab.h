#pragma once

#include "OrvoOutputWindow.h"
#include "OrvoSourceWindow.h"
#include "OrvoTabView.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <functional>

namespace OrvoUI {

/// The Source and Output tabs of the preview pane. Remembers the tab the user chose and tells the pane.
class PreviewTab final : public OrvoTabView
{
public:
    static constexpr std::int32_t kSourceTab = 1;
    static constexpr std::int32_t kOutputTab = 2;
    static constexpr char kSelectedTabKey[] = "sSelectedPreviewTabID";

    explicit PreviewTab(const boost::shared_ptr<Orvo::Transcoder>& inModel);
    ~PreviewTab() override;

    void BuildTabs();
    boost::intrusive_ptr<OrvoSourceWindow> GetSourceWindow() const { return mSource; }
    boost::intrusive_ptr<OrvoOutputWindow> GetOutputWindow() const { return mOutput; }
    void SetTabSelectedCallback(std::function<void(std::int32_t)> inCallback) { mSelected = std::move(inCallback); }
    void UpdateSourceTabTitle();
    /// The id of the tab in front; 0 when none.
    std::int32_t GetSelectedTabID() const;
    void OnTabSelected(std::int32_t inID) override;

private:
    boost::shared_ptr<Orvo::Transcoder> mModel;
    boost::intrusive_ptr<OrvoSourceWindow> mSource;
    boost::intrusive_ptr<OrvoOutputWindow> mOutput;
    std::int32_t mAspect = OrvoPreviewWindow::kAspectCorrected;
    std::function<void(std::int32_t)> mSelected;
};

} // namespace OrvoUI
