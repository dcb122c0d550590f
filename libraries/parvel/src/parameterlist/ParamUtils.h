#pragma once

#include "Corv/ExporterParam.h"
#include "parvel/IOrvoExEnumPropertyWidget.h"

#include <cstdint>
#include <string>

/// Lookups and small rules over exporter parameters that rows, views and the edit path share.
namespace Orvo {

using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;
using ParamEditorRef = Tov::InterfaceRef<Corv::IExporterParamEditor>;

namespace ParamIDs {
inline constexpr char16_t kVideoWidth[] = u"KOVXVideoWidth";
inline constexpr char16_t kVideoHeight[] = u"KOVXVideoHeight";
inline constexpr char16_t kVideoAspect[] = u"KOVXVideoAspect";
inline constexpr char16_t kVideoCodec[] = u"KOVXVideoCodec";
inline constexpr char16_t kVideoFPS[] = u"KOVXVideoFPS";
inline constexpr char16_t kVideoMatchSource[] = u"KOVXVideoMatchSource";
inline constexpr char16_t kBasicVideoGroup[] = u"KOVXBasicVideoGroup";
inline constexpr char16_t kFrameSizeLock[] = u"91";
inline constexpr char16_t kVideoTabGroup[] = u"KOVXVideoTabGroup";
inline constexpr char16_t kAudioTabGroup[] = u"KOVXAudioTabGroup";
inline constexpr char16_t kAudienceTabGroup[] = u"KOVXAudienceTabGroup";
inline constexpr char16_t kCaptionTabGroup[] = u"KOVXCaptionTabGroup";
inline constexpr char16_t kHiddenTicksPerFrame[] = u"KOVXHiddenTicksPerFrame";
inline constexpr char16_t kHiddenTimeDisplay[] = u"KOVXHiddenTimeDisplay";
} // namespace ParamIDs

/// The first parameter with the identifier in the tree below root, depth first in display order; outParam is left
/// as it was when none has it.
void FindExporterParam(const ParamRef& inRoot, const std::u16string& inIdentifier, ParamRef& outParam);
ParamRef FindExporterParam(const ParamRef& inRoot, const std::u16string& inIdentifier);
/// The container (type 10) that holds the parameter, or the parameter itself when it is one; empty when none.
void GetOwningParamContainer(ParamRef& outContainer, const ParamRef& inParam);
ParamRef GetOwningParamContainer(const ParamRef& inParam);
/// The parameter's editor; Tov::NullInterfaceException when it has none.
ParamEditorRef EditorOf(const ParamRef& inParam);

/// A parameter's name, description or entry as shown: the localised text of a key, any other text as it is.
std::u16string DisplayText(const std::u16string& inText);

bool CanShowValueListAsRadioButtons(const ParamRef& inParam);
/// Width and height report committed values only: the linked frame-size edit needs one edit per typed value.
bool ShouldNotifyWhileTracking(const ParamRef& inParam);
VDataType ToVDataType(std::uint32_t inParamType);

/// The parameter's range, when it has one (minimum or maximum not 0).
struct ParamRange {
    Corv::AnyParamValue minimum;
    Corv::AnyParamValue maximum;
    bool isSet = false;
};
ParamRange GetParamRange(const ParamRef& inParam);
/// The value kept within the parameter's range; unchanged without a range.
std::int64_t ClampToRange(std::int64_t inValue, const ParamRange& inRange);
double ClampToRange(double inValue, const ParamRange& inRange);

} // namespace Orvo
