// The configuration reader: any text is a configuration or a refusal naming the file; every
// getter of an accepted one answers a value or its fallback.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto config = engine::Config::Parse(fuzz::AsText(data, size), "config.json");
  if (!config) {
    if (config.message().find("config.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  // The keys the game reads, laid over a base as --config is.
  engine::Config base;
  base.Merge(*config);
  for (const char* key : {"ads.appId", "ads.simulation.fillRate", "ads.simulation.failLoads",
                          "ads.simulation.loadSeconds", "reachability.address",
                          "reachability.timeoutSeconds", "leaderboard.readCode", "", ".", "a..b"}) {
    (void)base.GetString(key, "x");
    (void)base.GetInt(key, 1);
    (void)base.GetBool(key, true);
    (void)base.GetDouble(key, 1.0);
    (void)base.Has(key);
  }
  base.LogValues();
  return 0;
}
