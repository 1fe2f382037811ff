#include "ui/ui_builder.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content::ui {

using engine::SceneObject;
using engine::Vec2;

SceneObject& Element(const std::string& name, SceneObject& parent, Vec2 at, Vec2 size) {
  return Anchored(name, parent, {0.5f, 0.5f}, at, size);
}

SceneObject& Anchored(const std::string& name, SceneObject& parent, Vec2 anchor, Vec2 at,
                      Vec2 size) {
  SceneObject& object = engine::Scenes().CreateObject(name, &parent);
  auto& rect = object.Add<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = at;
  rect.sizeDelta = size;
  return object;
}

SceneObject& Stretched(const std::string& name, SceneObject& parent) {
  SceneObject& object = engine::Scenes().CreateObject(name, &parent);
  object.Add<engine::RectTransform>().Stretch();
  return object;
}

SceneObject& HiddenPanel(const std::string& name, SceneObject& canvas) {
  SceneObject& panel = Stretched(name, canvas);
  auto& group = panel.Add<engine::PanelGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  return panel;
}

engine::Image& Fill(SceneObject& element, engine::Color color, int radius) {
  auto& image = element.Add<engine::Image>();
  image.color = color;
  if (radius > 0) {
    image.sprite = engine::ProceduralSprites::RoundedBox(radius);
    image.type = engine::Image::Type::Sliced;
  }
  return image;
}

engine::Image& Decoration(SceneObject& element, engine::Color color, int radius) {
  engine::Image& image = Fill(element, color, radius);
  image.raycastTarget = false;
  return image;
}

engine::Image& Disc(SceneObject& element, engine::Color color, int resolution) {
  engine::Image& image = Decoration(element, color);
  image.sprite = engine::ProceduralSprites::Circle(resolution);
  return image;
}

engine::Image& Picture(SceneObject& element, const char* texture, engine::Color color) {
  engine::Image& image = Decoration(element, color);
  image.sprite = engine::UiSprite(engine::Engine::Get().textures().Get(texture));
  image.preserveAspect = true;
  return image;
}

engine::Text& Label(SceneObject& element, const std::string& text, float size, bool bold,
                    engine::Color color) {
  auto& label = element.Add<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.bold = bold;
  label.color = color;
  return label;
}

engine::Button& RoundedButton(SceneObject& element, engine::Color color, const std::string& caption,
                              const std::string& labelName) {
  Fill(element, color, 36);
  auto& button = element.Add<engine::Button>();
  SceneObject& label = engine::Scenes().CreateObject(labelName, &element);
  label.Add<engine::RectTransform>().Stretch(24, 8, 24, 8);
  Label(label, caption, kButtonTextSize, true);
  return button;
}

engine::Text* Caption(engine::Button& button) {
  for (SceneObject* child : button.object().children())
    if (auto* text = child->Get<engine::Text>()) return text;
  return nullptr;
}

engine::Button& RoundButton(SceneObject& element, engine::Color color, const std::string& glyph) {
  auto& image = element.Add<engine::Image>();
  image.sprite = engine::ProceduralSprites::Circle(256);
  image.color = color;
  auto& button = element.Add<engine::Button>();
  SceneObject& label = engine::Scenes().CreateObject("Glyph", &element);
  label.Add<engine::RectTransform>().Stretch();
  Label(label, glyph, 72, true);
  return button;
}

void Shadow(SceneObject& parent, Vec2 at, Vec2 size, int radius) {
  SceneObject& shadow = Element("Shadow", parent, {at.x, at.y - 12}, {size.x + 12, size.y + 12});
  auto& image = Fill(shadow, {0, 0, 0, 0.25f}, radius + 6);
  image.raycastTarget = false;
}

}  // namespace content::ui
