#include "host.h"

#include "engine/core/engine.h"

namespace catchfall {

int RunHost(int, char**) {
  engine::Engine engine;
  engine.Frame(1.0f / 60);
  return 0;
}

}  // namespace catchfall
