#pragma once

#include "Corv/ExporterParam.h"
#include "Vantry/Encoder.h"
#include "Vantry/Multiplexer.h"

#include <string>
#include <vector>

namespace OrvoFFmpeg {

/// Identifiers of the publish settings.
namespace PublishID {
inline constexpr char16_t kCopyGroup[] = u"CopyToFolderPublishGroup";
inline constexpr char16_t kCopyFolder[] = u"CopyToFolderPath";
} // namespace PublishID

/// The publish multigroup of a format: "Copy to Folder", off at first.
Tov::InterfaceRef<Corv::IExporterParam> CreatePublishParams();

/// The publish job "copy to folder": when the encode has ended, copies the written files into a folder, with
/// progress; a file of the same name there is never replaced, and a stopped copy leaves nothing behind.
class ICopyToFolderJob : public Vantry::IPostProcessJob
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("4D7A1C38-9B2E-4F61-A0D5-6E3B8C2F1A97");
    using BaseInterface = Vantry::IPostProcessJob;

    virtual void SetFiles(std::vector<std::u16string> inFiles) = 0;
    /// The export failed: there is nothing to copy, and the job is no longer active.
    virtual void Abandon() = 0;
};

/// Puts a copy job into the post-encode object's job list when the encoder's publish settings ask for one
/// (removing the jobs of an earlier export); empty when they do not.
Tov::InterfaceRef<ICopyToFolderJob> AddPublishJobs(Vantry::IEncoder& inEncoder, const Tov::UnknownRef& inPostProcessor);

} // namespace OrvoFFmpeg
