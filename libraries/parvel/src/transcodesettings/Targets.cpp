/*
 * Reads the targets afresh from the encoder's root parameter list at each call, leaving out the
 * publish group, so an index holds good only until that list changes. Adding duplicates a target
 * into the list and then gives the copy its own name, number and identifier, while removal goes by
 * identifier. Adding and removing end with TargetSettingsChanged, selecting with
 * TargetSelectionChanged, on the station given at construction. Apart from the system targets,
 * which may be absent, reading or changing the list needs an attached encoder.
 */
#include "Targets.h"

#include "Exceptions.h"
#include "Messages.h"

#include "Tov/ClassFactory.h"
#include "Vantry/VantryHost.h"
#include "kescore/String.h"

#include <set>

namespace Orvo {

namespace {

constexpr char kMuxerPaneTitle[] = "$$$/OrvoParvel/MuxerPaneTitle=Multiplexer";
constexpr char kTargetName[] = "$$$/Orvo/Writer/WMedia/WMMultiplexer_TargetName=Audience";
constexpr char kAudiencesName[] = "$$$/Orvo/Writer/WMedia/WMMultiplexer_Name=Audiences";
constexpr char kCopyOf[] = "$$$/OrvoParvel/PresetCopyOfString=Copy of @0";
constexpr char kNameExists[] =
    "$$$/OrvoParvel/AudienceNameExists=A target with the same name exists. Please choose a different name.";

/// The writer whose targets are audiences.
constexpr std::uint32_t kAudienceWriterClass = Tov::FourCC("ORV_");
constexpr std::uint32_t kAudienceWriterFileType = Tov::FourCC("wmv_");

class NameExistsException : public FixedMessageException<kNameExists>
{
};

// Targets are read through IExporterParam but changed through this second interface. A target that
// lacks it ends in the null-interface error, so callers use the result untested.
Tov::InterfaceRef<Corv::IExporterParamEditor> EditorOf(const Targets::ParamRef& inTarget)
{
    auto editor = inTarget.Query<Corv::IExporterParamEditor>();
    if (!editor) Tov::ThrowNullInterface();
    return editor;
}

} // namespace

// The encoder may be empty, as it is when the model builds its list. The limits of 1 and 10 from
// the class then stand until AttachEncoder reads the format's own.
Targets::Targets(Tov::InterfaceRef<Vantry::IEncoder> inEncoder, Tov::StationID inStation)
    : mEncoder(std::move(inEncoder)), mStationID(std::move(inStation)), mPaneTitle(kescore::Localize(kMuxerPaneTitle)),
      mTargetName(kescore::Localize(kTargetName))
{
    if (mEncoder) mEncoder->GetSystemTargetList(mSystemTargets);
}

Targets::~Targets() = default;

void Targets::AttachEncoder(Tov::InterfaceRef<Vantry::IEncoder> inEncoder)
{
    mEncoder = std::move(inEncoder);
    mMultiplexer = Tov::CreateClassInstanceRef<Vantry::IMultiplexer>(Vantry::kMultiplexerClassID);
    mEncoder->SetMultiplexer(Tov::UnknownRef(mMultiplexer));

    // This preset serves only to tell the file type and class ID of the encoder's format, by which
    // the factory finds the module that knows the target limit.
    Tov::InterfaceRef<Vantry::IPreset> settings;
    mEncoder->CreatePreset(settings);
    const auto factory = Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID);
    Tov::InterfaceRef<Pell::IExporterModule> module;
    factory->FindExporterModule(module, settings->GetFileType(), settings->GetClassID());
    mMinimumCount = 1;
    mMaximumCount = module->GetMaxTargets();
    mAudienceMode = false;
    if (module->GetClassID() == kAudienceWriterClass && module->GetFileType() == kAudienceWriterFileType) {
        mAudienceMode = true;
        mShowBitRates = true;
        mTargetName = kescore::Localize(kAudiencesName);
    }
    mEncoder->GetSystemTargetList(mSystemTargets);
}

Tov::InterfaceRef<Corv::IExporterParamList> Targets::RootList() const
{
    return mEncoder->GetParamContainer();
}

std::vector<Targets::ParamRef> Targets::TargetsIn(const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList)
{
    // Settings read from a file may put the publish settings anywhere among the targets.
    auto params = inRootList->GetParams();
    std::erase_if(params, IsPublishGroup);
    return params;
}

std::int32_t Targets::GetTargetCount() const
{
    return std::int32_t(TargetsIn(RootList()).size());
}

Targets::ParamRef Targets::GetTarget(std::int32_t inIndex) const
{
    const auto targets = TargetsIn(RootList());
    if (inIndex < 0 || inIndex >= std::int32_t(targets.size())) return {};
    return targets[std::size_t(inIndex)];
}

bool Targets::IsPublishGroup(const ParamRef& inParam)
{
    return inParam && inParam->GetIdentifier() == Vantry::kPublishMultiGroup;
}

void Targets::KeepPublishGroupLast(const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList)
{
    // Targets are found by their place in the root list, from the first on: the publish settings stay behind them.
    const auto publish = inRootList->FindParam(Vantry::kPublishMultiGroup);
    // Without a publish group, or with it already last, the list stays untouched. Otherwise it is
    // taken out and added again: 0, publish, 1 becomes 0, 1, publish. The reference held here
    // keeps the group alive in between.
    if (!publish || inRootList->GetParam(inRootList->GetCount() - 1) == publish) return;
    inRootList->RemoveParam(Vantry::kPublishMultiGroup);
    inRootList->AddParam(publish);
}

// Needs a real target, so the callers that look one up by index must pass an index within range.
void Targets::DescribeTarget(const ParamRef& inTarget, std::u16string& outName, std::uint32_t& outNumber,
                             std::uint32_t& outBitRate) const
{
    outNumber = inTarget->GetTargetNumber();
    outBitRate = inTarget->GetBitRate();
    outName = inTarget->GetDisplayName();
    // A target without a display name goes by its identifier.
    if (outName.empty()) outName = inTarget->GetIdentifier();
}

void Targets::GetTargetInfo(std::int32_t inIndex, std::u16string& outName, std::uint32_t& outNumber,
                            std::uint32_t& outBitRate) const
{
    outName.clear();
    DescribeTarget(GetTarget(inIndex), outName, outNumber, outBitRate);
}

std::uint32_t Targets::GetSystemTargetCount() const
{
    return mSystemTargets ? std::uint32_t(mSystemTargets->GetCount()) : 0;
}

Targets::ParamRef Targets::GetSystemTargets(std::int32_t inIndex) const
{
    if (inIndex < 0 || std::uint32_t(inIndex) >= GetSystemTargetCount()) return {};
    return mSystemTargets->GetParam(std::uint32_t(inIndex));
}

void Targets::GetSystemTargetInfo(std::int32_t inIndex, std::u16string& outName, std::uint32_t& outNumber,
                                  std::uint32_t& outBitRate) const
{
    DescribeTarget(GetSystemTargets(inIndex), outName, outNumber, outBitRate);
}

// Compares with the names that DescribeTarget gives, so the identifier of an unnamed target counts
// as a taken name too.
bool Targets::IsNameUnique(const std::u16string& inName) const
{
    std::u16string name;
    std::uint32_t number = 0, bitRate = 0;
    for (std::int32_t i = 0; i < GetTargetCount(); ++i) {
        GetTargetInfo(i, name, number, bitRate);
        if (name == inName) return false;
    }
    return true;
}

std::u16string Targets::MakeUniqueName(const ParamRef&, const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList,
                                       const std::u16string& inBaseName) const
{
    std::set<std::u16string> taken;
    for (const auto& target : inRootList->GetParams())
        taken.insert(target->GetDisplayName());
    std::u16string name = inBaseName;
    // The body runs at least once, so a copy gets the prefix even when the base name is free. Each
    // round wraps the last result: High gives "Copy of High" and, if that is taken, "Copy of Copy
    // of High".
    do {
        name = kescore::Localize(kCopyOf, {name});
    } while (taken.contains(name));
    return name;
}

std::u16string Targets::FreeIdentifier(std::int32_t inIndex) const
{
    // A target keeps its identifier when others are removed, so the index may already be taken; removal goes by
    // identifier, and two targets must never share one.
    std::set<std::u16string> taken;
    for (std::int32_t i = 0; i < GetTargetCount(); ++i)
        taken.insert(GetTarget(i)->GetIdentifier());
    // The search only goes upward. With targets 1 and 2 left after 0 was removed, a start at 2
    // finds 2 taken and returns 3; the free 0 is not used again.
    for (std::int64_t number = inIndex;; ++number) {
        auto identifier = kescore::NumberToString(number);
        if (!taken.contains(identifier)) return identifier;
    }
}

void Targets::AddTargets(ParamRef& outNewTarget, const ParamRef& inSource)
{
    // Tested before anything changes, so a refusal leaves the list as it was. A maximum of -1
    // switches the test off.
    if (mMaximumCount != -1 && GetTargetCount() >= mMaximumCount) throw MaxTargetExceeded(mMaximumCount, mTargetName);

    std::u16string sourceName;
    std::uint32_t number = 0, bitRate = 0;
    DescribeTarget(inSource, sourceName, number, bitRate);
    const auto rootList = RootList();
    const auto uniqueName = MakeUniqueName(inSource, rootList, sourceName);

    // The new number lies above those of the system targets as well as the list's own: with 1 and
    // 2 in the list and 7 among the system targets, the copy gets 8. The signed 64-bit type lets
    // -1 stand for "none yet", which makes the first number 0.
    std::int64_t largest = -1;
    for (std::int32_t i = 0; i < GetTargetCount(); ++i)
        largest = std::max<std::int64_t>(largest, GetTarget(i)->GetTargetNumber());
    for (std::uint32_t i = 0; i < GetSystemTargetCount(); ++i)
        largest = std::max<std::int64_t>(largest, GetSystemTargets(std::int32_t(i))->GetTargetNumber());

    auto newTarget = inSource->Duplicate(rootList);
    // Has to follow the duplication, which can leave the copy behind the publish group and so out
    // of place.
    KeepPublishGroupLast(rootList);
    // The copy is already counted here, so the search starts at its own index: with two targets
    // before, at 2.
    const auto identifier = FreeIdentifier(GetTargetCount() - 1);
    const auto editor = EditorOf(newTarget);
    editor->SetDisplayName(uniqueName);
    editor->SetTargetNumber(std::uint32_t(largest + 1));
    editor->SetIdentifier(identifier);
    outNewTarget = std::move(newTarget);
    // Sent last, so that listeners find the copy with its final name, number and identifier.
    Tov::StationUtils::BroadcastMessage(mStationID, TargetSettingsChanged());
}

void Targets::RemoveTargets(const ParamRef& inTarget)
{
    // Tests the count that would remain: with a minimum of 1, removing one of two leaves 1 and
    // passes, while removing the last leaves 0 and throws.
    if (GetTargetCount() - 1 < std::int32_t(mMinimumCount)) throw AtleastOneTargetNeeded(mTargetName);

    RootList()->RemoveParam(inTarget->GetIdentifier());
    // Done before the message below, whose listeners could otherwise read an index past the end.
    // With index 2 selected and two targets left, the selection becomes 1. An index still in range
    // is selected again, because another target may now stand there.
    if (const auto count = GetTargetCount(); count > 0)
        SelectTarget(mSelectedIndex >= std::uint32_t(count) ? std::uint32_t(count - 1) : mSelectedIndex);
    Tov::StationUtils::BroadcastMessage(mStationID, TargetSettingsChanged());
}

// Refusals come as exceptions before the name is touched; the return value is 0 in every other
// case.
std::uint32_t Targets::RenameTarget(const ParamRef& inTarget, const std::u16string& inName)
{
    if (!inTarget) throw OrvoNullArgumentException();
    if (!IsNameUnique(inName)) throw NameExistsException();
    EditorOf(inTarget)->SetDisplayName(inName);
    return 0;
}

void Targets::SelectTarget(std::uint32_t inIndex)
{
    mSelectedIndex = inIndex;
    Tov::StationUtils::BroadcastMessage(mStationID, TargetSelectionChanged());
}

} // namespace Orvo
