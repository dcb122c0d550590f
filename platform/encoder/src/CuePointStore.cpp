/*
 * Keeps a list of cue points per sequence and moves it to and from a small XML file. A store
 * starts with a private empty list; SetSequence swaps it for the list filed under that sequence's
 * station, so stores set to one sequence edit the same points. The members work through mPoints
 * while holding the store's mutex, and each change that adds, alters or loads points sorts the
 * list by time again. Reading replaces the whole list, and only after the complete document has
 * parsed; writing builds the document from the list and then saves it.
 */
#include "Vantry/CuePointStore.h"

#include "Vantry/Results.h"
#include "kescore/Error.h"
#include "kescore/FileSupport.h"
#include "kescore/String.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

namespace Vantry {

namespace {

namespace fs = kescore::filesupport;
using Points = std::vector<CuePoint>;

// The points of each sequence, kept by the sequence's station (unique for its life), so that an encoder made for
// another format finds them again.
struct SequencePoints {
    // Guards the map itself: lookups and the creation of entries in PointsOf. It is not held while
    // a store works on a list.
    std::mutex mMutex;
    // The map holds a reference of its own to each list, so the points remain after the store that
    // made them is gone.
    std::map<Tov::StationID, std::shared_ptr<Points>> mPoints;
};
SequencePoints& TheSequencePoints()
{
    static auto* points = new SequencePoints;
    return *points;
}

std::shared_ptr<Points> PointsOf(const Tov::InterfaceRef<Brn::ISequence>& inSequence)
{
    // Without a sequence there is no key to file the points under, so the caller gets a new list
    // that nobody else shares.
    if (!inSequence) return std::make_shared<Points>();
    auto& all = TheSequencePoints();
    std::lock_guard lock(all.mMutex);
    // For a station seen for the first time, operator[] inserts an empty pointer, which the next
    // line fills. Since points is a reference into the map, the new list is filed there too.
    auto& points = all.mPoints[inSequence->GetStationID()];
    if (!points) points = std::make_shared<Points>();
    return points;
}

void SortByTime(Points& ioPoints)
{
    // The stable sort leaves points of equal time in the order they had, so a point added at an
    // occupied time lands after the ones already there.
    std::stable_sort(ioPoints.begin(), ioPoints.end(),
                     [](const CuePoint& inLeft, const CuePoint& inRight) { return inLeft.mTime < inRight.mTime; });
}

bool HasID(const Points& inPoints, const Tov::Guid& inID)
{
    return std::any_of(inPoints.begin(), inPoints.end(), [&](const CuePoint& inPoint) { return inPoint.mID == inID; });
}

[[noreturn]] void Fail()
{
    throw kescore::Error(u"not a cue-point file");
}

Points ParseDocument(std::string_view inBytes)
{
    pugi::xml_document document;
    // Malformed XML, another root element, or a version that is missing or not 1 ends in Fail,
    // whose exception ReadFromFile turns into a result code.
    if (!document.load_buffer(inBytes.data(), inBytes.size(), pugi::parse_default, pugi::encoding_utf8)) Fail();
    const auto root = document.child("CuePoints");
    if (!root || root.attribute("version").as_int(0) != 1) Fail();
    Points points;
    for (const auto node : root.children("CuePoint")) {
        CuePoint point;
        point.mName = kescore::ToUTF16(node.attribute("name").as_string());
        const std::string_view time = node.attribute("time").as_string();
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), ticks);
        // The whole attribute must be one decimal 64-bit number. "120" passes, while "120x" stops
        // before the end, a missing attribute gives empty text, and a number too large sets the
        // error; each of these rejects the whole document, not just the point.
        if (time.empty() || error != std::errc() || end != time.data() + time.size()) Fail();
        point.mTime = kesmediatypes::TickTime(ticks);
        // A missing type counts as an event. The check below relies on kCuePointType_Navigation
        // being the highest value accepted.
        point.mType = node.attribute("type").as_uint(kCuePointType_Event);
        if (point.mType > kCuePointType_Navigation) Fail();
        // A missing or unreadable id is no error: the point keeps the id it was constructed with,
        // and ReadFromFile replaces an empty or repeated one.
        if (const auto id = Tov::Guid::Parse(node.attribute("id").as_string())) point.mID = *id;
        for (const auto parameter : node.children("Parameter"))
            point.mParameters.push_back({kescore::ToUTF16(parameter.attribute("name").as_string()),
                                         kescore::ToUTF16(parameter.attribute("value").as_string())});
        points.push_back(std::move(point));
    }
    return points;
}

class CuePointStore final : public Tov::UnknownImpl<ICuePointStore>
{
public:
    void GetCuePoints(Points& outPoints) override
    {
        std::lock_guard lock(mMutex);
        outPoints = *mPoints;
    }
    void AddCuePoint(CuePoint& ioPoint) override
    {
        std::lock_guard lock(mMutex);
        // Ids must be unique within the list because removal and update find points by id alone.
        // The new id is written to ioPoint before the copy is stored, so the caller learns it.
        if (ioPoint.mID == Tov::Guid() || HasID(*mPoints, ioPoint.mID)) ioPoint.mID = Tov::Guid::CreateUnique();
        mPoints->push_back(ioPoint);
        SortByTime(*mPoints);
    }
    bool RemoveCuePoint(const Tov::Guid& inID) override
    {
        std::lock_guard lock(mMutex);
        return std::erase_if(*mPoints, [&](const CuePoint& inPoint) { return inPoint.mID == inID; }) > 0;
    }
    bool UpdateCuePoint(const Tov::Guid& inID, const CuePoint& inPoint) override
    {
        std::lock_guard lock(mMutex);
        for (auto& point : *mPoints)
            if (point.mID == inID) {
                point = inPoint;
                // The id in inPoint is overridden, so an update can't change a point's identity or
                // create a duplicate.
                point.mID = inID;
                // The time may have changed, so the order is restored. Sorting moves elements
                // under the loop's reference, which is why the method returns at once.
                SortByTime(*mPoints);
                return true;
            }
        return false;
    }
    Tov::Result ReadFromFile(const std::u16string& inPath, Points& outPoints, bool inDiscardOutside) override;
    Tov::Result WriteToFile(const std::u16string& inPath) override;
    void SetSequence(const Tov::InterfaceRef<Brn::ISequence>& inSequence) override
    {
        std::lock_guard lock(mMutex);
        mSequence = inSequence;
        // Points are not carried over: those of the former sequence stay in its list. Passing an
        // empty sequence gives a new empty list each time.
        mPoints = PointsOf(inSequence);
    }
    Tov::InterfaceRef<Brn::ISequence> GetSequence() override
    {
        std::lock_guard lock(mMutex);
        return mSequence;
    }

private:
    std::recursive_mutex mMutex;
    Tov::InterfaceRef<Brn::ISequence> mSequence;
    std::shared_ptr<Points> mPoints = std::make_shared<Points>();
};

Tov::Result CuePointStore::ReadFromFile(const std::u16string& inPath, Points& outPoints, bool inDiscardOutside)
{
    Points read;
    try {
        // Parsing happens before the lock is taken and before anything is changed, so a rejected
        // file leaves both the store and outPoints as they were.
        read = ParseDocument(fs::File::Read(inPath, 16 << 20));
    } catch (const kescore::Error&) {
        return kResult_Vantry_CuePointFileInvalid;
    }
    std::lock_guard lock(mMutex);
    const auto duration = mSequence ? mSequence->GetDuration() : kesmediatypes::kTime_Invalid;
    // A point exactly at the duration is kept. With no sequence, or with an invalid or zero
    // duration, only negative times count as outside.
    const auto outside = [&](const CuePoint& inPoint) {
        return inPoint.mTime < kesmediatypes::kTime_Zero ||
               (duration.IsValid() && duration > kesmediatypes::kTime_Zero && inPoint.mTime > duration);
    };
    const bool discarded = inDiscardOutside && std::erase_if(read, outside) > 0;
    Points points;
    for (auto& point : read) {
        // The first point with a given id keeps it and later ones get new ids. The check runs
        // against the points accepted so far, not the list being replaced.
        if (point.mID == Tov::Guid() || HasID(points, point.mID)) point.mID = Tov::Guid::CreateUnique();
        points.push_back(std::move(point));
    }
    // The assignment after the sort goes through the pointer, not to it, so the new points reach
    // every store that shares this list.
    SortByTime(points);
    *mPoints = points;
    outPoints = std::move(points);
    // The discarded code still means that the remaining points were loaded. Without
    // inDiscardOutside, points outside the sequence are kept and the result is OK.
    return discarded ? kResult_Vantry_CuePointsDiscarded : Tov::kResult_OK;
}

Tov::Result CuePointStore::WriteToFile(const std::u16string& inPath)
{
    pugi::xml_document document;
    auto root = document.append_child("CuePoints");
    root.append_attribute("version") = 1;
    {
        // The lock covers only the copying of points into the document; formatting and disk access
        // happen after it is released.
        std::lock_guard lock(mMutex);
        for (const auto& point : *mPoints) {
            auto node = root.append_child("CuePoint");
            node.append_attribute("name") = kescore::ToUTF8(point.mName).c_str();
            // Ticks are written as plain decimal text, the one form ParseDocument takes, so times
            // survive a round trip exactly.
            node.append_attribute("time") = std::to_string(point.mTime.GetTicks()).c_str();
            node.append_attribute("type") = point.mType;
            node.append_attribute("id") = point.mID.AsString().c_str();
            for (const auto& parameter : point.mParameters) {
                auto child = node.append_child("Parameter");
                child.append_attribute("name") = kescore::ToUTF8(parameter.mName).c_str();
                child.append_attribute("value") = kescore::ToUTF8(parameter.mValue).c_str();
            }
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    try {
        fs::File::Write(inPath, out.str());
        return Tov::kResult_OK;
    } catch (const fs::FileError& inError) {
        // The file error's code goes through WriteFailureResult so that a full disk is reported
        // apart from other failures.
        return WriteFailureResult(inError.GetCode());
    }
}

} // namespace

Tov::InterfaceRef<ICuePointStore> CreateCuePointStore()
{
    return Tov::InterfaceRef<ICuePointStore>(Tov::MakeRef<CuePointStore>().Get());
}

} // namespace Vantry
