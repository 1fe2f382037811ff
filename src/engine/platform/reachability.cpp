#include "engine/platform/reachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
std::string ReachabilityAddress(const std::string& /*configured*/) {
  // The answer lives in a buffer of the runtime's own until the next call: copied at once.
  const char* own = emscripten_run_script_string(
      "location.origin + location.pathname + '?reachability=' + Date.now() + '-' + "
      "Math.floor(Math.random() * 1e9)");
  return own ? own : "";
}
#else
std::string ReachabilityAddress(const std::string& configured) { return configured; }
#endif

}  // namespace engine
