#include "data/item_look.h"

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"

namespace {

constexpr const char* kProceduralPrefix = "procedural:";
// Every drawn ball look ("ball-...") has the balls' outline and rim drawn over it.
constexpr const char* kBallPrefix = "ball-";
constexpr const char* kBallOverlay = "ball_tile_rim";

struct Drawn {
  const char* texture;
  engine::Color color;
  /// The store's picture when it is not the world's: a wall is a long strip, and a bucket's
  /// large picture is made only once a level shows it.
  const char* tile = nullptr;
};

// The drawn looks of the store's items: bright balls, clear buckets, solid walls. Each differs
// from the others of its kind by its colour and, past the first few, by its pattern too.
const std::map<std::string, Drawn>& DrawnLooks() {
  static const std::map<std::string, Drawn> looks = {
      {"ball-red", {"circle", {1.0f, 0.36f, 0.30f, 1}}},
      {"ball-blue", {"circle", {0.50f, 0.82f, 1.0f, 1}}},
      {"ball-green", {"circle", {0.40f, 0.92f, 0.50f, 1}}},
      {"ball-gold", {"ball_star", {1.0f, 0.80f, 0.24f, 1}}},
      {"ball-striped", {"ball_stripes", {0.84f, 0.66f, 1.0f, 1}}},
      {"ball-dotted", {"ball_dots", {1.0f, 0.62f, 0.20f, 1}}},
      {"ball-pool", {"ball_pool", {0.96f, 0.96f, 1.0f, 1}}},
      {"ball-swirl", {"ball_swirl", {1.0f, 0.62f, 0.86f, 1}}},
      {"bucket-classic", {"cup", {0.92f, 0.96f, 1.0f, 0.95f}, "cup_tile"}},
      {"bucket-golden", {"cup", {1.0f, 0.84f, 0.32f, 1}, "cup_tile"}},
      {"bucket-wide", {"cup", {0.62f, 0.94f, 0.96f, 0.95f}, "cup_wide_tile"}},
      {"bucket-candy", {"cup_stripes", {1.0f, 0.60f, 0.70f, 1}, "cup_stripes_tile"}},
      {"bucket-crate", {"cup_planks", {0.84f, 0.58f, 0.34f, 1}, "cup_planks_tile"}},
      {"bucket-neon", {"cup_neon", {0.40f, 1.0f, 0.86f, 1}, "cup_neon_tile"}},
      {"wall-none", {"no_wall", {1, 1, 1, 0.55f}}},
      {"wall-brick", {"bricks", {0.86f, 0.45f, 0.33f, 1}, "bricks_tile"}},
      {"wall-rubber", {"rubber_wall", {0.22f, 0.24f, 0.30f, 1}, "rubber_wall_tile"}},
      {"wall-ice", {"ice_wall", {0.78f, 0.94f, 1.0f, 1}, "ice_wall_tile"}},
      {"wall-wood", {"wood_wall", {0.74f, 0.50f, 0.28f, 1}, "wood_wall_tile"}},
      {"wall-laser", {"laser_wall", {0.80f, 1.0f, 0.30f, 1}, "laser_wall_tile"}},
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

ItemLook ResolveIcon(const std::string& icon) {
  const std::string prefix = kProceduralPrefix;
  if (icon.rfind(prefix, 0) == 0) {
    auto it = DrawnLooks().find(icon.substr(prefix.size()));
    if (it == DrawnLooks().end()) return FallbackLook(icon, "names no drawn look");
    ItemLook look;
    look.texture = it->second.texture;
    look.color = it->second.color;
    if (it->second.tile) look.tileTexture = it->second.tile;
    if (it->first.rfind(kBallPrefix, 0) == 0) look.overlayTexture = kBallOverlay;
    return look;
  }
  std::filesystem::path path = engine::Engine::Get().assets().root() / icon;
  if (icon.empty() || !std::filesystem::exists(path)) return FallbackLook(icon, "has no image");
  ItemLook look;
  look.imagePath = path.string();
  return look;
}

std::shared_ptr<engine::Texture> TextureOf(const ItemLook& look) {
  auto& textures = engine::Engine::Get().textures();
  return look.imagePath.empty() ? textures.Get(look.texture) : textures.LoadImage(look.imagePath);
}

}  // namespace

ItemLook ItemLook::Resolve(const std::string& icon) { return ResolveIcon(icon); }

engine::Sprite ItemLook::WorldSprite(float width) const {
  engine::Sprite unit;
  if (imagePath.empty()) {
    unit = engine::Engine::Get().textures().MakeSprite(texture);
  } else {
    unit = engine::Sprite::FromTexture(TextureOf(*this), 100);
    // Without a drawing surface an image has no size; a disc keeps the ball measurable.
    if (unit.empty()) unit = engine::Engine::Get().textures().MakeSprite("circle");
  }
  if (unit.empty() || width <= 0) return unit;
  engine::Sprite sized(unit.texture(), unit.pixelRect(), unit.pixelRect().width / width);
  sized.name = unit.name;
  return sized;
}

engine::UiSprite ItemLook::UiPicture() const {
  std::shared_ptr<engine::Texture> texture =
      tileTexture.empty() ? TextureOf(*this) : engine::Engine::Get().textures().Get(tileTexture);
  return texture ? engine::UiSprite(texture) : engine::UiSprite();
}
