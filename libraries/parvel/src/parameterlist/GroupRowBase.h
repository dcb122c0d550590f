#pragma once

#include "ParamUtils.h"
#include "PropertyItem.h"

#include "Tov/Messaging.h"
#include "orvowindow/OrvoWindow.h"

#include <optional>

namespace kesui::ui {
class UI_Node;
}

namespace Orvo {

/// What the two kinds of group row share: the group parameter, its caption, the node its controls go on, the
/// station that hears of its changes, the folded state and the room it takes, and the rule for its members' state.
class GroupRowBase : public PropertyItem
{
public:
    float GetHeight() override;
    bool IsGroup() override { return true; }
    bool IsDisclosed() override { return mDisclosed; }
    /// Hides the members with the row.
    void Hide() override;
    void Disable() override;
    std::u16string GetParamIdentifier() override { return {}; }

protected:
    /// Enables a member while the group is on and the member's own parameter is not disabled, else disables it.
    void ApplyGroupState(PropertyItem& ioMember, bool inGroupOn);

    kesui::ui::UI_Node* mParentNode = nullptr;
    bool mDisclosed = true;
    OrvoRect mRect;
    std::u16string mLabel;
    Tov::StationID mStation;
    ParamRef mGroup;
};

/// Whether the member row's parameter, looked up in the group by identifier, is disabled; none when the group has
/// no such member.
std::optional<bool> IsMemberParamDisabled(const ParamRef& inGroup, PropertyItem& inMember);

} // namespace Orvo
