/*
 * Gives both kinds of group row their shared height, hiding and enabling: a member's own
 * parameter, found by identifier among the group's children, can keep it disabled even while the
 * group is on.
 */
#include "GroupRowBase.h"

namespace Orvo {

std::optional<bool> IsMemberParamDisabled(const ParamRef& inGroup, PropertyItem& inMember)
{
    const auto children = inGroup->GetChildren();
    if (!children) Tov::ThrowNullInterface();
    const auto identifier = inMember.GetParamIdentifier();
    for (const auto& param : children->GetParams())
        if (param->GetIdentifier() == identifier) return param->IsDisabled();
    return std::nullopt;
}

float GroupRowBase::GetHeight()
{
    if (mChildren.empty()) return 0.0f;
    return mDisclosed ? mRect.Height() : kCaptionHeight;
}

void GroupRowBase::Disable()
{
    for (const auto& member : mChildren)
        member->Disable();
}

void GroupRowBase::ApplyGroupState(PropertyItem& ioMember, bool inGroupOn)
{
    // A member the group has no parameter for counts as not disabled, so it follows the group
    // alone.
    if (inGroupOn && !IsMemberParamDisabled(mGroup, ioMember).value_or(false))
        ioMember.Enable();
    else
        ioMember.Disable();
}

void GroupRowBase::Hide()
{
    mShown = false;
    for (const auto& member : mChildren)
        member->Hide();
}

} // namespace Orvo
