#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

#include <string>

namespace Orvo {

/// One named ratio; the widget keeps its own copy.
struct OrvoRatioItem {
    std::u16string mText; ///< empty: the value in digits is shown
    std::uint32_t mValue = 0;
    /// The entry holds the parameter's own ratio and is edited in the two fields ("Custom").
    bool mMarked = false;
    std::uint32_t mNumerator = 1;
    std::uint32_t mDenominator = 1;
};

/// A popup of named ratios; while the marked entry is chosen, two fields beside it edit its numerator and
/// denominator. A match-source box stands at the right end when the model can match the source.
class IOrvoRatioPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("CF690465-5126-4500-814D-16E8BF751B84");
    using BaseInterface = IOrvoPropertyWidget;

    virtual std::uint32_t AddItem(const OrvoRatioItem* inItem, bool inSelect) = 0;
    virtual std::uint32_t GetItemCount() = 0;
    virtual const OrvoRatioItem* GetItem(std::uint32_t inIndex) = 0;
    /// The marked value becomes 0xFFFFFFFF; the selection stays.
    virtual std::uint32_t RemoveAllItems() = 0;
    virtual std::uint32_t SetSelection(std::uint32_t inIndex) = 0;
    virtual std::uint32_t SelectByValue(std::uint32_t inValue) = 0;
    virtual std::uint32_t SetSelectedValue(std::uint32_t inValue) = 0;
    virtual std::uint32_t GetSelectedValue() = 0;
    /// Writes the pair into the marked item and shows it.
    virtual std::uint32_t ApplySelectedRatio(std::uint32_t inNumerator, std::uint32_t inDenominator) = 0;
    virtual const OrvoRatioItem* GetSelectedItem() = 0;
};

/// Rows 20 high.
PARVEL_API PropertyWidgetRef CreateRatioPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                       bool inFitHeight, const char16_t* inLabel,
                                                       const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                       const ExporterParamRef& inParam, TranscoderPtr inModel);

} // namespace Orvo
