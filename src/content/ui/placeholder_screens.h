#pragma once
// PLACEHOLDER screens until the menus and the in-game screen land: a plain main menu (the two
// mode buttons), a plain level menu (the mode's levels as simple buttons by band) and an
// in-game stand-in (the level's number and the way back), so every way into and out of a
// level ends on a screen that works.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildMainMenuPlaceholder(engine::SceneObject& canvas, UIManager& registry);
engine::SceneObject& BuildLevelMenuPlaceholder(engine::SceneObject& canvas, UIManager& registry);

}  // namespace content
