#pragma once

#include "Corv/ExporterParam.h"
#include "IOrvoPropertyWidgetImpl.h"
#include "Transcoder.h"
#include "orvowindow/OrvoWindow.h"

namespace Orvo {

/// Reference counting, QueryInterface and the forwarding of the common operations to the widget's common row, for
/// the typed widgets. Interface is the typed implementation interface; the widget overrides what it does itself.
/// Forwarding without a row throws Tov::NullInterfaceException.
template <class Interface>
class RowWidget : public Tov::UnknownImpl<Interface>
{
public:
    std::uint32_t GetID() override { return Row().GetID(); }
    std::uint32_t Reserved2() override { return Row().Reserved2(); }
    ExporterParamRef SetExporterParam(const ExporterParamRef& inParam) override
    {
        return Row().SetExporterParam(inParam);
    }
    ExporterParamRef GetExporterParam() override { return Row().GetExporterParam(); }
    TranscoderPtr GetTranscoder() override { return Row().GetTranscoder(); }
    std::uint32_t SetState(std::uint32_t inState) override { return Row().SetState(inState); }
    std::uint32_t GetState() override { return Row().GetState(); }
    std::uint32_t SetNotification(PropertyWidgetSinkRef inSink, PropertyWidgetSinkRef* outPrevious) override
    {
        return Row().SetNotification(std::move(inSink), outPrevious);
    }
    std::uint32_t GetNotification(PropertyWidgetSinkRef* outSink) override { return Row().GetNotification(outSink); }
    std::uint32_t SetLabel(const char16_t* inText) override { return Row().SetLabel(inText); }
    const char16_t* GetLabel() override { return Row().GetLabel(); }
    std::uint32_t SetToolTip(const char16_t* inText) override { return Row().SetToolTip(inText); }
    const char16_t* GetToolTip() override { return Row().GetToolTip(); }
    float GetHeight() override { return this->GetRect().Height(); }
    OrvoRect GetRect() override { return Row().GetRect(); }
    std::uint32_t SetParent(void* inParent) override { return Row().SetParent(inParent); }
    void* GetParent() override { return Row().GetParent(); }
    std::uint32_t SetShowLabel(bool inShow) override { return Row().SetShowLabel(inShow); }
    bool GetShowLabel() override { return Row().GetShowLabel(); }
    std::uint32_t HideLabel() override { return Row().HideLabel(); }
    float GetLabelTextWidth() override { return Row().GetLabelTextWidth(); }
    std::uint32_t SetLabelWidth(float inWidth) override { return Row().SetLabelWidth(inWidth); }
    float GetLabelWidth() override { return Row().GetLabelWidth(); }

    Tov::InterfaceRef<Interface> GetSelfRef() override { return Tov::InterfaceRef<Interface>(this); }

protected:
    IOrvoPropertyWidgetImpl& Row() const { return *mRow; }

    /// Makes the common row over the value control.
    std::uint32_t InitRow(OrvoWindow* inValueControl, std::uint32_t inID, void* inParent, const OrvoRect& inRect,
                          const char16_t* inLabel, const char16_t* inToolTip, PropertyWidgetSinkRef inSink,
                          const ExporterParamRef& inParam, TranscoderPtr inModel)
    {
        mRow = IOrvoPropertyWidgetImpl::CreateInstance();
        return mRow->Init(inValueControl, inID, inParent, &inRect, inLabel, inToolTip, std::move(inSink), inParam,
                          std::move(inModel), true);
    }

    /// Tells the sink, when there is one, that the user changed the value. The sink may release this widget: the
    /// caller must not touch it afterwards unless it holds a reference.
    void NotifyChanged()
    {
        PropertyWidgetSinkRef sink;
        this->GetNotification(&sink);
        if (sink) sink->OnPropertyChanged(PropertyWidgetRef(this));
    }

    PropertyRowRef mRow;
};

/// The widget behind a callback's context, held for the callback's length: what the callback sets off may release
/// the widget's last outside reference.
template <class Widget>
Tov::InterfaceRef<Widget> KeepWidget(void* inContext)
{
    return Tov::InterfaceRef<Widget>(static_cast<Widget*>(inContext));
}

/// The factory steps that every widget shares: nothing for a null parent; the widget with one reference; Build;
/// the widget as IOrvoPropertyWidget, or empty when Build failed.
template <class Widget, class BuildFunction>
PropertyWidgetRef MakePropertyWidget(void* inParent, BuildFunction&& inBuild)
{
    if (!inParent) return {};
    const auto widget = Tov::MakeRef<Widget>();
    if (inBuild(*widget) != kWindowResult_OK) return {};
    return widget.template Query<IOrvoPropertyWidget>();
}

} // namespace Orvo
