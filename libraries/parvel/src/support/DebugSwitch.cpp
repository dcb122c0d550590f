/*
 * Passes switches as text, so an entry such as "1" or "TRUE" counts as off.
 */
#include "DebugSwitch.h"

#include "kescore/DebugDatabase.h"

namespace OrvoUI {

std::string BoolToText(bool inValue)
{
    return inValue ? "true" : "false";
}

bool GetDebugSwitch(const kescore::debug::DebugDatabase& inDatabase, const std::string& inKey, const bool& inDefault)
{
    return inDatabase.GetEntry(inKey, BoolToText(inDefault)) == "true";
}

} // namespace OrvoUI
