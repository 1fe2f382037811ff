/*
 * Builds a plain main menu and a plain level menu that can stand in for the full ones, since both
 * functions have the signature of a screen builder. Each makes a hidden panel, fills the view,
 * then adds the controller and declares its class for the same state. The main menu is complete
 * once built, but the level menu holds only an empty list: its view receives the layout function,
 * which makes the tiles when it is called with the level bands.
 */
#include "content/ui/placeholder_screens.h"

#include <algorithm>
#include <vector>

#include "content/ui/ui_builder.h"
#include "core/game_constants.h"
#include "data/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/menus/level_menu_placeholder_controller.h"
#include "screens/menus/level_menu_placeholder_view.h"
#include "screens/menus/main_menu_placeholder_controller.h"
#include "screens/menus/main_menu_placeholder_view.h"
#include "ui/ui_manager.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr float kLevelTile = 200;
constexpr float kLevelPitch = 248;
constexpr int kLevelColumns = 4;

void NavyBackground(SceneObject& panel) { Fill(Stretched("Background", panel), kNavy); }

engine::Button* MakeButton(SceneObject& parent, const char* name, Vec2 at, Vec2 size,
                           engine::Color color, const char* caption) {
  return &RoundedButton(Element(name, parent, at, size), color, caption);
}

// The band's number is the index into the level manager's colours. A type beyond the end of that
// list gets slate instead of reading out of range.
engine::Color BandColor(LevelType type) {
  const auto& colors = LevelManager::instance()->levelColor;
  const auto band = static_cast<size_t>(type);
  return band < colors.size() ? colors[band] : kSlate;
}

const char* BandName(LevelType type) {
  switch (type) {
    case LevelType::EASY:
      return "EASY";
    case LevelType::NORMAL:
      return "NORMAL";
    // Every type other than the two above reads as hard.
    default:
      return "HARD";
  }
}

// A level tile, placed from the top centre of its list: its number, and three stars (earned ones
// yellow) or the word "LOCKED".
engine::Button& LevelTile(SceneObject& row, const Level& level, Vec2 at) {
  SceneObject& tile = Anchored("btnLevelSelect", row, kTop, at, {kLevelTile, kLevelTile});
  engine::Color color = BandColor(level.type);
  // A locked tile keeps its band's hue at 45% brightness: a channel of 0.8 becomes 0.36.
  if (level.levelData.locked) color = {color.r * 0.45f, color.g * 0.45f, color.b * 0.45f, 1};
  Fill(tile, color, 24);
  auto& button = tile.Add<engine::Button>();
  Label(Element("txtLevel", tile, {0, 26}, {180, 100}), std::to_string(level.level), 72, true);
  // Locked tiles return before the stars are made, but they still have a button, so the caller
  // gets one for every level.
  if (level.levelData.locked) {
    Label(Element("txtLocked", tile, {0, -58}, {180, 56}), "LOCKED", 32, true);
    return button;
  }
  // Stars sit at x -48, 0 and 48. With 2 earned, indexes 0 and 1 are yellow and the last has the
  // disabled colour; with 0 earned, none is yellow.
  for (int i = 0; i < 3; ++i) {
    engine::Color star =
        i < level.levelData.stars ? GameConstants::COLOR_YELLOW : GameConstants::DISABLE_COLOR;
    Label(Element("imgStar", tile, {(i - 1) * 48.0f, -58}, {48, 56}), "\u2605", 44, true, star);
  }
  return button;
}

// Walks down the list with y as the top of the next free space, and answers each tile's button
// paired with its level, in band order. For a first band of 6 levels, the heading is centred at
// -36, the tile rows at -196 and -444, and the next heading at -644. A band without levels still
// gets its heading.
std::vector<LevelMenuPlaceholderView::LevelButton> LayOutLevels(
    SceneObject& list, const std::vector<LevelObjectData>& bands) {
  std::vector<LevelMenuPlaceholderView::LevelButton> buttons;
  float y = 0;  // from the list's top edge, downwards
  for (const LevelObjectData& band : bands) {
    Label(Anchored("txtLevelType", list, kTop, {0, y - 36}, {952, 72}), BandName(band.type), 56,
          true);
    y -= 72 + 24;
    const auto& levels = band.levelList;
    for (size_t first = 0; first < levels.size(); first += kLevelColumns) {
      // The last row may be short, so the count is cut to what is left; 6 levels give rows of 4
      // and 2.
      const size_t count = std::min<size_t>(kLevelColumns, levels.size() - first);
      for (size_t i = 0; i < count; ++i) {
        // Centres the row on the list: 4 tiles go to -372, -124, 124 and 372, and 2 tiles to -124
        // and 124. The casts come before the subtraction and division, because unsigned whole
        // numbers would lose the halves and wrap below zero.
        const float x = (static_cast<float>(i) - (static_cast<float>(count) - 1) / 2) * kLevelPitch;
        const LevelPtr& level = levels[first + i];
        buttons.emplace_back(&LevelTile(list, *level, {x, y - kLevelTile / 2}), level);
      }
      y -= kLevelPitch;
    }
    y -= 16;
  }
  return buttons;
}

}  // namespace

SceneObject& BuildMainMenuPlaceholder(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("MainMenuPanel", canvas);
  NavyBackground(panel);
  auto& view = panel.Add<MainMenuPlaceholderView>();
  view.txtTitle = &Label(Element("txtTitle", panel, {0, 520}, {952, 200}), "CATCHFALL", 144, true);
  view.btnNormalMode =
      MakeButton(panel, "btnNormalMode", {0, 40}, kMainButtonSize, kBlue, "NORMAL");
  view.btnHardMode =
      MakeButton(panel, "btnHardMode", {0, -184}, kMainButtonSize, kRaspberry, "REVERSE");
  panel.Add<MainMenuPlaceholderController>().controllerType = GameState::MainMenu;
  registry.SetControllerClass<MainMenuPlaceholderController>(GameState::MainMenu);
  return panel;
}

SceneObject& BuildLevelMenuPlaceholder(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("LevelMenuPanel", canvas);
  NavyBackground(panel);
  auto& view = panel.Add<LevelMenuPlaceholderView>();
  view.btnClose = &RoundedButton(Anchored("btnClose", panel, kTopLeft, {192, -168}, {256, 144}),
                                 kSlate, "HOME");
  view.txtTitle =
      &Label(Anchored("txtTitle", panel, kTop, {0, -352}, {952, 140}), "", kTitleSize, true);
  // The position is the list's centre, so half its height of 1200 is added to put its top edge 560
  // below the screen's top.
  view.levelList = &Anchored("levelList", panel, kTop, {0, -560 - 600}, {952, 1200});
  // No tile is made here; the view keeps the function, so the tiles can follow the bands it is
  // given later.
  view.buildLevelButtons = LayOutLevels;
  panel.Add<LevelMenuPlaceholderController>().controllerType = GameState::LevelMenu;
  registry.SetControllerClass<LevelMenuPlaceholderController>(GameState::LevelMenu);
  return panel;
}

}  // namespace content
