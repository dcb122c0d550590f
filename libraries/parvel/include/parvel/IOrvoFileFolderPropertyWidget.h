#pragma once

#include "parvel/Export.h"
#include "parvel/IOrvoPropertyWidget.h"

namespace Orvo {

/// A path: a label, a text field and a browse button. In folder mode the button opens the folder chooser.
class IOrvoFileFolderPropertyWidget : public IOrvoPropertyWidget
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("052647D3-CC59-4433-B055-61044E23872E");
    using BaseInterface = IOrvoPropertyWidget;

    /// No notification; 0xA01501F6 for null.
    virtual std::uint32_t SetPath(const char16_t* inPath) = 0;
    virtual const char16_t* GetPath() = 0;
    virtual std::uint32_t SetBrowseButtonText(const char16_t* inText) = 0;
    virtual const char16_t* GetBrowseButtonText() = 0;
    virtual bool IsFileMode() = 0;
    virtual bool IsFolderMode() = 0;
};

/// Rows 20 high.
PARVEL_API PropertyWidgetRef CreateFileFolderPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID,
                                                            bool inFitHeight, const char16_t* inLabel,
                                                            const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                            const ExporterParamRef& inParam, TranscoderPtr inModel,
                                                            bool inFolderMode);

} // namespace Orvo
