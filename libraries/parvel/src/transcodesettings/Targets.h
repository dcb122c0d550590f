#pragma once

#include "Tov/Messaging.h"
#include "Tov/Unknown.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Corv/ExporterParam.h"
#include "Vantry/Encoder.h"
#include "Vantry/Multiplexer.h"

namespace Orvo {

/// The multiplexer targets of the current encoder: formats that write several renditions of one export keep one
/// multigroup of settings per target in the encoder's root parameter list. The list counts, describes, copies,
/// removes and renames them, offers the format's predefined (system) targets, keeps the selection and the limits,
/// and announces each change on the settings model's station. The model owns it and attaches every new encoder.
class Targets
{
public:
    using ParamRef = Tov::InterfaceRef<Corv::IExporterParam>;

    Targets(Tov::InterfaceRef<Vantry::IEncoder> inEncoder, Tov::StationID inStation);
    ~Targets();

    /// Binds the list to a new encoder; resets the limits, the audience mode and the system targets. The selection
    /// stays; the model keeps it within the new encoder's targets.
    void AttachEncoder(Tov::InterfaceRef<Vantry::IEncoder> inEncoder);

    /// The publish settings that stand in the root list beside the targets are not one.
    std::int32_t GetTargetCount() const;
    /// Empty out of range.
    ParamRef GetTarget(std::int32_t inIndex) const;
    void DescribeTarget(const ParamRef& inTarget, std::u16string& outName, std::uint32_t& outNumber,
                        std::uint32_t& outBitRate) const;
    void GetTargetInfo(std::int32_t inIndex, std::u16string& outName, std::uint32_t& outNumber,
                       std::uint32_t& outBitRate) const;
    std::uint32_t GetSystemTargetCount() const;
    ParamRef GetSystemTargets(std::int32_t inIndex) const;
    void GetSystemTargetInfo(std::int32_t inIndex, std::u16string& outName, std::uint32_t& outNumber,
                             std::uint32_t& outBitRate) const;
    /// The word for one target in texts.
    std::u16string GetTargetName() const { return mTargetName; }
    std::u16string GetPaneTitle() const { return mPaneTitle; }
    /// Exact comparison.
    bool IsNameUnique(const std::u16string& inName) const;
    std::u16string MakeUniqueName(const ParamRef& inSource,
                                  const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList,
                                  const std::u16string& inBaseName) const;
    /// A copy of the source target with a unique name and number. Throws MaxTargetExceeded.
    void AddTargets(ParamRef& outNewTarget, const ParamRef& inSource);
    /// Throws AtleastOneTargetNeeded.
    void RemoveTargets(const ParamRef& inTarget);
    std::uint32_t RenameTarget(const ParamRef& inTarget, const std::u16string& inName);
    /// Only the list's selection; the model's SelectTarget tells the encoder.
    void SelectTarget(std::uint32_t inIndex);
    std::uint32_t GetSelectedIndex() const { return mSelectedIndex; }

    /// The audience writer uses its targets as audiences; the dialog offers its target picker only then.
    bool IsAudienceMode() const { return mAudienceMode; }
    bool AreTargetsInUse() const { return mAudienceMode; }
    bool ShowsBitRates() const { return mShowBitRates; }
    std::uint32_t GetMinimumCount() const { return mMinimumCount; }
    /// -1: no limit.
    std::int32_t GetMaximumCount() const { return mMaximumCount; }
    /// The post-encode object made at the last attach and handed to the encoder.
    Tov::InterfaceRef<Vantry::IMultiplexer> GetMultiplexer() const { return mMultiplexer; }
    /// The post-encode object of that multiplexer; empty without one.
    Tov::UnknownRef GetPostProcessObject() const
    {
        return mMultiplexer ? mMultiplexer->GetPostProcessObject() : Tov::UnknownRef();
    }

    /// The targets of a root list, in their order: every multigroup but the publish settings, wherever they stand.
    static std::vector<ParamRef> TargetsIn(const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList);

private:
    /// The encoder's root list: the targets, and the publish settings when the format has them.
    Tov::InterfaceRef<Corv::IExporterParamList> RootList() const;
    static bool IsPublishGroup(const ParamRef& inParam);
    static void KeepPublishGroupLast(const Tov::InterfaceRef<Corv::IExporterParamList>& inRootList);
    std::u16string FreeIdentifier(std::int32_t inIndex) const;

    Tov::InterfaceRef<Vantry::IEncoder> mEncoder;
    Tov::InterfaceRef<Corv::IExporterParamList> mSystemTargets;
    Tov::StationID mStationID;
    Tov::InterfaceRef<Vantry::IMultiplexer> mMultiplexer;
    bool mAudienceMode = false;
    std::uint32_t mSelectedIndex = 0;
    std::uint32_t mMinimumCount = 1;
    std::int32_t mMaximumCount = 10;
    std::u16string mPaneTitle;
    std::u16string mTargetName;
    bool mShowBitRates = false;
};

} // namespace Orvo
