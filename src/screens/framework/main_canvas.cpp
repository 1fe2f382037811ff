#include "screens/framework/main_canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "levels/loaded_scene_manager.h"
#include "screens/framework/screen_builders.h"
#include "screens/framework/ui_manager.h"
#include "screens/loading/loading_overlay.h"
#include "screens/options/options_panel.h"
#include "screens/popup/popup_panel.h"
#include "screens/tutorial/tutorial_panels.h"
#include "setup/game_resources.h"
#include "ui/ui_helper.h"

namespace content {

engine::SceneObject& BuildMainCanvas(const ScreenBuilders& screens) {
  engine::SceneObject& ui = engine::Scenes().CreateObject("UI");
  ui.Add<engine::RectTransform>();
  auto& canvas = ui.Add<engine::Canvas>();
  auto& scaler = ui.Add<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {kDesignScreenWidth, kDesignScreenHeight};
  // Width decides: every portrait aspect shows the whole width of a screen.
  scaler.matchWidthOrHeight = 0;
  auto& registry = ui.Add<UIManager>();
  registry.mainCanvas = &canvas;
  // Drawn in this order: the screens and the unshown panels, the first-play help over the HUD,
  // the transition over them, and the popup over everything: a popup that opens while the
  // transition's disc shrinks and bounces (the level's goal, an offer) is never covered by it.
  BuildScreens(ui, registry, screens);
  // Panels that no state shows, hidden for good.
  BuildOptionsPanel(ui);
  BuildLeaderBoardPanel(ui);
  BuildTutorialOverlay(ui);
  BuildLoadingOverlay(ui);
  BuildPopupPanel(ui);
  engine::Scenes().CreateObject("UIHelper").Add<UIHelper>();
  engine::Scenes().CreateObject("LoadedSceneManager").Add<LoadedSceneManager>();
  return ui;
}

}  // namespace content
