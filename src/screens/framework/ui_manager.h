#pragma once
// The screen registry: maps each game state to the panel of its screen and enters or leaves
// that screen on request. Entering a screen is the game's state switch (the screen's own
// OnEnter performs it), so the registry itself keeps no record of which screen is shown.
// Main thread only.

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "core/game_types.h"
#include "core/mono_singleton.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "screens/framework/ui_data.h"

namespace engine {
class Canvas;
class CanvasScaler;
}  // namespace engine
class BasicController;

class UIManager : public MonoSingleton<UIManager> {
 public:
  /// Frames per second the registry asks the engine for when it is created.
  static constexpr int kTargetFrameRate = 60;
  /// One slot per GameState value (MainMenu 0 .. BuyCoin 8).
  static constexpr int kStateCount = 9;

  /// The main UI surface; its touch raycaster answers the UI helper's pointer tests.
  engine::Weak<engine::Canvas> mainCanvas;
  /// Set in the scene; each state at most once.
  std::vector<::UIData> UIData;
  /// Filled from UIData on creation.
  std::map<GameState, engine::Weak<engine::SceneObject>> uiDictionary;
  /// The main menu is the first screen of a run; a run that enters a level straight from the
  /// start (`--level`) clears this, so no menu covers it. A level session running with no
  /// screen keeps the menu away as well.
  bool showMainMenuOnFirstFrame = true;

  /// Declares the controller class that must stand for `type`: Show and Hide refuse a panel
  /// whose controller is of another class (the scene builder declares one per screen).
  template <typename T>
  void SetControllerClass(GameState type) {
    if (int slot = Slot(type); slot >= 0)
      _controllerClasses[slot] = [](BasicController& c) { return dynamic_cast<T*>(&c) != nullptr; };
  }

  /// Enters the screen of `type`: its controller's OnEnter. Nothing for an unregistered
  /// state; a controller of the wrong class is logged as an error of the scene and not entered.
  void Show(GameState type);
  /// Leaves the screen of `type`: its controller's OnExit (same checks; an unregistered state
  /// is an error of the scene, logged, and nothing happens).
  void Hide(GameState type);
  /// OnEnter / OnExit of the registered screen without the class check; `time` is unused.
  void Show(GameState type, float time);
  void Hide(GameState type, float time);

  /// The behaviour of class T on the panel of `type` or its nearest ancestor that has one.
  template <typename T>
  T* GetContoller(GameState type) const {
    for (engine::SceneObject* o = Panel(type); o; o = o->parent())
      if (T* found = o->Get<T>()) return found;
    return nullptr;
  }

  /// The canvas scaler on the registry's own object (the game manager hands it to UIHelper).
  engine::CanvasScaler* canvasScaler() const;

  /// The registry's own creation hook: the frame rate, then the dictionary from UIData.
  void OnCreate() override;
  /// The first screen entry of a run: the main menu (unless showMainMenuOnFirstFrame is off or
  /// a level session is already running).
  void OnFirstFrame() override;

 private:
  static int Slot(GameState type);
  engine::SceneObject* Panel(GameState type) const;
  /// The controller of a registered screen that passes the class check, or nullptr (logged).
  BasicController* CheckedController(GameState type) const;

  std::array<std::function<bool(BasicController&)>, kStateCount> _controllerClasses;
};
