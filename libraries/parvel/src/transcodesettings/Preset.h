#pragma once

#include "Tov/Unknown.h"
#include "parvel/PresetType.h"

#include <cstdint>
#include <string>

namespace Vantry {
struct IPreset;
}

namespace Orvo {

/// One entry of a preset list, or the current preset of a settings model: a platform preset (which may be
/// missing), its position in the preset manager's list (-1 when it comes from no list), its kind and name.
class Preset
{
public:
    using PlatformPreset = Tov::InterfaceRef<Vantry::IPreset>;

    /// The name comes from the platform preset; empty without one.
    Preset(std::int32_t inIndex, PresetType inType, PlatformPreset inPreset);
    Preset(std::int32_t inIndex, PresetType inType, PlatformPreset inPreset, std::u16string inName);
    Preset(const Preset&);
    Preset& operator=(const Preset&);
    ~Preset();

    /// Two Custom presets are equal; otherwise presets are equal when both lack a platform preset, or when
    /// their platform presets have the same id. Index, type and name do not count.
    virtual bool operator==(const Preset& inOther) const;
    virtual bool operator!=(const Preset& inOther) const;

    const PlatformPreset& GetIPreset() const { return mPreset; }
    void SetIPreset(PlatformPreset inPreset);
    std::int32_t GetIndex() const { return mIndex; }
    void SetIndex(std::int32_t inIndex) { mIndex = inIndex; }
    PresetType GetType() const { return mType; }
    const std::u16string& GetName() const { return mName; }
    /// Equal to the None preset: it has no platform preset.
    bool IsNone() const { return !mPreset; }

    /// Index -1, type none, no platform preset.
    static const Preset& None();
    /// Index -1, type custom, no platform preset at first; applying a Custom preset stores the model's one here.
    /// Shared by every model of the process.
    static Preset& CustomConstant();

private:
    PlatformPreset mPreset;
    std::int32_t mIndex;
    PresetType mType;
    std::u16string mName;
};

} // namespace Orvo
