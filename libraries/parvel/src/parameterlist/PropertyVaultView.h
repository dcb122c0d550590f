#pragma once

#include "ParamListView.h"
#include "ParamUtils.h"

namespace OrvoUI {

/// A list filled from one exporter parameter container: it decides which parameters get rows and of which kind,
/// and keeps the rows in step when the model says that a parameter changed.
class PropertyVaultView : public ParamListView
{
public:
    explicit PropertyVaultView(boost::shared_ptr<Orvo::Transcoder> inModel);
    ~PropertyVaultView() override;

    /// The build rule of the list; always 0.
    std::int32_t AddParamItem(Orvo::ParamRef inParam, std::uint32_t inAfterID);
    /// 0, or 0xA0150226 for a parameter that is neither a group nor a container.
    std::int32_t AddChildParamItems(const Orvo::ParamRef& inParam);
    void FindParamByID(std::uint32_t inID, const Orvo::ParamRef& inRoot, Orvo::ParamRef& outParam);
    virtual void FindPreviousShownParam(const Orvo::ParamRef& inParam, const Orvo::ParamRef& inGroup,
                                        Orvo::ParamRef& outParam, bool& outFirst);
    void OnPropertyChanged(std::uint32_t inID);
    bool NeedsWidgetRebuild(std::uint32_t inID);

    void HandleMessage(const Tov::Message& inMessage) override;

    const Orvo::ParamRef& GetContainer() const { return mContainer; }

protected:
    void SetContainer(Orvo::ParamRef inContainer) { mContainer = std::move(inContainer); }
    /// Whether the host lets the parameter into the list; without host callbacks every parameter is let in.
    bool HostAccepts(const Orvo::ParamRef& inParam) const;
    /// The row a parameter gets when the list is built: the host hears of every parameter, hidden ones too.
    bool IsAccepted(const Orvo::ParamRef& inParam) const;
    /// Where a row of the parameter belongs among the rows of its shown siblings, as an AddParamItem after-id.
    std::uint32_t InsertionPointOf(const Orvo::ParamRef& inParam);

private:
    Orvo::ParamRef mContainer;
};

} // namespace OrvoUI
