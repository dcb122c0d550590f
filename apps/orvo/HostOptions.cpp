/*
 * Turns the command line into a HostOptions value and builds the help text. Described holds the
 * public options once, and both the parser and HostHelp build on it, so a new option appears in
 * the help's list by itself; ParseHostOptions must still copy its value into the struct, and the
 * usage line is written by hand. Checks that need nothing but the command line are made here.
 */
#include "HostOptions.h"

#include <boost/program_options.hpp>

#include <sstream>
#include <stdexcept>

namespace options = boost::program_options;

namespace {

options::options_description Described()
{
    options::options_description described("Options");
    described.add_options()("help", "show this text and end")(
        "output", options::value<std::string>(),
        "the file to write; without it a free name beside the source, in the format's extension")(
        "format", options::value<std::string>(),
        "the export format by name (H.264, FLV, WAV ...); "
        "without it the format used last, else H.264")("preset", options::value<std::string>(),
                                                       "a preset of the format by name")(
        "in", options::value<double>(), "the start of the exported range, in seconds")(
        "out", options::value<double>(), "the end of the exported range, in seconds")(
        "panel", "show the settings as an embedded panel in a plain window, not as the dialog")(
        "no-dialog", "export at once with the settings as they stand; needs no display and never replaces a file");
    return described;
}

} // namespace

HostOptions ParseHostOptions(int inArgc, char** inArgv)
{
    options::options_description all = Described();
    // The parser needs a name to store the positional argument under. It is added to this copy
    // only, so the list in the help does not show it.
    all.add_options()("file", options::value<std::string>(), "");
    options::positional_options_description positional;
    // One position is accepted, so a second bare argument is a parse error.
    positional.add("file", 1);
    options::variables_map values;
    try {
        options::store(options::command_line_parser(inArgc, inArgv).options(all).positional(positional).run(), values);
        options::notify(values);
    } catch (const options::error& inError) {
        // Boost's errors are logic errors; callers are promised a std::runtime_error.
        throw std::runtime_error(inError.what());
    }
    HostOptions parsed;
    // An option that was not given leaves the field empty, which Run and ChooseFormat take as "not
    // asked for".
    const auto text = [&](const char* inName, std::string& outValue) {
        if (values.count(inName)) outValue = values[inName].as<std::string>();
    };
    text("file", parsed.file);
    text("output", parsed.output);
    text("format", parsed.format);
    text("preset", parsed.preset);
    if (values.count("in")) parsed.in = values["in"].as<double>();
    if (values.count("out")) parsed.out = values["out"].as<double>();
    parsed.panel = values.count("panel") > 0;
    parsed.noDialog = values.count("no-dialog") > 0;
    parsed.help = values.count("help") > 0;
    // Equal points are refused too: --in 5 --out 5 would be an empty range. With just one of them
    // given, the comparison has to wait until Run knows the clip's duration.
    if (parsed.in && parsed.out && *parsed.out <= *parsed.in) throw std::runtime_error("--out must lie after --in.");
    // Asking for help is the one case that needs no file.
    if (parsed.file.empty() && !parsed.help) throw std::runtime_error("No media file given (see --help).");
    return parsed;
}

std::string HostHelp()
{
    std::ostringstream help;
    help << "Usage: orvo [FILE] [--output PATH] [--format NAME] [--preset NAME] [--in SECONDS] [--out SECONDS]\n"
            "            [--panel] [--no-dialog]\n\n"
            "Opens FILE as a clip and shows the Export Settings dialog for it. Export encodes at once in the\n"
            "dialog; Queue closes the dialog and orvo encodes the job from the settings it reads back, with its\n"
            "progress on the terminal; Cancel ends without writing anything.\n\n"
            "Afterwards orvo prints what it read back as 'key: value' lines (format, preset, output, range,\n"
            "commit state: 0 OK/Queue, 1 Cancel, 3 exported in the dialog, 4 export cancelled).\n"
            "It ends with 0 after an export or Cancel, and with 1 and one line on the error otherwise.\n"
            "An unknown format or preset lists the known ones. Ctrl+C stops an export and leaves no partial file.\n\n"
         << Described();
    return help.str();
}
