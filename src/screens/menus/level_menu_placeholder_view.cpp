#include "screens/menus/level_menu_placeholder_view.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

void LevelMenuPlaceholderView::SetLevelTitle(Mode mode) {
  if (engine::Text* title = txtTitle.get())
    title->text = mode == Mode::NORMAL ? "NORMAL" : "REVERSE";
}

std::vector<LevelMenuPlaceholderView::LevelButton> LevelMenuPlaceholderView::RebuildLevels(
    const std::vector<LevelObjectData>& bands) {
  engine::SceneObject* list = levelList.get();
  if (!list || !buildLevelButtons) return {};
  // The old buttons go at the end of the frame; hidden at once so nothing can press them.
  for (engine::SceneObject* old : std::vector<engine::SceneObject*>(list->children())) {
    old->SetActive(false);
    old->Destroy();
  }
  return buildLevelButtons(*list, bands);
}
