#pragma once
// Base of everything the world pass draws (sprites, meshes, particles). The render system
// draws every enabled renderer of an active object, lowest sorting order first and, within one
// order, in hierarchy order (a later object covers an earlier one).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_view.h"

namespace engine {

class Graphics;
class ProceduralTextures;

/// What a renderer needs to draw itself into one frame.
struct RenderContext {
  Graphics& graphics;
  RenderView view;
  /// The shared procedural textures (never null while the render system draws).
  ProceduralTextures* textures = nullptr;
};

class Renderer : public Component {
 public:
  /// A disabled renderer is not drawn; its object stays as it is.
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  /// Drawing order: higher orders are drawn later, on top.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  /// Enabled and on an object active through all its parents.
  bool visible() const { return _enabled && activeInHierarchy(); }

  /// The axis-aligned box in world units that covers what this renderer draws.
  virtual Rect bounds() const = 0;
  /// Draws into the frame; called only while visible().
  virtual void Draw(RenderContext& context) const = 0;

 private:
  bool _enabled = true;
  int _sortingOrder = 0;
};

}  // namespace engine
