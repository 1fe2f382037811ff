#pragma once
// How a mesh is painted: a colour, an optional main texture and the texture's tiling and
// offset. A material is a plain value: every renderer owns its own copy, so changing one
// arrow's scroll never moves another's.

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Texture;

struct Material {
  std::string name;
  /// Multiplied into the texture (or drawn alone without one); alpha is the opacity.
  Color color = Color::White();
  /// Shared, read-only picture; null paints the plain colour.
  std::shared_ptr<Texture> mainTexture;
  /// Texture repeats across the mesh's texture coordinates: (2, 1) shows the picture twice
  /// along u. The texture always repeats (wraps) outside 0..1.
  Vec2 tiling{1, 1};
  /// Shift of the texture in repeats, added after tiling; scrolling changes it over time.
  Vec2 offset{0, 0};
  /// When positive, the texture is laid in the world instead of along the mesh: one square
  /// repeat of this many world units, whatever the mesh's coordinates and shape (tiling and
  /// offset then do nothing). A pattern over areas of different sizes looks the same on each.
  float worldRepeat = 0;
};

}  // namespace engine
