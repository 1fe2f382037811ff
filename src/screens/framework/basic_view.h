#pragma once
// Base of every screen's view: holds the screen's controls and fades its panel in and out.
// The fades run in real time, so screens hand over while the game is paused. Starting a fade
// stops the running one without completing it: a fade-out cut short by a fade-in never runs
// its callback, so the screen that would have followed is not entered.
// Main thread only.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

namespace engine {
class PanelGroup;
class RectTransform;
}  // namespace engine

class BasicView : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;
  /// The length of Show and Hide, seconds of real time.
  static constexpr float kFadeSeconds = 0.2f;

  /// Fades the opacity to 1 over `time` real seconds (nothing running is stopped first); at
  /// the end touches are blocked, the panel is interactable and `callback` runs.
  virtual void ShowMenu(float time, Callback callback);
  /// The same towards opacity 0, clearing touch blocking and then interactable at the end.
  virtual void HideMenu(float time, Callback callback);
  /// Nothing in the base.
  virtual void Reset() {}
  /// Interactable at once, fades in over 0.2 s; at the end blocks touches, then `callback`.
  virtual void Show(Callback callback);
  /// Not interactable at once, fades out over 0.2 s; at the end stops blocking touches, then
  /// `callback`.
  virtual void Hide(Callback callback);

  /// Takes the panel group and the UI rectangle of the view's own object.
  void OnCreate() override;

  std::string className() const override { return "BasicView"; }

 protected:
  /// Stops every animation of the panel group and the panel's rectangle, uncompleted.
  void StopFades();
  /// A real-time fade of the panel group to `alpha`; at its end `atEnd` sets the group's flags,
  /// then `callback` runs.
  void Fade(float alpha, float time, std::function<void(engine::PanelGroup&)> atEnd,
            Callback callback);

  engine::Weak<engine::PanelGroup> canvasGroup;
  engine::Weak<engine::RectTransform> panelRect;
};
