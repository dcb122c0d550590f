#pragma once

#include "FormatDescription.h"

#include "Corv/ExporterParam.h"

namespace OrvoFFmpeg {

/// A target multigroup with the format's rows and their defaults.
Tov::InterfaceRef<Corv::IExporterParam>
CreateTargetParams(const FormatDescription& inFormat, const std::u16string& inIdentifier, const std::u16string& inName);

/// Reading the rows back; each gives inDefault when the target lacks the row.
namespace TargetValues {
std::int32_t Int(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID, std::int32_t inDefault);
std::int64_t Int64(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID,
                   std::int64_t inDefault);
double Float(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID, double inDefault);
bool Bool(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID, bool inDefault);
/// False also for an optional row that is switched off.
bool IsOn(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID);
Corv::ParamPoint Point(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID,
                       Corv::ParamPoint inDefault);
Corv::BinaryData Bytes(const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, const char16_t* inID);
} // namespace TargetValues

/// The default audio streams of a format with several: one stereo stream.
Corv::BinaryData DefaultAudioStreams(const FormatDescription& inFormat);

} // namespace OrvoFFmpeg
