/*
 * Turns a tree of exporter parameters into a tree of rows and repairs single rows when the model
 * reports a change. AddParamItem and AddChildParamItems call each other down the parameter tree, a
 * group's row going in before those of its children. A change arrives as a numeric id that names
 * both the parameter and its row; the row is then removed, rebuilt, refreshed or added, and the
 * list is laid out again. The place of a returning row comes from the parameter order or from its
 * old neighbour.
 */
#include "PropertyVaultView.h"

#include "GroupPropertyItem.h"
#include "GroupPropertyItemHorizontalLayout.h"
#include "Messages.h"
#include "Transcoder.h"
#include "WidgetPropertyItem.h"

namespace OrvoUI {

namespace {
inline constexpr std::int32_t kResult_NotAGroup = std::int32_t(0xA0150226);
} // namespace

PropertyVaultView::PropertyVaultView(boost::shared_ptr<Orvo::Transcoder> inModel) : ParamListView(std::move(inModel)) {}

PropertyVaultView::~PropertyVaultView() = default;

bool PropertyVaultView::HostAccepts(const Orvo::ParamRef& inParam) const
{
    const auto callbacks = GetModel() ? GetModel()->GetParvelCallbacks() : nullptr;
    return !callbacks || callbacks->OnListNextProperty(inParam->GetIdentifier(), inParam);
}

bool PropertyVaultView::IsAccepted(const Orvo::ParamRef& inParam) const
{
    // The host is asked first, so that it hears of hidden parameters too.
    return HostAccepts(inParam) && !inParam->IsHidden();
}

std::int32_t PropertyVaultView::AddParamItem(Orvo::ParamRef inParam, std::uint32_t inAfterID)
{
    if (!inParam) Tov::ThrowNullInterface();
    // A refused group ends here, so its children get no rows and the host is not asked about them.
    if (!IsAccepted(inParam)) return 0;
    const auto& model = GetModel();
    const std::uint32_t type = inParam->GetDataType();
    const float width = GetViewedWidth();
    auto* const content = &GetContentView();
    Orvo::PropertyItemRef row;
    if (type == Corv::kExParamType_Group) {
        const auto identifier = inParam->GetIdentifier();
        const bool special = model->IsPublishGroup(GetContainerID()) || model->IsFilterGroup(GetContainerID());
        const bool checkable = special;
        // Only groups inside the publish or filter container can be switched off by the user;
        // there the check mark is the inverse of the parameter's disabled state. Other groups
        // count as checked.
        const bool checked = special ? !inParam->IsDisabled() : true;
        const auto module = model->GetExporterModule();
        const auto encoder = model->GetEncoder();
        // Returning here and below skips the group's children as well as its own row.
        if (identifier == u"5518" && module && module->IsStillFormat()) return 0;
        if ((identifier == u"GaussianBlurFilterGroup" || identifier == u"TimecodeFilterGroup") && encoder &&
            !encoder->GetExportVideo())
            return 0;
        const auto parent = inParam->GetParent();
        // A group directly under the container gets the ordinary group row; one that lies inside
        // another group gets the horizontal layout.
        const bool nested =
            special && parent && parent != mContainer && parent->GetDataType() == Corv::kExParamType_Group;
        if (nested)
            Orvo::GroupPropertyItemHorizontalLayout::Create(row, inParam->GetNumericID(), content,
                                                            Orvo::DisplayText(inParam->GetDisplayName()), 0, 0, width,
                                                            Orvo::kCaptionHeight, GetOwnStation(), inParam);
        else
            Orvo::GroupPropertyItem::Create(row, inParam->GetNumericID(), content,
                                            Orvo::DisplayText(inParam->GetDisplayName()), 0, 0, width,
                                            Orvo::kCaptionHeight, GetOwnStation(), checkable, checked, inParam, model);
    } else {
        Orvo::WidgetPropertyItem::CreateWidgetForProperty(row, inParam, content, 0, 0, width, Orvo::kCaptionHeight,
                                                          GetModelStation(), model);
    }
    if (row) {
        const auto parent = inParam->GetParent();
        const std::uint32_t parentID = parent ? parent->GetNumericID() : 0;
        const std::uint32_t containerID = mContainer ? mContainer->GetNumericID() : 0;
        // Parent id 0 puts the row at the top level of the list. It is used when the parameter has
        // no parent or its parent is the container itself, which has no row of its own.
        AddItem(parentID != 0 && parentID != containerID && parent != mContainer ? parentID : 0, row, inAfterID);
    }
    // Runs after the group's row is in the list, because the children are added under that row's
    // id.
    if (type == Corv::kExParamType_Group) AddChildParamItems(inParam);
    return 0;
}

std::int32_t PropertyVaultView::AddChildParamItems(const Orvo::ParamRef& inParam)
{
    const std::uint32_t type = inParam->GetDataType();
    // The effects come as a multigroup of groups; it is a container here.
    if (type != Corv::kExParamType_Group && type != Corv::kExParamType_Container &&
        type != Corv::kExParamType_MultiGroup)
        return kResult_NotAGroup;
    const auto children = inParam->GetChildren();
    if (!children || children->GetCount() == 0) return 0;
    // Appending one after the other keeps the rows in parameter order.
    for (const auto& child : children->GetParams())
        AddParamItem(child, Orvo::kAppendRow);
    return 0;
}

void PropertyVaultView::FindParamByID(std::uint32_t inID, const Orvo::ParamRef& inRoot, Orvo::ParamRef& outParam)
{
    if (!inRoot) return;
    // The search goes on after a match, so with duplicate ids the last one in depth-first order is
    // returned. outParam is left alone when nothing matches.
    if (inRoot->GetNumericID() == inID) outParam = inRoot;
    if (!inRoot->IsGroupLike()) return;
    const auto children = inRoot->GetChildren();
    if (!children) return;
    for (const auto& child : children->GetParams())
        FindParamByID(inID, child, outParam);
}

// Searches by identifier for the parameter's place and then walks back over its earlier siblings.
// The result is a shown sibling in outParam, outFirst set to true when none comes before it, or
// neither changed when the parameter is not below inGroup.
void PropertyVaultView::FindPreviousShownParam(const Orvo::ParamRef& inParam, const Orvo::ParamRef& inGroup,
                                               Orvo::ParamRef& outParam, bool& outFirst)
{
    if (!inGroup || !inGroup->IsGroupLike()) return;
    const auto children = inGroup->GetChildren();
    if (!children) return;
    const auto params = children->GetParams();
    const auto identifier = inParam->GetIdentifier();
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i]->GetIdentifier() != identifier) {
            FindPreviousShownParam(inParam, params[i], outParam, outFirst);
            if (outParam) return;
            continue;
        }
        // Counts down from i - 1 to 0; for i = 0 the body does not run and the parameter is first.
        for (std::size_t j = i; j-- > 0;) {
            // A hidden sibling is passed over without asking the host.
            if (!params[j]->IsHidden() && HostAccepts(params[j])) {
                outParam = params[j];
                outFirst = false;
                return;
            }
        }
        outFirst = true;
        return;
    }
}

std::uint32_t PropertyVaultView::InsertionPointOf(const Orvo::ParamRef& inParam)
{
    Orvo::ParamRef previous;
    bool first = false;
    // With siblings 11, 12 (hidden) and 13, parameter 13 gives 11. Parameter 11 has nothing before
    // it and gives its own id 11, which AddItem will not find once the old row is gone, so the row
    // goes first. A parameter not found in the container is appended.
    FindPreviousShownParam(inParam, mContainer, previous, first);
    // First in its group: no row has the parameter's own id.
    return previous ? previous->GetNumericID() : (first ? inParam->GetNumericID() : Orvo::kAppendRow);
}

bool PropertyVaultView::NeedsWidgetRebuild(std::uint32_t inID)
{
    Orvo::ParamRef param;
    FindParamByID(inID, mContainer, param);
    Orvo::PropertyItemRef row;
    // A parameter without a row needs no rebuild; one that should appear is added by
    // OnPropertyChanged instead.
    if (!param || FindItem(inID, row) != 0) return false;
    const auto widgetRow = row.Query<Orvo::WidgetPropertyItem>();
    return widgetRow && Orvo::WidgetPropertyItem::IsWidgetStale(*widgetRow);
}

void PropertyVaultView::OnPropertyChanged(std::uint32_t inID)
{
    if (!mContainer) return;
    Orvo::ParamRef param;
    FindParamByID(inID, mContainer, param);
    if (!param) return;
    Orvo::PropertyItemRef row;
    const bool hasRow = FindItem(inID, row) == 0;
    if (param->GetDataType() == Corv::kExParamType_Group) {
        std::uint32_t before = Orvo::kNoRowID;
        if (hasRow) {
            // The neighbour has to be read while the row is still in the tree. kNoRowID has the
            // same value as kAppendRow, so passing it on unchanged would move a first group to the
            // end.
            GetPreviousSiblingID(inID, before);
            RemoveItem(inID);
        }
        // A group that was first among its siblings is built again first: no sibling has its own id.
        AddParamItem(param, hasRow ? (before == Orvo::kNoRowID ? inID : before) : InsertionPointOf(param));
    } else if (hasRow) {
        // Asked before the hidden check: a stale row is removed either way, and AddParamItem then
        // declines to build a new one if the parameter is hidden.
        if (NeedsWidgetRebuild(inID)) {
            const auto after = InsertionPointOf(param);
            RemoveItem(inID);
            AddParamItem(param, after);
        } else if (param->IsHidden()) {
            RemoveItem(inID);
        } else if (const auto widgetRow = row.Query<Orvo::WidgetPropertyItem>()) {
            Orvo::WidgetPropertyItem::UpdateWidgetFromProperty(*widgetRow, param);
        }
    } else {
        // The parameter had no row, for example because it was hidden; AddParamItem decides
        // whether it gets one now.
        AddParamItem(param, InsertionPointOf(param));
    }
    Layout();
}

void PropertyVaultView::HandleMessage(const Tov::Message& inMessage)
{
    if (const auto* changed = inMessage.As<Orvo::PropertyChanged>())
        OnPropertyChanged(changed->mValue);
    else
        ParamListView::HandleMessage(inMessage);
}

} // namespace OrvoUI
