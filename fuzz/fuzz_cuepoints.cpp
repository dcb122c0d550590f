// Cue-point files read into a store, with and without a sequence to discard points outside of.

#include "FuzzSupport.h"
#include "Vantry/CuePointStore.h"
#include "Vantry/Results.h"

#include <cstdint>
#include <set>

// Reads the input into a new store twice, first without a sequence, then with one and discarding
// on. An accepted read must give points sorted by time with distinct, non-empty ids, and a second
// store must read the same points back from what the first one wrote. A failed check aborts the
// process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    const auto path = FuzzSupport::WriteInput(inData, inSize, "points.xml");
    // Built on the first input and shared by later ones; it lasts two seconds.
    static const auto sequence = [] {
        Brn::SequenceInfo info;
        info.mDuration = kesmediatypes::kTime_OneSecond + kesmediatypes::kTime_OneSecond;
        return Brn::CreateSequence(info);
    }();
    for (const bool discard : {false, true}) {
        auto store = Vantry::CreateCuePointStore();
        if (discard) store->SetSequence(Tov::InterfaceRef<Brn::ISequence>(sequence.Get()));
        std::vector<Vantry::CuePoint> points;
        const auto result = store->ReadFromFile(path, points, discard);
        // The discarded code does not count as a refusal, so the points that remain are still
        // checked.
        if (result < 0 && result != Vantry::kResult_Vantry_CuePointsDiscarded) {
            if (!points.empty()) FuzzSupport::Broken("points from a refused file");
            continue;
        }
        std::set<Tov::Guid> ids;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Equal times pass; only a step backwards fails.
            if (i > 0 && points[i].mTime < points[i - 1].mTime) FuzzSupport::Broken("points not sorted");
            if (points[i].mID == Tov::Guid() || !ids.insert(points[i].mID).second)
                FuzzSupport::Broken("an empty or shared id");
            if (discard && points[i].mTime < kesmediatypes::kTime_Zero) FuzzSupport::Broken("a point kept outside");
        }
        // What was read is written and read back the same.
        const auto again = FuzzSupport::WorkFolder() / "again.xml";
        if (store->WriteToFile(kescore::ToUTF16(again.native())) < 0) FuzzSupport::Broken("writing failed");
        auto other = Vantry::CreateCuePointStore();
        std::vector<Vantry::CuePoint> reread;
        // Read without discarding, so a difference comes from writing or reading, not from dropped
        // points.
        if (other->ReadFromFile(kescore::ToUTF16(again.native()), reread, false) < 0 || reread != points)
            FuzzSupport::Broken("points changed on a round trip");
    }
    return 0;
}
