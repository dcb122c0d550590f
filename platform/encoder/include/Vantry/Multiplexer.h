#pragma once

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>

namespace Vantry {

/// The multiplexer and post-encode service: one object of this class, answering IMultiplexer.
inline constexpr Tov::Guid kMultiplexerClassID = Tov::Guid::StringToGUID("8DCF22C4-8030-459D-8D5B-19F48600927A");

/// Job states.
inline constexpr std::uint32_t kPostProcessStatus_Started = 0;
inline constexpr std::uint32_t kPostProcessStatus_Idle = 1;
inline constexpr std::uint32_t kPostProcessStatus_InProgress = 2;
inline constexpr std::uint32_t kPostProcessStatus_Succeeded = 4;
inline constexpr std::uint32_t kPostProcessStatus_Failed = 6;

/// One publish job run after the encode (an upload of the output ...). It broadcasts
/// Orvo::PostProcess::PostProcessProgressMessage on its station.
class IPostProcessJob : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("7B5E2C9A-4D1F-4A63-8E07-F2C1B6D9A358");

    virtual std::int32_t GetID() = 0;
    /// A four-character code.
    virtual std::uint32_t GetKind() = 0;
    virtual std::uint32_t GetStatus() = 0;
    virtual Tov::StationID GetStationID() = 0;
    /// The encode's progress (0 to 1), while it runs.
    virtual void SetEncodeProgress(float inProgress) = 0;
    /// The encode's state: kPostProcessStatus_Started when it starts, kPostProcessStatus_Succeeded when it ended.
    virtual void SetEncodeState(std::uint32_t inStatus) = 0;
    virtual void Stop() = 0;
};

/// The jobs of the post-encode object. It broadcasts Orvo::PostProcess::PostProcessInitializedMessage on its station
/// when its jobs were set up.
class IPostProcessJobList : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("2BFB16E7-187E-47E3-B658-F3E257CB1BD2");

    virtual Tov::StationID GetStationID() = 0;
    virtual std::uint32_t GetJobCount() = 0;
    /// Empty for an index out of range.
    virtual Tov::InterfaceRef<IPostProcessJob> GetJob(std::uint32_t inIndex) = 0;
    /// Adds a job; then broadcasts PostProcessInitializedMessage.
    virtual void AddJob(const Tov::InterfaceRef<IPostProcessJob>& inJob) = 0;
    virtual void RemoveAllJobs() = 0;
};

/// The multiplexer of multi-target formats, and the way to the post-encode service.
class IMultiplexer : public Tov::TovUnknown
{
public:
    static constexpr Tov::Guid kIID = Tov::Guid::StringToGUID("A7DBD57F-078F-4936-916C-E31062C1B328");

    /// The post-encode object (answers IPostProcessJobList); the same one for the life of the multiplexer.
    virtual Tov::UnknownRef GetPostProcessObject() = 0;
};

} // namespace Vantry

namespace Orvo::PostProcess {

class PostProcessInitializedMessage : public Tov::MessageImpl<PostProcessInitializedMessage>
{
public:
    explicit PostProcessInitializedMessage(Tov::UnknownRef inJobList) : mJobList(std::move(inJobList)) {}
    /// The post-encode object.
    const Tov::UnknownRef& GetJobList() const { return mJobList; }

private:
    Tov::UnknownRef mJobList;
};

class PostProcessProgressMessage : public Tov::MessageImpl<PostProcessProgressMessage>
{
public:
    PostProcessProgressMessage(std::int32_t inJobID, std::uint32_t inStatus, float inProgress, std::u16string inText)
        : mJobID(inJobID), mStatus(inStatus), mProgress(inProgress), mText(std::move(inText))
    {
    }
    std::int32_t GetJobID() const { return mJobID; }
    std::uint32_t GetStatus() const { return mStatus; }
    float GetProgress() const { return mProgress; }
    const std::u16string& GetText() const { return mText; }

private:
    std::int32_t mJobID;
    std::uint32_t mStatus;
    float mProgress;
    std::u16string mText;
};

} // namespace Orvo::PostProcess
