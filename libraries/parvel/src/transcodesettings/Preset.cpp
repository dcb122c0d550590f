/*
 * Ties a platform preset to an index, a type and a name; equality looks at the type and the
 * platform preset's id, not at index or name. CustomConstant hands out one mutable instance, so a
 * change through it reaches all its users.
 */
#include "Preset.h"

#include "Vantry/Preset.h"

namespace Orvo {

namespace {
std::u16string NameOf(const Preset::PlatformPreset& inPreset)
{
    return inPreset ? inPreset->GetName(true) : std::u16string();
}
} // namespace

Preset::Preset(std::int32_t inIndex, PresetType inType, PlatformPreset inPreset)
    : Preset(inIndex, inType, inPreset, NameOf(inPreset))
{
}

Preset::Preset(std::int32_t inIndex, PresetType inType, PlatformPreset inPreset, std::u16string inName)
    : mPreset(std::move(inPreset)), mIndex(inIndex), mType(inType), mName(std::move(inName))
{
}

Preset::Preset(const Preset&) = default;
Preset& Preset::operator=(const Preset&) = default;
Preset::~Preset() = default;

bool Preset::operator==(const Preset& inOther) const
{
    if (mType == kPresetType_Custom && inOther.mType == kPresetType_Custom) return true;
    // Two presets without a platform preset are equal even when their types differ.
    if (!inOther.mPreset) return !mPreset;
    if (!mPreset) return false;
    return mPreset->GetID() == inOther.mPreset->GetID();
}

bool Preset::operator!=(const Preset& inOther) const
{
    return !(*this == inOther);
}

void Preset::SetIPreset(PlatformPreset inPreset)
{
    // mName keeps its old value.
    mPreset = std::move(inPreset);
}

const Preset& Preset::None()
{
    static const Preset none(-1, kPresetType_None, nullptr, {});
    return none;
}

Preset& Preset::CustomConstant()
{
    static Preset custom(-1, kPresetType_Custom, nullptr, {});
    return custom;
}

} // namespace Orvo
