#pragma once

#include "MediaSupport.h"
#include "ModelSupport.h"

#include "OrvoFFmpeg/MediaPlatform.h"
#include "kescore/String.h"

#include <string>

/// A settings model of a real format over a clip made with the ffmpeg program: its renderers decode on a worker
/// and answer on the user-interface thread, as in the product.
namespace RealMedia {

inline boost::shared_ptr<Orvo::Transcoder> MakeModel(const std::u16string& inClip,
                                                     std::uint32_t inFileType = Tov::FourCC("H264"),
                                                     std::uint32_t inClassID = Tov::FourCC("TWEQ"))
{
    Tov::InterfaceRef<Pell::IExporterModule> module;
    Vantry::GetVantryHost()->FindExporterModule(module, inFileType, inClassID);
    if (!module) return {};
    auto model = TestSupport::MakeModel(module);
    Tov::InterfaceRef<Brn::ISequence> sequence;
    if (Tov::Failed(OrvoFFmpeg::CreateSequenceForFile(inClip, sequence))) return {};
    const auto duration = sequence->GetDuration();
    model->AddPreviewSource(Tov::UnknownRef(sequence->GetMedia()), sequence, sequence->GetTimeDisplay(),
                            kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Invalid, kesmediatypes::kTime_Zero,
                            duration, kesmediatypes::kTime_Zero, duration);
    return model;
}

} // namespace RealMedia
