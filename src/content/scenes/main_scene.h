#pragma once
// The main scene (build index 0), built in code: camera, managers, controllers, pools, the
// play-field dimmer and the UI surface. The game manager wakes last and runs the start-up.

namespace engine {
class Scene;
}
class LevelCatalogue;
class StoreCatalogue;

namespace content {

inline constexpr int kMainSceneIndex = 0;

/// Fills the main scene; the catalogues are handed to the level manager and the store.
bool BuildMainScene(engine::Scene& scene, const LevelCatalogue& levels,
                    const StoreCatalogue& items);

}  // namespace content
