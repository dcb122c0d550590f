#pragma once

#include "GroupRowBase.h"

#include "kesui/controls/Buttons.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace Orvo {

class Transcoder;

/// A group of parameters: a bold caption with a disclosure triangle that folds the members away, a frame around
/// the open group, and in the Effects and Publish tabs a check box that switches the whole group. The folded state
/// of each group is kept in the preferences. Owned by its parent row or the list.
class GroupPropertyItem : public GroupRowBase
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("667F7C2D-43D3-4A6D-8EFD-A025A8D49476");
    using BaseInterface = PropertyItem;

    ~GroupPropertyItem() override;

    static void Create(PropertyItemRef& outRow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                       const std::u16string& inLabel, float inX, float inY, float inWidth, float inHeight,
                       const Tov::StationID& inStation, bool inCheckable, bool inChecked, const ParamRef& inGroup,
                       const boost::shared_ptr<Transcoder>& inModel);

    std::uint32_t GetKind() override { return kRowKind_Group; }
    float GetLabelWidth() override;
    void SetLabelWidth(float inWidth) override;
    void AddItem(PropertyItemRef inItem, std::uint32_t inAfterID) override;
    void SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX) override;
    void SetDisclosed(bool inDisclosed) override;
    void Show() override;
    void Hide() override;
    void Enable() override;
    void Draw(kesui::skribo::DrawContext& ioContext) override;

    void OnCheckBoxChanged();
    void OnDisclosureChanged();

    kesui::controls::UI_Checkbox* GetCheckBox() const { return mCheckBox.get(); }
    kesui::controls::UI_DisclosureTriangleButton* GetTriangle() const { return mTriangle.get(); }
    bool IsChecked() const { return mChecked; }

private:
    void Init(std::uint32_t inID, kesui::ui::UI_Node* inParent, const std::u16string& inLabel,
              const kesui::ui::RectF& inRect, const Tov::StationID& inStation, bool inCheckable, bool inChecked,
              const ParamRef& inGroup, const boost::shared_ptr<Transcoder>& inModel);
    std::string TwirlPreferenceKey() const;
    void ApplyMemberState(PropertyItem& ioMember);
    void ShowMember(PropertyItem& ioMember, bool inShow);

    boost::intrusive_ptr<kesui::controls::UI_Checkbox> mCheckBox;
    boost::intrusive_ptr<kesui::controls::UI_DisclosureTriangleButton> mTriangle;
    bool mCheckable = false;
    bool mChecked = true;
    boost::shared_ptr<Transcoder> mModel;
};

} // namespace Orvo
