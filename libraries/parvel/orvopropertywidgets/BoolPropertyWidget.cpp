#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoCheckBoxWindow.h"

namespace Orvo {
namespace {

constexpr float kRowHeight = 17;

/// A check box spanning the row from its left edge; its caption is the label.
class BoolPropertyWidget final : public RowWidget<IOrvoBoolPropertyWidgetImpl>
{
public:
    ~BoolPropertyWidget() override
    {
        mCheckBox.Reset();
        mRow = nullptr;
    }

    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inFitHeight)
    {
        mFitHeight = inFitHeight;
        if (const auto result = MakeWindow(mCheckBox, [&](auto** out) {
                return CreateCheckBoxWindow(out, inID, static_cast<kesui::ui::UI_Node*>(inParent));
            })) {
            return result;
        }
        mCheckBox->SetChangeCallback(&BoolPropertyWidget::OnCheckBoxChanged, this);
        mCheckBox->SetText(inLabel ? inLabel : u"");
        if (const auto result = InitRow(mCheckBox.Get(), inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink),
                                        inParam, std::move(inModel))) {
            return result;
        }
        mCheckBox->SetToolTip(inToolTip ? inToolTip : u"");
        Row().SetShowLabel(false);
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    std::uint32_t SetValue(bool inValue) override { return mCheckBox->SetValue(inValue); }
    bool GetValue() override { return mCheckBox->GetValue(); }
    std::uint32_t SetText(const char16_t* inText) override { return mCheckBox->SetText(inText); }
    const char16_t* GetText() override { return mCheckBox->GetText(); }

    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        return Row().SetRect(ioRect);
    }
    std::uint32_t HideLabel() override { return mCheckBox->SetState(0); }
    float GetLabelTextWidth() override { return 0; }

private:
    static std::uint32_t OnCheckBoxChanged(OrvoCheckBoxWindow*, void* inContext)
    {
        if (!inContext) return 0;
        KeepWidget<BoolPropertyWidget>(inContext)->NotifyChanged();
        return 0;
    }

    WindowRef<OrvoCheckBoxWindow> mCheckBox;
    bool mFitHeight = false;
};

} // namespace

PropertyWidgetRef CreateBoolPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                           const char16_t* inLabel, const char16_t* inToolTip,
                                           PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                           TranscoderPtr inModel)
{
    return MakePropertyWidget<BoolPropertyWidget>(inParent, [&](BoolPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inFitHeight);
    });
}

} // namespace Orvo
