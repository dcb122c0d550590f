#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

#include <string>

namespace Orvo {

/// One named value of a list; the widget keeps its own copy.
struct OrvoEnumItem {
    std::u16string mText; ///< empty: the value in digits is shown
    std::uint32_t mValue = 0;
};

/// A choice from a list of named values: one item is shown as plain text, two as radio buttons (when asked for),
/// more in a popup.
class IOrvoEnumPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("2971E013-1701-44AE-BEFB-3E5EB2F6D56D");
    using BaseInterface = IOrvoPropertyWidget;

    /// 0xA01501F6 for null. With inSelect the controls show the item chosen; the selection is kept.
    virtual std::uint32_t AddItem(const OrvoEnumItem* inItem, bool inSelect) = 0;
    virtual std::uint32_t GetItemCount() = 0;
    /// Null past the end.
    virtual const OrvoEnumItem* GetItem(std::uint32_t inIndex) = 0;
    virtual std::uint32_t RemoveAllItems() = 0;
    virtual std::uint32_t SetSelection(std::uint32_t inIndex) = 0;
    /// 0xA01501F5 when no item has the value.
    virtual std::uint32_t SelectByValue(std::uint32_t inValue) = 0;
    /// Null when nothing is selected.
    virtual const OrvoEnumItem* GetSelectedItem() = 0;
    virtual bool GetUserFlag() = 0;
};

/// Rows 20 high.
PARVEL_API PropertyWidgetRef CreateEnumPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                      bool inFitHeight, bool inUserFlag, const char16_t* inLabel,
                                                      const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                      bool inUseRadioButtons, const ExporterParamRef& inParam,
                                                      TranscoderPtr inModel);

} // namespace Orvo
