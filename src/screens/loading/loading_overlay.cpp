#include "screens/loading/loading_overlay.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "screens/loading/loading_controller.h"
#include "ui/ui_builder.h"

namespace content {

engine::SceneObject& BuildLoadingOverlay(engine::SceneObject& canvas) {
  using namespace content::ui;
  engine::SceneObject& root = HiddenPanel("LoadingTransition", canvas);
  // Clear, but it takes the touches that land beside the disc while it grows.
  Fill(Stretched("TouchCatcher", root), {0, 0, 0, 0});
  auto& overlay = root.Add<LoadingController>();
  overlay.canvasGroup = root.Get<engine::PanelGroup>();
  // At the full scale of 15 the disc (192 units across) spans 2880 units, more than the
  // diagonal of a 21:9 portrait screen on the width-matched canvas (1080x2520, 2742 units).
  engine::SceneObject& disc = Element("rectTransition", root, {0, 0}, {192, 192});
  disc.transform().SetLocalScale({0, 0, 1});
  auto& image = disc.Add<engine::Image>();
  image.sprite = engine::ProceduralSprites::Circle(512);
  overlay.rectTransition = disc.Get<engine::RectTransform>();
  overlay.imgRect = &image;
  return root;
}

}  // namespace content
