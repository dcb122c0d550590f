// Time-code texts as a user types them, in every time display.

#include "FuzzSupport.h"
#include "Tov/Timecode.h"

#include <array>
#include <cstdint>
#include <string>

using namespace kesmediatypes;

// The first byte picks a time display and a frame rate, and the remaining bytes become the text.
// The text is set on a time code, and the string it then shows is set on a second one, which must
// land on the same frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* inData, std::size_t inSize)
{
    if (inSize < 1) return 0;
    static constexpr std::array<TimeDisplay, 13> kDisplays{kTimeDisplay_24Timecode,
                                                           kTimeDisplay_25Timecode,
                                                           kTimeDisplay_2997DropTimecode,
                                                           kTimeDisplay_2997NonDropTimecode,
                                                           kTimeDisplay_30Timecode,
                                                           kTimeDisplay_50Timecode,
                                                           kTimeDisplay_5994DropTimecode,
                                                           kTimeDisplay_5994NonDropTimecode,
                                                           kTimeDisplay_60Timecode,
                                                           kTimeDisplay_Frames,
                                                           kTimeDisplay_23976Timecode,
                                                           kTimeDisplay_Milliseconds,
                                                           kTimeDisplay_None};
    static constexpr std::array<FrameRate, 10> kRates{
        kFrameRate_Video23976, kFrameRate_Video24,   kFrameRate_Video25, kFrameRate_VideoNTSC,  kFrameRate_Video30,
        kFrameRate_Video50,    kFrameRate_Video5994, kFrameRate_Video60, kFrameRate_Audio48000, kFrameRate_Zero};
    // The remainder picks the display and the quotient the rate. Byte 47 gives 47 % 13 = 8, the 60
    // display, and 47 / 13 = 3, the NTSC rate. Bytes 0 to 129 reach all 130 pairs; higher ones
    // repeat them.
    const TimeDisplay display = kDisplays[inData[0] % kDisplays.size()];
    const FrameRate rate = kRates[(inData[0] / kDisplays.size()) % kRates.size()];
    std::u16string text;
    // Each byte becomes one character, so the text stays within U+0000 to U+00FF.
    for (std::size_t i = 1; i < inSize; ++i)
        text.push_back(char16_t(inData[i]));

    Tov::Timecode timecode(kTime_Zero, rate, display);
    timecode.SetTime(text);
    const auto shown = timecode.GetString();
    // Invalid times, two of the displays and rates not above zero skip the comparison, but parsing
    // and showing have run by then.
    if (timecode.GetTime().IsValid() && display != kTimeDisplay_None && display != kTimeDisplay_Milliseconds &&
        rate > 0) {
        // What is shown reads back as the start of the same frame.
        Tov::Timecode again(kTime_Zero, rate, display);
        again.SetTime(shown);
        // The first time may lie inside a frame, so it is aligned before comparing.
        if (again.GetTime() != timecode.GetTime().AlignToFrame(rate))
            FuzzSupport::Broken("a shown time code reads back as another frame");
    }
    return 0;
}
