#pragma once

#include "Tov/Unknown.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kesui::skribo {
class DrawContext;
}

namespace Orvo {

class PropertyItem;
using PropertyItemRef = Tov::InterfaceRef<PropertyItem>;

/// Row ids and kinds of the parameter list.
inline constexpr std::uint32_t kNoRowID = 0xFFFFFFFF;
/// AddItem: append after the last child.
inline constexpr std::uint32_t kAppendRow = 0xFFFFFFFF;
inline constexpr std::uint32_t kFrameSizeRowID = 999999;
inline constexpr std::uint32_t kRowKind_Widget = 0;
inline constexpr std::uint32_t kRowKind_Group = 2;
inline constexpr std::uint32_t kRowKind_FrameSize = 3;
inline constexpr std::uint32_t kRowKind_HorizontalGroup = 4;

/// Row geometry shared by every row kind.
inline constexpr float kRowIndent = 10.0f;
inline constexpr float kRowLeftMargin = 15.0f;
inline constexpr float kRowGap = 10.0f;
inline constexpr float kCaptionHeight = 17.0f;
inline float RowLeftForDepth(std::uint32_t inDepth)
{
    return float(inDepth) * kRowIndent + kRowLeftMargin;
}

/// One row of the exporter parameter list: a parameter, a group of them or the frame size. Rows form a tree; a
/// row holds a counted reference on each of its children, and the list view holds the top level. Counted: a row
/// lives while someone holds it, which lets an edit keep its row alive while the edit rebuilds the list.
class PropertyItem : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("C5F1773E-F84B-402B-81E7-A9E009E27E8C");

    virtual std::uint32_t GetKind() = 0;
    virtual float GetLabelWidth() = 0;
    virtual void SetLabelWidth(float inWidth) = 0;
    std::uint32_t GetID() const { return mID; }
    /// 0 found (outItem is the row), 1 not found (outItem unchanged).
    std::int32_t FindItem(std::uint32_t inID, PropertyItemRef& outItem);
    /// After the child with inAfterID; kAppendRow appends; an id no child has puts the row first.
    virtual void AddItem(PropertyItemRef inItem, std::uint32_t inAfterID);
    /// x 0 takes the indentation of the depth.
    virtual void SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX) = 0;
    /// 0 takes no room.
    virtual float GetHeight() = 0;
    virtual float GetRightEdge() { return 0.0f; }
    virtual float GetLeft() { return 0.0f; }
    virtual bool IsGroup() { return false; }
    virtual bool IsDisclosed() { return false; }
    virtual void SetDisclosed(bool) {}
    bool IsShown() const { return mShown; }
    bool HasChildren() const { return !mChildren.empty(); }
    virtual void Show() { mShown = true; }
    virtual bool IsDisabled() { return false; }
    virtual void Hide() { mShown = false; }
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void Draw(kesui::skribo::DrawContext&) {}
    virtual void HideLabel() {}
    virtual std::u16string GetParamIdentifier() = 0;

    PropertyItemRef GetInterfaceRef() { return PropertyItemRef(this); }

    /// 0 when the id is this row or lies below it; outID then is the id of the sibling before it (kNoRowID for the
    /// first), or left as it was when the row is this one.
    std::int32_t GetPreviousSiblingID(std::uint32_t inID, std::uint32_t& outID);
    /// 0 removed, 1 not found. A row never removes itself.
    std::int32_t RemoveItem(std::uint32_t inID);

    const std::vector<PropertyItemRef>& GetChildren() const { return mChildren; }
    std::uint32_t GetDepth() const { return mDepth; }
    void SetID(std::uint32_t inID) { mID = inID; }

protected:
    PropertyItem() = default;

    bool mShown = false;
    std::vector<PropertyItemRef> mChildren;
    std::uint32_t mID = kNoRowID;
    std::uint32_t mDepth = 0;
};

/// Makes a row kind with the platform's counting and interface queries.
template <class Kind, class... Arguments>
Tov::InterfaceRef<Kind> MakeRow(Arguments&&... inArguments)
{
    return Tov::InterfaceRef<Kind>(new Tov::UnknownImpl<Kind>(std::forward<Arguments>(inArguments)...));
}

} // namespace Orvo
