/*
 * Runs a foldable group row, from building its controls to placing and drawing its members. The
 * triangle and the optional check box report finished user changes to two handlers, which update
 * the row's state, pass it on to the members and then broadcast on the station. Layout comes
 * before drawing: SetPosition stacks the members and stores the resulting rectangle, from which
 * Draw places the caption and the frame. A group without members takes no height.
 */
#include "GroupPropertyItem.h"

#include "Messages.h"
#include "Transcoder.h"

#include "foundation/Preferences.h"
#include "kescore/String.h"
#include "kesui/controls/Views.h"
#include "kesui/skribo/Skribo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Orvo {

namespace {
inline constexpr float kControlSize = 14.0f;
inline constexpr float kControlGap = 5.0f;
constexpr char kTwirlPreference[] = "TwirlState.";
} // namespace

void GroupPropertyItem::Create(PropertyItemRef& outRow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                               const std::u16string& inLabel, float inX, float inY, float inWidth, float inHeight,
                               const Tov::StationID& inStation, bool inCheckable, bool inChecked,
                               const ParamRef& inGroup, const boost::shared_ptr<Transcoder>& inModel)
{
    auto row = MakeRow<GroupPropertyItem>();
    row->Init(inID, inParent, inLabel, {inX, inY, inWidth, inHeight}, inStation, inCheckable, inChecked, inGroup,
              inModel);
    outRow = PropertyItemRef(row.Get());
}

void GroupPropertyItem::Init(std::uint32_t inID, kesui::ui::UI_Node* inParent, const std::u16string& inLabel,
                             const kesui::ui::RectF& inRect, const Tov::StationID& inStation, bool inCheckable,
                             bool inChecked, const ParamRef& inGroup, const boost::shared_ptr<Transcoder>& inModel)
{
    mDisclosed = true;
    mModel = inModel;
    mParentNode = inParent;
    mRect = {inRect.left, inRect.top, inRect.Right(), inRect.Bottom()};
    mStation = inStation;
    mCheckable = inCheckable;
    mChecked = inChecked;
    mGroup = inGroup;
    mID = inID;
    mLabel = inLabel;
    const kesui::ui::RectF controlRect{0, 0, kControlSize, kControlSize};
    if (mCheckable) {
        mCheckBox = kesui::ui::MakeNode<kesui::controls::UI_Checkbox>();
        mCheckBox->SetWantsKeyboardFocus(true);
        mCheckBox->SetValue(mChecked ? kesui::controls::UI_Checkbox::kChecked
                                     : kesui::controls::UI_Checkbox::kUnchecked);
        mCheckBox->UI_SetLocalRectF(controlRect);
        const auto container = GetOwningParamContainer(mGroup);
        // Tested once, while the row is built: with sequence matching on, the check box is locked
        // unless the model counts the group's container as special.
        if (mModel && mModel->GetMatchSequence() && container && !mModel->IsSpecialGroup(container->GetIdentifier()))
            mCheckBox->UI_SetDisabled(true);
        mCheckBox->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnCheckBoxChanged();
        });
        mParentNode->ChildPushBack(mCheckBox);
    }
    mTriangle = kesui::ui::MakeNode<kesui::controls::UI_DisclosureTriangleButton>();
    mTriangle->SetValue(mDisclosed);
    mTriangle->UI_SetLocalRectF(controlRect);
    mTriangle->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnDisclosureChanged();
    });
    mParentNode->ChildPushBack(mTriangle);
    // The caption is drawn by the row, beside both controls: it is their name too.
    for (auto* control :
         {static_cast<kesui::ui::UI_Node*>(mTriangle.get()), static_cast<kesui::ui::UI_Node*>(mCheckBox.get())})
        if (control) control->UI_SetAccessibleName(mLabel);
}

GroupPropertyItem::~GroupPropertyItem()
{
    // The handlers capture a bare this, so they are removed before the controls leave the parent;
    // a control kept alive by another reference can then no longer call into a destroyed row. A
    // row that is not checkable has no check box, hence the null test.
    for (auto* control :
         {static_cast<kesui::ui::UI_Node*>(mTriangle.get()), static_cast<kesui::ui::UI_Node*>(mCheckBox.get())}) {
        if (!control) continue;
        static_cast<kesui::controls::UI_ControlView*>(control)->RemoveChangeHandlers();
        if (auto* parent = control->GetParent()) parent->ChildRemove(control);
    }
}

std::string GroupPropertyItem::TwirlPreferenceKey() const
{
    // Groups with the same identifier share one stored state, and a row without a group uses the
    // bare prefix.
    return kTwirlPreference + kescore::ToUTF8(mGroup ? mGroup->GetIdentifier() : std::u16string());
}

void GroupPropertyItem::ApplyMemberState(PropertyItem& ioMember)
{
    if (mCheckable) ApplyGroupState(ioMember, mChecked);
}

void GroupPropertyItem::ShowMember(PropertyItem& ioMember, bool inShow)
{
    // A horizontal group is folded rather than shown or hidden, which leaves its own shown flag
    // alone. That is why SetPosition does not rely on the flag for this kind of row.
    if (ioMember.GetKind() == kRowKind_HorizontalGroup)
        ioMember.SetDisclosed(inShow);
    else if (inShow)
        ioMember.Show();
    else
        ioMember.Hide();
}

void GroupPropertyItem::AddItem(PropertyItemRef inItem, std::uint32_t inAfterID)
{
    const bool wasEmpty = mChildren.empty();
    PropertyItem& item = *inItem;
    PropertyItem::AddItem(std::move(inItem), inAfterID);
    ApplyMemberState(item);
    if (wasEmpty) mTriangle->UI_Invalidate();
    // The stored state wins over the current one at each added member. SetDisclosed alone stores
    // nothing, so a fold set that way is replaced here when the preference differs.
    const bool disclosed =
        Orvo::foundation::CPreferences::GetInstance().Get<bool>(TwirlPreferenceKey()).value_or(mDisclosed);
    if (disclosed != mDisclosed || wasEmpty) SetDisclosed(disclosed);
    ShowMember(item, mDisclosed);
}

void GroupPropertyItem::SetDisclosed(bool inDisclosed)
{
    mDisclosed = inDisclosed;
    mTriangle->SetValue(inDisclosed);
    for (const auto& member : mChildren)
        ShowMember(*member, inDisclosed);
}

void GroupPropertyItem::OnDisclosureChanged()
{
    // Keeps the row alive to the end of the handler, as a listener to the broadcast might drop the
    // last other reference.
    const PropertyItemRef keep = GetInterfaceRef();
    SetDisclosed(mTriangle->GetValue());
    Orvo::foundation::CPreferences::GetInstance().Set(TwirlPreferenceKey(), mDisclosed);
    Tov::StationUtils::BroadcastMessage(mStation, DisclosureStateChanged());
}

void GroupPropertyItem::OnCheckBoxChanged()
{
    const PropertyItemRef keep = GetInterfaceRef();
    mChecked = mCheckBox->GetValue() == kesui::controls::UI_Checkbox::kChecked;
    if (mChecked)
        Enable();
    else
        Disable();
    // The group's own parameter follows the box and is written before the broadcast, so that
    // listeners find it up to date.
    EditorOf(mGroup)->SetDisabled(!mChecked);
    Tov::StationUtils::BroadcastMessage(mStation, GroupPropertyCheckedStateChanged(mGroup, mChecked));
}

void GroupPropertyItem::Enable()
{
    for (const auto& member : mChildren) {
        // A nested horizontal group looks its members up in its own group parameter, so the
        // decision is left to it.
        if (member->GetKind() == kRowKind_HorizontalGroup) {
            member->Enable();
            continue;
        }
        const auto disabled = IsMemberParamDisabled(mGroup, *member);
        // Without a matching parameter the member keeps its state, whereas ApplyGroupState would
        // enable it.
        if (!disabled) continue;
        if (*disabled)
            member->Disable();
        else
            member->Enable();
    }
}

void GroupPropertyItem::Show()
{
    // A group is shown before its members arrive (its parent adds it first); it takes room once it has some.
    mShown = true;
    if (mChildren.empty()) {
        mTriangle->UI_Hide();
        if (mCheckBox) mCheckBox->UI_Hide();
        return;
    }
    mTriangle->UI_Show();
    if (mCheckBox) mCheckBox->UI_Show();
    // Reapplies the box's state to the members; a row without a check box leaves them as they are.
    if (mCheckable) {
        if (mChecked)
            Enable();
        else
            Disable();
    }
    if (mDisclosed)
        for (const auto& member : mChildren)
            ShowMember(*member, true);
}

void GroupPropertyItem::Hide()
{
    mTriangle->UI_Hide();
    if (mCheckBox) mCheckBox->UI_Hide();
    GroupRowBase::Hide();
}

float GroupPropertyItem::GetLabelWidth()
{
    // Folded and hidden members count too, so folding does not change the set that is measured.
    float widest = 0.0f;
    for (const auto& member : mChildren)
        widest = std::max(widest, member->GetLabelWidth());
    return widest;
}

void GroupPropertyItem::SetLabelWidth(float inWidth)
{
    // While folded, the members keep their earlier width, so it has to be set again after
    // unfolding.
    if (!mDisclosed) return;
    for (const auto& member : mChildren)
        member->SetLabelWidth(inWidth);
}

void GroupPropertyItem::SetPosition(std::uint32_t inDepth, float inY, float inWidth, float)
{
    if (!mGroup) Tov::ThrowNullInterface();
    mDepth = inDepth;
    const float left = RowLeftForDepth(inDepth);
    // Members stack below the caption with a gap before each and one after the last: two of
    // heights 20 and 30 end the row at inY + kCaptionHeight + 50 + 3 * kRowGap. When folded, the
    // row ends right under the caption.
    float y = inY + kCaptionHeight;
    if (mDisclosed) {
        const bool basicVideo = mGroup->GetIdentifier() == ParamIDs::kBasicVideoGroup;
        for (const auto& member : mChildren) {
            if (!member->IsShown() && member->GetKind() != kRowKind_HorizontalGroup) continue;
            // The match-source row of the basic video group is the exception and gets no gap
            // before it.
            if (!(basicVideo && member->GetParamIdentifier() == ParamIDs::kVideoMatchSource)) y += kRowGap;
            member->SetPosition(inDepth + 1, y, inWidth - 20.0f, 0.0f);
            // Read only after SetPosition, since a nested group works out its height there.
            y += member->GetHeight();
        }
        y += kRowGap;
    }
    mRect = {left, inY, left + inWidth, mDisclosed ? y : inY + kCaptionHeight};
    const float controlTop = inY + (kCaptionHeight - kControlSize) / 2;
    mTriangle->UI_SetLocalRectF({left + kControlGap, controlTop, kControlSize, kControlSize});
    // The box starts 5 + 14 + 5 = 24 from the left edge. Draw's 43 for the caption is that plus
    // the box and one more gap, so these numbers change together.
    if (mCheckBox)
        mCheckBox->UI_SetLocalRectF(
            {left + kControlGap + kControlSize + kControlGap, controlTop + 1.5f, kControlSize, kControlSize});
}

void GroupPropertyItem::Draw(kesui::skribo::DrawContext& ioContext)
{
    if (mChildren.empty()) {
        mTriangle->UI_Hide();
        return;
    }
    mTriangle->UI_Show();
    const float line = std::floor(mRect.top + 8.5f + 0.5f);
    const auto font = ioContext.GetSupplier().GetBoldFont();
    const float captionX = mRect.left + (mCheckBox ? 43.0f : 24.0f);
    const float textWidth = font->MeasureText(mLabel);
    const auto textColor = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text);
    if (mDisclosed) {
        // A frame with its top edge left open along the caption.
        const float openFrom = mRect.left + 2.0f;
        // With left at 0 and a caption 60 wide, the opening runs from 2 to 89 while the text ends
        // at 84; with a check box it runs to 108 and the text ends at 103. Both leave 5 free, as
        // the folded divider does.
        const float openTo = openFrom + textWidth + 27.0f + (mCheckBox ? 19.0f : 0.0f);
        const auto border = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Border);
        const float right = mRect.right, bottom = mRect.bottom;
        ioContext.DrawLine({mRect.left, line}, {openFrom, line}, border);
        ioContext.DrawLine({openTo, line}, {right, line}, border);
        ioContext.DrawLine({mRect.left, line}, {mRect.left, bottom}, border);
        ioContext.DrawLine({right, line}, {right, bottom}, border);
        ioContext.DrawLine({mRect.left, bottom}, {right, bottom}, border);
    } else {
        const float from = captionX + textWidth + 5.0f;
        if (mRect.right > from) kesui::controls::UI_Divider::Draw(ioContext, {from, line, mRect.right - from, 2.0f});
    }
    ioContext.DrawText(mLabel, {captionX, mRect.top, textWidth + 1.0f, kCaptionHeight}, font, textColor);
    // Widget rows draw themselves; nested groups, the frame size and horizontal groups are drawn here.
    for (const auto& member : mChildren)
        if (member->GetKind() != kRowKind_Widget && (member->IsShown() || mDisclosed)) member->Draw(ioContext);
}

} // namespace Orvo
