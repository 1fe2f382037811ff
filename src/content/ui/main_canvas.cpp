/*
 * Creates the root UI object with its canvas and scaler, and returns it as the parent for the
 * screens.
 */
#include "content/ui/main_canvas.h"

#include "content/game_resources.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_helper.h"

namespace content {

engine::SceneObject& BuildMainCanvas() {
  engine::SceneObject& ui = engine::Scenes().CreateObject("UI");
  ui.Add<engine::RectTransform>();
  ui.Add<engine::Canvas>();
  auto& scaler = ui.Add<engine::CanvasScaler>();
  scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // With a reference width of 1080, a screen 540 pixels wide scales by 0.5 whatever its height.
  scaler.referenceResolution = {kDesignScreenWidth, kDesignScreenHeight};
  // Width decides: every portrait aspect shows the whole width of a screen.
  scaler.matchWidthOrHeight = 0;
  engine::Scenes().CreateObject("UIHelper").Add<UIHelper>();
  return ui;
}

}  // namespace content
