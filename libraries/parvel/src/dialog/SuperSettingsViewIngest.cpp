/*
 * Places the host's ingest view in the dialog and keeps its values in step with the model.
 * BuildIngestView hands the current preset's record to the settings object and creates the view,
 * whose callback runs SyncIngestSettings and then broadcasts the change. The settings object and
 * the UI object may each be absent, and the methods then skip the part that needs them.
 */
#include "ExportSettingsView.h"
#include "MessageBox.h"
#include "Messages.h"
#include "SuperSettingsView.h"
#include "Transcoder.h"
#include "parvel/Entry.h"

#include "kescore/String.h"

namespace OrvoUI {

void SuperSettingsView::BuildIngestView()
{
    const auto settings = GetIngestSettingsObject();
    const auto ingestUI = GetIngestUIObject();
    if (settings) {
        Vantry::IngestSettings record;
        // Without a preset the settings object receives a default record.
        if (const auto preset = mTranscoder->GetCurrentPreset().GetIPreset()) preset->GetIngestSettings(record);
        settings->SetIngestSettings(record);
    }
    if (!ingestUI) return;
    const std::weak_ptr<const void> alive = UI_WatchLifetime();
    mIngestView = ingestUI->CreateIngestView([this, alive] {
        // The lifetime test must stand first: the other two read members, which are gone once the
        // view is destroyed.
        if (alive.expired() || !mTranscoder || !mIngestMode) return;
        SyncIngestSettings();
        Tov::StationUtils::BroadcastMessage(mTranscoder->GetStationID(), Orvo::SettingsChanged());
    });
    if (!mIngestView) return;
    mIngestView->UI_Show();
    ChildPushBack(mIngestView);
}

void SuperSettingsView::SyncIngestSettings()
{
    const auto settings = GetIngestSettingsObject();
    if (!settings) return;
    Vantry::IngestSettings record;
    Tov::InterfaceRef<Vantry::IPreset> preset;
    Tov::InterfaceRef<Pell::IExporterModule> module;
    settings->GetIngestSettings(mIngestView.get(), record, preset, module);
    const auto current = mTranscoder->GetExporterModule();
    // The format is selected again only if the file type or class differs, so an ordinary change
    // of settings does not disturb it.
    if (module && current &&
        (module->GetFileType() != current->GetFileType() || module->GetClassID() != current->GetClassID()))
        mTranscoder->SelectFormat(module);
    // A preset chosen in the ingest view wins over the model's current one. Its clone is loaded,
    // so the original is not shared with the model.
    const auto base = preset ? preset : mTranscoder->GetCurrentPreset().GetIPreset();
    if (!base) return;
    // The platform's presets take no ingest record of their own: the host's settings object keeps it.
    mTranscoder->LoadPreset(Orvo::kPresetType_Custom, base->Clone(true));
}

void SuperSettingsView::RebuildIngestView()
{
    if (!mIngestMode) return;
    // Committed first, since edits still held by the old view would be lost with it. The view is
    // then detached while its pointer is still valid, and only afterwards released.
    CommitIngestSettings();
    if (mIngestView) {
        if (const auto ingestUI = GetIngestUIObject()) ingestUI->DetachIngestView(mIngestView.get());
        ChildRemove(mIngestView.get());
        mIngestView.reset();
    }
    BuildIngestView();
    LayoutMiddle();
}

// Lets the view check itself first, then the destinations. The two messages exclude each other, as
// one needs both destinations off and the other at least one on: copy enabled with an empty path
// and transcode off gives only the second. Without a settings object there is nothing to check and
// the result is true.
bool SuperSettingsView::ValidateIngestDestinations()
{
    if (const auto ingestUI = GetIngestUIObject(); ingestUI && !ingestUI->ValidateIngestView(mIngestView.get()))
        return false;
    const auto settings = GetIngestSettingsObject();
    if (!settings) return true;
    const auto destinations = settings->GetDestinations(mIngestView.get());
    std::u16string problems;
    if (!destinations.mCopyEnabled && !destinations.mTranscodeEnabled)
        problems += kescore::Localize("$$$/Orvo/Parvel/IngestErorrNoDestinationSelected=Please select at least one "
                                      "copy or transcode destination.") +
                    u"\n";
    if ((destinations.mTranscodeEnabled && destinations.mTranscodePath.empty()) ||
        (destinations.mCopyEnabled && destinations.mCopyPath.empty()))
        problems += kescore::Localize("$$$/Orvo/Parvel/IngestErrorDestinationPathNotSet=Please choose a destination "
                                      "path for enabled destinations.") +
                    u"\n";
    if (problems.empty()) return true;
    ShowMessage(kescore::Localize("$$$/Orvo/libraries/parvel/SuperSettingsView/kResIngestError=Ingest Error"),
                problems);
    return false;
}

void SuperSettingsView::CommitIngestSettings()
{
    if (const auto ingestUI = GetIngestUIObject(); ingestUI && mIngestView)
        ingestUI->CommitIngestView(mIngestView.get());
}

} // namespace OrvoUI
