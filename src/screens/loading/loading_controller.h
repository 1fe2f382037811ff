#pragma once
// The transition overlay: a disc in the current band's colour that grows from the centre
// until it covers the screen, and later shrinks away. Screens grow it before a change that
// loads or unloads a level scene and the screen entered next removes it. While it is shown or
// shrinking it takes every touch. Its animations run in real time (it works while paused).
// Each show is paired with exactly one hide: a show while shown (or hiding) and a hide while
// hidden are dropped together with their callbacks. Main thread only.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class PanelGroup;
class RectTransform;
}  // namespace engine

class LoadingController : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  /// The overlay's panel group (set in the scene).
  engine::Weak<engine::PanelGroup> canvasGroup;
  /// The disc's UI rectangle, whose uniform scale grows (set in the scene).
  engine::Weak<engine::RectTransform> rectTransition;
  /// The disc's image, coloured at every show and hide (set in the scene).
  engine::Weak<engine::Image> imgRect;
  /// The disc's scale when the overlay covers the screen.
  float scale = 15;
  /// Seconds of real time of the growing and of the shrinking.
  float duration = 0.35f;
  /// Shown or being shown (true from the start of a show to the end of its hide).
  bool hasShow = false;

  /// Grows the disc (in-out-bounce); `onShowFinished` runs once the screen is covered.
  void ShowLoadingSceneTransition(Callback onShowFinished);
  /// Shrinks the disc (out-bounce); at the end the overlay lets touches through again,
  /// `onHideFinished` runs, and only then is hasShow cleared.
  void HideLoadingSceneTransition(Callback onHideFinished);
  /// Colours the disc.
  void SetColor(engine::Color color);

  std::string className() const override { return "LoadingController"; }

 private:
  /// The colour of the current band, from the level manager.
  void TakeBandColor();
};
