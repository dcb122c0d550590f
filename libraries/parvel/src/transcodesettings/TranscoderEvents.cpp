#include "Transcoder.h"

#include "Messages.h"
#include "Targets.h"
#include "parvel/ParvelCallbacks.h"

#include "Qor/ApplicationType.h"
#include "kescore/String.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <mutex>

namespace Orvo {

void Transcoder::OnTargetSettingsChanged()
{
    Encoder().ApplyParamContainer(Encoder().GetParamContainer());
    mSelectedTarget = mTargets->GetSelectedIndex();
    KeepTargetSelectionInStep();
    Broadcast(RefreshPropertyVault());
    Broadcast(SettingsChanged());
}

void Transcoder::OnUpdateAllSettings()
{
    Broadcast(RefreshPropertyVault());
    Broadcast(PropertyVaultRefreshed());
}

void Transcoder::OnExportEvent(std::uint32_t inKind, const std::u16string& inTitle, const std::u16string& inText)
{
    if (!mEventsEnabled) return;
    // Held during the broadcast: the dialog reads the record from inside it, on this thread.
    const std::lock_guard lock(mMutex);
    if (inTitle.empty()) return;
    mLastEvent.kind = inKind;
    mLastEvent.title = inTitle;
    mLastEvent.text = inText;
    Broadcast(NewEventGenerated());
}

void Transcoder::OnPostEncoderEvent(const EventRecord& inRecord)
{
    const std::lock_guard lock(mMutex);
    mLastEvent = inRecord;
    Broadcast(NewEventGenerated());
}

void Transcoder::OnShowExportWarningDialog(const std::u16string& inText)
{
    Broadcast(ShowExportWarningDialog(inText));
}

Transcoder::EventRecord Transcoder::GetLastEvent() const
{
    const std::lock_guard lock(mMutex);
    return mLastEvent;
}

std::uint32_t Transcoder::PrepareForOK()
{
    // Before the host gives a source there is no encoder to wait for: the host takes what was chosen.
    if (mEncoder && !mEncoder->IsReady()) return std::uint32_t(kResult_EncoderNotReady);
    if (Qor::GetApplicationType() != Qor::kApplicationType_ExporterOwner) {
        // By kind: a model without any preset is not holding Custom settings.
        const bool custom = mCurrentPreset.GetType() == kPresetType_Custom;
        // The format keeps Custom settings also when they are refused here: the dialog may still close with them
        // when the save it offers fails. Before its first source a model bound to the host's exporter has no preset
        // manager to keep them.
        if (custom && mPresetManager) mPresetManager->SetCustomPreset(mCurrentPreset.GetIPreset());
        if (custom && !(mModeFlags & kDialogMode_AllowCustomPreset)) return std::uint32_t(kResult_CustomNotAllowed);
    }
    mCommitState = 0;
    return 0;
}

std::int32_t Transcoder::ValidateSettings(std::u16string& outErrorText) const
{
    // Before the host gives a source there are no encoder settings to find fault with.
    return mEncoder ? mEncoder->ValidateSettings(outErrorText) : 0;
}

void Transcoder::RestoreExporterSettings()
{
    if (Qor::GetApplicationType() == Qor::kApplicationType_ExporterOwner) {
        mExporter->SetSettings(mExporterSettingsSnapshot, 0);
        mExporter->SetExportFlags(mExportVideo, mExportAudio);
    }
    mCommitState = 1;
}

std::u16string Transcoder::GetErrorOrWarningMessage(const char* inKey) const
{
    std::u16string text;
    if (FetchMessageFromCallbacks(inKey, text)) return text;
    return kescore::Localize(inKey);
}

bool Transcoder::FetchMessageFromCallbacks(const char* inKey, std::u16string& outText) const
{
    if (!mCallbacks) return false;
    auto text = mCallbacks->OnFetchErrorOrWarningMessage(inKey);
    if (text.empty()) return false;
    outText = std::move(text);
    return true;
}

std::u16string Transcoder::GetFixMeErrorText(std::int32_t) const
{
    return u"Fix me error message";
}

bool Transcoder::QueryEncoderFlag() const
{
    return Encoder().QueryExportFlag();
}

} // namespace Orvo
