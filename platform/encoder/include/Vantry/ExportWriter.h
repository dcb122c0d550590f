#pragma once

#include "Corv/BinaryData.h"
#include "Tov/Messaging.h"
#include "Tov/Result.h"
#include "Tov/Unknown.h"
#include "kesmediatypes/Time.h"

#include <functional>
#include <string>
#include <vector>

namespace Vantry {

/// Progress of an export, 0 to 1; called on the encoding thread.
using ExportProgressCallback = std::function<void(float inProgress)>;

/// Writes the output of one export. Made by IVantryHost::CreateExportWriter for an exporter module, then given the
/// encoder (SetEncoder) and the settings, then started. StartExport returns at once: the encode runs on a worker
/// thread, calls the progress callback, and at the end posts Tov::OperationCompleteMessage (and, on the way,
/// Vantry::OperationProgressMessage: the progress, with a description of the work when there is one to give) to
/// the user-interface thread for the listeners. GetResult is 0 while all goes well, and the failure's code once
/// one happened (kResult_Aborted after StopExport with cancel); GetErrorText then says why.
class IExportWriter : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("F4D8B1A6-3E7C-4259-91B0-6C2E5A9D7F13");

    /// The files an export to the path writes (the path itself, and any side files).
    virtual Tov::Result GetOutputFiles(const std::u16string& inPath, std::vector<std::u16string>& outFiles) = 0;
    virtual Tov::Result StartExport(const std::u16string& inPath, kesmediatypes::TickTime inIn,
                                    kesmediatypes::TickTime inOut) = 0;
    virtual void SetRange(kesmediatypes::TickTime inIn, kesmediatypes::TickTime inOut) = 0;
    /// Ends a running export; inCancel removes what was written so far. Waits for the worker to stop.
    virtual void StopExport(bool inCancel) = 0;
    virtual Tov::Result GetResult() = 0;
    /// Once the export failed, the sentence that says why, as the writer reports it in its error event; empty while
    /// all goes well, and after a failure the writer has no sentence for.
    virtual std::u16string GetErrorText() = 0;
    virtual void AddListener(Tov::Listener* inListener) = 0;
    virtual void RemoveListener(Tov::Listener* inListener) = 0;
    /// The encoder's export object (IEncoder::GetEncoderObject); the two words are reserved (0).
    virtual Tov::Result SetEncoder(const Tov::UnknownRef& inEncoderObject, std::uint32_t inReserved1,
                                   std::uint32_t inReserved2) = 0;
    virtual void SetOutputPath(const std::u16string& inPath) = 0;
    virtual void SetXMP(const Corv::BinaryData& inPacket) = 0;
    virtual void SetMetadataExportTemplate(const std::u16string& inName) = 0;
    virtual void SetMetadataRulesTemplate(const std::u16string& inName) = 0;
    virtual void SetXMPExportOptions(std::uint32_t inOptions) = 0;
    virtual void SetSourceStartTime(kesmediatypes::TickTime inTime) = 0;
    virtual void SetDropFrame(bool inDropFrame) = 0;
    virtual void SetUsePreviews(bool inUse) = 0;
    virtual void SetMaximumRenderQuality(bool inMaximum) = 0;
    virtual void SetTimeInterpolation(std::uint32_t inInterpolation) = 0;
    /// kTime_Invalid: no start time code.
    virtual void SetStartTimecode(kesmediatypes::TickTime inTime) = 0;
    virtual void SetProgressCallback(ExportProgressCallback inCallback) = 0;
    /// The post-encode object (IPostProcessJobList) whose jobs run after the encode.
    virtual void SetPostProcessor(const Tov::UnknownRef& inPostProcessor) = 0;
    virtual void SetHostFlag(bool inFlag) = 0;
    virtual void SetHostValue(std::int64_t inValue) = 0;
};

} // namespace Vantry
