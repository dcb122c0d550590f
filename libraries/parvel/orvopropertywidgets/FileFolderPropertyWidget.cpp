/*
 * Builds a property row whose value is a path, typed into an edit window or picked with a browse
 * button. The factory at the end runs Build, which makes the two windows, hands the edit window to
 * the common row as its value control and finishes with SetRect for the layout. Both windows call
 * back into static functions with the widget as context, and both paths end in NotifyChanged. The
 * path text lives in the edit window alone, so getters read it from there. The accessors and
 * SetRect use the windows unchecked, so they need a successful Build first.
 */
#include "ButtonRowWidget.h"
#include "ButtonWidth.h"
#include "PropertyWidgetImpls.h"
#include "WindowRef.h"
#include "orvowindow/FolderChooser.h"
#include "orvowindow/OrvoEditWindow.h"

namespace Orvo {
namespace {

constexpr float kRowHeight = 20;
constexpr float kCaptionPadding = 1;
constexpr float kButtonGap = 5;
// The least width that must remain beside the button. With kButtonGap taken off, the narrowest
// accepted row keeps 10 - 5 = 5 for label and field.
constexpr float kRoomBesideButton = 10;
constexpr float kProvisionalButtonColumn = 71;

/// A label, a path field and a browse button at the row's right end. In folder mode the button opens the folder
/// chooser in the current path; a chosen folder replaces the path. The path is not checked.
class FileFolderPropertyWidget final : public ButtonRowWidget<IOrvoFileFolderPropertyWidgetImpl>
{
public:
    ~FileFolderPropertyWidget() override
    {
        // The row holds its own reference to the edit window, so resetting mEdit drops just this
        // widget's share. The row is let go last.
        mButton.Reset();
        mEdit.Reset();
        mRow = nullptr;
    }

    // Returns the first failure of a window factory or of the row, and kWidgetResult_OK otherwise.
    // inSink and inModel are moved into the row, so they must not be used after InitRow.
    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inFolderMode, bool inFitHeight)
    {
        // Both flags are set before any window exists, because OnBrowse reads the first and
        // SetRect the second.
        mFolderMode = inFolderMode;
        mFitHeight = inFitHeight;
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        if (const auto result =
                MakeWindow(mEdit, [&](auto** out) { return CreateEditWindow(out, inID, parent, false, false); }))
            return result;
        mEdit->SetChangeCallback(&FileFolderPropertyWidget::OnEditChanged, this);
        if (const auto result = MakeWindow(mButton, [&](auto** out) { return CreateButtonWindow(out, inID, parent); }))
            return result;
        mButton->SetClickCallback(&FileFolderPropertyWidget::OnBrowse, this);
        mButton->SetState(kWidgetState_Shown);
        // InitRow needs a rectangle before the real layout is worked out. The SetRect call below
        // replaces it when ioRect is wide enough.
        OrvoRect provisional = mRect;
        provisional.right -= kProvisionalButtonColumn;
        if (const auto result = InitRow(mEdit.Get(), inID, inParent, provisional, inLabel, inToolTip, std::move(inSink),
                                        inParam, std::move(inModel))) {
            return result;
        }
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        // A rejected rectangle leaves mRect and the windows as they were, though with mFitHeight
        // its bottom has already been changed for the caller. Example: a button 60 wide needs a
        // width of at least 70. In a rectangle from 0 to 200 the button takes 140 to 200 and the
        // row 0 to 135.
        if (!ioRect) return kWidgetResult_BadArgument;
        // Measured at each layout, since the caption can change between calls.
        const float buttonWidth = ButtonWidth(*mButton, kCaptionPadding);
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        if (buttonWidth + kRoomBesideButton > ioRect->Width()) return kWidgetResult_NotFound;
        mRect = *ioRect;
        PlaceWindow(*mButton, mRect.right - buttonWidth, mRect.top, mRect.right, mRect.bottom);
        OrvoRect rowRect{mRect.left, mRect.top, mRect.right - buttonWidth - kButtonGap, mRect.bottom};
        return Row().SetRect(&rowRect);
    }

    // IOrvoFileFolderPropertyWidget
    std::uint32_t SetPath(const char16_t* inPath) override { return mEdit->SetText(inPath); }
    const char16_t* GetPath() override { return mEdit->GetText(); }
    // Does not lay the row out again: a caption of another length gets its matching width at the
    // next SetRect.
    std::uint32_t SetBrowseButtonText(const char16_t* inText) override { return mButton->SetText(inText); }
    const char16_t* GetBrowseButtonText() override { return mButton->GetText(); }
    bool IsFileMode() override { return !mFolderMode; }
    bool IsFolderMode() override { return mFolderMode; }

private:
    static std::uint32_t OnBrowse(OrvoButtonWindow* inButton, void* inContext)
    {
        if (!inContext) return 0;
        // The widget is needed again after the chooser returns, so the work goes through self and
        // not through the raw context.
        const auto self = KeepWidget<FileFolderPropertyWidget>(inContext);
        // Copied because GetPath returns a pointer to text that the edit window holds.
        const std::u16string start = self->GetPath();
        if (self->mFolderMode) {
            const auto chosen = ShowFolderChooser(start, inButton);
            // An empty result means no folder was chosen, and the old path stays.
            if (!chosen.empty()) self->SetPath(chosen.c_str());
        } else {
            // The window layer offers no file choice: the path changes only by typing.
            ShowFileChooser(start, inButton);
        }
        self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnEditChanged(OrvoEditWindow*, void* inContext)
    {
        if (!inContext) return 0;
        KeepWidget<FileFolderPropertyWidget>(inContext)->NotifyChanged();
        return 0;
    }

    WindowRef<OrvoEditWindow> mEdit;
    bool mFolderMode = true;
    bool mFitHeight = false;
};

} // namespace

PropertyWidgetRef CreateFileFolderPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                                 const char16_t* inLabel, const char16_t* inToolTip,
                                                 PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                                                 TranscoderPtr inModel, bool inFolderMode)
{
    // The lambda moves inSink and inModel out of the parameters, so it can do its work just once.
    return MakePropertyWidget<FileFolderPropertyWidget>(inParent, [&](FileFolderPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inFolderMode, inFitHeight);
    });
}

} // namespace Orvo
