/*
 * Helpers that the row and widget code share for reading the exporter's parameter tree. Searches
 * go down from a root by identifier or up through the parents to the enclosing container, and give
 * an empty reference when nothing fits. The range helpers work as a pair: GetParamRange decides
 * whether a parameter has limits at all, and ClampToRange leaves the value alone when it has none.
 * The rest choose how a parameter is shown and when its edits are reported.
 */
#include "ParamUtils.h"

#include "Vantry/EncoderUtils.h"
#include "kescore/String.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Orvo {

// Goes depth first and takes the first match, the root included. outParam must be empty on entry:
// the loop stops as soon as it is set, and a search without a match leaves it untouched. The
// overload below takes care of that.
void FindExporterParam(const ParamRef& inRoot, const std::u16string& inIdentifier, ParamRef& outParam)
{
    if (!inRoot) return;
    if (inRoot->GetIdentifier() == inIdentifier) {
        outParam = inRoot;
        return;
    }
    const auto type = inRoot->GetDataType();
    // A target's multigroup is searched too: the model's lookups start there.
    if (type != Corv::kExParamType_Group && type != Corv::kExParamType_Container &&
        type != Corv::kExParamType_MultiGroup)
        return;
    const auto children = inRoot->GetChildren();
    if (!children || children->GetCount() == 0) return;
    for (const auto& child : children->GetParams()) {
        FindExporterParam(child, inIdentifier, outParam);
        if (outParam) return;
    }
}

ParamRef FindExporterParam(const ParamRef& inRoot, const std::u16string& inIdentifier)
{
    ParamRef found;
    FindExporterParam(inRoot, inIdentifier, found);
    return found;
}

// The search begins with the parameter itself, so a container is its own owner. A null parameter,
// or one with no container above it, clears outContainer.
void GetOwningParamContainer(ParamRef& outContainer, const ParamRef& inParam)
{
    for (ParamRef param = inParam; param; param = param->GetParent()) {
        // The publish and effects tabs are multigroups rather than containers.
        const auto type = param->GetDataType();
        if (type == Corv::kExParamType_Container || type == Corv::kExParamType_MultiGroup) {
            outContainer = param;
            return;
        }
    }
    outContainer = ParamRef();
}

ParamRef GetOwningParamContainer(const ParamRef& inParam)
{
    ParamRef container;
    GetOwningParamContainer(container, inParam);
    return container;
}

// Throws when the parameter offers no editor, so the result is never null.
ParamEditorRef EditorOf(const ParamRef& inParam)
{
    auto editor = inParam.Query<Corv::IExporterParamEditor>();
    if (!editor) Tov::ThrowNullInterface();
    return editor;
}

std::u16string DisplayText(const std::u16string& inText)
{
    return kescore::Localize(kescore::ToUTF8(inText));
}

// The values matter only for the frame rate and the identifiers in kSentinels, whose whole list is
// searched. Any other identifier is decided by name in the first turn of the loop. An empty list
// gives true.
bool CanShowValueListAsRadioButtons(const ParamRef& inParam)
{
    // Lists that hold one of these values offer an entry that a pair of radio buttons cannot show.
    static const std::array<std::pair<std::u16string_view, std::int32_t>, 4> kSentinels{{
        {ParamIDs::kVideoAspect, 9999},
        {u"480", 10000},
        {u"32", 99},
        {u"KOVXVideoFieldType", 999},
    }};
    static const std::array<std::u16string_view, 5> kNever{u"KOVXAudioLayer", u"KOVXCaptionExportOption",
                                                           u"KOVXCaptionFrameRate", u"KOVXAS11ShimIndex",
                                                           u"KOVXAudioCodec"};
    const auto identifier = inParam->GetIdentifier();
    const auto sentinel = std::find_if(kSentinels.begin(), kSentinels.end(),
                                       [&](const auto& inEntry) { return inEntry.first == identifier; });
    const std::uint32_t count = inParam->GetListCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        if (identifier == ParamIDs::kVideoFPS) {
            Corv::ParamValue<long long> value;
            inParam->GetListValue(i, value);
            if (value.Get() == 256) return false;
        } else if (sentinel != kSentinels.end()) {
            Corv::ParamValue<int> value;
            inParam->GetListValue(i, value);
            if (value.Get() == sentinel->second) return false;
        } else {
            if (std::find(kNever.begin(), kNever.end(), identifier) != kNever.end()) return false;
            return !Vantry::StandardFilterUtils::IsRuntimeParameterName(identifier, u"Time Carving", u"Format");
        }
    }
    return true;
}

// False for the frame's width and height only. An edit to either can change the other side as
// well, or bring up a message when the result does not fit.
bool ShouldNotifyWhileTracking(const ParamRef& inParam)
{
    const auto identifier = inParam->GetIdentifier();
    return identifier != ParamIDs::kVideoWidth && identifier != ParamIDs::kVideoHeight;
}

VDataType ToVDataType(std::uint32_t inParamType)
{
    switch (inParamType) {
    case Corv::kExParamType_Int: return kVDataType_Int32;
    case Corv::kExParamType_Float: return kVDataType_Double;
    case Corv::kExParamType_Time: return kVDataType_Ticks;
    case Corv::kExParamType_String: return kVDataType_String;
    default: return kVDataType_None;
    }
}

namespace {
// Assign converts from whatever type the value holds, so one comparison serves integer, time and
// floating-point ranges.
double AsDouble(const Corv::ParamValueBase& inValue)
{
    Corv::ParamValue<double> value;
    value.Assign(inValue);
    return value.Get();
}
} // namespace

ParamRange GetParamRange(const ParamRef& inParam)
{
    ParamRange range;
    inParam->GetRange(range.minimum, range.maximum);
    // A minimum and maximum that are both 0 count as no range; 0 to 100 and -5 to 0 are both set.
    range.isSet = AsDouble(range.minimum) != 0.0 || AsDouble(range.maximum) != 0.0;
    return range;
}

// Works in 64-bit integers, so large values are not rounded as they would be in a double. With 16
// to 4096, 3 becomes 16 and 5000 becomes 4096.
std::int64_t ClampToRange(std::int64_t inValue, const ParamRange& inRange)
{
    if (!inRange.isSet) return inValue;
    Corv::ParamValue<long long> minimum, maximum;
    minimum.Assign(inRange.minimum);
    maximum.Assign(inRange.maximum);
    // std::clamp is undefined when the minimum exceeds the maximum, so a reversed range leaves the
    // value as it is.
    if (minimum.Get() > maximum.Get()) return inValue;
    return std::clamp<std::int64_t>(inValue, minimum.Get(), maximum.Get());
}

// The counterpart for fractional values, with the same rules for a missing or reversed range.
double ClampToRange(double inValue, const ParamRange& inRange)
{
    if (!inRange.isSet) return inValue;
    const double minimum = AsDouble(inRange.minimum), maximum = AsDouble(inRange.maximum);
    if (minimum > maximum) return inValue;
    return std::clamp(inValue, minimum, maximum);
}

} // namespace Orvo
