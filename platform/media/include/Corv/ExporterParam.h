#pragma once

#include "Corv/BinaryData.h"
#include "Corv/ParamValue.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>
#include <vector>

/// Exporter parameters: the tree of settings that an encoder shows and a preset stores.
///
/// The root list of an encoder holds one multigroup per multiplexer target (and the publish multigroup); a target's
/// multigroup holds the tab containers; containers hold groups and parameters; groups hold parameters and groups.
namespace Corv {

/// Data types of exporter parameters.
enum ExporterParamType : std::uint32_t {
    kExParamType_Bool = 1,
    kExParamType_Int = 2,
    kExParamType_Float = 3,
    kExParamType_Time = 4,       ///< a 64-bit frame count, shown as a time code
    kExParamType_MultiGroup = 5, ///< a target, or the publish settings; never a row
    kExParamType_String = 6,
    kExParamType_Button = 7,
    kExParamType_Group = 8,
    kExParamType_AudioStreams = 9, ///< binary data: a serialised audio channel configuration
    kExParamType_Container = 10,   ///< a tab
    kExParamType_Point = 11,       ///< a ratio
};

inline constexpr std::uint32_t kExParamListIndex_None = 0xFFFFFFFF;

class IExporterParam;

/// The children of a parameter, or the root list of an encoder, in display order.
class IExporterParamList : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("3C0C8D7A-5C1B-4E55-9B0E-6F1A2D9E7C41");

    virtual std::uint32_t GetCount() = 0;
    /// Empty when the index is not below the count.
    virtual Tov::InterfaceRef<IExporterParam> GetParam(std::uint32_t inIndex) = 0;
    virtual std::vector<Tov::InterfaceRef<IExporterParam>> GetParams() = 0;
    /// The first parameter with the identifier, depth first through the whole tree below the list; empty when none.
    virtual Tov::InterfaceRef<IExporterParam> FindParam(const std::u16string& inIdentifier) = 0;
    /// Appends the parameter, which becomes a child of the list's owner (none for a root list).
    virtual void AddParam(const Tov::InterfaceRef<IExporterParam>& inParam) = 0;
    /// Removes the direct member with the identifier; false when there is none.
    virtual bool RemoveParam(const std::u16string& inIdentifier) = 0;
};

/// One exporter parameter. Read it here; write it through IExporterParamEditor (query the parameter for it).
class IExporterParam : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("A3E5F0B2-7D41-4C69-8E2B-5B7C1D0F9A13");

    virtual std::u16string GetIdentifier() = 0;
    /// Unique inside one target; the id of the parameter's row.
    virtual std::uint32_t GetNumericID() = 0;
    virtual std::u16string GetDisplayName() = 0;
    virtual std::u16string GetDescription() = 0;
    virtual ExporterParamType GetDataType() = 0;

    /// The value, converted into outValue's type (ParamValueBase::Assign); false when it does not convert.
    virtual bool GetValue(ParamValueBase& outValue) = 0;
    /// The range; both 0 when the parameter has none.
    virtual bool GetRange(ParamValueBase& outMinimum, ParamValueBase& outMaximum) = 0;

    /// Whether the value is picked from a list.
    virtual bool HasValueList() = 0;
    /// Whether, besides the list entries, other values of the type are allowed ("Custom").
    virtual bool HasTypedValueList() = 0;
    virtual std::uint32_t GetListCount() = 0;
    /// Empty for an index out of range.
    virtual std::u16string GetListName(std::uint32_t inIndex) = 0;
    virtual bool GetListValue(std::uint32_t inIndex, ParamValueBase& outValue) = 0;
    /// The first entry equal to the value (converted to the entry's type); kExParamListIndex_None when none.
    virtual std::uint32_t FindListIndex(const ParamValueBase& inValue) = 0;

    virtual bool HasSlider() = 0;
    virtual bool IsHidden() = 0;
    virtual bool IsDisabled() = 0;
    /// An optional parameter has a switch of its own; this is its state (true for a parameter that is not optional).
    virtual bool IsEnabled() = 0;
    virtual bool IsOptional() = 0;
    virtual bool IsFileOrFolder() = 0;
    /// A text shown as a password field.
    virtual bool IsEditStyle5() = 0;
    virtual bool IsMultiLine() = 0;
    /// Groups, containers, multigroups and time parameters: parameters that have a child list.
    virtual bool IsGroupLike() = 0;
    /// The child list; empty for a parameter that is not group-like.
    virtual Tov::InterfaceRef<IExporterParamList> GetChildren() = 0;
    /// The group or container that holds the parameter; empty at the top of a tree.
    virtual Tov::InterfaceRef<IExporterParam> GetParent() = 0;
    /// The bytes of an audio-streams parameter; empty for other types.
    virtual BinaryData GetBinaryData() = 0;

    /// Of a target: its number and its bit rate (kbit/s); 0 for other parameters.
    virtual std::uint32_t GetTargetNumber() = 0;
    virtual std::uint32_t GetBitRate() = 0;

    /// Appends a deep copy of this parameter and everything below it to the list and returns it. The copy keeps
    /// the identifiers and numeric ids.
    virtual Tov::InterfaceRef<IExporterParam> Duplicate(const Tov::InterfaceRef<IExporterParamList>& inInto) = 0;
};

/// One entry of a value list.
struct ExporterParamListEntry {
    std::u16string mName;
    ParamData mValue;
};

/// The writing side of an exporter parameter.
class IExporterParamEditor : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("96DAE3BF-1373-42CD-9F4E-43C87942E745");

    /// Converted into the parameter's type; false when it does not convert.
    virtual bool SetValue(const ParamValueBase& inValue) = 0;
    virtual void SetRange(const ParamValueBase& inMinimum, const ParamValueBase& inMaximum) = 0;
    virtual void SetValueList(std::vector<ExporterParamListEntry> inEntries, bool inTyped) = 0;
    virtual void SetEnabled(bool inEnabled) = 0;
    virtual void SetDisabled(bool inDisabled) = 0;
    virtual void SetHidden(bool inHidden) = 0;
    virtual void SetBinaryData(const BinaryData& inData) = 0;
    virtual void SetDisplayName(const std::u16string& inName) = 0;
    virtual void SetDescription(const std::u16string& inDescription) = 0;
    virtual void SetIdentifier(const std::u16string& inIdentifier) = 0;
    virtual void SetTargetNumber(std::uint32_t inNumber) = 0;
    virtual void SetBitRate(std::uint32_t inBitRate) = 0;
};

/// Flags of a new parameter.
enum ExporterParamFlags : std::uint32_t {
    kExParamFlag_None = 0,
    kExParamFlag_Hidden = 1 << 0,
    kExParamFlag_Disabled = 1 << 1,
    kExParamFlag_Optional = 1 << 2, ///< with an on/off switch, on at first unless kExParamFlag_OptionalOff
    kExParamFlag_OptionalOff = 1 << 3,
    kExParamFlag_FileOrFolder = 1 << 4,
    kExParamFlag_Slider = 1 << 5,
    kExParamFlag_EditStyle5 = 1 << 6,
    kExParamFlag_MultiLine = 1 << 7,
    kExParamFlag_TypedValueList = 1 << 8,
};

/// What a new parameter starts with. The value's type follows the data type: bool, int, double, a 64-bit frame
/// count, text, point; none for buttons and group-like types.
struct ExporterParamInfo {
    std::u16string mIdentifier;
    std::uint32_t mNumericID = 0;
    ExporterParamType mDataType = kExParamType_Group;
    std::u16string mDisplayName;
    std::u16string mDescription;
    ParamData mValue;
    ParamData mMinimum; ///< no range when both are empty
    ParamData mMaximum;
    std::vector<ExporterParamListEntry> mValueList;
    std::uint32_t mFlags = kExParamFlag_None;
    std::uint32_t mTargetNumber = 0;
    std::uint32_t mBitRate = 0;
    BinaryData mBinaryData;
};

/// A new parameter (answers IExporterParam and IExporterParamEditor). Group-like types, and time parameters (for
/// their hidden "KOVXHiddenTicksPerFrame" and "KOVXHiddenTimeDisplay" members), get an empty child list.
Tov::InterfaceRef<IExporterParam> CreateExporterParam(ExporterParamInfo inInfo);
/// A new list that belongs to no parameter: the root list of an encoder, or a list of system targets.
Tov::InterfaceRef<IExporterParamList> CreateExporterParamList();

/// Short ways to write the common cases.
namespace ExporterParams {
Tov::InterfaceRef<IExporterParamEditor> EditorOf(const Tov::InterfaceRef<IExporterParam>& inParam);
/// Appends the parameter to the children of the group-like parent and returns it.
Tov::InterfaceRef<IExporterParam> AddChild(const Tov::InterfaceRef<IExporterParam>& inParent, ExporterParamInfo inInfo);
/// The value as a T (a 0 of T when it does not convert).
template <class T>
T GetValueAs(const Tov::InterfaceRef<IExporterParam>& inParam)
{
    ParamValue<T> value;
    inParam->GetValue(value);
    return value.Get();
}
} // namespace ExporterParams

} // namespace Corv
