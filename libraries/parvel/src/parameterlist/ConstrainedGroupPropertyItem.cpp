/*
 * Groups the width and height rows of a frame size with a link button for the model's width and
 * height constraint and, where matching the source is a choice, one check box for both. Init
 * builds the controls from the model, AddItem takes in the rows, and SetPosition lays everything
 * out and leaves the bracket's coordinates for Draw. Clicks reach the model through OnLinkToggled
 * and OnMatchSourceChanged. The layout takes the first member as the width row and the second as
 * the height row, so they have to be added in that order.
 */
#include "ConstrainedGroupPropertyItem.h"
#include "MatchSourceBox.h"
#include "WidgetPropertyItem.h"

#include "Transcoder.h"

#include "kescore/String.h"
#include "kesui/skribo/Skribo.h"

#include <algorithm>
#include <vector>

namespace Orvo {

namespace {
inline constexpr float kLinkButtonSize = 20.0f;
inline constexpr float kMatchBoxSize = 14.0f;
inline constexpr float kBracketReach = 10.0f;
} // namespace

ConstrainedLinkButton::ConstrainedLinkButton(boost::shared_ptr<Transcoder> inModel) : mModel(std::move(inModel)) {}

ConstrainedLinkButton::~ConstrainedLinkButton() = default;

// Only changes the look of the button. The model is written in OnLinkToggled, so UpdateLinkButton
// can call this to mirror the model without writing back to it.
void ConstrainedLinkButton::SetLinked(bool inLinked)
{
    mLinked = inLinked;
    UI_Invalidate();
}

void ConstrainedLinkButton::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    // Two chain links, joined while linked.
    const auto bounds = UI_GetBoundsF();
    const auto color = kesui::skribo::GetThemeColor(
        !UI_IsEnabled() ? kesui::skribo::kColor_DisabledText
                        : (mLinked ? kesui::skribo::kColor_Accent : kesui::skribo::kColor_Text));
    // For a 20 by 20 button x is 7, the links span y 2 to 9 and 11 to 18, and the joining line
    // runs at x 10 from y 7 to 13, reaching into both.
    const float x = bounds.width / 2 - 3.0f;
    ioContext.FrameRect({x, 2.0f, 6.0f, 7.0f}, color, 1.5f);
    ioContext.FrameRect({x, bounds.height - 9.0f, 6.0f, 7.0f}, color, 1.5f);
    if (mLinked) ioContext.DrawLine({x + 3.0f, 7.0f}, {x + 3.0f, bounds.height - 7.0f}, color, 1.5f);
}

void ConstrainedGroupPropertyItem::Create(PropertyItemRef& outRow, std::uint32_t inID, kesui::ui::UI_Node* inParent,
                                          float inX, float inY, float inWidth, float inHeight,
                                          const boost::shared_ptr<Transcoder>& inModel)
{
    auto row = MakeRow<ConstrainedGroupPropertyItem>();
    row->Init(inID, inParent, {inX, inY, inWidth, inHeight}, inModel);
    outRow = PropertyItemRef(row.Get());
}

void ConstrainedGroupPropertyItem::Init(std::uint32_t inID, kesui::ui::UI_Node* inParent,
                                        const kesui::ui::RectF& inRect, const boost::shared_ptr<Transcoder>& inModel)
{
    mDisclosed = true;
    mRect = {inRect.left, inRect.top, inRect.Right(), inRect.Bottom()};
    mParentNode = inParent;
    mStation = inModel->GetStationID();
    mModel = inModel;
    mID = inID;

    mLinkButton = kesui::ui::MakeNode<ConstrainedLinkButton>(inModel);
    // Acts only when the interaction finishes. The button is flipped first, because OnLinkToggled
    // reads the new state from it.
    mLinkButton->NotifyWhenChangedInteractively([this](const kesui::controls::UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() != kesui::ui::ChangePhase::kFinish) return;
        mLinkButton->SetLinked(!mLinkButton->IsLinked());
        OnLinkToggled();
    });
    mLinkButton->UI_Show();
    mLinkButton->SetWantsKeyboardFocus(true);
    mLinkButton->UI_SetToolTip(kescore::Localize("$$$/OrvoParvel/WidthHeightConstrainedDesc=Select to "
                                                 "maintain the frame aspect ratio while resizing."),
                               400);
    mLinkButton->UI_SetLocalRectF({0, 0, kLinkButtonSize, kLinkButtonSize});
    UpdateLinkButton();
    mParentNode->ChildPushBack(mLinkButton);

    // Without a choice to offer, mMatchBox stays null, and later uses test for that.
    if (mModel->HasMatchableSource() && !mModel->IsMatchSourceForced()) {
        CreateCheckBoxWindow(&mMatchBox, inID, mParentNode);
        if (mMatchBox) {
            // The width's flag stands for both rows, as OnMatchSourceChanged sets every member
            // alike.
            mMatchBox->SetValue(mModel->IsParamMatchingSource(ParamIDs::kVideoWidth));
            mMatchBox->SetChangeCallback(
                [](OrvoCheckBoxWindow* inBox, void* inContext) -> std::uint32_t {
                    static_cast<ConstrainedGroupPropertyItem*>(inContext)->OnMatchSourceChanged(*inBox);
                    return 0;
                },
                this);
            DescribeMatchSourceBox(*mMatchBox, FrameSizeLabel());
        }
    }
    KeepCurrentFrameSize();
}

ConstrainedGroupPropertyItem::~ConstrainedGroupPropertyItem()
{
    // A member may outlive the row (a view that holds it while it rebuilds).
    for (const auto& member : mChildren)
        if (const auto row = member.Query<WidgetPropertyItem>()) row->WatchState(nullptr, nullptr);
    if (mLinkButton) {
        // The handler here and the callback below hold this row's address, so they are cut before
        // the controls are given up.
        mLinkButton->RemoveChangeHandlers();
        if (auto* parent = mLinkButton->GetParent()) parent->ChildRemove(mLinkButton.get());
    }
    if (mMatchBox) {
        mMatchBox->SetChangeCallback(nullptr, nullptr);
        mMatchBox->Release();
    }
}

void ConstrainedGroupPropertyItem::UpdateLinkButton()
{
    mLinkButton->SetLinked(mModel->GetWidthHeightConstraint());
}

// A parameter missing from the current group leaves its saved size as it was.
void ConstrainedGroupPropertyItem::KeepCurrentFrameSize()
{
    const auto group = mModel->GetCurrentMultiGroup();
    if (const auto width = FindExporterParam(group, ParamIDs::kVideoWidth))
        mModel->SetSavedFrameWidth(std::uint32_t(Corv::ExporterParams::GetValueAs<int>(width)));
    if (const auto height = FindExporterParam(group, ParamIDs::kVideoHeight))
        mModel->SetSavedFrameHeight(std::uint32_t(Corv::ExporterParams::GetValueAs<int>(height)));
}

void ConstrainedGroupPropertyItem::OnLinkToggled()
{
    mModel->SetWidthHeightConstraint(mLinkButton->IsLinked());
    KeepCurrentFrameSize();
}

void ConstrainedGroupPropertyItem::OnMatchSourceChanged(OrvoCheckBoxWindow& inBox)
{
    // Holds the row until the method returns, in case a change to the model releases it. The loop
    // runs over a copy of mChildren, so a change to the list cannot upset the iteration.
    const PropertyItemRef keep = GetInterfaceRef();
    const bool checked = inBox.GetValue();
    // Saved before the loop, while the parameters still hold the size that matching may replace.
    if (checked) KeepCurrentFrameSize();
    for (const auto& member : std::vector<PropertyItemRef>(mChildren)) {
        mModel->SetParamMatchingSource(member->GetParamIdentifier(), checked);
        if (checked)
            member->Disable();
        else
            member->Enable();
    }
    if (mModel->IsMatchSourceSupported()) mLinkButton->UI_Show(!checked);
}

std::u16string ConstrainedGroupPropertyItem::FrameSizeLabel() const
{
    // The one box serves both rows: its name carries both their labels, "Width, Height".
    std::u16string label;
    for (const auto* identifier : {ParamIDs::kVideoWidth, ParamIDs::kVideoHeight}) {
        const auto param = FindExporterParam(mModel->GetCurrentMultiGroup(), identifier);
        if (!param) continue;
        if (!label.empty()) label += u", ";
        label += param->GetDisplayName();
    }
    return label;
}

bool ConstrainedGroupPropertyItem::WidthFollowsSource() const
{
    const auto width = FindExporterParam(mModel->GetCurrentMultiGroup(), ParamIDs::kVideoWidth);
    return width && mModel->IsParamMatchingSource(ParamIDs::kVideoWidth);
}

void ConstrainedGroupPropertyItem::AddItem(PropertyItemRef inItem, std::uint32_t inAfterID)
{
    // The reference is taken first, since inItem is moved from in the base call.
    PropertyItem& item = *inItem;
    if (const auto row = inItem.Query<WidgetPropertyItem>()) row->WatchState(&OnMemberStateChanged, this);
    PropertyItem::AddItem(std::move(inItem), inAfterID);
    if (mDisclosed)
        item.Show();
    else
        item.Hide();
}

void ConstrainedGroupPropertyItem::OnMemberStateChanged(void* inContext)
{
    static_cast<ConstrainedGroupPropertyItem*>(inContext)->UpdateLinkButtonState();
}

// The button is live only while the group is unlocked, the width does not follow the source and
// the first two rows are not both disabled; one disabled row alone does not switch it off. With
// fewer than two members the test of the rows does not apply.
void ConstrainedGroupPropertyItem::UpdateLinkButtonState()
{
    const bool bothDisabled = mChildren.size() >= 2 && mChildren[0]->IsDisabled() && mChildren[1]->IsDisabled();
    mLinkButton->UI_SetDisabled(mLocked || bothDisabled || WidthFollowsSource());
}

void ConstrainedGroupPropertyItem::SetDisclosed(bool inDisclosed)
{
    mDisclosed = inDisclosed;
    for (const auto& member : mChildren)
        member->Show();
    mLinkButton->UI_Show();
}

void ConstrainedGroupPropertyItem::Show()
{
    if (mChildren.empty()) return;
    mShown = true;
    mDisclosed = true;
    mLinkButton->UI_Show();
    if (mMatchBox) mMatchBox->SetState(mMatchBox->GetState() | kWindowState_Shown);
    for (const auto& member : mChildren)
        member->Show();
}

void ConstrainedGroupPropertyItem::Hide()
{
    mShown = false;
    mDisclosed = false;
    for (const auto& member : mChildren)
        member->Hide();
    mLinkButton->UI_Hide();
    if (mMatchBox) mMatchBox->SetState(mMatchBox->GetState() & ~kWindowState_Shown);
}

void ConstrainedGroupPropertyItem::HideLabel()
{
    mLinkButton->UI_Hide();
    for (const auto& member : mChildren)
        member->HideLabel();
}

// Enable and Disable set only the group's own lock; the member rows keep their state. After Enable
// the button can still be held disabled by the other conditions in UpdateLinkButtonState.
void ConstrainedGroupPropertyItem::Enable()
{
    mLocked = false;
    UpdateLinkButtonState();
}

void ConstrainedGroupPropertyItem::Disable()
{
    mLocked = true;
    UpdateLinkButtonState();
}

float ConstrainedGroupPropertyItem::GetLabelWidth()
{
    float widest = 0.0f;
    for (const auto& member : mChildren)
        widest = std::max(widest, member->GetLabelWidth());
    return widest;
}

void ConstrainedGroupPropertyItem::SetLabelWidth(float inWidth)
{
    if (!mDisclosed) return;
    for (const auto& member : mChildren)
        member->SetLabelWidth(inWidth);
}

// The gap is counted after the last row too: two rows of 20 give 40 plus two kRowGap.
float ConstrainedGroupPropertyItem::GetHeight()
{
    float height = 0.0f;
    for (const auto& member : mChildren)
        height += member->GetHeight() + kRowGap;
    return height;
}

void ConstrainedGroupPropertyItem::SetPosition(std::uint32_t inDepth, float inY, float inWidth, float)
{
    const float left = RowLeftForDepth(inDepth);
    mDepth = inDepth;
    float heightRowY = inY;
    const bool bothShown = mChildren.size() >= 2 && mChildren[0]->IsShown() && mChildren[1]->IsShown();
    // The rows are placed only as a pair; otherwise they and the bracket keep their former
    // positions. With inY 100 and rows 20 high, the bracket runs from 110 to 130 plus kRowGap, the
    // middle of the second row. The 20 taken off the width leaves space to the right of the rows.
    if (bothShown) {
        mLinkButton->UI_Show();
        mChildren[0]->SetPosition(inDepth, inY, inWidth - 20.0f, 0.0f);
        mBracketTop = inY + kBracketReach;
        heightRowY = inY + mChildren[0]->GetHeight() + kRowGap;
        mBracketBottom = heightRowY + mChildren[1]->GetHeight() / 2;
        mChildren[1]->SetPosition(inDepth, heightRowY, inWidth - 20.0f, 0.0f);
    }
    // Comes after the UI_Show above, so that a forced or chosen match has the last word on hiding
    // the button.
    if (!mMatchBox) {
        if (mModel->IsMatchSourceSupported() && mModel->IsMatchSourceForced()) mLinkButton->UI_Hide();
    } else {
        const float widthRowHeight = mChildren.empty() ? 0.0f : mChildren[0]->GetHeight();
        // Centres the box over two rows, taking the second to be as high as the first: with rows
        // of 20 it starts 13 plus half of kRowGap below inY.
        const float y = inY + (2 * widthRowHeight + kRowGap - kMatchBoxSize) / 2;
        const OrvoRect box{left + inWidth - kMatchBoxSize, y, left + inWidth, y + kMatchBoxSize};
        mMatchBox->SetBounds(&box);
        if (WidthFollowsSource() && mModel->IsMatchSourceSupported()) mLinkButton->UI_Hide();
    }
    mRect = {left, inY, left + inWidth, bothShown ? heightRowY : inY};
    // Comes last, because it reads the second row's right edge, which depends on the placement
    // above.
    PlaceLinkButton();
}

void ConstrainedGroupPropertyItem::PlaceLinkButton()
{
    // Placed with the rows rather than while drawing, so that painting never moves a control.
    if (mChildren.size() < 2) return;
    const float x = mChildren[1]->GetRightEdge();
    UpdateLinkButtonState();
    mLinkButton->UI_SetLocalRectF({x + 20.0f, mBracketTop, kLinkButtonSize, kLinkButtonSize});
}

void ConstrainedGroupPropertyItem::Draw(kesui::skribo::DrawContext& ioContext)
{
    if (mChildren.size() < 2) return;
    const float x = mChildren[1]->GetRightEdge();
    const bool matched = WidthFollowsSource();
    // The bracket is left out in the same matched state in which SetPosition hides the button.
    if (!mDisclosed || (mModel->IsMatchSourceSupported() && matched)) return;
    const auto black = kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text);
    // Three strokes form a bracket open to the left, joining the two rows; the link button begins
    // 10 to the right of it.
    ioContext.DrawLine({x, mBracketTop}, {x + kBracketReach, mBracketTop}, black, 2.0f);
    ioContext.DrawLine({x + kBracketReach, mBracketTop}, {x + kBracketReach, mBracketBottom}, black, 2.0f);
    ioContext.DrawLine({x + kBracketReach, mBracketBottom}, {x, mBracketBottom}, black, 2.0f);
}

} // namespace Orvo
