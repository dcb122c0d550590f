#include "ExportMetadata.h"

#include "Transcoder.h"

#include "parvel/ParvelCallbacks.h"

#include "Vantry/XMPMetadata.h"
#include "xmp/XMP.h"

namespace OrvoUI {

namespace {

constexpr std::uint32_t kSourceKind_Clip = 2;

} // namespace

Corv::BinaryData ExportXMPOf(Orvo::Transcoder& inModel, kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut)
{
    const std::string_view output(reinterpret_cast<const char*>(inModel.GetXMPData()), inModel.GetXMPDataSize());
    // A clip's packet already holds the clip's metadata as the user edited it: merging the source's again would
    // bring back what the user removed.
    if (!inModel.CanIncludeSourceXMP() || inModel.GetSourceKind() == kSourceKind_Clip) return Corv::BinaryData(output);
    Corv::BinaryData source = inModel.GetSourceXMP();
    if (source.IsEmpty())
        if (const auto callbacks = inModel.GetParvelCallbacks()) source = callbacks->OnGetSourceXMP(inIn, inOut);
    if (source.IsEmpty()) return Corv::BinaryData(output);
    std::string merged;
    try {
        Vantry::MergeXMPData(source.AsStringView(), output, merged);
    } catch (const XMP_Error&) {
        return Corv::BinaryData(output);
    }
    return Corv::BinaryData(merged);
}

} // namespace OrvoUI
