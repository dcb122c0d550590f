#pragma once

#include "ParamUtils.h"
#include "PropertyItem.h"
#include "parvel/IOrvoPropertyWidget.h"

#include "Tov/Messaging.h"

#include <boost/smart_ptr/shared_ptr.hpp>

namespace kesui::ui {
class UI_Node;
}

namespace Orvo {

class Transcoder;
class WidgetPropertyItem;

/// The change sink a widget row hands to its widget: relays each change to the row. The row owns it and clears
/// its pointer before it goes.
class WidgetPropertyItemChangeHandler : public IOrvoPropertyWidgetNotification
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("237A7719-8578-4A3A-BCAC-1A59C93012FB");
    using BaseInterface = IOrvoPropertyWidgetNotification;

    static Tov::InterfaceRef<WidgetPropertyItemChangeHandler> Create();
    void Init(WidgetPropertyItem* inRow);
    void Detach() { mRow = nullptr; }
    /// 0xA01501F6 once the row is gone.
    std::uint32_t OnPropertyChanged(PropertyWidgetRef inWidget) override;

private:
    WidgetPropertyItem* mRow = nullptr;
};

/// A row that binds one exporter parameter to one property widget. The tree owns the row; the row owns its widget
/// and its change handler.
class WidgetPropertyItem : public PropertyItem
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("F61A5F90-BCD5-4530-B822-53B7B4E5FA5F");
    using BaseInterface = PropertyItem;

    ~WidgetPropertyItem() override;

    static Tov::InterfaceRef<WidgetPropertyItem> Create();
    static void AttachChangeHandler(WidgetPropertyItem& ioRow);
    static PropertyWidgetSinkRef GetNotification(WidgetPropertyItem& inRow);
    /// A row and its widget for the parameter; empty when the parameter gets no row.
    static void CreateWidgetForProperty(PropertyItemRef& outRow, const ParamRef& inParam, kesui::ui::UI_Node* inParent,
                                        float inX, float inY, float inWidth, float inHeight,
                                        const Tov::StationID& inStation, const boost::shared_ptr<Transcoder>& inModel);
    /// Whether the widget no longer fits its parameter's current kind.
    static bool IsWidgetStale(WidgetPropertyItem& inRow);
    /// Shows the parameter's value, list and state in the row's widget.
    static std::int32_t UpdateWidgetFromProperty(WidgetPropertyItem& inRow, const ParamRef& inParam);
    /// Writes the widget's value into its parameter and tells the encoder.
    static void UpdatePropertyFromWidget(WidgetPropertyItem& inRow, const PropertyWidgetRef& inWidget);

    /// The edit entry point: the widget's change.
    std::int32_t OnWidgetChanged(PropertyWidgetRef inWidget);
    /// The row whose edit is running (null between edits); a refresh that its own edit caused leaves it alone.
    static WidgetPropertyItem* GetRowInEdit();

    std::uint32_t GetKind() override { return kRowKind_Widget; }
    float GetLabelWidth() override;
    void SetLabelWidth(float inWidth) override;
    void SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX) override;
    float GetHeight() override;
    float GetRightEdge() override;
    float GetLeft() override;
    void Show() override;
    bool IsDisabled() override;
    void Hide() override;
    void Enable() override;
    void Disable() override;
    void HideLabel() override;
    std::u16string GetParamIdentifier() override;

    /// Told whenever the widget's state may have changed (enabled, shown); one watcher, set by the row that holds
    /// this one, which clears it before it goes. A null function clears it.
    using StateWatcher = void (*)(void* inContext);
    void WatchState(StateWatcher inWatcher, void* inContext);

    const PropertyWidgetRef& GetWidget() const { return mWidget; }
    const boost::shared_ptr<Transcoder>& GetModel() const { return mModel; }

private:
    void ChangeWidgetState(std::uint32_t inSet, std::uint32_t inClear);
    void StateChanged() const;

    Tov::InterfaceRef<WidgetPropertyItemChangeHandler> mChangeHandler;
    PropertyWidgetRef mWidget;
    Tov::StationID mStation;
    boost::shared_ptr<Transcoder> mModel;
    StateWatcher mStateWatcher = nullptr;
    void* mStateWatcherContext = nullptr;
};

} // namespace Orvo
