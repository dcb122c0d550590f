// The way back from a parameter to its widget: values, ranges, lists, time codes and the state bits.
#include "WidgetHandlers.h"
#include "WidgetPropertyItem.h"

#include "Transcoder.h"
#include "parvel/IOrvoAudioStreamsPropertyWidget.h"
#include "parvel/IOrvoBoolPropertyWidget.h"
#include "parvel/IOrvoCmdButtonPropertyWidget.h"
#include "parvel/IOrvoEnumPropertyWidget.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"
#include "parvel/IOrvoFileFolderPropertyWidget.h"
#include "parvel/IOrvoOptionalPropertyWidget.h"
#include "parvel/IOrvoRatioPropertyWidget.h"
#include "parvel/IOrvoStringPropertyWidget.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Tov/Timecode.h"
#include "kescore/Error.h"
#include "kescore/String.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvo {

namespace {

// Stands both for a parameter that isn't group-like and for a group that stores no display, so a
// stored 999 also reads as missing.
inline constexpr std::uint32_t kTimeDisplay_None = 999;
// With this display the value is shown as a bare frame count; the other displays go through
// Tov::Timecode.
inline constexpr std::uint32_t kTimeDisplay_Frames = 109;
inline constexpr std::uint32_t kTimeDisplay_Fallback = 102;
/// The exporter class whose ratio lists offer no "Custom" entry.
inline constexpr std::uint32_t kClassID_P2MX = 0x50324D58;

// Throws when the widget lacks the interface, so callers use the result without a null check.
// Handlers that tolerate a different widget call Query themselves and return early.
template <class Interface>
Tov::InterfaceRef<Interface> Require(const PropertyWidgetRef& inWidget)
{
    auto typed = inWidget.Query<Interface>();
    if (!typed) Tov::ThrowNullInterface();
    return typed;
}

// Keeps the parameter's own value type, which list matching needs; GetValueAs would force one
// fixed type.
Corv::AnyParamValue ValueOf(const ParamRef& inParam)
{
    Corv::AnyParamValue value;
    inParam->GetValue(value);
    return value;
}

/// The list entry's value in the type of the parameter's own value.
Corv::AnyParamValue ListValueAs(const ParamRef& inParam, std::uint32_t inIndex, const Corv::ParamValueBase& inLike)
{
    Corv::AnyParamValue entry;
    inParam->GetListValue(inIndex, entry);
    // Seeded with the other value's data so that it starts out in that type; Assign then converts
    // the entry into it. If the conversion fails, the entry comes back in its own type.
    Corv::AnyParamValue converted(inLike.GetData());
    return converted.Assign(entry) ? converted : entry;
}

// Raw bytes of the value that the "Custom" entry carries, in native byte order. The layout follows
// the type: a double for floats, an int for integers, 64 bits for times. Other types give an empty
// vector, which the caller turns into a null pointer with size 0.
std::vector<std::uint8_t> CustomBytes(const ParamRef& inParam, std::uint32_t inType)
{
    std::vector<std::uint8_t> bytes;
    auto put = [&](const auto inValue) {
        bytes.resize(sizeof(inValue));
        std::memcpy(bytes.data(), &inValue, sizeof(inValue));
    };
    switch (inType) {
    case Corv::kExParamType_Float: put(Corv::ExporterParams::GetValueAs<double>(inParam)); break;
    case Corv::kExParamType_Int: put(Corv::ExporterParams::GetValueAs<int>(inParam)); break;
    case Corv::kExParamType_Time: {
        auto value = std::int64_t(Corv::ExporterParams::GetValueAs<long long>(inParam));
        // A zero time can't serve as a starting custom value, so the last list entry replaces it.
        // With an empty list the preset NTSC rate stays in place.
        if (value == 0) {
            const std::uint32_t count = inParam->GetListCount();
            Corv::ParamValue<long long> last(kesmediatypes::kFrameRate_VideoNTSC);
            if (count > 0) inParam->GetListValue(count - 1, last);
            value = last.Get();
        }
        put(value);
        break;
    }
    default: break;
    }
    return bytes;
}

// Rebuilds the list from scratch: one entry for each list value, then a "Custom" entry that
// carries the current value as bytes. The current value is read before the list is emptied.
void FillTypedList(const Tov::InterfaceRef<IOrvoExEnumPropertyWidget>& inList, const ParamRef& inParam)
{
    const std::uint32_t type = inParam->GetDataType();
    const std::uint32_t count = inParam->GetListCount();
    const auto current = ValueOf(inParam);
    inList->RemoveAllItems();
    // Starts at the zero-based position of the "Custom" entry, which is added after the loop. With
    // three list values, 0 to 2 are theirs and an unmatched value leaves 3.
    std::uint32_t match = count;
    for (std::uint32_t i = 0; i < count; ++i) {
        const OrvoExEnumItem item{DisplayText(inParam->GetListName(i)), i, false, nullptr, 0};
        inList->AddItem(&item, false);
        // Both sides are compared in the type of the current value. The loop doesn't stop at a
        // match, so among equal entries the last one wins.
        if (ListValueAs(inParam, i, current) == current) match = i;
    }
    // A named local because the item below only points into it; the buffer has to outlive the
    // AddItem call.
    const auto bytes = CustomBytes(inParam, type);
    const OrvoExEnumItem custom{CustomEntryText(), count + 1, true, bytes.empty() ? nullptr : bytes.data(),
                                std::uint32_t(bytes.size())};
    inList->AddItem(&custom, false);
    inList->SetSelection(match);
}

// Fills a list that has no "Custom" entry. The widget must offer IOrvoEnumPropertyWidget,
// otherwise Require throws before anything is changed.
void FillPlainList(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    const auto list = Require<IOrvoEnumPropertyWidget>(inWidget);
    // The state bits are set aside and cleared while the entries are rebuilt, then put back before
    // the selection is made.
    const std::uint32_t state = inWidget->GetState();
    inWidget->SetState(0);
    list->RemoveAllItems();
    inWidget->SetToolTip(DisplayText(inParam->GetDescription()).c_str());
    const std::uint32_t count = inParam->GetListCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const OrvoEnumItem item{DisplayText(inParam->GetListName(i)), i};
        list->AddItem(&item, false);
    }
    inWidget->SetState(state);
    // Every value type is looked up, booleans and texts too, so that the list shows the current entry.
    const std::uint32_t index = inParam->FindListIndex(ValueOf(inParam));
    // A value that isn't in the list shows the first entry; the parameter itself isn't written
    // here.
    list->SetSelection(index != Corv::kExParamListIndex_None ? index : 0);
}

// Decides whether the ratio list omits its "Custom" entry. No model, or an exception while asking
// for the exporter module, counts as a different format, so the entry is then offered.
bool IsP2MXFormat(const boost::shared_ptr<Transcoder>& inModel)
{
    try {
        return inModel && inModel->GetExporterModule()->GetClassID() == kClassID_P2MX;
    } catch (...) {
        return false;
    }
}

} // namespace

// Shared by the typed lists and the ratio list, so both show the same label.
std::u16string CustomEntryText()
{
    return kescore::Localize("$$$/OrvoParvel/CustomString=Custom");
}

// The widget's interface picks the way to fill it, not the parameter's type: a typed list gets a
// "Custom" entry, a plain one doesn't.
void FillListWidgetFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    if (const auto typed = inWidget.Query<IOrvoExEnumPropertyWidget>())
        FillTypedList(typed, inParam);
    else
        FillPlainList(inWidget, inParam);
}

void WidgetHandler<Corv::kExParamType_Bool>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    Require<IOrvoBoolPropertyWidget>(inWidget)->SetValue(Corv::ExporterParams::GetValueAs<bool>(inParam));
}

void WidgetHandler<Corv::kExParamType_Int>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    // The null test here lets an empty parameter fall through to the named checks below instead of
    // being dereferenced.
    if (inParam && inParam->HasValueList()) return FillListWidgetFromProperty(inWidget, inParam);
    kescore::Require(bool(inParam), "inParamRef!=NULL");
    kescore::Require(bool(inWidget), "inWidget!=NULL");
    const auto integer = Require<IOrvoIntegerPropertyWidget>(inWidget);
    Corv::ParamValue<int> minimum, maximum;
    inParam->GetRange(minimum, maximum);
    integer->SetMinValue(minimum.Get());
    integer->SetMaxValue(maximum.Get());
    integer->SetValue(Corv::ExporterParams::GetValueAs<int>(inParam));
}

void WidgetHandler<Corv::kExParamType_Float>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    if (inParam->HasValueList()) return FillListWidgetFromProperty(inWidget, inParam);
    const auto floating = Require<IOrvoFloatingPropertyWidget>(inWidget);
    Corv::ParamValue<double> minimum, maximum;
    inParam->GetRange(minimum, maximum);
    // A range of 0 to 0 counts as no range and leaves the widget's limits as they are.
    if (minimum.Get() != 0.0 || maximum.Get() != 0.0) {
        floating->SetMinValue(minimum.Get());
        floating->SetMaxValue(maximum.Get());
        // Small fractional minimums get a finer step: a range of 0.2 to 40 steps by 0.1, while a
        // minimum of 0 or 1 leaves the increment alone.
        if (minimum.Get() > 0.0 && minimum.Get() < 1.0 && maximum.Get() > 0.0) floating->SetIncrement(0.1);
    }
    floating->SetValue(Corv::ExporterParams::GetValueAs<double>(inParam));
    floating->SetDecimalPlaces(2);
}

void WidgetHandler<Corv::kExParamType_Time>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    if (inParam->HasValueList()) return FillListWidgetFromProperty(inWidget, inParam);
    const auto floating = Require<IOrvoFloatingPropertyWidget>(inWidget);
    Corv::ParamValue<long long> minimum, maximum;
    inParam->GetRange(minimum, maximum);
    // As with floats, 0 to 0 means no range was given.
    if (minimum.Get() != 0 || maximum.Get() != 0) {
        floating->SetMinValue(double(minimum.Get()));
        floating->SetMaxValue(double(maximum.Get()));
    }
    floating->SetValue(double(Corv::ExporterParams::GetValueAs<long long>(inParam)));
    // Comes after SetValue because the text is built from the parameter's value and replaces the
    // plain number on display.
    ShowTimecodeText(floating, inParam);
}

void WidgetHandler<Corv::kExParamType_String>::UpdatePathWidget(const PropertyWidgetRef& inWidget,
                                                                const ParamRef& inParam)
{
    const auto path = Require<IOrvoFileFolderPropertyWidget>(inWidget);
    path->SetPath(Corv::ExporterParams::GetValueAs<std::u16string>(inParam).c_str());
    path->SetBrowseButtonText(kescore::Localize("$$$/OrvoParvel/FileFolderButtonText=Browse").c_str());
}

void WidgetHandler<Corv::kExParamType_String>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    if (inParam->HasValueList()) return FillListWidgetFromProperty(inWidget, inParam);
    Require<IOrvoStringPropertyWidget>(inWidget)->SetText(
        Corv::ExporterParams::GetValueAs<std::u16string>(inParam).c_str());
}

void WidgetHandler<Corv::kExParamType_Button>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    // A widget without the button interface is skipped quietly, so the row's state update still
    // runs afterwards.
    const auto button = inWidget.Query<IOrvoCmdButtonPropertyWidget>();
    if (!button) return;
    button->SetButtonText(DisplayText(inParam->GetDisplayName()).c_str());
    button->SetButtonToolTip(DisplayText(inParam->GetDescription()).c_str());
}

void WidgetHandler<Corv::kExParamType_AudioStreams>::UpdateWidget(const PropertyWidgetRef& inWidget,
                                                                  const ParamRef& inParam)
{
    const auto streams = inWidget.Query<IOrvoAudioStreamsPropertyWidget>();
    if (!streams) return;
    Pell::AudioChannelConfigurationParam configuration;
    configuration.InitializeFromSerializedData(inParam->GetBinaryData());
    streams->SetChannelConfiguration(configuration);
}

void WidgetHandler<Corv::kExParamType_Point>::UpdateWidget(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    kescore::Require(bool(inParam), "inParamRef");
    kescore::Require(bool(inWidget), "inWidget");
    const auto current = Corv::ExporterParams::GetValueAs<Corv::ParamPoint>(inParam);
    const auto ratio = Require<IOrvoRatioPropertyWidget>(inWidget);
    // Has to be read before RemoveAllItems, since the old selection goes with the items. Only the
    // mark is kept, as a bool, and not the item pointer.
    const OrvoRatioItem* const selected = ratio->GetSelectedValue() != 0xFFFFFFFF ? ratio->GetSelectedItem() : nullptr;
    const bool wasCustom = selected && selected->mMarked;
    ratio->RemoveAllItems();

    // Also serves as the value of the "Custom" entry, which follows the list indices 0 to count -
    // 1.
    const std::uint32_t count = inParam->HasValueList() ? inParam->GetListCount() : 0;
    bool matched = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const OrvoRatioItem item{DisplayText(inParam->GetListName(i)), i, false, 0, 0};
        ratio->AddItem(&item, false);
        Corv::ParamValue<Corv::ParamPoint> entry;
        inParam->GetListValue(i, entry);
        const auto point = entry.Get();
        // Points match by ratio, not by their numbers: 16:9 finds an entry of 32:18. The zero
        // tests keep both divisions defined, and the tolerance absorbs rounding.
        if (current.y != 0 && point.y != 0 &&
            std::fabs(double(current.x) / current.y - double(point.x) / point.y) < 0.000001) {
            ratio->SetSelection(i);
            matched = true;
        }
    }
    if (inParam->HasTypedValueList() && !IsP2MXFormat(inWidget->GetTranscoder())) {
        const OrvoRatioItem custom{CustomEntryText(), count, true, std::uint32_t(current.x), std::uint32_t(current.y)};
        ratio->AddItem(&custom, false);
        // Overrides a match from the loop when "Custom" was selected before. A custom 32:18
        // therefore stays "Custom" after a refresh, although the list has 16:9.
        if (!matched || wasCustom) ratio->SelectByValue(count);
    }
    ratio->ApplySelectedRatio(std::uint32_t(current.x), std::uint32_t(current.y));
}

// Updates the on/off part from the parameter, then the wrapped widget through the same handlers
// that plain rows use. Without a list, only integers and floats refresh the wrapped widget; other
// types leave it untouched.
void UpdateOptionalWidgetFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam)
{
    const auto optional = Require<IOrvoOptionalPropertyWidget>(inWidget);
    optional->SetEnabled(inParam->IsEnabled());
    PropertyWidgetRef inner;
    optional->GetWrappedWidget(&inner);
    if (!inner) return;
    if (inParam->HasValueList())
        FillListWidgetFromProperty(inner, inParam);
    else if (inParam->GetDataType() == Corv::kExParamType_Int)
        WidgetHandler<Corv::kExParamType_Int>::UpdateWidget(inner, inParam);
    else if (inParam->GetDataType() == Corv::kExParamType_Float)
        WidgetHandler<Corv::kExParamType_Float>::UpdateWidget(inner, inParam);
}

// Builds the state from zero, so it doesn't depend on the widget's earlier bits. Without a widget
// or a parameter nothing changes.
void UpdateWidgetStateFromProperty(const PropertyWidgetRef& inWidget, const ParamRef& inParam, bool inRowShown)
{
    if (!inWidget || !inParam) return;
    std::uint32_t state = 0;
    if (!inParam->IsHidden() && inRowShown) state |= kWidgetState_Shown;
    // A row that isn't shown is disabled as well, whatever the parameter says.
    bool disabled = inParam->IsDisabled() || !inRowShown;
    // Only the direct parent is asked; a disabled group further up counts only if it is reflected
    // there.
    if (!disabled) {
        const auto parent = inParam->GetParent();
        disabled = parent && parent->IsDisabled();
    }
    // While the model matches the sequence, parameters are disabled unless their owning container
    // is a special group. Without a model or a container this rule doesn't apply.
    if (!disabled) {
        const auto model = inWidget->GetTranscoder();
        const auto container = GetOwningParamContainer(inParam);
        disabled =
            model && container && model->GetMatchSequence() && !model->IsSpecialGroup(container->GetIdentifier());
    }
    if (disabled) state |= kWidgetState_Disabled;
    inWidget->SetState(state);
}

std::int32_t WidgetPropertyItem::UpdateWidgetFromProperty(WidgetPropertyItem& inRow, const ParamRef& inParam)
{
    const auto& widget = inRow.mWidget;
    // The parameter the widget was built for selects the handler, because the widget's interface
    // was chosen for it; the values come from inParam.
    const auto builtFor = widget->GetExporterParam();
    // Leaves the row as it is, without a state update or a call to the watcher.
    if (!inParam) return 0;
    if (!builtFor) Tov::ThrowNullInterface();
    if (builtFor->IsOptional()) {
        UpdateOptionalWidgetFromProperty(widget, inParam);
    } else {
        switch (builtFor->GetDataType()) {
        case Corv::kExParamType_Bool:
            // A boolean with a value list is shown as a list.
            if (inParam->HasValueList())
                FillListWidgetFromProperty(widget, inParam);
            else
                WidgetHandler<Corv::kExParamType_Bool>::UpdateWidget(widget, inParam);
            break;
        case Corv::kExParamType_Int: WidgetHandler<Corv::kExParamType_Int>::UpdateWidget(widget, inParam); break;
        case Corv::kExParamType_Float: WidgetHandler<Corv::kExParamType_Float>::UpdateWidget(widget, inParam); break;
        case Corv::kExParamType_Time: WidgetHandler<Corv::kExParamType_Time>::UpdateWidget(widget, inParam); break;
        case Corv::kExParamType_String:
            if (inParam->IsFileOrFolder())
                WidgetHandler<Corv::kExParamType_String>::UpdatePathWidget(widget, inParam);
            else
                WidgetHandler<Corv::kExParamType_String>::UpdateWidget(widget, inParam);
            break;
        case Corv::kExParamType_Button: WidgetHandler<Corv::kExParamType_Button>::UpdateWidget(widget, inParam); break;
        case Corv::kExParamType_AudioStreams:
            WidgetHandler<Corv::kExParamType_AudioStreams>::UpdateWidget(widget, inParam);
            break;
        case Corv::kExParamType_Point: WidgetHandler<Corv::kExParamType_Point>::UpdateWidget(widget, inParam); break;
        default: break;
        }
    }
    // Runs after the value update, as filling a plain list clears and restores the state bits on
    // the way.
    UpdateWidgetStateFromProperty(widget, inParam, inRow.IsShown());
    // Last, so the watcher sees the new value and state. It is told on each completed refresh,
    // even if nothing changed.
    inRow.StateChanged();
    return 0;
}

// A display stored in the group's hidden child wins. Otherwise, if inDerive is set, it is worked
// out from the group's frame rate.
std::uint32_t GetTimeDisplayOfParam(const ParamRef& inParam, bool inDerive)
{
    if (!inParam->IsGroupLike()) return kTimeDisplay_None;
    std::uint32_t result = kTimeDisplay_None;
    if (const auto children = inParam->GetChildren())
        if (const auto display = children->FindParam(ParamIDs::kHiddenTimeDisplay))
            result = std::uint32_t(Corv::ExporterParams::GetValueAs<int>(display));
    // Passing false stops the two lookups from calling each other without end: each may ask the
    // other once, for its stored value only.
    if (result == kTimeDisplay_None && inDerive)
        result = kesmediatypes::GetTimeDisplayForFrameRate(GetFrameRateOfParam(inParam, false), true, true,
                                                           kTimeDisplay_Fallback, false);
    return result;
}

// Mirror of GetTimeDisplayOfParam: the stored ticks per frame win, and a missing or zero rate is
// derived from the stored display if inDerive is set. A parameter that isn't group-like gives
// zero.
kesmediatypes::FrameRate GetFrameRateOfParam(const ParamRef& inParam, bool inDerive)
{
    kesmediatypes::FrameRate result = kesmediatypes::kFrameRate_Zero;
    if (!inParam->IsGroupLike()) return result;
    if (const auto children = inParam->GetChildren())
        if (const auto rate = children->FindParam(ParamIDs::kHiddenTicksPerFrame))
            result = Corv::ExporterParams::GetValueAs<long long>(rate);
    if (result == kesmediatypes::kFrameRate_Zero && inDerive)
        result = kesmediatypes::GetFrameRateForTimeDisplay(GetTimeDisplayOfParam(inParam, false),
                                                           kesmediatypes::kFrameRate_VideoNTSC);
    return result;
}

// Treats the value as a number of frames and shows it in the group's display format. If the
// display or the rate can't be found, the widget's text is left alone.
void ShowTimecodeText(const Tov::InterfaceRef<IOrvoFloatingPropertyWidget>& inWidget, const ParamRef& inParam)
{
    const std::uint32_t display = GetTimeDisplayOfParam(inParam, true);
    const auto rate = GetFrameRateOfParam(inParam, true);
    if (display == kTimeDisplay_None || rate == kesmediatypes::kFrameRate_Zero) return;
    const auto frames = std::int64_t(Corv::ExporterParams::GetValueAs<long long>(inParam));
    // A value of 48 shows as "48" in frame display; otherwise it is turned into ticks at the rate
    // and formatted as a time code.
    const std::u16string text =
        display == kTimeDisplay_Frames
            ? kescore::NumberToString(frames)
            : Tov::Timecode(kesmediatypes::TickTime::FromFrames(frames, rate), rate, display).GetString();
    inWidget->SetDisplayText(text);
}

} // namespace Orvo
