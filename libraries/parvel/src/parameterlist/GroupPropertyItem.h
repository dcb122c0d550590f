#pragma once

#include "ParamUtils.h"
#include "PropertyItem.h"

#include "Tov/Messaging.h"
#include "kesui/controls/Buttons.h"
#include "orvowindow/OrvoWindow.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <optional>

namespace Orvo {

class Transcoder;

/// A group of parameters: a bold caption with a disclosure triangle that folds the members away, a frame around
/// the open group, and in the Effects and Publish tabs a check box that switches the whole group. The folded state
/// of each group is kept in the preferences. Owned by its parent row or the list.
class GroupPropertyItem : public PropertyItem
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
    float GetHeight() override;
    bool IsGroup() override { return true; }
    bool IsDisclosed() override { return mDisclosed; }
    void SetDisclosed(bool inDisclosed) override;
    void Show() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;
    void Draw(kesui::skribo::DrawContext& ioContext) override;
    std::u16string GetParamIdentifier() override { return {}; }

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
    kesui::ui::UI_Node* mParentNode = nullptr;
    bool mDisclosed = true;
    OrvoRect mRect;
    std::u16string mLabel;
    Tov::StationID mStation;
    bool mCheckable = false;
    bool mChecked = true;
    ParamRef mGroup;
    boost::shared_ptr<Transcoder> mModel;
};

/// Whether the member row's parameter, looked up in the group by identifier, is disabled; none when the group has
/// no such member.
std::optional<bool> IsMemberParamDisabled(const ParamRef& inGroup, PropertyItem& inMember);

} // namespace Orvo
