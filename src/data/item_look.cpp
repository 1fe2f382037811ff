#include "data/item_look.h"

#include <map>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"

namespace {

constexpr const char* kProceduralPrefix = "procedural:";

struct Drawn {
  const char* texture;
  engine::Color color;
};

// The drawn looks of the store's items: bright balls, clear buckets, solid walls.
const std::map<std::string, Drawn>& DrawnLooks() {
  static const std::map<std::string, Drawn> looks = {
      {"ball-red", {"circle", {1.0f, 0.36f, 0.30f, 1}}},
      {"ball-blue", {"circle", {0.50f, 0.82f, 1.0f, 1}}},
      {"ball-green", {"circle", {0.40f, 0.92f, 0.50f, 1}}},
      {"ball-gold", {"circle", {1.0f, 0.80f, 0.24f, 1}}},
      {"bucket-classic", {"cup", {0.92f, 0.96f, 1.0f, 0.95f}}},
      {"bucket-golden", {"cup", {1.0f, 0.84f, 0.32f, 1}}},
      {"bucket-wide", {"cup", {0.62f, 0.94f, 0.96f, 0.95f}}},
      {"wall-none", {"ring", {1, 1, 1, 0.55f}}},
      {"wall-brick", {"bricks", {0.86f, 0.45f, 0.33f, 1}}},
      {"wall-rubber", {"rubber_wall", {0.22f, 0.24f, 0.30f, 1}}},
  };
  return looks;
}

ItemLook FallbackLook(const std::string& icon, const char* why) {
  engine::Log::Warning("Item icon '{}' {}: a white disc stands in", icon, why);
  ItemLook look;
  look.texture = "circle";
  look.fallback = true;
  return look;
}

ItemLook ResolveUncached(const std::string& icon) {
  const std::string prefix = kProceduralPrefix;
  if (icon.rfind(prefix, 0) == 0) {
    auto it = DrawnLooks().find(icon.substr(prefix.size()));
    if (it == DrawnLooks().end()) return FallbackLook(icon, "names no drawn look");
    ItemLook look;
    look.texture = it->second.texture;
    look.color = it->second.color;
    return look;
  }
  std::filesystem::path path = engine::Assets::Shared().root() / icon;
  if (icon.empty() || !std::filesystem::exists(path)) return FallbackLook(icon, "has no image");
  ItemLook look;
  look.imagePath = path.string();
  return look;
}

std::shared_ptr<engine::Texture> TextureOf(const ItemLook& look) {
  auto& textures = engine::RenderSystem::Textures();
  return look.imagePath.empty() ? textures.Get(look.texture) : textures.LoadImage(look.imagePath);
}

}  // namespace

const ItemLook& ItemLook::Resolve(const std::string& icon) {
  static std::map<std::string, ItemLook> cache;
  auto it = cache.find(icon);
  if (it == cache.end()) it = cache.emplace(icon, ResolveUncached(icon)).first;
  return it->second;
}

engine::Sprite ItemLook::WorldSprite(float width) const {
  engine::Sprite unit;
  if (imagePath.empty()) {
    unit = engine::RenderSystem::Textures().MakeSprite(texture);
  } else {
    unit = engine::Sprite::FromTexture(TextureOf(*this), 100);
    // Without a drawing surface an image has no size; a disc keeps the ball measurable.
    if (unit.empty()) unit = engine::RenderSystem::Textures().MakeSprite("circle");
  }
  if (unit.empty() || width <= 0) return unit;
  engine::Sprite sized(unit.texture(), unit.pixelRect(), unit.pixelRect().width / width);
  sized.name = unit.name;
  return sized;
}

engine::UiSprite ItemLook::UiPicture() const {
  std::shared_ptr<engine::Texture> texture = TextureOf(*this);
  return texture ? engine::UiSprite(texture) : engine::UiSprite();
}
