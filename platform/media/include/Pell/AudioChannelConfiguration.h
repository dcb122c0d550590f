#pragma once

#include "Corv/BinaryData.h"
#include "kesmediatypes/AudioChannelLayout.h"

#include <cstdint>
#include <vector>

namespace Pell {

/// The audio streams an exporter writes, each with its channel layout, and the rules of the exporter: the most
/// channels over all streams, the layouts it allows (none listed: any), how the streams are used and which are
/// processed. A value type; the value of an audio-streams parameter is its serialised form.
class AudioChannelConfigurationParam
{
public:
    /// How the streams are used; with kUseScenario_Process each stream can be switched on or off.
    enum UseScenario : std::uint32_t { kUseScenario_Output = 0, kUseScenario_Input = 1, kUseScenario_Process = 2 };

    AudioChannelConfigurationParam() = default;

    std::uint64_t GetStreamCount() const { return mStreams.size(); }
    /// False for an index out of range.
    bool GetStream(std::uint64_t inIndex, kesmediatypes::AudioChannelLayout& outLayout) const;
    void RemoveAllStreams() { mStreams.clear(); }
    /// False, and nothing added, when the layout is empty or the channel limit would be passed.
    bool AppendStream(const kesmediatypes::AudioChannelLayout& inLayout);
    std::uint64_t GetTotalChannelCount() const;

    std::uint64_t GetMaxNumAudioChannels() const { return mMaxChannels; }
    void SetMaxNumAudioChannels(std::uint64_t inMaximum) { mMaxChannels = inMaximum; }
    /// True when no layouts are listed or the layout is one of them.
    bool AllowsChannelLayout(const kesmediatypes::AudioChannelLayout& inLayout) const;
    const std::vector<kesmediatypes::AudioChannelLayout>& GetAllowedChannelLayouts() const { return mAllowed; }
    void SetAllowedChannelLayouts(std::vector<kesmediatypes::AudioChannelLayout> inLayouts)
    {
        mAllowed = std::move(inLayouts);
    }

    UseScenario GetUseScenario() const { return mUseScenario; }
    void SetUseScenario(UseScenario inScenario) { mUseScenario = inScenario; }
    const std::vector<bool>& GetStreamSelection() const { return mSelection; }
    void SetStreamSelection(std::vector<bool> inSelection) { mSelection = std::move(inSelection); }

    /// Reads the serialised form; false, and the object unchanged, when the bytes are not one.
    bool InitializeFromSerializedData(const Corv::BinaryData& inData);
    Corv::BinaryData SerializeChannelConfiguration() const;

    bool operator==(const AudioChannelConfigurationParam&) const = default;

private:
    std::vector<kesmediatypes::AudioChannelLayout> mStreams;
    std::uint64_t mMaxChannels = 32;
    std::vector<kesmediatypes::AudioChannelLayout> mAllowed;
    UseScenario mUseScenario = kUseScenario_Output;
    std::vector<bool> mSelection;
};

namespace AudioChannelConfiguration {
/// The selection flag of a stream that has none yet.
inline constexpr bool kFallbackIfSelectionIsNotSet = true;

inline AudioChannelConfigurationParam::UseScenario GetUseScenario(const AudioChannelConfigurationParam& inConfig)
{
    return inConfig.GetUseScenario();
}
/// One flag per stream; streams without a flag get kFallbackIfSelectionIsNotSet. Always true.
bool GetStreamSelection(const AudioChannelConfigurationParam& inConfig, std::vector<bool>& outFlags);
/// Always true.
bool SetStreamSelection(AudioChannelConfigurationParam& inConfig, const std::vector<bool>& inFlags);
} // namespace AudioChannelConfiguration

} // namespace Pell
