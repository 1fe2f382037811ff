#pragma once
// Typed text from the desktop keyboard, for the UI's input fields. The window host forwards
// SDL's text events here; the game's set-up points the sink at whatever field has the focus.

#include <functional>
#include <string>

namespace catchfall {

/// Receives UTF-8 text as typed; "\b" stands for the backspace key and "\n" for return.
using TextInputSink = std::function<void(const std::string& text)>;

/// Sets where typed text goes (an empty function drops it).
void SetTextInputSink(TextInputSink sink);
/// Hands text to the sink, if one is set.
void SendTextInput(const std::string& text);

}  // namespace catchfall
