// The store items reader: any text is a store catalogue that passes its checks or a refusal
// naming the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/store_catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto store = StoreCatalogue::Parse(fuzz::AsText(data, size), "items.json");
  if (!store && store.message().find("items.json") == std::string::npos) {
    __builtin_trap();  // a refusal must name the file
  }
  return 0;
}
