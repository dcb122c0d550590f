#pragma once

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"

namespace Tov {

/// Long work that a progress dialog starts and follows through the messages below on the operation's station.
struct IBatchOperation : TovUnknown {
    static constexpr Guid kIID = Guid::StringToGUID("3B1F6C0E-7A52-4D19-9C84-52E0A6D3F711");

    virtual StationID GetStationID() const = 0;
    virtual std::u16string GetTitle() const = 0;
    virtual void Start() = 0;
    /// Returns when the work has stopped.
    virtual void Cancel() = 0;
};

/// One piece of work for an executor.
struct IThreadedQueueRequest : TovUnknown {
    static constexpr Guid kIID = Guid::StringToGUID("C94D27A8-15BE-4F63-8E0B-6D71F2A4C935");

    virtual void Process() = 0;
};

struct UpdateOperationDescriptionMessage : MessageImpl<UpdateOperationDescriptionMessage> {
    explicit UpdateOperationDescriptionMessage(std::u16string inText) : mText(std::move(inText)) {}
    std::u16string mText;
};

struct UpdateOperationProgressMessage : MessageImpl<UpdateOperationProgressMessage> {
    explicit UpdateOperationProgressMessage(float inProgress) : mProgress(inProgress) {}
    float mProgress; ///< 0 to 1
};

struct SetOperationOutputDirectoryMessage : MessageImpl<SetOperationOutputDirectoryMessage> {
    explicit SetOperationOutputDirectoryMessage(std::u16string inFolder) : mFolder(std::move(inFolder)) {}
    std::u16string mFolder;
};

struct OperationCompleteMessage : MessageImpl<OperationCompleteMessage> {
};

} // namespace Tov
