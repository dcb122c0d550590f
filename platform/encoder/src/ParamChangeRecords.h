/*
 * Turns the tree of changes in a format's answer into a tree of record objects, built from the
 * leaves up so that each record is complete when constructed.
 */
#pragma once

#include "Vantry/ExportFormat.h"

namespace Vantry::detail {

class ParamChangeRecord final : public Tov::UnknownImpl<IParamChangeRecord>
{
public:
    ParamChangeRecord(Tov::InterfaceRef<Corv::IExporterParam> inParam, bool inWhole, ParamChangeRecords inChildren)
        : mParam(std::move(inParam)), mWhole(inWhole), mChildren(std::move(inChildren))
    {
    }
    Tov::InterfaceRef<Corv::IExporterParam> GetParam() override { return mParam; }
    ParamChangeRecords GetChildRecords() override { return mChildren; }
    bool IsWholeChange() override { return mWhole; }

private:
    Tov::InterfaceRef<Corv::IExporterParam> mParam;
    bool mWhole;
    ParamChangeRecords mChildren;
};

/// Records of the format's answer; changes without a parameter are left out.
inline ParamChangeRecords MakeRecords(const std::vector<ParamChange>& inChanges)
{
    // A change without a parameter takes its children with it, because they are only visited while
    // its own record is made. An empty input gives an empty list, which ends the recursion.
    ParamChangeRecords records;
    for (const auto& change : inChanges)
        if (change.mParam)
            records.push_back(Tov::InterfaceRef<IParamChangeRecord>(
                Tov::MakeRef<ParamChangeRecord>(change.mParam, change.mWholeChange, MakeRecords(change.mChildren))
                    .Get()));
    return records;
}

} // namespace Vantry::detail
