/*
 * Keeps one process-wide function that receives typed text; text sent while none is set is
 * dropped.
 */
#include "text_input_sink.h"

#include <utility>

namespace catchfall {
namespace {

TextInputSink& Sink() {
  static TextInputSink sink;
  return sink;
}

}  // namespace

void SetTextInputSink(TextInputSink sink) { Sink() = std::move(sink); }

void SendTextInput(const std::string& text) {
  if (Sink()) Sink()(text);
}

}  // namespace catchfall
