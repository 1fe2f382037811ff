/*
 * Fills the level name and the status line, and leaves out a text that is not there.
 */
#include "screens/play/in_game_stand_in_view.h"

#include <fmt/format.h>

#include "engine/ui/text.h"

void InGameStandInView::SetLevel(int level) {
  if (engine::Text* text = txtLevel.get()) text->text = fmt::format("LEVEL {}", level);
}

void InGameStandInView::SetStatus(const std::string& status) {
  if (engine::Text* text = txtStatus.get()) text->text = status;
}
