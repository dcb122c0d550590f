#pragma once

#include "Brn/Sequence.h"
#include "Corv/BinaryData.h"
#include "Vantry/Preset.h"
#include "kesmediatypes/Time.h"

#include <atomic>
#include <string>

/// One export that orvo runs itself, from the settings the dialog handed back: the source's sequence, a preset
/// of the format holding every setting, the range and the output file.
struct HostJob {
    Tov::InterfaceRef<Brn::ISequence> sequence;
    Tov::InterfaceRef<Vantry::IPreset> settings;
    kesmediatypes::TickTime in;
    kesmediatypes::TickTime out;
    /// Where the writing starts: the in point, or for a single still the frame it shows (the preview time).
    kesmediatypes::TickTime start;
    std::u16string output;
    /// The metadata: the packet (the output's over the source's), the export options and the two template files.
    Corv::BinaryData xmp;
    std::uint32_t xmpOptions = 0;
    std::u16string exportTemplate;
    std::u16string rulesTemplate;
};

/// Set from a signal handler: the running export stops and removes what it wrote.
extern std::atomic<bool> gInterrupted;

/// Encodes the job with its progress on the terminal; an empty text after success, else the reason. An
/// interrupted export leaves no file and gives "Interrupted.".
std::string RunHostJob(const HostJob& inJob);
