#include "ButtonRowWidget.h"
#include "ButtonWidth.h"
#include "PropertyWidgetImpls.h"
#include "WindowRef.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include <cmath>

namespace Orvo {
namespace {

constexpr float kButtonHeight = 22;
constexpr float kCaptionPadding = 11;

/// A push button at the right end of a one-button-high row, for a parameter that is an action. A click calls the
/// command callback; the sink hears nothing. The description above the button is the row's value control.
class CmdButtonPropertyWidget final : public ButtonRowWidget<IOrvoCmdButtonPropertyWidgetImpl>
{
public:
    ~CmdButtonPropertyWidget() override
    {
        mButton.Reset();
        mDescription.Reset();
        mRow = nullptr;
    }

    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inToolTip,
                        PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam, TranscoderPtr inModel,
                        bool inFitHeight)
    {
        mRect = ioRect;
        mFitHeight = inFitHeight;
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        if (const auto result =
                MakeWindow(mDescription, [&](auto** out) { return CreateStaticTextWindow(out, inID, parent); }))
            return result;
        if (const auto result = MakeWindow(mButton, [&](auto** out) { return CreateButtonWindow(out, inID, parent); }))
            return result;
        mButton->SetClickCallback(&CmdButtonPropertyWidget::OnButtonClicked, this);
        mButton->SetState(kWidgetState_Shown);
        if (const auto result =
                InitRow(mDescription.Get(), inID, inParent, mRect, u"", inToolTip, {}, inParam, std::move(inModel))) {
            return result;
        }
        Row().SetShowLabel(false);
        Row().SetNotification(std::move(inSink), nullptr);
        mDescription->SetMultiLine(true);
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        const float buttonWidth = std::floor(ButtonWidth(*mButton, kCaptionPadding) + 0.5f);
        if (mFitHeight) ioRect->bottom = ioRect->top + kButtonHeight;
        if (buttonWidth > ioRect->Width()) return kWidgetResult_NotFound;
        if (ioRect->Height() < kButtonHeight) return kWidgetResult_NotFound;
        ioRect->bottom = ioRect->top + kButtonHeight;
        mRect = *ioRect;
        PlaceWindow(*mButton, mRect.right - buttonWidth, mRect.bottom - kButtonHeight, mRect.right, mRect.bottom);
        OrvoRect above{mRect.left, mRect.top, mRect.right, mRect.bottom - kButtonHeight};
        return Row().SetRect(&above);
    }

    // IOrvoCmdButtonPropertyWidget
    std::uint32_t SetButtonToolTip(const char16_t* inText) override
    {
        return mButton->SetToolTip(inText ? inText : u"");
    }
    const char16_t* GetDescription() override { return mDescription->GetText(); }
    std::uint32_t SetButtonText(const char16_t* inText) override { return mButton->SetText(inText); }
    const char16_t* GetButtonText() override { return mButton->GetText(); }
    OrvoCommandCallback SetCommandCallback(OrvoCommandCallback inCallback, void* inContext) override
    {
        mCommandContext = inContext;
        return std::exchange(mCommand, inCallback);
    }
    OrvoCommandCallback GetCommandCallback() override { return mCommand; }

private:
    static std::uint32_t OnButtonClicked(OrvoButtonWindow*, void* inContext)
    {
        if (!inContext) return 0;
        const auto self = KeepWidget<CmdButtonPropertyWidget>(inContext);
        const auto command = self->GetCommandCallback();
        return command ? command(self.Get(), self->mCommandContext) : 0;
    }

    WindowRef<OrvoStaticTextWindow> mDescription;
    OrvoCommandCallback mCommand = nullptr;
    void* mCommandContext = nullptr;
    bool mFitHeight = false;
};

} // namespace

PropertyWidgetRef CreateCmdButtonPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                                const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                                                const ExporterParamRef& inParam, TranscoderPtr inModel)
{
    return MakePropertyWidget<CmdButtonPropertyWidget>(inParent, [&](CmdButtonPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inToolTip, std::move(inSink), inParam, std::move(inModel),
                              inFitHeight);
    });
}

} // namespace Orvo
