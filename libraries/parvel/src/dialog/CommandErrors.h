#pragma once

#include <functional>
#include <string>

namespace Orvo {
class Transcoder;
}

namespace OrvoUI {

/// Runs a command and turns what it throws into the text for the user, in the library's order of handlers: a
/// cancel gives none, a message key its localised text, a message its text, a result code the model's text for it,
/// any other library error its own text, anything else "Unknown Error". The text is empty after success or a
/// cancel; true when the command threw.
bool RunCommand(const std::function<void()>& inCommand, const Orvo::Transcoder& inModel, std::u16string& outText);

} // namespace OrvoUI
