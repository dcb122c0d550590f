/*
 * Keeps the list of format makers that registrations fill, and supplies the Match Source preset
 * and the table of standard frame rates.
 */
#include "FormatDescription.h"

namespace OrvoFFmpeg {

namespace {

std::vector<FormatMaker>& Makers()
{
    // Built on first use, so registrations from static objects in other files find it ready
    // whatever the initialisation order.
    static std::vector<FormatMaker> makers;
    return makers;
}

} // namespace

FormatRegistration::FormatRegistration(FormatMaker inMaker)
{
    Makers().push_back(inMaker);
    RegisterFormat(inMaker);
}

const std::vector<FormatMaker>& GetFormatMakers()
{
    return Makers();
}

Vantry::SystemPresetInfo MatchSourcePreset()
{
    return {.mName = u"Match Source",
            .mDescription = u"The source's frame size, frame rate and pixel aspect ratio.",
            .mValues = {{ParamID::kVideoMatchSource, true}}};
}

const std::vector<std::pair<std::u16string, std::int64_t>>& StandardFrameRates()
{
    // Ticks per frame, multiplied before dividing to stay exact: 23.976 gives 10594584000.
    static const std::vector<std::pair<std::u16string, std::int64_t>> rates = {
        {u"23.976", 254016000000LL * 1001 / 24000}, {u"24", 254016000000LL / 24}, {u"25", 254016000000LL / 25},
        {u"29.97", 254016000000LL * 1001 / 30000},  {u"30", 254016000000LL / 30}, {u"50", 254016000000LL / 50},
        {u"59.94", 254016000000LL * 1001 / 60000},  {u"60", 254016000000LL / 60}};
    return rates;
}

} // namespace OrvoFFmpeg
