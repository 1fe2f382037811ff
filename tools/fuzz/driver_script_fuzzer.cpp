// The automation driver's command lines: any script runs its commands or stops with one
// "error: line N: WHY" line and status 3, never more. Frames are cheap here (a bare engine)
// and capped per input, so a long `wait` ends the run instead of stalling the fuzzer.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "driver.h"
#include "engine/core/engine.h"
#include "fuzz_support.h"

namespace {
constexpr long kFrameBudget = 2000;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.screen() = engine::ScreenInfo{1080, 1920, 0};
  long frames = 0;
  std::ostringstream out, err;
  catchfall::Driver driver(
      engine,
      [&](float delta) {
        engine.Frame(delta);
        return ++frames < kFrameBudget;
      },
      out, err);
  std::istringstream in{std::string(fuzz::AsText(data, size))};
  int status = driver.Run(in);
  if (status != 0 && status != catchfall::Driver::kScriptError) __builtin_trap();
  if (status == catchfall::Driver::kScriptError && err.str().rfind("error: line ", 0) != 0) {
    __builtin_trap();  // a refusal is one error line
  }
  return 0;
}
