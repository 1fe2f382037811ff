/*
 * Builds the level menu on entry and turns a tap on a level into the current level and a switch to
 * the game. Initialize recycles the previous buttons, takes one from the pool per level and binds
 * it to OnClickeLevelSelect. ShowPanel brings the label, title, page mark and camera background in
 * line with a page, both on entry and when the scroller selects another. The buttons in viewList
 * must be unbound before they return to the pool, which both Initialize and RemoveListener see to.
 */
#include "screens/level_menu/level_menu_controller.h"

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/level_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "screens/framework/ui_manager.h"
#include "screens/level_menu/level_menu_view.h"
#include "screens/level_menu/level_select_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"

void LevelMenuController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  levelMenuView.Reset(object().Get<LevelMenuView>());
}

void LevelMenuController::OnFirstFrame() { FindManagers(); }

void LevelMenuController::FindManagers() {
  // Looks up only a handle that is empty, so repeated calls are cheap. Initialize calls this too,
  // so the screen does not depend on OnFirstFrame having run before it is entered.
  if (!levelManager) levelManager.Reset(LevelManager::instance());
  if (!poolManager) poolManager.Reset(PoolManager::instance());
}

void LevelMenuController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void LevelMenuController::AddListener() {
  LevelMenuView* view = levelMenuView.get();
  if (!view) return;
  _bindings.Add(view->btnClose, [this] { OnClickHome(); });
  // Registered with this controller as the owner, which is the key RemoveListener uses to take the
  // handler off again.
  if (engine::PageScroller* scroller = view->scrollSnap.get())
    scroller->onPageSelected.Add(this, [this](int) { OnPanelSelected(); });
}

void LevelMenuController::RemoveListener() {
  // The level buttons are not part of _bindings, so they are unbound one by one through viewList.
  for (auto& levelView : viewList)
    if (LevelSelectView* button = levelView.get()) button->RemoveListener();
  _bindings.RemoveAll();
  if (LevelMenuView* view = levelMenuView.get())
    if (engine::PageScroller* scroller = view->scrollSnap.get())
      scroller->onPageSelected.RemoveAll(this);
}

void LevelMenuController::Initialize() {
  LevelMenuView* view = levelMenuView.get();
  if (!view) return;
  FindManagers();
  view->Show(nullptr);
  if (GameManager* manager = gameManager.get(); manager && manager->loadingController)
    manager->loadingController->HideLoadingSceneTransition(nullptr);

  // The buttons of an earlier build lose their listeners before the pool hands them out again,
  // so no button ever calls twice, even when this screen is entered without having been left.
  for (auto& old : viewList)
    if (LevelSelectView* button = old.get()) button->RemoveListener();
  viewList.clear();
  if (PoolManager* pools = poolManager.get())
    pools->ResetAllObjectList(GameConstants::UI_LEVEL_SELECT);

  LevelManager* levels = levelManager.get();
  // Without the level catalogue the menu is still shown, but its pages stay empty.
  if (!levels) return;
  const auto& bands =
      levels->currentMode() == Mode::NORMAL ? levels->normalLevelData : levels->reverseLevelData;
  for (size_t i = 0; i < bands.size(); ++i) {
    // The index of a band is also the index of its page. With three pages, a fourth entry (i = 3)
    // gets no page and is skipped with a warning.
    engine::RectTransform* page = i < view->panels.size() ? view->panels[i].get() : nullptr;
    if (!page) {
      engine::Log::Warning("The level menu has no page for band entry {}; its levels are not shown",
                           i);
      continue;
    }
    for (const LevelPtr& level : bands[i].levelList) AddLevelButton(page->object(), level);
  }
  engine::PageScroller* scroller = view->scrollSnap.get();
  // Called directly, because the mode may have changed since the last visit while the scroller
  // stayed on the same page.
  ShowPanel(scroller ? scroller->currentPage() : 0);
}

// Takes a button from the pool, fills it from the level and binds its tap. A level is left out
// when the pool yields no usable button.
void LevelMenuController::AddLevelButton(engine::SceneObject& page, const LevelPtr& level) {
  PoolManager* pools = poolManager.get();
  engine::SceneObject* copy = pools ? pools->GetObject(GameConstants::UI_LEVEL_SELECT) : nullptr;
  LevelSelectView* button = copy ? copy->Get<LevelSelectView>() : nullptr;
  if (!button || !level) return;
  copy->SetParent(&page, true);
  // Set after the move to the page, so the button ends at scale 1 whatever scale it had before.
  copy->transform().SetLocalScale({1, 1, 1});
  button->UpdateLevelSelectView(*level);
  engine::Weak<LevelMenuController> self(this);
  button->AddClickListener(
      [self](const LevelPtr& chosen) {
        if (LevelMenuController* menu = self.get()) menu->OnClickeLevelSelect(chosen);
      },
      level);
  // Remembered so that the next RemoveListener or Initialize can unbind it.
  viewList.emplace_back(button);
}

void LevelMenuController::OnExit() {
  // Unbound before the fade starts, so a tap during the fade-out cannot start another switch.
  RemoveListener();
  if (LevelMenuView* view = levelMenuView.get()) view->Hide([this] { ShowNextMenu(); });
}

void LevelMenuController::OnPanelSelected() {
  LevelMenuView* view = levelMenuView.get();
  engine::PageScroller* scroller = view ? view->scrollSnap.get() : nullptr;
  // Reads the page from the scroller and ignores the event's argument, so entry and page changes
  // share one source.
  if (scroller) ShowPanel(scroller->currentPage());
}

void LevelMenuController::ShowPanel(int page) {
  LevelMenuView* view = levelMenuView.get();
  LevelManager* levels = levelManager.get();
  if (!view || !levels) return;
  // Relies on the values of LevelType following the page order.
  const auto band = static_cast<LevelType>(page);
  view->SetPanelType(band);
  view->SetLevelTitle(levels->currentMode());
  view->SetPageMark(page);
  levels->SetCameraBackground(band);
}

void LevelMenuController::OnClickeLevelSelect(const LevelPtr& level) {
  if (!level) return;
  // Checked before anything is changed, so the current level and band stay as they were.
  if (level->levelData.locked) {
    PopupController::ShowPopup("LEVEL LOCKED", "THIS LEVEL IS LOCKED! ", "OK", "", true, false,
                               true, nullptr, nullptr, nullptr);
    return;
  }
  LevelManager* levels = levelManager.get();
  GameManager* manager = gameManager.get();
  // All three are needed, and testing them together first means the level is never changed without
  // the switch that follows.
  if (!levels || !manager || !manager->loadingController) return;
  // Both before the overlay grows: it takes its colour from the current band.
  levels->SetLevelType(level->type);
  levels->SetLevel(level);
  engine::Weak<LevelMenuController> self(this);
  // The state switch waits for the overlay's callback, so the menu is not seen changing. The weak
  // handle turns the callback into a no-op if this menu has gone.
  manager->loadingController->ShowLoadingSceneTransition([self] {
    if (LevelMenuController* menu = self.get()) menu->OnClickDefault(GameState::InGame, 0.2f);
  });
  engine::Log::Debug("index {}", level->id);
}

void LevelMenuController::OnClickHome() { OnClickDefault(GameState::MainMenu, 0.2f); }
