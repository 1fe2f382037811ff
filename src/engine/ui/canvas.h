#pragma once
// The root of a UI tree, drawn over the world. Its rect is the whole screen in UI units
// (screen pixels / scale factor, the factor from a CanvasScaler on the same object, 1 without
// one). Canvases draw in ascending sortOrder (ties in creation order); touches reach the top
// one first. A Canvas under another canvas's tree is a plain element of that tree.
// Creating the first Canvas installs the UiSystem.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class CanvasScaler;

class Canvas : public Behaviour {
 public:
  /// Higher draws later and is hit first.
  int sortOrder = 0;

  /// Pixels per UI unit.
  float scaleFactor() const;
  /// The screen in pixels (the engine's screen size).
  Vec2 screenSize() const;
  /// The canvas rect's size in UI units.
  Vec2 size() const;
  /// The scaler on this object, or nullptr.
  CanvasScaler* scaler() const;
  /// True when this canvas is a root (no Canvas above it).
  bool isRoot() const;

  std::string className() const override { return "Canvas"; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace engine
