/*
 * Fills one level button from a Level and connects its tap to a callback. Buttons are reused from
 * a pool, so UpdateLevelSelectView sets the number, lock and stars afresh, and RemoveListener has
 * to run before the button is bound to another level.
 */
#include "screens/level_menu/level_select_view.h"

#include <string>
#include <utility>

#include "core/game_constants.h"
#include "data/level_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void LevelSelectView::UpdateLevelSelectView(const Level& level) {
  SetLevelText(level.level);
  if (engine::SceneObject* lock = goLock.get()) lock->SetActive(level.levelData.locked);
  SetLevelColor(level.type);
  SetStars(level.levelData.stars);
}

void LevelSelectView::SetLevelText(int level) {
  if (engine::Text* text = txtLevel.get()) text->text = std::to_string(level);
}

void LevelSelectView::SetLevelColor(LevelType type) {
  engine::Image* image = imgLevel.get();
  if (!image) return;
  const auto& colors = LevelManager::instance()->levelColor;
  const auto band = static_cast<size_t>(type);
  if (band < colors.size()) image->color = colors[band];
}

void LevelSelectView::SetStars(int starsCount) {
  // Writes both colours, so stars lit for an earlier level go out again: a count of 2 lights the
  // first two and greys the third.
  for (size_t i = 0; i < stars.size(); ++i)
    if (engine::Image* star = stars[i].get())
      star->color = static_cast<int>(i) < starsCount ? GameConstants::COLOR_YELLOW
                                                     : GameConstants::DISABLE_COLOR;
}

void LevelSelectView::SetLock(bool islocked) {
  if (engine::SceneObject* lock = goLock.get()) lock->SetActive(islocked);
}

void LevelSelectView::AddClickListener(ClickCallback callback, LevelPtr level) {
  engine::Button* button = btnLevelSelect.get();
  if (!button || !callback) return;
  // The handler keeps its own callback and level pointer until it is removed. Adding does not
  // replace an earlier handler, so binding twice would call twice.
  button->onClick.Add(
      this, [callback = std::move(callback), level = std::move(level)] { callback(level); });
}

void LevelSelectView::RemoveListener() {
  // Clears the button's whole click list, including handlers added by other owners.
  if (engine::Button* button = btnLevelSelect.get()) button->onClick.Clear();
}
