// The level-scene reader: any text is refused with a message naming the file, or accepted;
// an accepted scene is then built, played for a few frames and unloaded, as the in-game
// screen does, so what the checks let through must also be safe to make and to run.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "fuzz_support.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_builder.h"
#include "levels/level_scene_file.h"
#include "setup/game_resources.h"

namespace {

constexpr int kSceneIndex = 1;
const content::LevelSceneDescription* gScene = nullptr;

engine::Engine& PlayEngine() {
  static engine::Engine* engine = [] {
    auto* e = new engine::Engine();
    content::RegisterGameResources(*e);
    e->scenes().RegisterScene(kSceneIndex, "Fuzzed level", [](engine::Scene&) {
      content::LevelSceneBuilder::Build(*gScene, content::BehaviourRegistry::Game());
      return true;
    });
    return e;
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& engine = PlayEngine();  // the reader looks up texture names in it
  const content::BehaviourRegistry& registry = content::BehaviourRegistry::Game();
  auto scene = content::LevelSceneFile::Parse(fuzz::AsText(data, size), "scene_1.json", registry);
  if (!scene) {
    if (scene.message().find("scene_1.json") == std::string::npos) __builtin_trap();
    return 0;
  }
  gScene = &*scene;
  if (engine.scenes().LoadSceneNow(kSceneIndex) == nullptr) __builtin_trap();
  for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
  auto unload = engine.scenes().UnloadSceneAsync(kSceneIndex);
  for (int i = 0; i < 4 && !unload->isDone; ++i) engine.Frame(1.0f / 60);
  if (!unload->isDone) __builtin_trap();
  gScene = nullptr;
  return 0;
}
