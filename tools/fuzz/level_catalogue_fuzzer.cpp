// The level catalogue reader: any text is a catalogue that passes its checks or a refusal
// naming the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/level_catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto catalogue = LevelCatalogue::Parse(fuzz::AsText(data, size), "levels.json");
  if (!catalogue && catalogue.message().find("levels.json") == std::string::npos) {
    __builtin_trap();  // a refusal must name the file
  }
  return 0;
}
