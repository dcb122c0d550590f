#include "kesmetadataui/MetadataView.h"

#include "kescore/String.h"
#include "kesui/controls/Buttons.h"
#include "kesui/controls/Text.h"
#include "kesui/utility/Resources.h"
#include "xmp/XMP.h"

#include <QWidget>

#include <algorithm>

namespace kesmetadataui {

using namespace kesui::controls;
using kesmetadata::Path;
using kesmetadata::PropertyDefinition;

namespace {

constexpr float kRowHeight = 20;
constexpr float kSectionGap = 4;
constexpr float kIndent = 16;
constexpr float kCheckColumn = 20;
constexpr float kLabelWidth = 190;
constexpr float kMargin = 4;

/// The structure type of a property or field, or null for a simple one.
std::shared_ptr<const kesmetadata::TypeDefinition> StructureOf(const PropertyDefinition& inDefinition)
{
    if (inDefinition.TypeId.empty() || kesmetadata::IsPrimitiveType(inDefinition.TypeId)) return nullptr;
    auto type = kesmetadata::FindTypeDefinition(inDefinition.TypeId);
    return type && type->PrimitiveType.empty() && !type->Fields.empty() ? type : nullptr;
}

std::u16string Folded(std::u16string inText)
{
    for (auto& unit : inText)
        if (unit >= u'A' && unit <= u'Z') unit = char16_t(unit - u'A' + u'a');
    return inText;
}

} // namespace

struct MetadataView::Section {
    std::shared_ptr<kesmetadata::SchemaDefinition> schema;
    boost::intrusive_ptr<UI_DisclosureTriangleButton> triangle;
    std::vector<std::size_t> rows;
    bool shown = true;
};

struct MetadataView::Row {
    Path path;
    int depth = 0;
    int parent = -1;
    std::vector<std::size_t> children;
    bool isStruct = false;
    std::u16string name;
    boost::intrusive_ptr<UI_Checkbox> check;
    boost::intrusive_ptr<UI_StaticText> label;
    boost::intrusive_ptr<UI_TextEdit> value;
    bool shown = true;
};

MetadataView::MetadataView(kesmetadata::SchemaIterator inBegin, kesmetadata::SchemaIterator inEnd)
{
    SetScrollBars(false, true);
    SetWantsKeyboardFocus(false);
    SetDisplaySchemas(inBegin, inEnd);
}

MetadataView::~MetadataView() = default;

void MetadataView::SetDisplaySchemas(kesmetadata::SchemaIterator inBegin, kesmetadata::SchemaIterator inEnd)
{
    mSchemas.assign(inBegin, inEnd);
    BuildRows();
}

void MetadataView::BuildRows()
{
    GetContentView().ChildRemoveAll();
    mSections.clear();
    mRows.clear();
    mRowOfPath.clear();
    for (const auto& schema : mSchemas) {
        if (!schema) continue;
        Section& section = mSections.emplace_back();
        section.schema = schema;
        section.triangle = kesui::ui::MakeNode<UI_DisclosureTriangleButton>();
        section.triangle->SetID("Schema:" + schema->Namespace);
        section.triangle->SetText(kescore::ToUTF16(schema->Name));
        section.triangle->SetValue(true);
        section.triangle->SetFontStyle("Bold");
        section.triangle->NotifyWhenChangedInteractively([this](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) Layout();
        });
        GetContentView().ChildPushBack(section.triangle);
        for (const auto& property : schema->Properties)
            AddRow(section, kesmetadata::MakePropertyPath(*schema, property), property, 0, -1);
    }
    ApplyRowStates();
}

void MetadataView::AddRow(Section& ioSection, const Path& inPath, const PropertyDefinition& inDefinition, int inDepth,
                          int inParent)
{
    const std::size_t index = mRows.size();
    Row& row = mRows.emplace_back();
    row.path = inPath;
    row.depth = inDepth;
    row.parent = inParent;
    row.name = kescore::ToUTF16(inPath.PathDescription);
    const auto structure = StructureOf(inDefinition);
    row.isStruct = structure != nullptr;
    const std::string& id = inPath.PathDescription;

    row.check = kesui::ui::MakeNode<UI_Checkbox>();
    row.check->SetID("Select:" + id);
    row.check->NotifyWhenChangedInteractively([this, index](const UI_ChangeMessage& inMessage) {
        if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnSelectionClicked(index);
    });
    row.label = kesui::ui::MakeNode<UI_StaticText>();
    row.label->SetID("Label:" + id);
    row.label->SetValue(kescore::ToUTF16(inDepth == 0 ? inDefinition.Name : id.substr(id.rfind('/') + 1)));
    row.label->UI_SetToolTip(row.name);
    if (!row.isStruct) {
        row.value = kesui::ui::MakeNode<UI_TextEdit>();
        row.value->SetID("Value:" + id);
        row.value->NotifyWhenChangedInteractively([this, index](const UI_ChangeMessage& inMessage) {
            if (inMessage.GetPhase() == kesui::ui::ChangePhase::kFinish) OnValueEdited(index);
        });
    }
    for (const auto& node : {UI_NodeRef(row.check), UI_NodeRef(row.label), UI_NodeRef(row.value)})
        if (node) GetContentView().ChildPushBack(node);
    mRowOfPath[inPath] = index;
    ioSection.rows.push_back(index);
    if (inParent >= 0) mRows[std::size_t(inParent)].children.push_back(index);
    if (structure)
        for (const auto& field : structure->Fields)
            AddRow(ioSection, kesmetadata::MakeStructFieldPath(inPath, field), field, inDepth + 1, int(index));
}

void MetadataView::SetEquivalenceMap(const EquivalenceMap& inMap)
{
    mEquivalents = inMap;
}

void MetadataView::SetProvider(std::shared_ptr<kesmetadata::MetaDataProvider> inProvider)
{
    mProvider = std::move(inProvider);
    ApplyRowStates();
}

void MetadataView::SetIncludedPaths(const PathSet& inPaths)
{
    mIncluded = inPaths;
    ApplyRowStates();
}

PathSet MetadataView::GetIncludedPaths() const
{
    if (mIncluded) return *mIncluded;
    PathSet all;
    for (const auto& row : mRows)
        all.insert(row.path);
    return all;
}

void MetadataView::SetReadOnlyPaths(const PathSet& inPaths)
{
    mReadOnly = inPaths;
    ApplyRowStates();
}

void MetadataView::SetDisabledPaths(const PathSet& inPaths)
{
    mDisabled = inPaths;
    ApplyRowStates();
}

void MetadataView::SetForcedOnPaths(const PathSet& inPaths)
{
    mForcedOn = inPaths;
    for (const auto& path : inPaths)
        mSelected.insert(path);
    UpdateStructSelection();
    ApplyRowStates();
}

void MetadataView::SetAllowPropertySelection(bool inAllow)
{
    mAllowSelection = inAllow;
    ApplyRowStates();
}

void MetadataView::SetDisplayPropertyValue(bool inDisplay)
{
    mDisplayValues = inDisplay;
    ApplyRowStates();
}

void MetadataView::SetSelectedPaths(const PathSet& inPaths)
{
    mSelected = inPaths;
    for (const auto& path : mForcedOn)
        mSelected.insert(path);
    UpdateStructSelection();
    ApplyRowStates();
}

PathSet MetadataView::GetSelectedPaths() const
{
    return mSelected;
}

void MetadataView::SetRapidFindString(std::u16string inText)
{
    mFind = std::move(inText);
    RefilterMetadataFieldsForRapidFindString();
}

void MetadataView::RefilterMetadataFieldsForRapidFindString()
{
    ApplyRowStates();
}

void MetadataView::SetFocusOrder(kesui::ui::UI_Node* inBefore, kesui::ui::UI_Node* inAfter)
{
    mBefore = kesui::ui::UI_WeakNodeRef(inBefore);
    mAfter = kesui::ui::UI_WeakNodeRef(inAfter);
    ChainFocus();
}

void MetadataView::RefreshValues()
{
    for (auto& row : mRows)
        if (row.value && !row.value->UI_HasKeyboardFocus()) row.value->SetValue(kescore::ToUTF16(ValueOf(row.path)));
}

std::string MetadataView::ValueOf(const Path& inPath) const
{
    std::string value;
    const auto meta = mProvider ? mProvider->MetaDataAccess() : nullptr;
    if (meta) kesmetadata::GetValue(*meta, inPath, value);
    return value;
}

bool MetadataView::IsIncluded(const Row& inRow) const
{
    if (!mIncluded) return true;
    if (mIncluded->contains(inRow.path)) return true;
    return std::ranges::any_of(inRow.children, [this](std::size_t inChild) { return IsIncluded(mRows[inChild]); });
}

bool MetadataView::Matches(const Row& inRow) const
{
    if (mFind.empty()) return true;
    const std::u16string find = Folded(mFind);
    if (Folded(inRow.name).find(find) != std::u16string::npos) return true;
    if (inRow.value && mDisplayValues && Folded(inRow.value->GetValue()).find(find) != std::u16string::npos)
        return true;
    return std::ranges::any_of(inRow.children, [this](std::size_t inChild) { return Matches(mRows[inChild]); });
}

void MetadataView::ApplyRowStates()
{
    for (auto& row : mRows) {
        const bool disabled = mDisabled.contains(row.path);
        row.shown = IsIncluded(row) && Matches(row);
        row.check->SetValue(mSelected.contains(row.path) ? UI_Checkbox::kChecked : UI_Checkbox::kUnchecked);
        row.check->UI_SetDisabled(disabled || mForcedOn.contains(row.path));
        row.label->UI_SetDisabled(disabled);
        if (row.value) {
            row.value->SetValue(kescore::ToUTF16(ValueOf(row.path)));
            row.value->SetReadOnly(mReadOnly.contains(row.path));
            row.value->UI_SetDisabled(disabled);
        }
    }
    // A field that matches keeps its structure in sight.
    for (auto index = mRows.size(); index-- > 0;)
        if (mRows[index].shown && mRows[index].parent >= 0) mRows[std::size_t(mRows[index].parent)].shown = true;
    Layout();
}

void MetadataView::Layout()
{
    const float width = UI_GetLocalRectF().width;
    float top = 0;
    for (auto& section : mSections) {
        section.shown = std::ranges::any_of(section.rows, [this](std::size_t inRow) { return mRows[inRow].shown; });
        section.triangle->UI_Show(section.shown);
        const bool open = section.triangle->GetValue();
        if (section.shown) {
            section.triangle->UI_SetLocalRectF({kMargin, top, std::max(width - 2 * kMargin, 1.f), kRowHeight});
            top += kRowHeight;
        }
        for (const auto index : section.rows) {
            Row& row = mRows[index];
            const bool visible = section.shown && open && row.shown;
            const float indent = kMargin + kIndent + float(row.depth) * kIndent;
            const float labelLeft = indent + (mAllowSelection ? kCheckColumn : 0);
            const float valueLeft = std::max(labelLeft + 60, kLabelWidth);
            row.check->UI_Show(visible && mAllowSelection);
            row.label->UI_Show(visible);
            if (row.value) row.value->UI_Show(visible && mDisplayValues);
            if (!visible) continue;
            row.check->UI_SetLocalRectF({indent, top + 3, kesui::ui::kCheckBoxSize, kesui::ui::kCheckBoxSize});
            const float labelRight = mDisplayValues && row.value ? valueLeft - 4 : width - kMargin;
            row.label->UI_SetLocalRectF({labelLeft, top, std::max(labelRight - labelLeft, 1.f), kRowHeight});
            if (row.value)
                row.value->UI_SetLocalRectF(
                    {valueLeft, top + 1, std::max(width - valueLeft - kMargin, 1.f), kRowHeight - 2});
            top += kRowHeight;
        }
        if (section.shown) top += kSectionGap;
    }
    SetContentSize({std::max(width - 14, 1.f), std::max(top, 1.f)});
    ChainFocus();
}

void MetadataView::UI_SizeChanged(const kesui::ui::RectF& inBounds)
{
    UI_ScrollView::UI_SizeChanged(inBounds);
    Layout();
}

void MetadataView::OnValueEdited(std::size_t inRow)
{
    const Row& row = mRows[inRow];
    if (!mProvider || !row.value) return;
    const std::string text = kescore::ToUTF8(row.value->GetValue());
    kesmetadata::ChangeList changes{{row.path, text}};
    if (const auto group = mEquivalents.find(row.path); group != mEquivalents.end() && group->second)
        for (const auto& other : *group->second)
            if (other != row.path) changes.push_back({other, text});
    try {
        mProvider->WriteChanges(changes);
    } catch (const XMP_Error&) {
        // A value the toolkit refuses is not kept; the field shows what the metadata still holds.
    }
    RefreshValues();
}

void MetadataView::OnSelectionClicked(std::size_t inRow)
{
    SetRowSelected(inRow, mRows[inRow].check->GetValue() == UI_Checkbox::kChecked);
    UpdateStructSelection();
    ApplyRowStates();
}

void MetadataView::SetRowSelected(std::size_t inRow, bool inSelected)
{
    const Row& row = mRows[inRow];
    if (mDisabled.contains(row.path) || mForcedOn.contains(row.path)) return;
    std::vector<Path> paths{row.path};
    if (const auto group = mEquivalents.find(row.path); group != mEquivalents.end() && group->second)
        paths.insert(paths.end(), group->second->begin(), group->second->end());
    for (const auto& path : paths)
        if (inSelected)
            mSelected.insert(path);
        else
            mSelected.erase(path);
    for (const auto child : row.children)
        SetRowSelected(child, inSelected);
}

void MetadataView::UpdateStructSelection()
{
    // Fields come after their structure, so a backward pass settles nested structures first.
    for (auto index = mRows.size(); index-- > 0;) {
        const Row& row = mRows[index];
        if (!row.isStruct || row.children.empty()) continue;
        const bool any = std::ranges::any_of(
            row.children, [this](std::size_t inChild) { return mSelected.contains(mRows[inChild].path); });
        if (any)
            mSelected.insert(row.path);
        else
            mSelected.erase(row.path);
    }
}

void MetadataView::ChainFocus()
{
    std::vector<QWidget*> order;
    if (auto* const before = mBefore.Get()) order.push_back(before->GetPeer());
    // Each section's triangle comes before its rows: the keyboard folds a schema away as the pointer does.
    for (const auto& section : mSections) {
        if (section.triangle->UI_IsShown()) order.push_back(section.triangle->GetPeer());
        for (const std::size_t index : section.rows) {
            const Row& row = mRows[index];
            if (row.check->UI_IsShown()) order.push_back(row.check->GetPeer());
            if (row.value && row.value->UI_IsShown()) order.push_back(row.value->GetPeer());
        }
    }
    if (auto* const after = mAfter.Get()) order.push_back(after->GetPeer());
    for (std::size_t index = 1; index < order.size(); ++index)
        QWidget::setTabOrder(order[index - 1], order[index]);
}

void Initialize()
{
    for (const auto& schema : kesmetadata::CommonSchemaDefinitions())
        TXMPMeta::RegisterNamespace(schema->Namespace, schema->Prefix);
}

void Terminate() {}

kesui::skribo::ImageP GetXMPIconDark()
{
    return kesui::utility::GetPlatformImageProvider().GetImage("XMPIcon_Dark");
}

kesui::skribo::ImageP GetXMPIconLight()
{
    return kesui::utility::GetPlatformImageProvider().GetImage("XMPIcon_Light");
}

} // namespace kesmetadataui
