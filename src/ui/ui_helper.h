#pragma once
// Static UI services: sizes the UI for the screen's density and width, tells whether a touch
// is over the UI (so the play field ignores touches on buttons), and finds controls by name.

#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {
class CanvasScaler;
}

class UIHelper : public MonoSingleton<UIHelper> {
 public:
  static constexpr float referenceDPI = 96.0f;
  static constexpr float referenceUIScale = 1.0f;
  static constexpr float minScreenPixels = 670.0f;

  /// The scaler of the main UI surface (handed over by the game manager, or the first found).
  static engine::Weak<engine::CanvasScaler> canvasScaler;
  static float lastScaleFactor;
  static float referenceWidth;
  static float referenceHeight;
  static float lastWidth;

  /// Recomputes the UI scale from the screen's density and width and writes it to the scaler
  /// only when it changed (cheap when nothing changed; runs every frame).
  static void UpdateUIScale();
  /// True when the pointer (where the last finger event was, kept after the finger is lifted)
  /// or, failing that, any current touch is over a UI element that receives touches.
  static bool IsPointerOverUI();
  /// The UI event system's own test of the pointer (finger 0).
  static bool IsOverUI();
  /// The screen's reported density, or 96 when it reports 1 or less.
  static float dpi();

  /// Every behaviour of class T on parent and its descendants, inactive ones included, in
  /// hierarchy order (the parent first, then depth first).
  template <typename T>
  static std::vector<T*> GetObject(const engine::SceneObject& parent) {
    std::vector<T*> found;
    parent.GetAllInChildren<T>(found);
    return found;
  }
  /// The first behaviour of class T under parent whose object is named exactly name.
  template <typename T>
  static T* FindObject(const engine::SceneObject& parent, const std::string& name) {
    for (T* t : GetObject<T>(parent))
      if (t->object().name() == name) return t;
    return nullptr;
  }
};
