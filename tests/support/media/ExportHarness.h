#pragma once

#include "Corv/ExporterParam.h"
#include "Vantry/Encoder.h"
#include "Vantry/ExportWriter.h"
#include "Vantry/VantryHost.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

/// One export of a media file through the real formats, as the export dialog runs it: a sequence of the file, an
/// encoder of the format, its settings changed by identifier, a writer started and followed to its end.
namespace MediaSupport {

class ExportHarness
{
public:
    /// The format by its four-character codes (Tov::FourCC("H264"), Tov::FourCC("TWEQ")).
    ExportHarness(const std::u16string& inSource, std::uint32_t inFileType, std::uint32_t inClassID);
    ~ExportHarness();

    Vantry::IEncoder& Encoder() { return *mEncoder; }
    const Tov::InterfaceRef<Brn::ISequence>& Sequence() const { return mSequence; }

    /// Sets a parameter of the selected target and tells the encoder, as a row of the dialog does.
    void Set(const std::u16string& inID, const Corv::ParamData& inValue);
    void ApplyPreset(const std::u16string& inName);
    void SetCrop(int inLeft, int inTop, int inRight, int inBottom);
    void SetScaling(std::uint32_t inMode);

    /// Starts the export of [in, out) seconds and waits for its end; the writer's result.
    Tov::Result Export(const std::u16string& inPath, double inIn, double inOut);
    /// Starts and returns at once.
    void Start(const std::u16string& inPath, double inIn, double inOut);
    /// Waits until the writer reported its end; false after the time.
    bool WaitForEnd(double inSeconds = 60);
    Vantry::IExportWriter& Writer() { return *mWriter; }
    std::vector<std::u16string> OutputFiles(const std::u16string& inPath);
    /// The detail of the last error event of the encoder: the sentence for the user.
    std::u16string LastError() const { return mLastError; }
    float LastProgress() const { return mLastProgress; }
    /// The highest progress that reached the user-interface thread as a message.
    float PostedProgress() const { return mPostedProgress; }

private:
    class Listener;

    Tov::InterfaceRef<Vantry::IVantryHost> mHost;
    Tov::InterfaceRef<Pell::IExporterModule> mModule;
    Tov::InterfaceRef<Brn::ISequence> mSequence;
    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    Tov::InterfaceRef<Vantry::IExportWriter> mWriter;
    std::unique_ptr<Listener> mListener;
    std::u16string mLastError;
    std::atomic<float> mLastProgress{0};
    float mPostedProgress = 0;
    bool mEnded = false;
};

} // namespace MediaSupport
