/*
 * Derives the UI scale from the screen's density and width, and answers whether a finger is over
 * the UI. The values last sent to the scaler are kept in static members, so UpdateUIScale can run
 * every frame and write only on a change. Those members describe one scaler, so they are reset
 * whenever a new one is looked up.
 */
#include "ui/ui_helper.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_system.h"

engine::Weak<engine::CanvasScaler> UIHelper::canvasScaler;
float UIHelper::lastScaleFactor = 0;
float UIHelper::referenceWidth = 1920;
float UIHelper::referenceHeight = 1080;
float UIHelper::lastWidth = 0;

float UIHelper::dpi() {
  float reported = engine::Engine::Get().screen().dpi;
  return reported <= 1 ? referenceDPI : reported;
}

void UIHelper::UpdateUIScale() {
  if (!canvasScaler) {
    canvasScaler.Reset(engine::Scenes().FindFirst<engine::CanvasScaler>());
    // With no scaler in the scene, nothing is recorded and the next call searches again.
    if (!canvasScaler) return;
    // A scaler met for the first time has none of our values yet.
    lastScaleFactor = 0;
    lastWidth = 0;
  }
  const auto& screen = engine::Engine::Get().screen();
  float density = screen.dpi;
  float s = density > 1 ? density / referenceDPI : referenceUIScale;
  // The cap stops growing at 1080 pixels: width 720 allows about 1.07, width 1080 or more about
  // 1.61, so a density of 192 (scale 2) is cut to 1.61 there.
  float limit = std::min(static_cast<float>(screen.width), 1080.0f) / minScreenPixels;
  if (s > limit) s = limit;
  if (s != lastScaleFactor) {
    lastScaleFactor = s;
    canvasScaler->scaleFactor = s;
  }
  if (static_cast<float>(screen.width) > referenceWidth) {
    const engine::Camera* camera = engine::Camera::main();
    float aspect = camera ? camera->aspect()
                          : static_cast<float>(screen.width) / static_cast<float>(screen.height);
    // Height stays at 1080 and width follows the aspect: 2560x1080 gives 2560.
    float w = aspect * referenceHeight;
    if (w != lastWidth) {
      canvasScaler->referenceResolution = {w, referenceHeight};
      lastWidth = w;
    }
  }
}

bool UIHelper::IsPointerOverUI() {
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (!ui) return false;
  const engine::Input& input = engine::Engine::Get().input();
  // The pointer keeps its place after a lift, so the frame that ends a tap on a button still
  // reads as over the UI.
  if (const auto& pointer = input.pointerPosition(); pointer && ui->IsPointOverUI(*pointer))
    return true;
  for (const engine::Touch& touch : input.touches())
    if (ui->IsPointOverUI(touch.position)) return true;
  return false;
}

bool UIHelper::IsOverUI() {
  engine::UiSystem* ui = engine::UiSystem::Current();
  return ui && ui->IsPointerOverUI(0);
}
