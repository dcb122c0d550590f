#include "ItemText.h"
#include "PropertyWidgetImpls.h"
#include "RowWidget.h"
#include "WindowRef.h"
#include "orvowindow/OrvoPopUpWindow.h"
#include "orvowindow/OrvoRadioButtonGroupWindow.h"
#include "orvowindow/OrvoStaticTextWindow.h"

#include <array>
#include <vector>

namespace Orvo {
namespace {

constexpr float kRowHeight = 20;
constexpr std::uint32_t kNoSelection = 0xFFFFFFFF;

enum Presentation : std::uint32_t { kPresentation_Text = 0, kPresentation_Radio = 1, kPresentation_Popup = 2 };

/// A choice of named values in one of three rows, built up front so that the widget switches without a rebuild:
/// one item as plain text, two as radio buttons (when asked for), more in a popup. Only the current row is shown.
class EnumPropertyWidget final : public RowWidget<IOrvoEnumPropertyWidgetImpl>
{
public:
    ~EnumPropertyWidget() override
    {
        mItems.clear();
        mText.Reset();
        mRadio.Reset();
        mPopup.Reset();
        mRow = nullptr;
        for (auto& row : mRows)
            row = nullptr;
    }

    std::uint32_t Build(std::uint32_t inID, void* inParent, OrvoRect& ioRect, const char16_t* inLabel,
                        const char16_t* inToolTip, PropertyWidgetSinkRef inSink, const ExporterParamRef& inParam,
                        TranscoderPtr inModel, bool inUserFlag, bool inFitHeight, bool inUseRadioButtons)
    {
        mUserFlag = inUserFlag;
        mFitHeight = inFitHeight;
        mUseRadioButtons = inUseRadioButtons;
        auto* parent = static_cast<kesui::ui::UI_Node*>(inParent);
        if (const auto result =
                MakeWindow(mText, [&](auto** out) { return CreateStaticTextWindow(out, inID, parent); }))
            return result;
        if (const auto result = MakeWindow(mPopup, [&](auto** out) { return CreatePopUpWindow(out, inID, parent); }))
            return result;
        if (const auto result =
                MakeWindow(mRadio, [&](auto** out) { return CreateRadioButtonGroupWindow(out, inID, parent); }))
            return result;
        const std::array<std::pair<Presentation, OrvoWindow*>, 3> controls{{{kPresentation_Text, mText.Get()},
                                                                            {kPresentation_Popup, mPopup.Get()},
                                                                            {kPresentation_Radio, mRadio.Get()}}};
        for (const auto& [presentation, control] : controls) {
            auto& row = mRows[presentation];
            row = IOrvoPropertyWidgetImpl::CreateInstance();
            if (const auto result =
                    row->Init(control, inID, inParent, &ioRect, inLabel, inToolTip, inSink, inParam, inModel, true)) {
                return result;
            }
        }
        mRow = mRows[kPresentation_Text];
        mRadio->SetChangeCallback(&EnumPropertyWidget::OnRadioChosen, this);
        mRadio->SetToolTip(inToolTip ? inToolTip : u"");
        mPopup->SetChangeCallback(&EnumPropertyWidget::OnPopupChosen, this);
        mRows[kPresentation_Popup]->SetState(0);
        mRows[kPresentation_Radio]->SetState(0);
        SetRect(&ioRect);
        return kWidgetResult_OK;
    }

    // IOrvoPropertyWidget: setters reach all three rows, getters the current one.
    ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) override
    {
        ExporterParamRef previous;
        for (const auto presentation : kRowOrder) {
            auto old = mRows[presentation]->SetExporterParam(inParam);
            if (mRows[presentation] == mRow) previous = std::move(old);
        }
        return previous;
    }
    std::uint32_t SetNotification(PropertyWidgetSinkRef inSink, PropertyWidgetSinkRef* outPrevious) override
    {
        if (outPrevious) Row().GetNotification(outPrevious);
        for (const auto presentation : kRowOrder)
            mRows[presentation]->SetNotification(inSink, nullptr);
        return kWidgetResult_OK;
    }
    std::uint32_t SetLabel(const char16_t* inText) override
    {
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetLabel(inText); });
    }
    std::uint32_t SetToolTip(const char16_t* inText) override
    {
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetToolTip(inText); });
    }
    std::uint32_t SetParent(void* inParent) override
    {
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetParent(inParent); });
    }
    std::uint32_t SetShowLabel(bool inShow) override
    {
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetShowLabel(inShow); });
    }
    std::uint32_t SetLabelWidth(float inWidth) override
    {
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetLabelWidth(inWidth); });
    }
    std::uint32_t SetRect(OrvoRect* ioRect) override
    {
        if (!ioRect) return kWidgetResult_BadArgument;
        if (mFitHeight) ioRect->bottom = ioRect->top + kRowHeight;
        return ForEachRow([&](IOrvoPropertyWidgetImpl& ioRow) { ioRow.SetRect(ioRect); });
    }
    std::uint32_t HideLabel() override
    {
        mText->SetState(0);
        mRadio->SetState(0);
        mPopup->SetState(0);
        return kWidgetResult_OK;
    }

    // IOrvoEnumPropertyWidget
    std::uint32_t AddItem(const OrvoEnumItem* inItem, bool inSelect) override
    {
        if (!inItem) return kWidgetResult_BadArgument;
        OrvoEnumItem copy{ItemText(inItem->mText, inItem->mValue), inItem->mValue};
        const auto before = mItems.size();
        if (before == 1) Present(mUseRadioButtons ? kPresentation_Radio : kPresentation_Popup);
        if (before == 2 && mUseRadioButtons) Present(kPresentation_Popup);
        mItems.push_back(copy);
        mPopup->AddItem(copy.mText.c_str(), copy.mValue, false);
        mText->SetText(copy.mText.c_str());
        mRadio->AddButton(copy.mText.c_str(), copy.mValue);
        if (inSelect || mItems.size() == 1) {
            const auto last = static_cast<std::uint32_t>(mItems.size() - 1);
            mRadio->SetSelection(last);
            mPopup->SetSelection(last);
        }
        return kWidgetResult_OK;
    }
    std::uint32_t GetItemCount() override { return static_cast<std::uint32_t>(mItems.size()); }
    const OrvoEnumItem* GetItem(std::uint32_t inIndex) override
    {
        return inIndex < mItems.size() ? &mItems[inIndex] : nullptr;
    }
    std::uint32_t RemoveAllItems() override
    {
        mItems.clear();
        mText->SetText(u"");
        mPopup->DeleteAllItems();
        mRadio->DeleteAllButtons();
        Present(kPresentation_Text);
        return kWidgetResult_OK;
    }
    std::uint32_t SetSelection(std::uint32_t inIndex) override
    {
        mSelection = inIndex;
        mPopup->SetSelection(inIndex);
        mRadio->SetSelection(inIndex);
        return kWidgetResult_OK;
    }
    std::uint32_t SelectByValue(std::uint32_t inValue) override
    {
        for (std::uint32_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i].mValue != inValue) continue;
            mSelection = i;
            mPopup->SetSelection(i);
            return mRadio->SetSelection(i);
        }
        return kWidgetResult_NotFound;
    }
    const OrvoEnumItem* GetSelectedItem() override
    {
        return mSelection != kNoSelection && mSelection < mItems.size() ? &mItems[mSelection] : nullptr;
    }
    bool GetUserFlag() override { return mUserFlag; }

private:
    static constexpr std::array<Presentation, 3> kRowOrder{kPresentation_Text, kPresentation_Radio,
                                                           kPresentation_Popup};

    template <class Function>
    std::uint32_t ForEachRow(Function&& inFunction)
    {
        for (const auto presentation : kRowOrder)
            inFunction(*mRows[presentation]);
        return kWidgetResult_OK;
    }

    /// Shows the row of a presentation in place of the current one; shown and disabled carry over.
    void Present(Presentation inPresentation)
    {
        const auto state = Row().GetState();
        Row().SetState(0);
        mRow = mRows[inPresentation];
        mPresentation = inPresentation;
        Row().SetState(state);
    }

    template <class Window>
    static std::uint32_t UserChose(Window* inWindow, void* inContext)
    {
        if (!inContext || !inWindow) return 0;
        const auto self = KeepWidget<EnumPropertyWidget>(inContext);
        self->SetSelection(inWindow->GetSelection());
        self->NotifyChanged();
        return 0;
    }
    static std::uint32_t OnPopupChosen(OrvoPopUpWindow* inPopup, void* inContext)
    {
        return UserChose(inPopup, inContext);
    }
    static std::uint32_t OnRadioChosen(OrvoRadioButtonGroupWindow* inRadio, void* inContext)
    {
        return UserChose(inRadio, inContext);
    }

    std::array<PropertyRowRef, 3> mRows;
    WindowRef<OrvoStaticTextWindow> mText;
    WindowRef<OrvoRadioButtonGroupWindow> mRadio;
    WindowRef<OrvoPopUpWindow> mPopup;
    Presentation mPresentation = kPresentation_Text;
    bool mUserFlag = false;
    std::vector<OrvoEnumItem> mItems;
    std::uint32_t mSelection = kNoSelection;
    bool mFitHeight = false;
    bool mUseRadioButtons = false;
};

} // namespace

PropertyWidgetRef CreateEnumPropertyWidget(void* inParent, OrvoRect& ioRect, std::uint32_t inID, bool inFitHeight,
                                           bool inUserFlag, const char16_t* inLabel, const char16_t* inToolTip,
                                           PropertyWidgetSinkRef inSink, bool inUseRadioButtons,
                                           const ExporterParamRef& inParam, TranscoderPtr inModel)
{
    return MakePropertyWidget<EnumPropertyWidget>(inParent, [&](EnumPropertyWidget& ioWidget) {
        return ioWidget.Build(inID, inParent, ioRect, inLabel, inToolTip, std::move(inSink), inParam,
                              std::move(inModel), inUserFlag, inFitHeight, inUseRadioButtons);
    });
}

} // namespace Orvo
