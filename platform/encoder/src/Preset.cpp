/*
 * Wraps preset data in an object and fits stored parameters onto the structure a format defines.
 * BuildFromTemplate copies a pattern from the format for each stored top-level member that has
 * one, and ApplyStoredValues fills the copy by walking both trees side by side.
 * CheckStoredAudioStreams walks the trees beforehand without changing them. Both walks choose
 * partners with PatternOf and FindMember, so a change to the pairing reaches the check and the
 * filling alike.
 */
#include "PresetData.h"

#include "Pell/AudioChannelConfiguration.h"
#include "Vantry/Encoder.h"
#include "Vantry/Results.h"
#include "kescore/String.h"

#include <optional>

namespace Vantry::detail {

Tov::InterfaceRef<IPreset> Preset::Clone(bool inNewID)
{
    // Copying the struct copies references to the lists, so these are cloned, or an edit of one
    // preset would show in the other. The ID stays the same unless a new one is asked for.
    PresetData copy = mData;
    copy.mTargets = Pell::CloneParamList(mData.mTargets);
    if (mData.mEffects) copy.mEffects = Pell::CloneParamList(mData.mEffects);
    if (inNewID) copy.mID = Tov::Guid::CreateUnique();
    return MakePreset(std::move(copy));
}

std::u16string Preset::GetName(bool inLocalized)
{
    return inLocalized ? kescore::Localize(kescore::ToUTF8(mData.mName)) : mData.mName;
}

std::u16string Preset::GetDescription(bool inLocalized)
{
    return inLocalized ? kescore::Localize(kescore::ToUTF8(mData.mDescription)) : mData.mDescription;
}

void Preset::GetCropRect(std::int32_t& outLeft, std::int32_t& outTop, std::int32_t& outRight, std::int32_t& outBottom)
{
    outLeft = mData.mCrop.left;
    outTop = mData.mCrop.top;
    outRight = mData.mCrop.right;
    outBottom = mData.mCrop.bottom;
}

// Null for a preset of another class, which callers must test. The pointer leads into the preset
// and is good only while that lives.
PresetData* DataOf(const Tov::InterfaceRef<IPreset>& inPreset)
{
    auto* preset = dynamic_cast<Preset*>(inPreset.Get());
    return preset ? &preset->Data() : nullptr;
}

Tov::InterfaceRef<IPreset> MakePreset(PresetData inData)
{
    // Targets are thus never null in a preset made here, while effects may be.
    if (!inData.mTargets) inData.mTargets = Corv::CreateExporterParamList();
    return Tov::InterfaceRef<IPreset>(Tov::MakeRef<Preset>(std::move(inData)).Get());
}

namespace {

Tov::InterfaceRef<Corv::IExporterParam> FindMember(const Tov::InterfaceRef<Corv::IExporterParamList>& inList,
                                                   const std::u16string& inIdentifier)
{
    // Direct members come first, so a same-named entry found by the list's own search cannot take
    // their place.
    for (const auto& param : inList->GetParams())
        if (param->GetIdentifier() == inIdentifier) return param;
    return inList->FindParam(inIdentifier);
}

bool IsGroupType(Corv::ExporterParamType inType)
{
    return inType == Corv::kExParamType_Group || inType == Corv::kExParamType_Container ||
           inType == Corv::kExParamType_MultiGroup;
}

std::optional<Pell::AudioChannelConfigurationParam> ReadStreams(const Tov::InterfaceRef<Corv::IExporterParam>& inParam)
{
    Pell::AudioChannelConfigurationParam streams;
    if (!streams.InitializeFromSerializedData(inParam->GetBinaryData())) return std::nullopt;
    return streams;
}

/// The stored streams under the limit of the format's own value: a stored value does not raise the limit.
Corv::BinaryData StreamsUnderFormatLimit(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                                         const Tov::InterfaceRef<Corv::IExporterParam>& inTarget)
{
    auto stored = ReadStreams(inStored);
    const auto format = ReadStreams(inTarget);
    if (!stored || !format) return inStored->GetBinaryData();
    // Only the limit is replaced: stored 64 and format 8 give 8. The stream and channel counts
    // stay, which is why ApplyPreset runs CheckStoredAudioStreams first.
    stored->SetMaxNumAudioChannels(format->GetMaxNumAudioChannels());
    return stored->SerializeChannelConfiguration();
}

/// The member of the format's list that takes a stored top-level parameter: the one of its identifier, else, for a
/// target, the format's first target.
Tov::InterfaceRef<Corv::IExporterParam> PatternOf(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                                                  const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate)
{
    Tov::InterfaceRef<Corv::IExporterParam> pattern, firstTarget;
    for (const auto& param : inTemplate->GetParams()) {
        if (param->GetIdentifier() == inStored->GetIdentifier()) pattern = param;
        if (!firstTarget && param->GetIdentifier() != kPublishMultiGroup) firstTarget = param;
    }
    // A stored third target gets the first target of a one-target template as its pattern; a
    // publish group without a counterpart gets none, so it is never built as a target.
    if (!pattern && inStored->GetIdentifier() != kPublishMultiGroup) pattern = firstTarget;
    return pattern;
}

Tov::Result CheckStoredStreams(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                               const Tov::InterfaceRef<Corv::IExporterParam>& inTarget, std::u16string* outMessage)
{
    if (inTarget->GetDataType() == Corv::kExParamType_AudioStreams) {
        const auto stored = ReadStreams(inStored);
        const auto format = ReadStreams(inTarget);
        if (!stored || !format) return Tov::kResult_OK;
        const auto limit = format->GetMaxNumAudioChannels();
        // Both counts share the limit. With a limit of 8, 8 channels in 2 streams pass and 10
        // channels fail.
        if (stored->GetTotalChannelCount() <= limit && stored->GetStreamCount() <= limit) return Tov::kResult_OK;
        if (outMessage)
            *outMessage =
                kescore::Localize("$$$/Vantry/Error/PresetAudioChannels=The preset holds @0 audio channels in "
                                  "@1 streams; this format takes at most @2.",
                                  {kescore::NumberToString(std::int64_t(stored->GetTotalChannelCount())),
                                   kescore::NumberToString(std::int64_t(stored->GetStreamCount())),
                                   kescore::NumberToString(std::int64_t(limit))});
        return kResult_Vantry_PresetTooManyAudioStreams;
    }
    const auto storedChildren = inStored->GetChildren();
    const auto targetChildren = inTarget->GetChildren();
    if (!storedChildren || !targetChildren) return Tov::kResult_OK;
    // Children without a partner are skipped, as ApplyStoredValues will not copy them either; the
    // first failure ends the walk.
    for (const auto& child : storedChildren->GetParams())
        if (const auto match = FindMember(targetChildren, child->GetIdentifier()))
            if (const auto result = CheckStoredStreams(child, match, outMessage); Tov::Failed(result)) return result;
    return Tov::kResult_OK;
}

} // namespace

void ApplyStoredValues(const Tov::InterfaceRef<Corv::IExporterParam>& inStored,
                       const Tov::InterfaceRef<Corv::IExporterParam>& inTarget)
{
    const auto editor = inTarget.Query<Corv::IExporterParamEditor>();
    // Without an editor the whole branch is left as it was, children included.
    if (!editor) return;
    if (inTarget->GetDataType() == Corv::kExParamType_AudioStreams) {
        editor->SetBinaryData(StreamsUnderFormatLimit(inStored, inTarget));
    } else {
        Corv::AnyParamValue value;
        if (inStored->GetValue(value)) editor->SetValue(value);
    }
    // The target decides which states are taken over, so a stored one cannot switch off a
    // parameter that is not optional.
    if (inTarget->IsOptional()) editor->SetEnabled(inStored->IsEnabled());
    if (IsGroupType(inTarget->GetDataType())) editor->SetDisabled(inStored->IsDisabled());
    if (inTarget->GetDataType() == Corv::kExParamType_MultiGroup) {
        editor->SetDisplayName(inStored->GetDisplayName());
        editor->SetTargetNumber(inStored->GetTargetNumber());
        editor->SetBitRate(inStored->GetBitRate());
    }
    const auto storedChildren = inStored->GetChildren();
    const auto targetChildren = inTarget->GetChildren();
    if (!storedChildren || !targetChildren) return;
    // Driven by the stored side: a target child with no stored partner keeps the value it had.
    for (const auto& child : storedChildren->GetParams())
        if (const auto match = FindMember(targetChildren, child->GetIdentifier())) ApplyStoredValues(child, match);
}

// The result follows the order of the stored members: three stored targets and a template with one
// give three copies of it. A template member that no stored one is paired with does not appear in
// it.
Tov::InterfaceRef<Corv::IExporterParamList>
BuildFromTemplate(const Tov::InterfaceRef<Corv::IExporterParamList>& inStored,
                  const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate)
{
    auto result = Corv::CreateExporterParamList();
    for (const auto& stored : inStored->GetParams()) {
        const auto pattern = PatternOf(stored, inTemplate);
        if (!pattern) continue;
        // Duplicate puts the copy into the result; the stored identifier set next keeps copies of
        // one pattern apart.
        const auto copy = pattern->Duplicate(result);
        if (const auto editor = copy.Query<Corv::IExporterParamEditor>())
            editor->SetIdentifier(stored->GetIdentifier());
        ApplyStoredValues(stored, copy);
    }
    return result;
}

// Meant to run before BuildFromTemplate with the same two lists; a stored member without a pattern
// is ignored, as it would be dropped there too.
Tov::Result CheckStoredAudioStreams(const Tov::InterfaceRef<Corv::IExporterParamList>& inStored,
                                    const Tov::InterfaceRef<Corv::IExporterParamList>& inTemplate,
                                    std::u16string* outMessage)
{
    for (const auto& stored : inStored->GetParams())
        if (const auto pattern = PatternOf(stored, inTemplate))
            if (const auto result = CheckStoredStreams(stored, pattern, outMessage); Tov::Failed(result)) return result;
    return Tov::kResult_OK;
}

} // namespace Vantry::detail
