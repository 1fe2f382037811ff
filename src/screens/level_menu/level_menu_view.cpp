/*
 * Shows the band, mode and page it is given on the level menu's controls. It keeps no state of its
 * own; the band colours are read from LevelManager, so the instance must exist when the plate is
 * coloured.
 */
#include "screens/level_menu/level_menu_view.h"

#include "data/level_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr float kUnlitMarkAlpha = 0.35f;
}  // namespace

void LevelMenuView::SetPanelType(LevelType type) {
  if (engine::Text* label = txtLevelType.get()) {
    switch (type) {
      case LevelType::EASY:
        label->text = "EASY";
        break;
      case LevelType::NORMAL:
        label->text = "NORMAL";
        break;
      default:
        label->text = "HARD";
        break;
    }
  }
  if (engine::Image* plate = imgLevelType.get()) {
    const auto& colors = LevelManager::instance()->levelColor;
    const auto band = static_cast<size_t>(type);
    // A band without an entry in the colour list leaves the plate as it is.
    if (band < colors.size()) plate->color = colors[band];
  }
}

void LevelMenuView::SetLevelTitle(Mode mode) {
  if (engine::Text* title = txtTitle.get())
    title->text = mode == Mode::NORMAL ? "NORMAL" : "REVERSE";
}

void LevelMenuView::SetPageMark(int page) {
  // With page 1 of three, the alphas become 0.35, 1 and 0.35. A page outside the range dims them
  // all.
  for (size_t i = 0; i < imgPageMarks.size(); ++i)
    if (engine::Image* mark = imgPageMarks[i].get())
      mark->color = {1, 1, 1, static_cast<int>(i) == page ? 1.0f : kUnlitMarkAlpha};
}
