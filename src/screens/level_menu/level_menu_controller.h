#pragma once
// The screen of LevelMenu: every level of the current play mode as numbered buttons, one page
// per difficulty band on a snapping page scroller. Each entry rebuilds the buttons from the
// "LevelSelect" pool, so stars and locks earned since the last visit show at once. The band
// label, the title and the camera background follow the page on screen; the scroller keeps
// its page between visits. An unlocked level becomes the current level (with its band) and is
// entered under the transition overlay, which takes every touch from the tap on; a locked one
// shows the "LEVEL LOCKED" popup and changes nothing. Home goes back to the main menu.
// Main thread only.

#include <string>
#include <vector>

#include "data/level.h"
#include "engine/core/component.h"
#include "screens/framework/basic_controller.h"
#include "screens/framework/button_bindings.h"

class LevelManager;
class LevelMenuView;
class LevelSelectView;
class PoolManager;

class LevelMenuController : public BasicController {
 public:
  engine::Weak<LevelMenuView> levelMenuView;
  engine::Weak<LevelManager> levelManager;
  engine::Weak<PoolManager> poolManager;
  /// The level buttons bound on this entry, in page and list order.
  std::vector<engine::Weak<LevelSelectView>> viewList;

  void OnCreate() override;
  /// Takes the level catalogue and the pools.
  void OnFirstFrame() override;
  /// The state switch to LevelMenu, then the listeners, then Initialize().
  void OnEnter() override;
  /// Fades in, removes a transition that still covers the screen, rebuilds every page's level
  /// buttons and shows the band, title and background of the page on screen.
  void Initialize() override;
  /// Unbinds everything, then fades out towards UIType.
  void OnExit() override;

  void AddListener();
  void RemoveListener();

  /// The band label, title and background of the newly selected page.
  void OnPanelSelected();
  /// A locked level: the locked popup. Otherwise the level and its band become current, the
  /// overlay grows and, once it covers the screen, the in-game screen is entered.
  void OnClickeLevelSelect(const LevelPtr& level);
  /// Back to the main menu.
  void OnClickHome();

  std::string className() const override { return "LevelMenuController"; }

 private:
  /// The band label, title, page mark and background of page p (the page index is the band).
  void ShowPanel(int page);
  void FindManagers();
  /// Puts one level's button from the pool on the page and binds it.
  void AddLevelButton(engine::SceneObject& page, const LevelPtr& level);

  ButtonBindings _bindings;
};
