#pragma once

#include <functional>
#include <string>

#include <cstdint>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// Runs a command and turns what it throws into the text for the user, in the library's order of handlers: a
/// cancel gives none, a message key its localised text, a message its text, a result code the model's text for it,
/// any other library error its own text, a preset that would not be deleted its name, anything else "Unknown
/// Error". The text is empty after success or a
/// cancel; true when the command threw.
bool RunCommand(const std::function<void()>& inCommand, const Orvo::Transcoder& inModel, std::u16string& outText);

/// Whether a preset save failed in a way the user must hear of. A preset of that name that the user chose not to
/// overwrite was the user's answer, not a failure.
bool IsSaveFailure(std::int32_t inResult);

} // namespace OrvoUI
