#include "content/templates/object_templates.h"

#include "content/templates/item_templates.h"
#include "content/ui/store_panel.h"

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;

// A UI tile: a rounded panel with a button, a caption and, for level buttons, three stars.
void BuildTile(SceneObject& root, float width, float height) {
  auto& rect = root.Add<engine::RectTransform>();
  rect.sizeDelta = {width, height};
  auto& image = root.Add<engine::Image>();
  image.color = {1, 1, 1, 1};
  root.Add<engine::Button>();
  auto& label = engine::Scenes().CreateObject("Text", &root);
  label.Add<engine::RectTransform>().Stretch(8, 8, 8, 8);
  auto& text = label.Add<engine::Text>();
  text.fontSize = 72;
  text.bold = true;
  text.color = Color::White();
}

}  // namespace

void RegisterObjectTemplates(engine::Templates& templates, const StoreCatalogue& items) {
  RegisterBallTemplates(templates);
  RegisterItemTemplates(templates, items);
  templates.Register(kLevelSelectTemplate, [](SceneObject& root) { BuildTile(root, 240, 240); });
  templates.Register(kStoreItemTemplate, BuildStoreItemTile);
}

}  // namespace content
