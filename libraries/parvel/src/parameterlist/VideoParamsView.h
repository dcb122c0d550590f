#pragma once

#include "MediaParamsView.h"

namespace Orvo {
class ConstrainedGroupPropertyItem;
}

namespace OrvoUI {

/// The Video tab: replaces the width and height rows by one frame-size row each time it builds, and follows the
/// source scaling of the preview pane: while the output size matches the source, width and height are set from
/// the (cropped) source and locked.
class VideoParamsView : public MediaParamsView
{
public:
    using MediaParamsView::MediaParamsView;
    ~VideoParamsView() override;

    std::uint32_t GetMediaType() override;
    bool Populate() override;
    void ClearItems() override;
    void Refresh() override;
    void HandleMessage(const Tov::Message& inMessage) override;

    /// With inReseed the ratio base of before the build is kept, unless the frame size is pending or follows
    /// the source.
    void BuildFrameSizeGroup(bool inReseed);
    void OnStandardFilterSettingsChanged(std::uint32_t inPreviousMode);
    void ScaleWidthToOutputAspect(std::int32_t& ioWidth);

    const Orvo::PropertyItemRef& GetFrameSizeRow() const { return mFrameSizeRow; }

protected:
    void Rebuild() override;

private:
    /// After a change of a parameter: a frame-size row that left the list with its group, or lost width or height,
    /// is made anew once both rows are there.
    void KeepFrameSizeGroup();
    /// True while the encoder makes the output size that of the source it has.
    bool FollowsSourceSize() const;
    /// After a build: while the size follows the source, width and height take it and are locked.
    void LockToSourceSize();
    Tov::InterfaceRef<Orvo::ConstrainedGroupPropertyItem> FrameSizeRow() const;

    Orvo::PropertyItemRef mFrameSizeRow;
};

} // namespace OrvoUI
