/*
 * Builds and tears down the settings model, passes incoming messages to their handlers, and keeps
 * one selected target across the model, its target list and the encoder. The constructor registers
 * the model's own station, listens there both directly and through a last-turn listener, and makes
 * the target list while there is still no encoder. The destructor stores the last format and
 * preset as preferences and takes the listeners off again.
 */
#include "Transcoder.h"

#include "Messages.h"
#include "Targets.h"
#include "parvel/ParvelCallbacks.h"

#include "Nimbrel/PostEncoderEvents.h"
#include "Pell/ExportEvents.h"
#include "Qor/ApplicationType.h"
#include "Tov/ClassFactory.h"
#include "foundation/Preferences.h"

#include <boost/date_time/posix_time/conversion.hpp>

namespace Orvo {

namespace {
constexpr std::size_t kUndoLimit = 1000;
} // namespace

Transcoder::SavePresetCallbacks::~SavePresetCallbacks() = default;

boost::shared_ptr<Transcoder> Transcoder::Create(std::uint32_t inMode,
                                                 std::unique_ptr<Vantry::AbstractHostConfig> inHost,
                                                 std::unique_ptr<AbstractParvelCallbacks> inCallbacks)
{
    // The constructor is private, so boost::make_shared could not reach it.
    return boost::shared_ptr<Transcoder>(new Transcoder(inMode, std::move(inHost), std::move(inCallbacks)));
}

Transcoder::Transcoder(std::uint32_t inMode, std::unique_ptr<Vantry::AbstractHostConfig> inHost,
                       std::unique_ptr<AbstractParvelCallbacks> inCallbacks)
    : mEncoderFactory(Tov::CreateClassInstanceRef<Vantry::IVantryHost>(Vantry::kEncoderFactoryClassID)),
      mUndoer(new olm::undo::MultiUndoer(kUndoLimit)), mStationID(Tov::StationRegistry::RegisterUniqueStation()),
      mModeFlags(inMode)
{
    if (Qor::GetApplicationType() == Qor::kApplicationType_ExporterOwner) mExportAudio = mExportVideo = true;
    // A host that passes no callbacks gets the default ones, so later code finds an object here.
    if (!inCallbacks) inCallbacks = std::make_unique<ParvelCallbacks>();
    mCallbacks.reset(inCallbacks.release());
    mHostConfig = std::move(inHost);
    mEncoderFactory->GetExporterModules(mExporterModules);
    // With no stored preference, width and height start out linked.
    mWidthHeightConstraint =
        foundation::CPreferences::GetInstance().Get<bool>(kPreference_WidthHeightConstraint).value_or(true);
    Tov::StationUtils::AddListener(mStationID, this);
    Tov::StationUtils::AddListener(mStationID, &mSettingsChangedListener, Tov::StationUtils::Turn::Last);
    // The encoder is still empty here, so the list starts without system targets.
    mTargets = boost::shared_ptr<Targets>(new Targets(mEncoder, mStationID));
    Tov::StationUtils::AddListener(Pell::kShowExportWarningDialogStation, this);
}

Transcoder::~Transcoder()
{
    auto& preferences = foundation::CPreferences::GetInstance();
    mXMPData.reset();
    // If no format was chosen, codes already stored stay as they are.
    if (mExporterModule) {
        preferences.Set(kPreference_EncoderFileType, mExporterModule->GetFileType());
        preferences.Set(kPreference_EncoderClassID, mExporterModule->GetClassID());
    }
    preferences.Set(kPreference_LastPresetType, std::uint32_t(mCurrentPreset.GetType()));
    if (mCurrentPreset.GetIPreset())
        preferences.Set(kPreference_LastPresetName, mCurrentPreset.GetIPreset()->GetName(true));
    // The stations hold plain pointers to the model and to its member listener; one left
    // registered would let a later message reach a destroyed object.
    Tov::StationUtils::RemoveListener(mStationID, this);
    Tov::StationUtils::RemoveListener(mStationID, &mSettingsChangedListener);
    if (mEncoder) Tov::StationUtils::RemoveListener(mEncoder->GetStationID(), this);
    Tov::StationUtils::RemoveListener(Pell::kShowExportWarningDialogStation, this);
}

void Transcoder::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<TargetSettingsChanged>()) {
        OnTargetSettingsChanged();
    } else if (inMessage.Is<UpdateAllSettings>()) {
        OnUpdateAllSettings();
    } else if (const auto* event = inMessage.As<Pell::ExportEventMessage>()) {
        OnExportEvent(event->GetType(), event->GetText(), event->GetDetail());
    } else if (const auto* warning = inMessage.As<Pell::ShowExportWarningDialog>()) {
        OnShowExportWarningDialog(warning->GetText());
    } else if (const auto* posted = inMessage.As<Nimbrel::PostEncoderEventMessage>()) {
        // The time stamp counts microseconds since 1970.
        const boost::posix_time::ptime time =
            boost::posix_time::from_time_t(0) + boost::posix_time::microseconds(std::int64_t(posted->GetTimeStamp()));
        // The braces fill EventRecord in the order of its fields. Title and text are both strings,
        // so swapping those fields there would still compile and mix them up here.
        OnPostEncoderEvent(
            {posted->GetType(), posted->GetValue(), time, posted->GetText(), posted->GetDetail(), posted->GetFlag()});
    }
}

void Transcoder::SettingsChangedListener::HandleMessage(const Tov::Message& inMessage)
{
    if (inMessage.Is<SettingsChanged>()) mModel.OnSettingsChanged();
}

std::uint32_t Transcoder::SetDefaultSource(std::uint32_t inValue)
{
    // Before the first source even index 0 is refused.
    if (!IsSourceIndexValid(inValue)) return std::uint32_t(kResult_OutOfRange);
    mDefaultSource = inValue;
    return 0;
}

std::uint32_t Transcoder::GetDefaultSource(std::uint32_t& outValue)
{
    outValue = mDefaultSource;
    return 0;
}

std::uint32_t Transcoder::SetSourceXMP(Corv::BinaryData inPacket)
{
    mSourceXMP = std::move(inPacket);
    return 0;
}

Corv::BinaryData Transcoder::GetSourceXMP()
{
    return mSourceXMP;
}

bool Transcoder::GetMatchSequence()
{
    return mMatchSequence;
}

std::uint32_t Transcoder::SetAuxiliaryText(std::u16string& ioText)
{
    // Takes the text over and leaves the caller's string empty.
    mAuxiliaryText = std::exchange(ioText, {});
    return 0;
}

void Transcoder::Broadcast(const Tov::Message& inMessage) const
{
    Tov::StationUtils::BroadcastMessage(mStationID, inMessage);
}

// Does not test for an encoder, so it is only for paths that run once one exists;
// GetRootParamContainer shows the tested way.
Vantry::IEncoder& Transcoder::Encoder() const
{
    return *mEncoder;
}

Tov::InterfaceRef<Corv::IExporterParamList> Transcoder::GetRootParamContainer() const
{
    // Before the first source there is no encoder, and so no parameters.
    return mEncoder ? mEncoder->GetParamContainer() : Tov::InterfaceRef<Corv::IExporterParamList>();
}

// The model's index is set first, so listeners to the list's TargetSelectionChanged already read
// the new one. The encoder must switch before UpdateAllSettings goes out, or the rebuilt views
// would show the old target's parameters. The index is taken as given; only
// KeepTargetSelectionInStep limits it.
void Transcoder::SelectTarget(std::uint32_t inIndex)
{
    mSelectedTarget = inIndex;
    mFrameSizePending = true;
    mTargets->SelectTarget(inIndex);
    Encoder().SelectTarget(inIndex);
    Broadcast(UpdateAllSettings());
    // Another target writes another amount: the estimate follows it.
    Broadcast(DiskSpaceRequirementChanged());
}

void Transcoder::KeepTargetSelectionInStep()
{
    // The multigroup of the selected target is looked up by index: a format or preset with fewer targets than the
    // last one must not leave it past the end, and the target list and the encoder, which a preset or a change of
    // the list may have moved, must point at the target the model shows.
    if (!mEncoder) return;
    const auto count = mTargets->GetTargetCount();
    // Index 4 with two targets left becomes 1. With no targets the index stays as it is.
    if (count > 0 && mSelectedTarget >= std::uint32_t(count)) mSelectedTarget = std::uint32_t(count - 1);
    // The list and the encoder are each moved only when they differ, so a call that finds them in
    // step sends no messages.
    if (mTargets->GetSelectedIndex() != mSelectedTarget) mTargets->SelectTarget(mSelectedTarget);
    if (mEncoder->GetSelectedTarget() != mSelectedTarget) {
        mEncoder->SelectTarget(mSelectedTarget);
        Broadcast(DiskSpaceRequirementChanged());
    }
}

} // namespace Orvo
