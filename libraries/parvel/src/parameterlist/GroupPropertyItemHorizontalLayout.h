#pragma once

#include "GroupRowBase.h"

namespace Orvo {

/// A group nested in another group of the Effects or Publish tab: its caption ("Name:") and its first two members
/// share one line. It has no controls of its own.
class GroupPropertyItemHorizontalLayout : public GroupRowBase
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("4AF7595B-32DA-480D-83DA-9DB890AA3F77");
    using BaseInterface = PropertyItem;

    static void Create(PropertyItemRef& outRow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                       const std::u16string& inLabel, float inX, float inY, float inWidth, float inHeight,
                       const Tov::StationID& inStation, const ParamRef& inGroup);

    std::uint32_t GetKind() override { return kRowKind_HorizontalGroup; }
    float GetLabelWidth() override;
    void SetLabelWidth(float inWidth) override;
    void AddItem(PropertyItemRef inItem, std::uint32_t inAfterID) override;
    void SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX) override;
    void SetDisclosed(bool inDisclosed) override;
    void Show() override;
    void Enable() override;
    void Disable() override;
    void Draw(kesui::skribo::DrawContext& ioContext) override;

    void LayoutChildren();

private:
    std::u16string mName;
    bool mEnabled = false;
    float mSampleWidth = 0.0f;
    float mLabelColumn = 0.0f;
};

} // namespace Orvo
