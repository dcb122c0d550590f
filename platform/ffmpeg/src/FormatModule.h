/*
 * Declares the module through which the encoder host drives one format. The overrides answer the
 * host from a shared, read-only description and from the encoder passed to each call, so the class
 * adds no export state of its own. The private helpers adjust dependent rows after an edit or a
 * refresh.
 */
#pragma once

#include "FormatDescription.h"

#include <memory>

namespace OrvoFFmpeg {

/// The exporter module of a format: the generic module of the encoder host, filled from the description.
class FormatModule final : public Vantry::ExporterModuleBase
{
public:
    // The description must not be null, as it is read while the base class is being constructed.
    explicit FormatModule(std::shared_ptr<const FormatDescription> inFormat);

    Tov::InterfaceRef<Corv::IExporterParamList> CreateDefaultParams() override;
    Tov::InterfaceRef<Corv::IExporterParamList> CreateSystemTargets() override;
    std::vector<Vantry::SystemPresetInfo> GetSystemPresets() override { return mFormat->presets; }
    void OnParamChanged(Vantry::IEncoder& inEncoder, const std::u16string& inContainerID,
                        const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                        Vantry::ParamChangeAnswer& outAnswer) override;
    void RefreshMatchedParams(Vantry::IEncoder& inEncoder) override;
    // FollowMatchSource fetches its values through this override, so the units returned here must
    // be those the rows store.
    bool GetSourceValue(Vantry::IEncoder& inEncoder, const std::u16string& inParamID,
                        Corv::ParamData& outValue) override;
    bool GetOutputVideoInfo(Vantry::IEncoder& inEncoder, std::uint32_t inStream,
                            Vantry::OutputVideoInfo& outInfo) override;
    void GetSummary(Vantry::IEncoder& inEncoder, Vantry::EncoderSummary& outSummary) override;
    bool ExportsStillSequence(Vantry::IEncoder& inEncoder) override;
    Tov::InterfaceRef<Vantry::IPreviewRenderer> CreatePreviewRenderer(Vantry::IEncoder& inEncoder,
                                                                      bool inOutput) override;
    Tov::InterfaceRef<Vantry::IExportWriter> CreateExportWriter(const Tov::UnknownRef& inSource) override;

private:
    /// Match Source on: the matched rows take the source's values and are disabled; off: they are enabled.
    void FollowMatchSource(Vantry::IEncoder& inEncoder, bool inMatch, Vantry::ParamChangeAnswer& outAnswer);
    // Enables the alpha switch only while the selected codec keeps transparency; does nothing if
    // the target has no such row.
    void FollowCodec(Vantry::IEncoder& inEncoder, Vantry::ParamChangeAnswer& outAnswer);
    // Rounds an edited width or height down to an even number, at least 2, when the target needs
    // it.
    void KeepSizeEven(Vantry::IEncoder& inEncoder, const Tov::InterfaceRef<Corv::IExporterParam>& inParam,
                      Vantry::ParamChangeAnswer& outAnswer);

    // Shared with the preview renderers and writers made here; being const, it can't be changed
    // through any of them.
    std::shared_ptr<const FormatDescription> mFormat;
};

} // namespace OrvoFFmpeg
