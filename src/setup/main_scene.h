#pragma once
// The main scene (build index 0), built in code: camera, managers, controllers, pools, the
// play-field dimmer and the UI surface. The game manager wakes last and runs the start-up.

#include "screens/framework/screen_builders.h"

namespace engine {
class Scene;
}
class LevelCatalogue;
class StoreCatalogue;

namespace content {

inline constexpr int kMainSceneIndex = 0;

/// Fills the main scene; the catalogues are handed to the level manager and the store, and
/// `screens` replace the default screens of their states.
bool BuildMainScene(engine::Scene& scene, const LevelCatalogue& levels, const StoreCatalogue& items,
                    const ScreenBuilders& screens = {});

}  // namespace content
