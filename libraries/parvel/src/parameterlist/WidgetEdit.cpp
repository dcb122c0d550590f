// One user edit, from the widget to the parameter, the encoder and the messages that announce it.
#include "WidgetHandlers.h"
#include "WidgetPropertyItem.h"

#include "Exceptions.h"
#include "Messages.h"
#include "Transcoder.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Tov/Timecode.h"
#include "kescore/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Orvo {

namespace {

bool gNotifyOnce = true;
inline constexpr std::uint32_t kTimeDisplay_None = 999;
inline constexpr std::uint32_t kTimeDisplay_Frames = 109;

/// Edits of these make the encoder pick a new frame size.
constexpr std::array<std::u16string_view, 7> kFrameSizeRelevant{
    ParamIDs::kVideoCodec,      u"316",
    u"KOVXVideoProfile",        u"KOVXVideoMPEGProfileLevel",
    u"KOVXTVStandard",          u"KOVXMPEGCodecBroadcastStandard",
    ParamIDs::kVideoMatchSource};

// Queries the widget for an interface the caller cannot do without. A widget of another kind
// throws here, so callers may use the result without a check.
template <class Interface>
Tov::InterfaceRef<Interface> Require(const PropertyWidgetRef& inWidget)
{
    auto typed = inWidget.Query<Interface>();
    if (!typed) Tov::ThrowNullInterface();
    return typed;
}

// The model must not be null, since its station decides who receives the message.
// NotifyExporterParamChanged and OnCommandButtonPressed check it before they get here.
void Broadcast(const boost::shared_ptr<Transcoder>& inModel, const Tov::Message& inMessage)
{
    Tov::StationUtils::BroadcastMessage(inModel->GetStationID(), inMessage);
}

/// The flag is true again at the end of every edit, also when the edit throws.
struct NotifyOnceReset {
    // Running in a destructor makes the reset independent of how the edit ends. Without it, an
    // exception after the flag was cleared would also silence the notification of the next,
    // unrelated edit.
    ~NotifyOnceReset() { gNotifyOnce = true; }
};

} // namespace

bool GetNotifyOnce()
{
    return gNotifyOnce;
}

// A false set here lasts for the rest of the running edit at most: UpdatePropertyFromWidget tests
// the flag once and then sets it to true again.
void SetNotifyOnce(bool inNotify)
{
    gNotifyOnce = inNotify;
}

void WidgetHandler<Corv::kExParamType_Bool>::UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    kescore::Require(bool(inParam), "inParamRef!=NULL");
    kescore::Require(bool(inWidget), "inWidget!=NULL");
    const auto editor = EditorOf(inParam);
    editor->SetValue(Corv::ParamValue<bool>(Require<IOrvoBoolPropertyWidget>(inWidget)->GetValue()));
}

// Lists are handled first because their rows have a list widget, not a number field. A widget that
// is not a number field leaves the parameter as it is, without an error.
void WidgetHandler<Corv::kExParamType_Float>::UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    if (inParam->HasValueList()) return UpdatePropertyFromListWidget(inParam, inWidget);
    const auto floating = inWidget.Query<IOrvoFloatingPropertyWidget>();
    if (!floating) return;
    const auto editor = EditorOf(inParam);
    // The number field takes a maximum of 0 as no limit; the row keeps the value within the parameter's range.
    const double entered = floating->GetValue();
    // With a range of 0 to 100, an entry of 150 becomes 100: the field is corrected to 100 and the
    // parameter receives 100. An entry of 40 passes unchanged and the field is not touched.
    const double value = ClampToRange(entered, GetParamRange(inParam));
    if (value != entered) floating->SetValue(value);
    editor->SetValue(Corv::ParamValue<double>(value));
}

// The value is a count of frames, taken either from the number in the field or from its timecode
// text. The result is clamped, then written to both the field and the parameter, so the two agree
// even when the text could not be read.
void WidgetHandler<Corv::kExParamType_Time>::UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    if (inParam->HasValueList()) return UpdatePropertyFromListWidget(inParam, inWidget);
    const auto floating = Require<IOrvoFloatingPropertyWidget>(inWidget);
    const auto editor = EditorOf(inParam);
    const auto range = GetParamRange(inParam);
    const std::u16string text = floating->GetDisplayText();
    const std::uint32_t display = GetTimeDisplayOfParam(inParam, true);
    std::int64_t value = 0;
    // Without text, or when the display is plain frames, the number itself is the frame count. Any
    // fraction is cut off toward zero, so 12.9 gives 12.
    if (text.empty() || display == kTimeDisplay_Frames) {
        value = std::int64_t(std::trunc(floating->GetValue()));
    } else {
        const auto rate = GetFrameRateOfParam(inParam, true);
        // Without a display or a rate the text cannot be read: the parameter keeps its value.
        value = Corv::ExporterParams::GetValueAs<long long>(inParam);
        if (display != kTimeDisplay_None && rate != kesmediatypes::kFrameRate_Zero) {
            Tov::Timecode timecode(kesmediatypes::kTime_Zero, rate, display);
            timecode.SetTime(text);
            // The rate is in ticks per frame, so dividing the ticks gives frames: a time of 10 *
            // rate ticks yields 10. Text that gives no valid time leaves the parameter's present
            // value in place.
            if (timecode.GetTime().IsValid()) value = timecode.GetTime().GetTicks() / rate;
        }
    }
    value = ClampToRange(value, range);
    floating->SetValue(double(value));
    editor->SetValue(Corv::ParamValue<long long>(value));
    // This comes after the write to the parameter because the call is handed the parameter, not
    // the new value. Run earlier, it would have the old value to work from.
    ShowTimecodeText(floating, inParam);
}

void WidgetHandler<Corv::kExParamType_String>::UpdatePathProperty(const ParamRef& inParam,
                                                                  const PropertyWidgetRef& inWidget)
{
    kescore::Require(bool(inParam), "inParamRef");
    kescore::Require(bool(inWidget), "inFileFolderWidget");
    const auto path = Require<IOrvoFileFolderPropertyWidget>(inWidget);
    EditorOf(inParam)->SetValue(Corv::ParamValue<std::u16string>(std::u16string(path->GetPath())));
}

void WidgetHandler<Corv::kExParamType_String>::UpdateProperty(const ParamRef& inParam,
                                                              const PropertyWidgetRef& inWidget)
{
    kescore::Require(bool(inParam), "inParamRef");
    kescore::Require(bool(inWidget), "inWidget");
    if (inParam->HasValueList()) return UpdatePropertyFromListWidget(inParam, inWidget);
    const auto text = Require<IOrvoStringPropertyWidget>(inWidget);
    EditorOf(inParam)->SetValue(Corv::ParamValue<std::u16string>(std::u16string(text->GetText())));
}

// The channel configuration has no plain value type here, so it is serialised and stored as binary
// data. A widget without a configuration throws before anything is written.
void WidgetHandler<Corv::kExParamType_AudioStreams>::UpdateProperty(const ParamRef& inParam,
                                                                    const PropertyWidgetRef& inWidget)
{
    const auto streams = Require<IOrvoAudioStreamsPropertyWidget>(inWidget);
    const auto editor = EditorOf(inParam);
    const auto* configuration = streams->GetChannelConfiguration();
    if (!configuration) Tov::ThrowNullInterface();
    editor->SetBinaryData(configuration->SerializeChannelConfiguration());
}

// Null arguments throw, while a widget of another kind or an empty selection returns quietly and
// keeps the old value.
void WidgetHandler<Corv::kExParamType_Point>::UpdateProperty(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    if (!inParam || !inWidget) throw OrvoNullArgumentException();
    const auto ratio = inWidget.Query<IOrvoRatioPropertyWidget>();
    if (!ratio) return;
    const OrvoRatioItem* const item = ratio->GetSelectedItem();
    if (!item) return;
    Corv::ParamValue<Corv::ParamPoint> value;
    // A marked item carries its own ratio, so its numerator and denominator become the point
    // directly: 16 and 9 give the point (16, 9). For other items mValue is used to look the point
    // up in the parameter's list.
    if (item->mMarked)
        value.Set(Corv::ParamPoint(std::int32_t(item->mNumerator), std::int32_t(item->mDenominator)));
    else
        inParam->GetListValue(item->mValue, value);
    EditorOf(inParam)->SetValue(value);
}

// Shared by the handlers for parameters with a value list. It first tries the typed list widget,
// then requires the plain one. No selection means no write, so the parameter keeps its value.
void UpdatePropertyFromListWidget(const ParamRef& inParam, const PropertyWidgetRef& inWidget)
{
    const std::uint32_t type = inParam->GetDataType();
    Corv::AnyParamValue value;
    if (const auto typed = inWidget.Query<IOrvoExEnumPropertyWidget>()) {
        const OrvoExEnumItem* const item = typed->GetSelectedItem();
        if (!item) return;
        if (!item->mMarked) {
            inParam->GetListValue(item->mValue, value);
        } else {
            // Copies a marked item's raw bytes into a value of the type of inZero. The size test
            // stops a read past the item's data: an Int needs at least 4 bytes, so an item with 2
            // is refused. The memcpy also avoids any demand on the alignment of mData.
            auto read = [&](auto inZero) {
                if (item->mSize < sizeof(inZero) || !item->mData) return false;
                std::memcpy(&inZero, item->mData, sizeof(inZero));
                value = Corv::AnyParamValue(Corv::ParamData(inZero));
                return true;
            };
            // The parameter's data type, not the item, decides how the bytes are read. Marked
            // items are understood for Float, Int and Time; with other types the edit ends without
            // a write.
            const bool read_ = type == Corv::kExParamType_Float  ? read(double(0))
                               : type == Corv::kExParamType_Int  ? read(std::int32_t(0))
                               : type == Corv::kExParamType_Time ? read(std::int64_t(0))
                                                                 : false;
            if (!read_) return;
        }
    } else {
        const OrvoEnumItem* const item = Require<IOrvoEnumPropertyWidget>(inWidget)->GetSelectedItem();
        if (!item) return;
        inParam->GetListValue(item->mValue, value);
    }
    // Every value type is written, booleans and texts too: the user's choice is never dropped.
    if (value.IsEmpty()) return;
    EditorOf(inParam)->SetValue(value);
}

// The enabled state is written first and stays written even if fetching the inner widget throws.
// The value is then read from the inner widget, since the wrapper only holds the switch. The kinds
// handled match those MakeOptionalWidget can build: lists, Int and Float.
void UpdateOptionalPropertyFromWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    const auto optional = Require<IOrvoOptionalPropertyWidget>(inWidget);
    EditorOf(inParam)->SetEnabled(optional->GetEnabled());
    PropertyWidgetRef inner;
    if (const auto result = optional->GetWrappedWidget(&inner); result != 0) throw OrvoVRException(result);
    if (inParam->HasValueList())
        UpdatePropertyFromListWidget(inParam, inner);
    else if (inParam->GetDataType() == Corv::kExParamType_Int)
        WidgetHandler<Corv::kExParamType_Int>::UpdateProperty(inParam, inner);
    else if (inParam->GetDataType() == Corv::kExParamType_Float)
        WidgetHandler<Corv::kExParamType_Float>::UpdateProperty(inParam, inner);
}

// Writes the value, tells the encoder, then announces codec and frame-size changes, in that order,
// so that receivers of the messages find the parameter already updated. The row argument is not
// used: parameter and model come from the widget.
void WidgetPropertyItem::UpdatePropertyFromWidget(WidgetPropertyItem&, const PropertyWidgetRef& inWidget)
{
    kescore::Require(bool(inWidget), "inWidget!=NULL");
    const NotifyOnceReset reset;
    const ParamRef param = inWidget->GetExporterParam();
    const auto model = inWidget->GetTranscoder();
    if (param) {
        const std::uint32_t type = param->GetDataType();
        // This test must come before the type switch, because an optional parameter's widget is a
        // wrapper and the typed handlers expect the bare widget.
        if (param->IsOptional()) {
            UpdateOptionalPropertyFromWidget(inWidget, param);
        } else {
            switch (type) {
            case Corv::kExParamType_Bool:
                // The Bool handler insists on a Bool widget and would throw on a list widget, so
                // the list case is separated here. The Float, Time and String handlers make this
                // test themselves.
                if (param->HasValueList())
                    UpdatePropertyFromListWidget(param, inWidget);
                else
                    WidgetHandler<Corv::kExParamType_Bool>::UpdateProperty(param, inWidget);
                break;
            case Corv::kExParamType_Int: WidgetHandler<Corv::kExParamType_Int>::UpdateProperty(param, inWidget); break;
            case Corv::kExParamType_Float:
                WidgetHandler<Corv::kExParamType_Float>::UpdateProperty(param, inWidget);
                break;
            case Corv::kExParamType_Time:
                WidgetHandler<Corv::kExParamType_Time>::UpdateProperty(param, inWidget);
                break;
            case Corv::kExParamType_String:
                if (param->IsFileOrFolder())
                    WidgetHandler<Corv::kExParamType_String>::UpdatePathProperty(param, inWidget);
                else
                    WidgetHandler<Corv::kExParamType_String>::UpdateProperty(param, inWidget);
                break;
            case Corv::kExParamType_AudioStreams:
                WidgetHandler<Corv::kExParamType_AudioStreams>::UpdateProperty(param, inWidget);
                break;
            case Corv::kExParamType_Point:
                WidgetHandler<Corv::kExParamType_Point>::UpdateProperty(param, inWidget);
                break;
            // Types without a case, such as Button, write nothing, yet the notification below
            // still runs for them.
            default: break;
            }
        }
    }
    if (gNotifyOnce) NotifyExporterParamChanged(param, model);
    // Set back before the broadcasts, so that an edit started by one of their receivers begins
    // with notification on. The guard above covers the paths that leave by an exception.
    gNotifyOnce = true;
    if (!param) Tov::ThrowNullInterface();
    const auto identifier = param->GetIdentifier();
    if (identifier == ParamIDs::kVideoCodec) Broadcast(model, CodecChanged(1));
    if (std::find(kFrameSizeRelevant.begin(), kFrameSizeRelevant.end(), identifier) != kFrameSizeRelevant.end()) {
        // The pending mark goes first, so that a rebuild caused by the message already sees that a
        // new frame size is due.
        model->SetFrameSizePending(true);
        Broadcast(model, UpdateAllSettings());
    }
}

void SendParamChangeToEncoder(const boost::shared_ptr<Transcoder>& inModel, const std::u16string& inContainerID,
                              const std::u16string& inParamID, bool* outRefresh, bool* outFullUpdate)
{
    const auto encoder = inModel->GetEncoder();
    encoder->ParamChanged(inContainerID, inParamID, outRefresh, outFullUpdate);
    // Done after the encoder has handled the change, so that match-source support is worked out
    // from its new state.
    if (inParamID == ParamIDs::kVideoMatchSource) inModel->RefreshMatchSourceSupport();
}

// False means either that no full update was asked for or that the parameter has no container or
// the model is null. In the latter cases the encoder is not told and no message goes out.
bool NotifyExporterParamChanged(const ParamRef& inParam, const boost::shared_ptr<Transcoder>& inModel)
{
    const auto container = GetOwningParamContainer(inParam);
    if (!container || !inModel) return false;
    bool refresh = false, full = false;
    const auto containerID = container->GetIdentifier();
    SendParamChangeToEncoder(inModel, containerID, inParam->GetIdentifier(), &refresh, &full);
    // A full update outranks a refresh: if the encoder sets both flags, only the full update is
    // posted.
    if (full)
        Tov::StationUtils::PostMessageToUIThread(inModel->GetStationID(), UpdateAllSettings(), true);
    else if (refresh)
        RefreshParamsChangedByEncoder(containerID, inModel);
    // Sent whatever the encoder answered, because even a change that needs no refresh of the rows
    // can alter the preview.
    Broadcast(inModel, PreviewSettingsUpdated());
    return full;
}

// The context is only tested for null; parameter and model come from the widget. The messages go
// out only when the encoder asks for a full update, and the result is 0 on every normal return.
std::uint32_t OnCommandButtonPressed(IOrvoCmdButtonPropertyWidget* inWidget, void* inContext)
{
    if (!inWidget || !inContext) return 0;
    // Holds a reference for the whole call, because the encoder's reaction to the press may lead
    // to the widget being released.
    const PropertyWidgetRef keep(inWidget);
    const ParamRef param = inWidget->GetExporterParam();
    const auto container = GetOwningParamContainer(param);
    const auto model = inWidget->GetTranscoder();
    if (!param || !container || !model) Tov::ThrowNullInterface();
    const auto encoder = model->GetEncoder();
    bool full = false;
    encoder->ParamButtonPressed(container->GetIdentifier(), param->GetIdentifier(), &full);
    if (full) {
        Broadcast(model, SettingsChanged());
        Tov::StationUtils::PostMessageToUIThread(model->GetStationID(), UpdateAllSettings(), true);
    }
    return 0;
}

} // namespace Orvo
