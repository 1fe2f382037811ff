#pragma once
// How a store item looks: its `icon` resolved to a picture and a tint, one resolver for the
// world (balls, bucket, walls) and the store (a UI picture), so no item is ever without a look.
//
// Icons: "procedural:<look>" names one of the game's drawn looks (for example
// "procedural:ball-red"); any other text is an image path under the assets root. A look that
// cannot be resolved (an unknown name, a missing image) falls back to a plain white disc with
// a warning, so a bad item still shows something.

#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_sprite.h"

struct ItemLook {
  /// The procedural texture of the look, or empty for an image.
  std::string texture;
  /// The image path (under the assets root) of an image look, else empty.
  std::string imagePath;
  /// Tint of the picture; its alpha is the opacity.
  engine::Color color = engine::Color::White();
  /// True when the icon named nothing the game knows and the fallback disc stands in.
  bool fallback = false;
  /// The procedural texture of the store's picture when it is not the world's (a wall set's
  /// long strip shows as two short pieces, a bucket as a small U); empty: the world's picture.
  std::string tileTexture;
  /// Drawn untinted over the look's picture on the store's tile, empty for none: a ball's dark
  /// outline and light rim ("ball_tile_rim", as the balls in play have theirs), so every ball
  /// stands out on any colour.
  std::string overlayTexture;

  /// The look of an icon; an image path is looked up under the current engine's assets root
  /// (each call: the answer follows the files and the root).
  static ItemLook Resolve(const std::string& icon);
  /// The picture for the world, `width` world units wide at scale 1 (height by its aspect).
  engine::Sprite WorldSprite(float width) const;
  /// The picture for the store's tiles, tinted by `color` (invalid without a drawing surface).
  engine::UiSprite UiPicture() const;
};
