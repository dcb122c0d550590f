/*
 * Builds the list row for an exporter parameter and carries the edits of its widget back.
 * CreateWidgetForProperty chooses a widget by the parameter's kind, fills it and hands out the
 * row. When the user edits, the widget calls the row's change handler, which passes the call to
 * OnWidgetChanged; this writes the value through UpdatePropertyFromWidget and then broadcasts
 * SettingsChanged. The handler refers to the row without owning it, so the row detaches it before
 * it dies. Many of the small methods use the widget unchecked and therefore need a row whose
 * creation succeeded.
 */
#include "WidgetPropertyItem.h"

#include "Messages.h"
#include "Transcoder.h"
#include "WidgetHandlers.h"
#include "orvowindow/OrvoWindow.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoNumericPropertyWidgets.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "kescore/Error.h"
#include "kesui/ui/Node.h"

namespace Orvo {

namespace {
// The row whose edit is running, the innermost one if edits nest, and null between edits. The
// pointer owns nothing; OnWidgetChanged sets and restores it, and the destructor clears it.
WidgetPropertyItem* gRowInEdit = nullptr;
} // namespace

Tov::InterfaceRef<WidgetPropertyItemChangeHandler> WidgetPropertyItemChangeHandler::Create()
{
    return Tov::InterfaceRef<WidgetPropertyItemChangeHandler>(new Tov::UnknownImpl<WidgetPropertyItemChangeHandler>());
}

// The handler keeps a plain pointer, since an owning reference would form a cycle with the row's
// mChangeHandler and neither would be freed.
void WidgetPropertyItemChangeHandler::Init(WidgetPropertyItem* inRow)
{
    kescore::Require(inRow != nullptr, "mWidgetItem!=NULL");
    mRow = inRow;
}

std::uint32_t WidgetPropertyItemChangeHandler::OnPropertyChanged(PropertyWidgetRef inWidget)
{
    // A handler without a row reports a bad argument instead of calling through null. This matters
    // because a widget can hold the handler longer than the row lives.
    if (!mRow) return kWidgetResult_BadArgument;
    // The edit may rebuild the list that holds the row; keep it alive until we return.
    const PropertyItemRef keep = mRow->GetInterfaceRef();
    return std::uint32_t(mRow->OnWidgetChanged(std::move(inWidget)));
}

Tov::InterfaceRef<WidgetPropertyItem> WidgetPropertyItem::Create()
{
    return MakeRow<WidgetPropertyItem>();
}

WidgetPropertyItem::~WidgetPropertyItem()
{
    // Keeps GetRowInEdit from returning a pointer to a destroyed row.
    if (gRowInEdit == this) gRowInEdit = nullptr;
    mModel.reset();
    mStation.clear();
    mWidget = PropertyWidgetRef();
    // Detaching comes before the reference is dropped, because the widget received this handler as
    // its sink and may still hold it. Releasing alone would leave it pointing at the dead row.
    if (mChangeHandler) mChangeHandler->Detach();
    mChangeHandler = {};
}

// A former handler is detached first, so a widget still bound to it can no longer reach the row.
// Widgets get their sink when they are created, so this must run before GetNotification is asked
// for one.
void WidgetPropertyItem::AttachChangeHandler(WidgetPropertyItem& ioRow)
{
    auto handler = WidgetPropertyItemChangeHandler::Create();
    if (ioRow.mChangeHandler) ioRow.mChangeHandler->Detach();
    ioRow.mChangeHandler = handler;
    handler->Init(&ioRow);
}

PropertyWidgetSinkRef WidgetPropertyItem::GetNotification(WidgetPropertyItem& inRow)
{
    return inRow.mChangeHandler.Query<IOrvoPropertyWidgetNotification>();
}

WidgetPropertyItem* WidgetPropertyItem::GetRowInEdit()
{
    return gRowInEdit;
}

// Runs one edit with this row marked as the row in edit. A null widget returns 0 without an edit
// or a message. An exception from the edit skips the SettingsChanged broadcast, but the mark is
// still restored.
std::int32_t WidgetPropertyItem::OnWidgetChanged(PropertyWidgetRef inWidget)
{
    if (!inWidget) return 0;
    // Row and widget live until the edit ends, whatever the edit rebuilds.
    const PropertyItemRef keepRow = GetInterfaceRef();
    const PropertyWidgetRef keepWidget = inWidget;
    // Copied before the edit, so the closing broadcast goes to the station the row had when the
    // edit began.
    const Tov::StationID station = mStation;
    // Remembers the row of an enclosing edit. If an edit of row A triggers one of row B, the mark
    // goes from A to B, back to A, and finally to null. The outer call holds its own reference to
    // A, so the pointer stays valid meanwhile.
    WidgetPropertyItem* const outer = gRowInEdit;
    gRowInEdit = this;
    struct Restore {
        WidgetPropertyItem* self;
        WidgetPropertyItem* outer;
        ~Restore()
        {
            // Restores only if the mark is still this row, so a change made elsewhere in the
            // meantime is not overwritten. keepRow is declared earlier and thus destroyed later,
            // so self is alive here.
            if (gRowInEdit == self) gRowInEdit = outer;
        }
    } restore{this, outer};
    UpdatePropertyFromWidget(*this, inWidget);
    Tov::StationUtils::BroadcastMessage(station, SettingsChanged());
    return 0;
}

float WidgetPropertyItem::GetLabelWidth()
{
    return mWidget ? mWidget->GetLabelTextWidth() : 0.0f;
}

void WidgetPropertyItem::SetLabelWidth(float inWidth)
{
    if (mWidget) mWidget->SetLabelWidth(inWidth);
}

// An inX of 0 means that no left edge is given, and the indentation for the depth is used. The
// height is taken from the widget's present rectangle: with inX 12, inY 40, inWidth 300 and an old
// height of 22, the new rectangle runs from (12, 40) to (312, 62).
void WidgetPropertyItem::SetPosition(std::uint32_t inDepth, float inY, float inWidth, float inX)
{
    kescore::Require(bool(mWidget), "mWidget!=NULL");
    mDepth = inDepth;
    const OrvoRect old = mWidget->GetRect();
    OrvoRect rect;
    rect.left = inX != 0.0f ? inX : RowLeftForDepth(inDepth);
    rect.top = inY;
    rect.right = rect.left + inWidth;
    rect.bottom = inY + old.Height();
    mWidget->SetRect(&rect);
}

float WidgetPropertyItem::GetHeight()
{
    return mWidget->GetRect().Height();
}

// The value is provided by integer widgets; for other kinds the result is 0, which callers must
// read as no edge known.
float WidgetPropertyItem::GetRightEdge()
{
    const auto integer = mWidget.Query<IOrvoIntegerPropertyWidget>();
    return integer ? integer->GetRightEdge() : 0.0f;
}

float WidgetPropertyItem::GetLeft()
{
    return mWidget->GetRect().left;
}

// Bits are set first and cleared second, so a bit named in both ends up cleared: state 1 with
// inSet 2 and inClear 1 gives (1 | 2) & ~1 = 2. The watcher is called even if the state comes out
// the same.
void WidgetPropertyItem::ChangeWidgetState(std::uint32_t inSet, std::uint32_t inClear)
{
    const std::uint32_t state = mWidget->GetState();
    mWidget->SetState((state | inSet) & ~inClear);
    StateChanged();
}

// There is one watcher per row, and a new one replaces the old. A null watcher ends the watching
// and drops the context too. The context is a plain pointer that must stay valid until then.
void WidgetPropertyItem::WatchState(StateWatcher inWatcher, void* inContext)
{
    mStateWatcher = inWatcher;
    mStateWatcherContext = inWatcher ? inContext : nullptr;
}

void WidgetPropertyItem::StateChanged() const
{
    if (mStateWatcher) mStateWatcher(mStateWatcherContext);
}

// The base class is updated first because ChangeWidgetState calls the watcher, which should find
// row and widget in agreement. Hide keeps the same order.
void WidgetPropertyItem::Show()
{
    PropertyItem::Show();
    ChangeWidgetState(kWidgetState_Shown, 0);
}

bool WidgetPropertyItem::IsDisabled()
{
    return (mWidget->GetState() & kWidgetState_Disabled) != 0;
}

void WidgetPropertyItem::Hide()
{
    PropertyItem::Hide();
    ChangeWidgetState(0, kWidgetState_Shown);
}

void WidgetPropertyItem::Enable()
{
    ChangeWidgetState(0, kWidgetState_Disabled);
}

void WidgetPropertyItem::Disable()
{
    ChangeWidgetState(kWidgetState_Disabled, 0);
}

void WidgetPropertyItem::HideLabel()
{
    mWidget->HideLabel();
}

// An empty string stands for a widget without a parameter.
std::u16string WidgetPropertyItem::GetParamIdentifier()
{
    const auto param = mWidget->GetExporterParam();
    return param ? param->GetIdentifier() : std::u16string();
}

namespace {

// Bundles the arguments the widget factories share. Most members are references to locals and
// arguments of CreateWidgetForProperty, so a request must not be kept beyond that call; the sink
// is held by value.
struct WidgetRequest {
    void* parent;
    OrvoRect& rect;
    std::uint32_t id;
    const std::u16string& label;
    const std::u16string& toolTip;
    PropertyWidgetSinkRef sink;
    const ParamRef& param;
    const boost::shared_ptr<Transcoder>& model;
};

PropertyWidgetRef MakeListWidget(const WidgetRequest& inRequest)
{
    return CreateEnumPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true, true, inRequest.label.c_str(),
                                    inRequest.toolTip.c_str(), inRequest.sink,
                                    CanShowValueListAsRadioButtons(inRequest.param), inRequest.param, inRequest.model);
}

// Any type other than Int gets the floating field, which is how Time rows obtain theirs. Both
// factories must keep the same signature, or the conditional that picks one no longer compiles.
PropertyWidgetRef MakeNumberWidget(const WidgetRequest& inRequest, std::uint32_t inType, bool inNotifyWhileTracking)
{
    const auto factory = inType == Corv::kExParamType_Int ? CreateIntegerPropertyWidget : CreateFloatingPropertyWidget;
    return factory(inRequest.parent, inRequest.rect, inRequest.id, true, inRequest.param->HasSlider(),
                   inRequest.label.c_str(), inRequest.toolTip.c_str(), inRequest.sink, inRequest.param, inRequest.model,
                   inNotifyWhileTracking);
}

// Wraps an inner list or number widget. Optional parameters of other types yield an empty result,
// and so no row. The wrapper takes no sink of its own; the sink is passed to the inner widget.
PropertyWidgetRef MakeOptionalWidget(const WidgetRequest& inRequest, std::uint32_t inType)
{
    PropertyWidgetRef inner;
    if (inRequest.param->HasValueList())
        inner = MakeListWidget(inRequest);
    else if (inType == Corv::kExParamType_Int || inType == Corv::kExParamType_Float)
        inner = MakeNumberWidget(inRequest, inType, true);
    if (!inner) return {};
    auto widget = CreateOptionalPropertyWidget(inRequest.parent, inRequest.rect, inner, inRequest.model, true, true);
    if (widget) UpdateOptionalWidgetFromProperty(widget, inRequest.param);
    return widget;
}

// Creates the widget for a parameter without a value list, or for a Point, and shows the present
// value in it. Each case checks the widget before filling it, as creation may fail. Unknown types
// give an empty result.
PropertyWidgetRef MakeTypedWidget(const WidgetRequest& inRequest, std::uint32_t inType)
{
    const auto& param = inRequest.param;
    PropertyWidgetRef widget;
    switch (inType) {
    case Corv::kExParamType_Bool:
        widget = CreateBoolPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true, inRequest.label.c_str(),
                                          inRequest.toolTip.c_str(), inRequest.sink, param, inRequest.model);
        if (widget) WidgetHandler<Corv::kExParamType_Bool>::UpdateWidget(widget, param);
        break;
    case Corv::kExParamType_Int:
        widget = MakeNumberWidget(inRequest, inType, ShouldNotifyWhileTracking(param));
        if (widget) WidgetHandler<Corv::kExParamType_Int>::UpdateWidget(widget, param);
        break;
    case Corv::kExParamType_Float:
        widget = MakeNumberWidget(inRequest, inType, ShouldNotifyWhileTracking(param));
        if (widget) WidgetHandler<Corv::kExParamType_Float>::UpdateWidget(widget, param);
        break;
    case Corv::kExParamType_Time:
        widget = MakeNumberWidget(inRequest, Corv::kExParamType_Float, true);
        if (widget) {
            // Display text is switched on before the first update, so the timecode can already
            // appear when the value is shown.
            if (const auto floating = widget.Query<IOrvoFloatingPropertyWidget>()) floating->EnableDisplayText();
            WidgetHandler<Corv::kExParamType_Time>::UpdateWidget(widget, param);
        }
        break;
    case Corv::kExParamType_String:
        if (param->IsFileOrFolder()) {
            widget = CreateFileFolderPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true,
                                                    inRequest.label.c_str(), inRequest.toolTip.c_str(), inRequest.sink,
                                                    param, inRequest.model, true);
            if (widget) WidgetHandler<Corv::kExParamType_String>::UpdatePathWidget(widget, param);
        } else {
            widget = CreateStringPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true,
                                                inRequest.label.c_str(), inRequest.toolTip.c_str(), inRequest.sink,
                                                param, inRequest.model, param->IsEditStyle5(), param->IsMultiLine());
            if (widget) WidgetHandler<Corv::kExParamType_String>::UpdateWidget(widget, param);
        }
        break;
    case Corv::kExParamType_Button:
        // The button is not filled here: its callback needs the row as context, so
        // CreateWidgetForProperty completes it.
        widget = CreateCmdButtonPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true,
                                               inRequest.toolTip.c_str(), inRequest.sink, param, inRequest.model);
        break;
    case Corv::kExParamType_AudioStreams:
        widget = CreateAudioStreamsPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true,
                                                  inRequest.label.c_str(), inRequest.toolTip.c_str(), inRequest.sink,
                                                  param, inRequest.model);
        if (widget) WidgetHandler<Corv::kExParamType_AudioStreams>::UpdateWidget(widget, param);
        break;
    case Corv::kExParamType_Point:
        widget =
            CreateRatioPropertyWidget(inRequest.parent, inRequest.rect, inRequest.id, true, inRequest.label.c_str(),
                                      inRequest.toolTip.c_str(), inRequest.sink, param, inRequest.model);
        if (widget) WidgetHandler<Corv::kExParamType_Point>::UpdateWidget(widget, param);
        break;
    default: break;
    }
    return widget;
}

} // namespace

// outRow is emptied at the start and set only at the very end, so callers must expect an empty row
// for a parameter that gets no widget. Null parameters and parents are refused.
void WidgetPropertyItem::CreateWidgetForProperty(PropertyItemRef& outRow, const ParamRef& inParam,
                                                 kesui::ui::UI_Node* inParent, float inX, float inY, float inWidth,
                                                 float inHeight, const Tov::StationID& inStation,
                                                 const boost::shared_ptr<Transcoder>& inModel)
{
    kescore::Require(bool(inParam), "inParamRef!=NULL");
    kescore::Require(inParent != nullptr, "inParent!=NULL");
    outRow = PropertyItemRef();
    const std::uint32_t type = inParam->GetDataType();
    const std::u16string label = DisplayText(inParam->GetDisplayName());
    const std::u16string toolTip = DisplayText(inParam->GetDescription());

    auto row = Create();
    // The handler and the ID must be in place before the request is put together, since the
    // request takes the sink and the ID from the row.
    AttachChangeHandler(*row);
    row->SetID(inParam->GetNumericID());
    row->mStation = inStation;
    row->mModel = inModel;

    OrvoRect rect{inX, inY, inX + inWidth, inY + inHeight};
    const WidgetRequest request{inParent, rect, row->GetID(), label, toolTip, GetNotification(*row), inParam, inModel};
    // The order of the tests matters. Optional comes first because its wrapper also covers lists,
    // then value lists, then the plain types. A Point goes to its ratio widget even with a value
    // list, since that widget offers the choices itself.
    if (inParam->IsOptional())
        row->mWidget = MakeOptionalWidget(request, type);
    else if (type != Corv::kExParamType_Point && inParam->HasValueList()) {
        row->mWidget = inParam->HasTypedValueList()
                           ? CreateExEnumPropertyWidget(inParent, rect, row->GetID(), true, ToVDataType(type),
                                                        label.c_str(), toolTip.c_str(), request.sink, inParam, inModel)
                           : MakeListWidget(request);
        if (row->mWidget) FillListWidgetFromProperty(row->mWidget, inParam);
    } else {
        row->mWidget = MakeTypedWidget(request, type);
        if (row->mWidget && type == Corv::kExParamType_Button) {
            WidgetHandler<Corv::kExParamType_Button>::UpdateWidget(row->mWidget, inParam);
            if (const auto button = row->mWidget.Query<IOrvoCmdButtonPropertyWidget>())
                button->SetCommandCallback(OnCommandButtonPressed, static_cast<WidgetPropertyItem*>(row.Get()));
        }
    }
    // Leaving here releases the half-built row, whose destructor detaches the handler.
    if (!row->mWidget) return;
    // Shown first, because the state update below is given IsShown as an argument and would
    // otherwise work with the state from before.
    row->Show();
    UpdateWidgetStateFromProperty(row->mWidget, inParam, row->IsShown());
    outRow = PropertyItemRef(row.Get());
}

// Tells whether the parameter now calls for another kind of widget than the row has. An Int that
// has gained a value list still has its number field, which does not answer as an enum widget, so
// the row is stale. The tests follow the order used in CreateWidgetForProperty, and both must
// change together. Types without a test count as fitting.
bool WidgetPropertyItem::IsWidgetStale(WidgetPropertyItem& inRow)
{
    const auto& widget = inRow.mWidget;
    const auto param = widget->GetExporterParam();
    if (!param) return false;
    const std::uint32_t type = param->GetDataType();
    // The type_identity argument only carries the interface type into the lambda; no interface
    // object is created.
    auto answers = [&](auto inInterface) {
        using Interface = typename decltype(inInterface)::type;
        return bool(widget.template Query<Interface>());
    };
    bool fits = true;
    if (param->IsOptional())
        fits = answers(std::type_identity<IOrvoOptionalPropertyWidget>());
    else if (param->HasValueList() && type != Corv::kExParamType_Point)
        fits = answers(std::type_identity<IOrvoEnumPropertyWidget>());
    else if (type == Corv::kExParamType_Bool)
        fits = answers(std::type_identity<IOrvoBoolPropertyWidget>());
    else if (type == Corv::kExParamType_Int)
        fits = answers(std::type_identity<IOrvoIntegerPropertyWidget>());
    else if (type == Corv::kExParamType_Float || type == Corv::kExParamType_Time)
        fits = answers(std::type_identity<IOrvoFloatingPropertyWidget>());
    else if (type == Corv::kExParamType_String)
        fits = answers(std::type_identity<IOrvoStringPropertyWidget>());
    else if (type == Corv::kExParamType_Point)
        fits = answers(std::type_identity<IOrvoRatioPropertyWidget>());
    else if (type == Corv::kExParamType_Button)
        fits = answers(std::type_identity<IOrvoCmdButtonPropertyWidget>());
    return !fits;
}

} // namespace Orvo
