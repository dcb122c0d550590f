#include "Pell/AudioChannelConfiguration.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>

namespace Pell {

namespace {

constexpr char kMagic[4] = {'A', 'C', 'C', '1'};
// Far above any real configuration; keeps a damaged count from allocating without bound.
constexpr std::uint32_t kMaxCount = 4096;

class Writer
{
public:
    void Put32(std::uint32_t inValue) { PutBytes(&inValue, 4); }
    void Put64(std::uint64_t inValue) { PutBytes(&inValue, 8); }
    void PutBytes(const void* inData, std::size_t inSize) { mBytes.append(static_cast<const char*>(inData), inSize); }
    void PutLayout(const kesmediatypes::AudioChannelLayout& inLayout)
    {
        Put32(std::uint32_t(inLayout.size()));
        for (const auto channel : inLayout)
            Put32(channel);
    }
    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

class Reader
{
public:
    explicit Reader(std::string_view inBytes) : mBytes(inBytes) {}
    template <class T>
    std::optional<T> Get()
    {
        if (mBytes.size() - mPosition < sizeof(T)) return std::nullopt;
        T value;
        std::memcpy(&value, mBytes.data() + mPosition, sizeof(T));
        mPosition += sizeof(T);
        return value;
    }
    std::optional<kesmediatypes::AudioChannelLayout> GetLayout()
    {
        const auto count = Get<std::uint32_t>();
        if (!count || *count > kMaxCount) return std::nullopt;
        kesmediatypes::AudioChannelLayout layout;
        for (std::uint32_t i = 0; i < *count; ++i) {
            const auto channel = Get<std::uint32_t>();
            if (!channel) return std::nullopt;
            layout.push_back(*channel);
        }
        return layout;
    }
    bool AtEnd() const { return mPosition == mBytes.size(); }

private:
    std::string_view mBytes;
    std::size_t mPosition = 0;
};

} // namespace

bool AudioChannelConfigurationParam::GetStream(std::uint64_t inIndex,
                                               kesmediatypes::AudioChannelLayout& outLayout) const
{
    if (inIndex >= mStreams.size()) return false;
    outLayout = mStreams[inIndex];
    return true;
}

bool AudioChannelConfigurationParam::AppendStream(const kesmediatypes::AudioChannelLayout& inLayout)
{
    if (inLayout.empty() || GetTotalChannelCount() + inLayout.size() > mMaxChannels) return false;
    mStreams.push_back(inLayout);
    return true;
}

std::uint64_t AudioChannelConfigurationParam::GetTotalChannelCount() const
{
    return std::accumulate(mStreams.begin(), mStreams.end(), std::uint64_t(0),
                           [](std::uint64_t inSum, const auto& inLayout) { return inSum + inLayout.size(); });
}

bool AudioChannelConfigurationParam::AllowsChannelLayout(const kesmediatypes::AudioChannelLayout& inLayout) const
{
    return mAllowed.empty() || std::find(mAllowed.begin(), mAllowed.end(), inLayout) != mAllowed.end();
}

Corv::BinaryData AudioChannelConfigurationParam::SerializeChannelConfiguration() const
{
    Writer writer;
    writer.PutBytes(kMagic, sizeof kMagic);
    writer.Put32(mUseScenario);
    writer.Put64(mMaxChannels);
    writer.Put32(std::uint32_t(mStreams.size()));
    for (const auto& stream : mStreams)
        writer.PutLayout(stream);
    writer.Put32(std::uint32_t(mAllowed.size()));
    for (const auto& layout : mAllowed)
        writer.PutLayout(layout);
    writer.Put32(std::uint32_t(mSelection.size()));
    for (const bool flag : mSelection)
        writer.PutBytes(flag ? "\1" : "\0", 1);
    return Corv::BinaryData(writer.Bytes());
}

bool AudioChannelConfigurationParam::InitializeFromSerializedData(const Corv::BinaryData& inData)
{
    const auto bytes = inData.AsStringView();
    if (bytes.size() < sizeof kMagic || bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
        return false;
    Reader reader(bytes.substr(sizeof kMagic));
    AudioChannelConfigurationParam result;
    const auto scenario = reader.Get<std::uint32_t>();
    const auto maximum = reader.Get<std::uint64_t>();
    if (!scenario || *scenario > kUseScenario_Process || !maximum) return false;
    result.mUseScenario = UseScenario(*scenario);
    result.mMaxChannels = *maximum;
    for (auto* list : {&result.mStreams, &result.mAllowed}) {
        const auto count = reader.Get<std::uint32_t>();
        if (!count || *count > kMaxCount) return false;
        for (std::uint32_t i = 0; i < *count; ++i) {
            auto layout = reader.GetLayout();
            if (!layout) return false;
            list->push_back(std::move(*layout));
        }
    }
    const auto flags = reader.Get<std::uint32_t>();
    if (!flags || *flags > kMaxCount) return false;
    for (std::uint32_t i = 0; i < *flags; ++i) {
        const auto flag = reader.Get<std::uint8_t>();
        if (!flag) return false;
        result.mSelection.push_back(*flag != 0);
    }
    if (!reader.AtEnd()) return false;
    *this = std::move(result);
    return true;
}

namespace AudioChannelConfiguration {

bool GetStreamSelection(const AudioChannelConfigurationParam& inConfig, std::vector<bool>& outFlags)
{
    outFlags = inConfig.GetStreamSelection();
    outFlags.resize(inConfig.GetStreamCount(), kFallbackIfSelectionIsNotSet);
    return true;
}

bool SetStreamSelection(AudioChannelConfigurationParam& inConfig, const std::vector<bool>& inFlags)
{
    inConfig.SetStreamSelection(inFlags);
    return true;
}

} // namespace AudioChannelConfiguration

} // namespace Pell
