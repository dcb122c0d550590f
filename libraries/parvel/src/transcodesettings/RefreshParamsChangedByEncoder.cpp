/*
 * Turns the encoder's change records into messages on the model's station: one UpdateAllSettings
 * when the first record is a whole change, otherwise PropertyChanged messages found by walking
 * down each record's tree.
 */
#include "Messages.h"
#include "Transcoder.h"

namespace Orvo {

namespace {

void BroadcastPropertyChanged(const Tov::InterfaceRef<Vantry::IParamChangeRecord>& inRecord, Transcoder& inModel)
{
    const auto children = inRecord->GetChildRecords();
    // A group's own ID is sent only when it has no child records or changed as a whole; its
    // children are then not visited.
    if (children.empty() || inRecord->IsWholeChange()) {
        Tov::StationUtils::BroadcastMessage(inModel.GetStationID(),
                                            PropertyChanged(inRecord->GetParam()->GetNumericID()));
        return;
    }
    for (const auto& child : children)
        BroadcastPropertyChanged(child, inModel);
}

} // namespace

void RefreshParamsChangedByEncoder(const std::u16string& inContainerID, Transcoder& inModel)
{
    Vantry::ParamChangeRecords records;
    inModel.GetEncoder()->GetChangedParams(inContainerID, records);
    if (records.empty()) return;
    // Only the first record decides this; a whole change further back becomes a single
    // PropertyChanged below.
    if (records.front()->IsWholeChange()) {
        Tov::StationUtils::PostMessageToUIThread(inModel.GetStationID(), UpdateAllSettings(), true);
        return;
    }
    for (const auto& record : records)
        BroadcastPropertyChanged(record, inModel);
}

void RefreshParamsChangedByEncoder(const std::u16string& inContainerID, const boost::shared_ptr<Transcoder>& inModel)
{
    RefreshParamsChangedByEncoder(inContainerID, *inModel);
}

} // namespace Orvo
