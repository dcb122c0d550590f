/*
 * Wraps one edit window in the common labelled row and passes text calls straight to that window,
 * keeping no copy of the text itself. Build makes the edit first, since the row takes it as its
 * value control and the layout asks it whether it is multi-line. A committed user edit travels
 * from the window through OnEditChanged to the sink, which reads the new text back from the widget
 * if it wants it.
 */
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoEditWindow.h"

namespace Orvo {
namespace {

constexpr float kRowHeight = 20;
constexpr float kMultiLineRowHeight = 60;

/// A label and a text field that reports once per finished edit.
class StringPropertyWidget final : public RowWidget<IOrvoStringPropertyWidgetImpl>
{
public:
    ~StringPropertyWidget() override
    {
        mEdit.Reset();
        mRow = nullptr;
    }

    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inHiddenInput, bool inMultiLine, bool inFitHeight)
    {
        mFitHeight = inFitHeight;
        if (const auto result = MakeWindow(mEdit, [&](auto** out) {
                return CreateEditWindow(out, inID, static_cast<kesui::ui::UI_Node*>(inParent), inMultiLine,
                                        inHiddenInput);
            })) {
            return result;
        }
        // The window gets a plain pointer without a reference, so the widget does not keep itself
        // alive through its own edit.
        mEdit->SetChangeCallback(&StringPropertyWidget::OnEditChanged, this);
        if (const auto result = InitRow(mEdit.Get(), inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink),
                                        inParam, std::move(inModel))) {
            return result;
        }
        // Comes last because it needs both the edit and the row; with mFitHeight it also corrects
        // the caller's ioRect.
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // Setting the text from code does not reach the sink, because the edit calls back only for a
    // committed user edit.
    std::uint32_t SetText(const char16_t* inText) override { return mEdit->SetText(inText); }
    const char16_t* GetText() override { return mEdit->GetText(); }
    bool IsMultiLine() override { return mEdit->IsMultiLine(); }
    bool GetUserFlag() override { return mEdit->GetUserFlag(); }

    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        // A top of 40 gives a bottom of 60 for a single line and 100 for a multi-line field;
        // without mFitHeight the caller's height stands.
        if (mFitHeight) ioRect->bottom = ioRect->top + (IsMultiLine() ? kMultiLineRowHeight : kRowHeight);
        return Row().SetRect(ioRect);
    }

private:
    static std::uint32_t OnEditChanged(OrvoEditWindow*, void* inContext)
    {
        if (!inContext) return 0;
        // The temporary reference lasts to the end of this statement, so the widget outlives the
        // notification even if the sink releases it.
        KeepWidget<StringPropertyWidget>(inContext)->NotifyChanged();
        return 0;
    }

    WindowRef<OrvoEditWindow> mEdit;
    bool mFitHeight = false;
};

} // namespace

PropertyWidgetRef CreateStringPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                             const char16_t* inLabel, const char16_t* inToolTip,
                                             PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                             TranscoderPtr inModel, bool inHiddenInput, bool inMultiLine)
{
    return MakePropertyWidget<StringPropertyWidget>(inParent, [&](StringPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inHiddenInput, inMultiLine, inFitHeight);
    });
}

} // namespace Orvo
