#pragma once
// The coin menu's panel: the way back, the coin balance, and a card that offers free coins for
// a rewarded video, with its watch button and its close button.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildCoinMenuPanel(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
