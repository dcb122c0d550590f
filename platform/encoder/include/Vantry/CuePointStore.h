#pragma once

#include "Brn/Sequence.h"
#include "Tov/Result.h"
#include "kesmediatypes/Time.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantry {

struct CuePointParameter {
    std::u16string mName;
    std::u16string mValue;
    bool operator==(const CuePointParameter&) const = default;
};

inline constexpr std::uint32_t kCuePointType_Event = 0;
inline constexpr std::uint32_t kCuePointType_Navigation = 1;

struct CuePoint {
    std::u16string mName;
    /// Relative to the start of the source.
    kesmediatypes::TickTime mTime = kesmediatypes::kTime_Zero;
    std::uint32_t mType = kCuePointType_Event;
    std::vector<CuePointParameter> mParameters;
    /// Given by the store; all zero for a point it has not seen.
    Tov::Guid mID;
    bool operator==(const CuePoint&) const = default;
};

/// The cue points of an export. Kept with the sequence, so that the points outlive a change of format.
class ICuePointStore : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("9E4F1B7D-3C2A-4865-B0D9-7A5E3F1C6B28");

    /// Every point, sorted by time (points of one time in the order they were added).
    virtual void GetCuePoints(std::vector<CuePoint>& outPoints) = 0;
    /// Adds the point and writes its id into it. A point with an id the store does not hold keeps that id.
    virtual void AddCuePoint(CuePoint& ioPoint) = 0;
    /// False when no point has the id.
    virtual bool RemoveCuePoint(const Tov::Guid& inID) = 0;
    /// Replaces the point with the id (which it keeps); false when none has it.
    virtual bool UpdateCuePoint(const Tov::Guid& inID, const CuePoint& inPoint) = 0;
    /// Replaces the points by those of the file and gives them back. With inDiscardOutside, points outside the
    /// sequence (before 0 or after its duration) are left out and the result is kResult_Vantry_CuePointsDiscarded.
    /// A file that cannot be read or is not a cue-point file changes nothing and gives a failure.
    virtual Tov::Result ReadFromFile(const std::u16string& inPath, std::vector<CuePoint>& outPoints,
                                     bool inDiscardOutside) = 0;
    /// Writes every point (through a safe save); a failure leaves the old file whole.
    virtual Tov::Result WriteToFile(const std::u16string& inPath) = 0;

    /// The sequence whose points these are: the points of each sequence are kept apart.
    virtual void SetSequence(const Tov::InterfaceRef<Brn::ISequence>& inSequence) = 0;
    virtual Tov::InterfaceRef<Brn::ISequence> GetSequence() = 0;
};

/// A store of its own, not tied to an encoder.
Tov::InterfaceRef<ICuePointStore> CreateCuePointStore();

} // namespace Vantry
