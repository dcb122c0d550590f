/*
 * Puts a group's caption and its first two members on one line of fixed height. The label width,
 * the row position and a sample text width all feed LayoutChildren, which runs again whenever one
 * of them is set. The sample width is measured at the first drawing, so the second member may move
 * to its final place only then. Members take the group's enabled and folded state as they are
 * added.
 */
#include "GroupPropertyItemHorizontalLayout.h"

#include "ResourceScope.h"

#include "kesui/skribo/Skribo.h"

#include <cmath>

namespace Orvo {

namespace {
inline constexpr float kLineHeight = 20.0f;
/// Where the caption's name ends, right of the label column.
inline constexpr float kNameEnd = 18.75f;

kesui::skribo::FontP CaptionFont()
{
    auto font = OrvoUI::GetDefaultFont();
    return font ? font : kesui::skribo::GetDefaultSupplier().GetDefaultFont();
}
} // namespace

void GroupPropertyItemHorizontalLayout::Create(PropertyItemRef& outRow, std::uint32_t inID,
                                               kesui::ui::UI_Node* inParent, const std::u16string& inLabel, float inX,
                                               float inY, float inWidth, float inHeight,
                                               const Tov::StationID& inStation, const ParamRef& inGroup)
{
    auto row = MakeRow<GroupPropertyItemHorizontalLayout>();
    row->mParentNode = inParent;
    row->mRect = {inX, inY, inX + inWidth, inY + inHeight};
    row->mStation = inStation;
    row->mGroup = inGroup;
    row->mID = inID;
    row->mName = inLabel;
    // The name is also kept without the colon because Draw aligns on the name alone; an empty
    // caption gets no colon.
    row->mLabel = inLabel.empty() ? inLabel : inLabel + u":";
    row->SetDisclosed(true);
    outRow = PropertyItemRef(row.Get());
}

void GroupPropertyItemHorizontalLayout::AddItem(PropertyItemRef inItem, std::uint32_t inAfterID)
{
    PropertyItem& item = *inItem;
    PropertyItem::AddItem(std::move(inItem), inAfterID);
    // The enabled flag starts out false, so members added before Enable come in disabled.
    ApplyGroupState(item, mEnabled);
    if (mDisclosed)
        item.Show();
    else
        item.Hide();
}

void GroupPropertyItemHorizontalLayout::SetDisclosed(bool inDisclosed)
{
    mDisclosed = inDisclosed;
    for (const auto& member : mChildren)
        if (inDisclosed)
            member->Show();
        else
            member->Hide();
}

void GroupPropertyItemHorizontalLayout::Show()
{
    if (mChildren.empty()) return;
    mShown = true;
    if (mDisclosed)
        for (const auto& member : mChildren)
            member->Show();
}

void GroupPropertyItemHorizontalLayout::Enable()
{
    mEnabled = true;
    for (const auto& member : mChildren)
        ApplyGroupState(*member, mEnabled);
}

void GroupPropertyItemHorizontalLayout::Disable()
{
    mEnabled = false;
    GroupRowBase::Disable();
}

float GroupPropertyItemHorizontalLayout::GetLabelWidth()
{
    // Rounded up so that the column is not narrower than the caption; the members' own labels are
    // not counted.
    return std::ceil(CaptionFont()->MeasureText(mLabel));
}

void GroupPropertyItemHorizontalLayout::SetLabelWidth(float inWidth)
{
    if (mDisclosed)
        for (const auto& member : mChildren)
            member->SetLabelWidth(inWidth);
    mLabelColumn = inWidth;
    LayoutChildren();
}

void GroupPropertyItemHorizontalLayout::SetPosition(std::uint32_t inDepth, float inY, float inWidth, float)
{
    mDepth = inDepth;
    mRect = {0.0f, inY, inWidth, inY + kLineHeight};
    LayoutChildren();
}

void GroupPropertyItemHorizontalLayout::LayoutChildren()
{
    if (!mDisclosed) return;
    if (!mChildren.empty() && mChildren[0]->IsShown())
        mChildren[0]->SetPosition(mDepth, mRect.top, mRect.Width(), 0.0f);
    if (mChildren.size() < 2 || !mChildren[1]->IsShown()) return;
    // With a sample width of 15 the second member starts at 70; a Bool with a label column of 100
    // starts at 176 and sits 4 lower, and a button starts at 0. A lookup that yields the group
    // itself changes nothing.
    float x = 2 * mSampleWidth + 40.0f, y = mRect.top;
    const auto identifier = mChildren[1]->GetParamIdentifier();
    if (const auto param = FindExporterParam(mGroup, identifier); param && param != mGroup) {
        if (param->GetDataType() == Corv::kExParamType_Bool) {
            x += mLabelColumn + 6.0f;
            y += 4.0f;
        } else if (param->GetDataType() == Corv::kExParamType_Button) {
            x = 0.0f;
        }
    }
    mChildren[1]->SetPosition(mDepth, y, mRect.Width(), x);
}

void GroupPropertyItemHorizontalLayout::Draw(kesui::skribo::DrawContext& ioContext)
{
    if (mChildren.empty() || !mDisclosed) return;
    const auto font = CaptionFont();
    if (mSampleWidth == 0.0f) {
        mSampleWidth = font->MeasureText(u"00  ");
        LayoutChildren();
    }
    const float nameWidth = font->MeasureText(mName);
    // The name ends at a fixed point and the colon hangs past it: with a column of 100 and a name
    // 60 wide, the text starts at 58.75 and the name ends at 118.75.
    const float x = mLabelColumn + kNameEnd - nameWidth;
    ioContext.DrawText(mLabel, {x, mRect.top, font->MeasureText(mLabel) + 1.0f, kLineHeight}, font,
                       kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text));
}

} // namespace Orvo
