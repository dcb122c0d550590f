/*
 * Holds, places and paints a scrolling tree of parameter rows. The list keeps the top-level rows,
 * and each row answers for its own subtree, so a lookup or removal goes from row to row until one
 * reports success. Adding or removing a row does not place anything; the caller runs Layout once
 * afterwards, which positions the rows, sizes the content and the painter, and then puts the
 * focusable widgets in reading order. Drawing goes the other way: the painter node beneath the
 * widgets calls back into the list. Messages come from the list's own station and from the
 * model's.
 */
#include "ParamListView.h"

#include "Messages.h"
#include "ParamUtils.h"
#include "Transcoder.h"

#include "kescore/Error.h"
#include "kescore/String.h"
#include "kesui/skribo/Skribo.h"

#include <algorithm>
#include <cmath>

namespace OrvoUI {

namespace {
inline constexpr float kListTop = 15.0f;
inline constexpr float kListSideMargins = 30.0f;
inline constexpr float kLabelShare = 0.4f;
} // namespace

/// The first child of the content view: the group captions and frames are drawn on it, beneath the widgets.
class RowPainter : public kesui::ui::UI_SubView
{
public:
    explicit RowPainter(ParamListView& inList) : mList(&inList) {}
    // The content view also holds the painter, so it can outlive the list's destructor body.
    // Without a list it draws nothing and ignores the mouse.
    void Detach() { mList = nullptr; }
    void UI_Draw(kesui::skribo::DrawContext& ioContext) override
    {
        if (mList) mList->DrawRows(ioContext);
    }
    // The painter covers the whole content, so a primary press that no widget takes lands here and
    // gives the list the keyboard focus.
    bool UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent) override
    {
        if (!mList || inEvent.action != kesui::ui::PointerAction::kPress ||
            inEvent.button != kesui::ui::kMouseButton_Primary)
            return false;
        mList->UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
        return true;
    }

private:
    ParamListView* mList;
};

ParamListView::ParamListView(boost::shared_ptr<Orvo::Transcoder> inModel)
    : mModel(std::move(inModel)), mOwnStation(Tov::StationRegistry::RegisterUniqueStation())
{
    Tov::StationUtils::AddListener(mOwnStation, this);
    SetScrollBars(false, true);
    mPainter = kesui::ui::MakeNode<RowPainter>(*this);
    // Added before any row exists, which is what keeps it beneath the widgets the rows add later.
    GetContentView().ChildPushBack(mPainter);
}

// Listening ends before the station is disposed of, and the painter lets go of the list before the
// rows are released, so neither a message nor a drawing call can reach a list that is half gone.
ParamListView::~ParamListView()
{
    Tov::StationUtils::RemoveListener(GetModelStation(), this);
    Tov::StationUtils::RemoveListener(mOwnStation, this);
    Tov::StationRegistry::DisposeStation(mOwnStation);
    mPainter->Detach();
    mRows.clear();
}

Tov::StationID ParamListView::GetModelStation() const
{
    return mModel ? mModel->GetStationID() : Tov::StationID();
}

// The scope holds its own reference, because the parent gives up its hold on the list in
// ChildRemove. The index is read before the removal. A list without a parent is left as it is.
ParamListView::OffWindowScope::OffWindowScope(ParamListView& ioList)
    : mList(&ioList), mParent(ioList.GetParent()), mScroll(ioList.GetScrollPosition())
{
    if (!mParent) return;
    mIndex = mParent->GetChildIndex(&ioList);
    mParent->ChildRemove(&ioList);
}

// Goes back to the same place among its siblings first and scrolls second, when the content
// already has its new size.
ParamListView::OffWindowScope::~OffWindowScope()
{
    if (!mParent) return;
    mParent->ChildInsert(std::size_t(mIndex), mList);
    mList->ScrollTo(mScroll);
}

// Populate only adds rows, so the single Layout after it places them all before the list returns
// to its window.
void ParamListView::Initialize()
{
    {
        const OffWindowScope offWindow(*this);
        Populate();
        Layout();
    }
    Tov::StationUtils::AddListener(GetModelStation(), this);
}

// A parent ID of 0 means the top level; any other parent is searched for in the whole tree and
// places the row itself.
std::int32_t ParamListView::AddItem(std::uint32_t inParentID, Orvo::PropertyItemRef inItem, std::uint32_t inAfterID)
{
    kescore::Require(bool(inItem), "inItem!=NULL");
    // Read now, because the row is moved away below and inItem is empty from then on.
    const float labelWidth = inItem->GetLabelWidth();
    if (inParentID == 0) {
        const auto after = inAfterID == Orvo::kAppendRow
                               ? mRows.end()
                               : std::find_if(mRows.begin(), mRows.end(),
                                              [&](const auto& inRow) { return inRow->GetID() == inAfterID; });
        // A row to follow that is not in the list puts the new one at the front. With rows 5, 7
        // and 9, following 7 gives 5, 7, new, 9, and following 8 gives new, 5, 7, 9.
        const auto where =
            inAfterID == Orvo::kAppendRow ? mRows.end() : (after == mRows.end() ? mRows.begin() : after + 1);
        mRows.insert(where, std::move(inItem));
    } else {
        Orvo::PropertyItemRef parent;
        if (FindItem(inParentID, parent) != 0) return 1;
        parent->AddItem(std::move(inItem), inAfterID);
    }
    // This only grows: removing the row with the widest label does not narrow the column, and
    // ClearItems alone resets it.
    mWidestLabel = std::max(mWidestLabel, labelWidth);
    return 0;
}

// Returns 0 when the row is found and 1 when it is not, as the other lookups here do; outItem is
// meaningful only after 0.
std::int32_t ParamListView::FindItem(std::uint32_t inID, Orvo::PropertyItemRef& outItem)
{
    for (const auto& row : mRows)
        if (row->FindItem(inID, outItem) == 0) return 0;
    return 1;
}

std::int32_t ParamListView::GetPreviousSiblingID(std::uint32_t inID, std::uint32_t& outID)
{
    outID = Orvo::kNoRowID;
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        if (mRows[i]->GetPreviousSiblingID(inID, outID) != 0) continue;
        // A top-level row does not know its neighbours, so its answer is given here: the second
        // row yields the ID of the first, and the first yields kNoRowID. For a nested row the
        // answer from its own tree stands.
        if (mRows[i]->GetID() == inID) outID = i == 0 ? Orvo::kNoRowID : mRows[i - 1]->GetID();
        return 0;
    }
    return 1;
}

std::int32_t ParamListView::RemoveItem(std::uint32_t inID)
{
    const auto found =
        std::find_if(mRows.begin(), mRows.end(), [&](const auto& inRow) { return inRow->GetID() == inID; });
    if (found != mRows.end()) {
        // Keeps the row alive until the vector has closed the gap, so that its destructor runs
        // against a consistent list.
        const Orvo::PropertyItemRef removed = *found;
        mRows.erase(found);
        return 0;
    }
    for (const auto& row : mRows)
        if (row->RemoveItem(inID) == 0) return 0;
    return 1;
}

float ParamListView::GetViewedWidth() const
{
    return GetVisibleContentRect().width;
}

void ParamListView::Layout()
{
    ++mLayoutCount;
    // Showing or hiding the scroll bar changes the viewed width; the rows then take the new width at once.
    for (int pass = 0; pass < 2; ++pass) {
        // Two passes at most. If the first pass at 400 makes a scroll bar appear and leaves 385,
        // the second lays out for 385; the limit stops a bar that comes and goes with the width
        // from looping for ever.
        const float viewedWidth = GetViewedWidth();
        const float contentHeight = PlaceRows(viewedWidth);
        SetContentSize({viewedWidth, contentHeight});
        mPainter->UI_SetLocalRectF({0, 0, viewedWidth, contentHeight});
        if (GetViewedWidth() == viewedWidth) break;
    }
    // Must follow the placing of the rows, since the order is read from the widgets' positions.
    UpdateTabOrder();
    mPainter->UI_Invalidate();
}

float ParamListView::PlaceRows(float inViewedWidth)
{
    float y = kListTop;
    const float rowWidth = std::max(inViewedWidth - kListSideMargins, 0.0f);
    // The column is as wide as the widest label but takes at most two fifths of the view: at a
    // width of 500, a label of 120 gives 120 and one of 260 gives 200.
    const float labelColumn = std::min(mWidestLabel, std::ceil(inViewedWidth * kLabelShare));
    for (const auto& row : mRows) {
        row->SetPosition(0, y, rowWidth, 0.0f);
        row->SetLabelWidth(labelColumn);
        const float height = row->GetHeight();
        // A row without height, such as a hidden one, adds no gap either, so its neighbours stand
        // one gap apart.
        if (height > 0.0f) y += height + Orvo::kRowGap;
    }
    // The content fills at least the view, so the painter also receives presses below the last
    // row.
    const float viewHeight = UI_GetBoundsF().height;
    if (viewHeight > y) y = viewHeight;
    return std::ceil(y);
}

namespace {

/// The scroll position that shows the band from inTop to inBottom with a margin around it, moving as little as it
/// can; a band taller than the view shows its top.
float ScrollToReveal(float inTop, float inBottom, float inScroll, float inViewHeight, float inMargin)
{
    // With a view of 200 at scroll 100 and a margin of 10, a band from 290 to 310 needs 280 to 320
    // and scrolls to 120; one from 50 to 70 scrolls to 40; one from 150 to 170 stays at 100.
    const float top = std::max(inTop - inMargin, 0.0f);
    const float bottom = inBottom + inMargin;
    if (top < inScroll || bottom - top > inViewHeight) return top;
    if (bottom > inScroll + inViewHeight) return bottom - inViewHeight;
    return inScroll;
}

// Looks into the children too, since a widget may be a plain holder around the control that takes
// the focus.
bool TakesFocus(const kesui::ui::UI_Node& inNode)
{
    if (inNode.UI_WantsKeyboardFocus()) return true;
    for (std::size_t i = 0; i < inNode.GetChildCount(); ++i)
        if (TakesFocus(*inNode.GetChild(i))) return true;
    return false;
}

} // namespace

void ParamListView::UpdateTabOrder()
{
    // Keyboard advance follows the order of the content's children: top to bottom, then left to right. Rows are
    // made in display order, so only the few nodes made out of turn (a row that reappeared, the frame size's link)
    // move; moving a node costs a detach and an attach of its peer. Labels, made after their controls, take no
    // focus and stay where they are.
    auto& content = GetContentView();
    using Key = std::pair<float, float>;
    // The vertical centre is compared, not the top, so controls of different heights centred on
    // one line count as one line and are ordered by their left edge.
    auto keyOf = [](const kesui::ui::UI_Node& inNode) {
        const auto rect = inNode.UI_GetLocalRectF();
        return Key{rect.top + rect.height / 2, rect.left};
    };
    std::vector<std::pair<Key, kesui::ui::UI_NodeRef>> kept, misplaced;
    for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
        kesui::ui::UI_Node* const child = content.GetChild(i);
        if (child == mPainter.get() || !child->UI_IsShown() || !TakesFocus(*child)) continue;
        const Key key = keyOf(*child);
        // A node stays if it does not sort before the last one kept. Centres of 10, 30, 20 and 40
        // keep 10, 30 and 40, and only 20 has to move.
        if (!kept.empty() && key < kept.back().first)
            misplaced.emplace_back(key, child);
        else
            kept.emplace_back(key, child);
    }
    for (const auto& [key, node] : misplaced) {
        const auto next =
            std::find_if(kept.begin(), kept.end(), [&](const auto& inKept) { return key < inKept.first; });
        const int index = next == kept.end() ? int(content.GetChildCount()) : content.GetChildIndex(next->second.get());
        const int current = content.GetChildIndex(node.get());
        // Taking out a node that stands before its target shifts the target down by one: moving
        // child 2 in front of child 5 means inserting at 4.
        content.ChildInsert(std::size_t(current < index ? index - 1 : index), node);
        // Keeps the list sorted, so the next misplaced node can be put relative to this one.
        kept.insert(next, {key, node});
    }
}

// Does the sizing itself rather than through Layout: the content shrinks to the visible area, and
// the painter covers it to show the text for an empty list.
void ParamListView::ClearItems()
{
    mRows.clear();
    mWidestLabel = 0.0f;
    const auto visible = GetVisibleContentRect();
    SetContentSize({visible.width, visible.height});
    mPainter->UI_SetLocalRectF({0, 0, visible.width, visible.height});
    UI_Invalidate();
    mPainter->UI_Invalidate();
}

// Applies to each top-level group the state it already has, then lays out once for all of them;
// without a group nothing needs placing.
void ParamListView::RefreshDisclosure()
{
    bool anyGroup = false;
    for (const auto& row : mRows) {
        if (!row->IsGroup()) continue;
        row->SetDisclosed(row->IsDisclosed());
        anyGroup = true;
    }
    if (anyGroup) Layout();
}

void ParamListView::DrawRows(kesui::skribo::DrawContext& ioContext)
{
    const auto visible = GetVisibleContentRect();
    if (visible.width <= 0 || visible.height <= 0) return;
    for (const auto& row : mRows)
        row->Draw(ioContext);
    // Only an empty list goes on to the text, centred in the part that is visible.
    if (!mRows.empty()) return;
    const auto text = kescore::Localize("$$$/OrvoParvel/NoApplicableProperties=No applicable properties");
    const auto font = ioContext.GetSupplier().GetDefaultFont();
    ioContext.DrawText(text, visible, font, kesui::skribo::GetThemeColor(kesui::skribo::kColor_Text),
                       kesui::ui::kAlign_Centre, kesui::ui::kTruncate_None);
}

void ParamListView::UI_Draw(kesui::skribo::DrawContext& ioContext)
{
    UI_ScrollView::UI_Draw(ioContext);
}

bool ParamListView::UI_DoMouseEvent(const kesui::ui::MouseEvent& inEvent)
{
    // A press on the list itself takes the focus; one on the scroll bar stays the scroll bar's.
    const auto visible = GetVisibleContentRect();
    if (inEvent.action == kesui::ui::PointerAction::kPress && inEvent.button == kesui::ui::kMouseButton_Primary &&
        inEvent.where.x < visible.width && inEvent.where.y < visible.height) {
        UI_GainKeyboardFocus(kesui::ui::kFocus_Mouse);
        return true;
    }
    return UI_ScrollView::UI_DoMouseEvent(inEvent);
}

void ParamListView::UI_SizeChanged(const kesui::ui::RectF& inBounds)
{
    // The base class goes first, so that Layout measures the new size.
    UI_ScrollView::UI_SizeChanged(inBounds);
    Layout();
}

void ParamListView::UI_DescendantFocusGained(kesui::ui::UI_Node& inFocused, kesui::ui::FocusReason inReason)
{
    // Only the keyboard scrolls: a click lands on what the pointer already shows, and may begin a drag there.
    if (inReason != kesui::ui::kFocus_Tab) return;
    const kesui::ui::UI_Node* const content = &GetContentView();
    float top = 0.0f;
    const kesui::ui::UI_Node* node = &inFocused;
    for (; node && node != content; node = node->GetParent())
        top += node->UI_GetLocalRectF().top;
    // The walk ended at the root without meeting the content view, so the focused node is not
    // inside the scrolled content and there is nothing to reveal.
    if (!node) return;
    const auto visible = GetVisibleContentRect();
    const float bottom = top + inFocused.UI_GetLocalRectF().height;
    const float scroll = ScrollToReveal(top, bottom, visible.top, visible.height, Orvo::kRowGap);
    if (scroll != visible.top) ScrollTo({visible.left, scroll});
}

void ParamListView::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<Orvo::DisclosureStateChanged>()) {
        Layout();
    } else if (const auto* checked = inMessage.As<Orvo::GroupPropertyCheckedStateChanged>()) {
        OnGroupCheckedStateChanged(checked->mParam, checked->mChecked);
    }
}

// The encoder hears of the change before the broadcast, so listeners that read the settings find
// its reaction already made. A group outside any container is an error and throws.
void ParamListView::OnGroupCheckedStateChanged(const Tov::InterfaceRef<Corv::IExporterParam>& inGroup, bool)
{
    const auto container = Orvo::GetOwningParamContainer(inGroup);
    if (!container) Tov::ThrowNullInterface();
    const auto encoder = mModel->GetEncoder();
    bool refresh = false, full = false;
    encoder->ParamChanged(container->GetIdentifier(), inGroup->GetIdentifier(), &refresh, &full);
    Tov::StationUtils::BroadcastMessage(GetModelStation(), Orvo::SettingsChanged());
}

} // namespace OrvoUI
