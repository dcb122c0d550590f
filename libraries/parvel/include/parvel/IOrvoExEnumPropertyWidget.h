#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

#include <string>

namespace Orvo {

/// The value type of a typed list, by the bytes of its values.
enum VDataType : std::uint32_t {
    kVDataType_None = 0,
    kVDataType_String = 5,
    kVDataType_Float = 8,  ///< 4 bytes
    kVDataType_Double = 9, ///< 8 bytes
    kVDataType_Int32 = 14, ///< 4 bytes, signed
    kVDataType_Ticks = 28, ///< 8 bytes, signed ticks per frame; shown as frames per second
};

/// One entry of a typed list. The widget copies the bytes; mData points into the widget's copy in its own items.
struct OrvoExEnumItem {
    std::u16string mText; ///< empty: the value in digits is shown
    std::uint32_t mValue = 0;
    /// The entry carries the parameter's current value in its data ("Custom").
    bool mMarked = false;
    const std::uint8_t* mData = nullptr;
    std::uint32_t mSize = 0;
};

/// A popup of typed values; while the marked entry is chosen, a number field beside it edits its value.
class IOrvoExEnumPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("76D45B03-77FB-4E64-87CC-D0114BCE5C49");
    using BaseInterface = IOrvoPropertyWidget;

    virtual std::uint32_t AddItem(const OrvoExEnumItem* inItem, bool inSelect) = 0;
    virtual std::uint32_t GetItemCount() = 0;
    virtual const OrvoExEnumItem* GetItem(std::uint32_t inIndex) = 0;
    /// The selection and the marked value stay.
    virtual std::uint32_t RemoveAllItems() = 0;
    virtual std::uint32_t SetSelection(std::uint32_t inIndex) = 0;
    virtual std::uint32_t SelectByValue(std::uint32_t inValue) = 0;
    /// Marks the items of the value; the others lose their data.
    virtual std::uint32_t SetSelectedValue(std::uint32_t inValue) = 0;
    virtual std::uint32_t GetSelectedValue() = 0;
    /// Replaces the marked item's data: 4 bytes for types 8 and 14, 8 for 9 and 28; else 0xA01501F5.
    virtual std::uint32_t SetSelectedData(const std::uint8_t* inData, std::uint32_t inSize) = 0;
    virtual const OrvoExEnumItem* GetSelectedItem() = 0;
};

/// Rows 20 high; the right 60 hold the number field.
PARVEL_API PropertyWidgetRef CreateExEnumPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                        bool inFitHeight, VDataType inValueType,
                                                        const char16_t* inLabel, const char16_t* inToolTip,
                                                        PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                                        TranscoderPtr inModel);

} // namespace Orvo
