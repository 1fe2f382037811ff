#pragma once
// The level menu's panel: the mode as title beside the home button, the band label on a plate
// of the band's colour, one page per band on a page scroller (a 3-column grid of level buttons
// each, up to four rows), and a mark per page under them. The pages have no backdrop of their
// own: the camera's background in the band's colour shows through. Also the level button
// itself, the object template of the "LevelSelect" pool.

namespace engine {
class SceneObject;
}
class UIManager;

namespace content {

engine::SceneObject& BuildLevelMenuPanel(engine::SceneObject& canvas, UIManager& registry);

/// A level button (240 x 240 UI units) on the template's root: a rounded face in the band's
/// colour, the number, three stars and a lock mark (a veil and a padlock badge), with its
/// LevelSelectView wired to them.
void BuildLevelSelectTile(engine::SceneObject& root);

}  // namespace content
