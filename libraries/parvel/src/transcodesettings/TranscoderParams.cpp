/*
 * Looks up parameter groups for the dialog and passes its choices on to the encoder. Lookups draw
 * on the encoder's own parameter tree, on the selected target's group inside it and on two
 * separately held group lists. Most setters tell the encoder first and then keep the value in a
 * member. The media switches, match-source changes and element visibility also broadcast, so that
 * listeners can follow.
 */
#include "Transcoder.h"

#include "Messages.h"
#include "Targets.h"

#include "foundation/Preferences.h"
#include "kescore/Error.h"

#include <cstring>

namespace Orvo {

namespace {

constexpr char16_t kPublishMultiGroup[] = u"NimbrelMultiGroup";
constexpr char16_t kAudioTabGroup[] = u"KOVXAudioTabGroup";
constexpr char16_t kVideoTabGroup[] = u"KOVXVideoTabGroup";
constexpr char16_t kVideoWidth[] = u"KOVXVideoWidth";
constexpr char16_t kVideoHeight[] = u"KOVXVideoHeight";

// A missing list and an empty one both give an empty reference, so callers need only one check.
Transcoder::ParamRef FirstOf(const Tov::InterfaceRef<Corv::IExporterParamList>& inList)
{
    if (!inList || inList->GetCount() == 0) return {};
    return inList->GetParam(0);
}

bool FirstHasIdentifier(const Tov::InterfaceRef<Corv::IExporterParamList>& inList, const std::u16string& inIdentifier)
{
    const auto first = FirstOf(inList);
    return first && first->GetIdentifier() == inIdentifier;
}

} // namespace

#define PARVEL_REQUIRE_ENCODER() kescore::Require(mEncoder.Get() != nullptr, "mEncoder!=NULL")

// Gives the multi group of the selected target. The index may lie past the end of the list: with
// two targets, 0 and 1 are valid and 2 gives an empty reference.
Transcoder::ParamRef Transcoder::GetCurrentMultiGroup() const
{
    PARVEL_REQUIRE_ENCODER();
    const auto targets = Targets::TargetsIn(mEncoder->GetParamContainer());
    if (mSelectedTarget >= targets.size()) return {};
    return targets[mSelectedTarget];
}

// The number is either one of three reserved values or a child index within the selected target.
// The reserved ones are tested first, so they never reach the index check.
Transcoder::ParamRef Transcoder::GetParamContainer(std::uint32_t inNumber) const
{
    PARVEL_REQUIRE_ENCODER();
    switch (inNumber) {
    case kContainer_Publish: return mEncoder->GetParamContainer()->FindParam(kPublishMultiGroup);
    case kContainer_Filters: return FirstOf(mFilterGroupList);
    case kContainer_SecondList: return FirstOf(mSecondGroupList);
    default: break;
    }
    const auto multiGroup = GetCurrentMultiGroup();
    if (!multiGroup) return {};
    const auto children = multiGroup->GetChildren();
    // With three children, 0 to 2 are valid and 3 gives an empty reference.
    if (!children || inNumber >= children->GetCount()) return {};
    return children->GetParam(inNumber);
}

// Searches from the most specific place to the most general: the publish group, the first entry of
// each held list, the selected target's children, then the encoder's root.
Transcoder::ParamRef Transcoder::GetParamContainerByID(const std::u16string& inIdentifier) const
{
    PARVEL_REQUIRE_ENCODER();
    const auto root = mEncoder->GetParamContainer();
    if (inIdentifier == kPublishMultiGroup) return root->FindParam(kPublishMultiGroup);
    if (FirstHasIdentifier(mFilterGroupList, inIdentifier)) return FirstOf(mFilterGroupList);
    if (FirstHasIdentifier(mSecondGroupList, inIdentifier)) return FirstOf(mSecondGroupList);
    // Every target has tab containers of the same names: those of the selected one are meant.
    if (const auto multiGroup = GetCurrentMultiGroup())
        if (const auto children = multiGroup->GetChildren())
            if (auto found = children->FindParam(inIdentifier)) return found;
    // Reached when no target is selected or its children lack the name.
    return root->FindParam(inIdentifier);
}

// The audio and video tabs follow the export switches, and a group of any other name counts as
// enabled.
bool Transcoder::IsTabGroupEnabled(const std::u16string& inIdentifier) const
{
    if (inIdentifier == kAudioTabGroup) return mExportAudio;
    if (inIdentifier == kVideoTabGroup) return mExportVideo;
    return true;
}

bool Transcoder::IsFilterGroup(const std::u16string& inIdentifier) const
{
    return FirstHasIdentifier(mFilterGroupList, inIdentifier);
}

bool Transcoder::IsSecondListGroup(const std::u16string& inIdentifier) const
{
    return FirstHasIdentifier(mSecondGroupList, inIdentifier);
}

// The group must exist in the current encoder: the right name alone is not enough.
bool Transcoder::IsPublishGroup(const std::u16string& inIdentifier) const
{
    const auto publish = Encoder().GetParamContainer()->FindParam(kPublishMultiGroup);
    return publish && publish->GetIdentifier() == inIdentifier;
}

// Filter groups are not counted here and have their own test in IsFilterGroup.
bool Transcoder::IsSpecialGroup(const std::u16string& inIdentifier) const
{
    return IsPublishGroup(inIdentifier) || IsSecondListGroup(inIdentifier);
}

bool Transcoder::HasMatchableSource() const
{
    return Encoder().HasMatchableSource();
}

bool Transcoder::IsMatchSourceForced() const
{
    return Encoder().IsMatchSourceForced();
}

void Transcoder::RefreshMatchSourceSupport()
{
    // Cleared first, so that an exception from the call below leaves false and not the answer for
    // an earlier state.
    mMatchSourceSupported = false;
    mMatchSourceSupported = Encoder().IsMatchSourceSupported();
}

bool Transcoder::CanParamMatchSource(const std::u16string& inIdentifier) const
{
    return Encoder().CanParamMatchSource(inIdentifier);
}

bool Transcoder::IsParamMatchingSource(const std::u16string& inIdentifier) const
{
    return Encoder().IsParamMatchingSource(inIdentifier);
}

bool Transcoder::IsParamMatchSourceFixed(const std::u16string& inIdentifier) const
{
    return Encoder().IsParamMatchSourceFixed(inIdentifier);
}

void Transcoder::SetParamMatchingSource(const std::u16string& inIdentifier, bool inMatch)
{
    // If the encoder declines the change, nothing is broadcast and no parameters are refreshed.
    if (!Encoder().SetParamMatchingSource(inIdentifier, inMatch)) return;
    Broadcast(SettingsChanged());
    RefreshParamsChangedByEncoder(inIdentifier, *this);
}

bool Transcoder::IsFrameSizeMatchingSource() const
{
    // A pending frame size counts as matching without asking the encoder. Otherwise either
    // dimension is enough: a matched width with a free height still gives true.
    if (mFrameSizePending) return true;
    return Encoder().IsParamMatchingSource(kVideoWidth) || Encoder().IsParamMatchingSource(kVideoHeight);
}

void Transcoder::SetWidthHeightConstraint(bool inLinked)
{
    // Saved as a preference as well as in the model.
    foundation::CPreferences::GetInstance().Set(kPreference_WidthHeightConstraint, inLinked);
    mWidthHeightConstraint = inLinked;
}

// When the module has no audio, listeners are told that it is removed, and neither the encoder nor
// mExportAudio is touched.
std::int32_t Transcoder::SetExportAudio(bool inOn)
{
    if (!mExporterModule->HasAudio()) {
        Broadcast(MediaRemoved(kMediaType_Audio));
        return kResult_MediumNotOffered;
    }
    Encoder().SetExportAudio(inOn, true);
    mExportAudio = inOn;
    if (inOn)
        Broadcast(MediaAdded(kMediaType_Audio));
    else
        Broadcast(MediaRemoved(kMediaType_Audio));
    return 0;
}

// For a module without video the encoder is not called, but the choice is still recorded.
// Switching off then succeeds, while switching on returns kResult_MediumNotOffered.
std::int32_t Transcoder::SetExportVideo(bool inOn)
{
    if (!mExporterModule->HasVideo()) {
        Broadcast(MediaRemoved(kMediaType_Video));
        mExportVideo = inOn;
        return inOn ? kResult_MediumNotOffered : 0;
    }
    Encoder().SetExportVideo(inOn, true);
    mExportVideo = inOn;
    if (inOn)
        Broadcast(MediaAdded(kMediaType_Video));
    else
        Broadcast(MediaRemoved(kMediaType_Video));
    return 0;
}

std::uint32_t Transcoder::SetMuxOption(bool inOn)
{
    // The encoder comes first: if this call throws, mMuxOption keeps its former value.
    Encoder().SetMuxOption(inOn);
    mMuxOption = inOn;
    return 0;
}

void Transcoder::SetUsePreviews(bool inOn)
{
    Encoder().SetUsePreviews(inOn);
    mUsePreviews = inOn;
}

void Transcoder::SetRenderAlphaOnly(bool inOn)
{
    Encoder().SetRenderAlphaOnly(inOn);
    mRenderAlphaOnly = inOn;
}

void Transcoder::SetUseMaximumRenderQuality(bool inOn)
{
    Encoder().SetUseMaximumRenderQuality(inOn);
    mUseMaximumRenderQuality = inOn;
}

void Transcoder::SetTimeInterpolation(std::uint32_t inKind)
{
    Encoder().SetTimeInterpolation(inKind);
    mTimeInterpolation = inKind;
}

// Keeps a private copy of the bytes, so the caller may free its buffer afterwards. Null with a
// size above zero is refused, while a size of zero drops the held copy.
std::uint32_t Transcoder::SetXMPData(const std::uint8_t* inData, std::uint32_t inSize)
{
    if (!inData && inSize > 0) return std::uint32_t(kResult_NullArgument);
    // The data may be the held copy itself: the new copy is made before the old one goes.
    std::unique_ptr<std::uint8_t[]> copy;
    if (inData && inSize > 0) {
        copy = std::make_unique_for_overwrite<std::uint8_t[]>(inSize);
        std::memcpy(copy.get(), inData, inSize);
    }
    mXMPData = std::move(copy);
    // The size follows the pointer, so a non-null inData with size 0 ends as no data and size 0.
    mXMPDataSize = mXMPData ? inSize : 0;
    // Without an encoder the copy waits, and SelectFormat gives it to the next one it creates.
    if (mXMPData && mEncoder) mEncoder->SetXMPData(Corv::BinaryData(mXMPData.get(), mXMPDataSize));
    return 0;
}

void Transcoder::GetXMPExportOptions(std::uint32_t& outOptions) const
{
    outOptions = Encoder().GetXMPExportOptions();
}

void Transcoder::SetXMPExportOptions(std::uint32_t inOptions)
{
    Encoder().SetXMPExportOptions(inOptions);
}

std::uint32_t Transcoder::SetMetadataExportTemplate(std::u16string& ioName)
{
    // Takes the text out of the caller's string, which is empty afterwards.
    mMetadataExportTemplate = std::exchange(ioName, {});
    return 0;
}

std::uint32_t Transcoder::SetMetadataRulesTemplate(std::u16string& ioName)
{
    // As above, ioName comes back empty.
    mMetadataRulesTemplate = std::exchange(ioName, {});
    return 0;
}

void Transcoder::SetVisibleDialogElements(std::uint64_t inBits, bool inVisible)
{
    // Only the bits in inBits change. From 0110, showing 0011 gives 0111 and hiding 0011 gives
    // 0100.
    mVisibleElements = inVisible ? (mVisibleElements | inBits) : (mVisibleElements & ~inBits);
    // Listeners receive the whole mask, not just the changed bits, and also when nothing changed.
    Broadcast(DialogElementsVisibleStatusChanged(mVisibleElements));
}

// Combines bits as SetVisibleDialogElements does, but sends no broadcast.
void Transcoder::SetEnabledDialogElements(std::uint64_t inBits, bool inEnabled)
{
    mEnabledElements = inEnabled ? (mEnabledElements | inBits) : (mEnabledElements & ~inBits);
}

} // namespace Orvo
