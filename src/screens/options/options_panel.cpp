/*
 * Builds two hidden menu panels from the same few helpers, which fix the background, the button
 * grid and the place of the back button. The options panel names its objects with the view's
 * constants and leaves the view to look them up, while the leaderboard panel hands its back button
 * to the view directly.
 */
#include "screens/options/options_panel.h"

#include "core/game_constants.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/framework/menu_parts.h"
#include "screens/leaderboard/leader_board_menu_controller.h"
#include "screens/leaderboard/leader_board_menu_view.h"
#include "screens/options/options_controller.h"
#include "screens/options/options_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kHalfButton{400, 160};
// Half a button plus 24: 400 / 2 + 24 = 224, so columns centred at -224 and 224 leave a gap of 48
// between them.
constexpr float kColumn = kHalfButton.x / 2 + 24;
constexpr float kFirstRow = 300;
// 160 + 64 = 224 from one row's centre to the next, which puts rows 0 to 3 at y 300, 76, -148 and
// -372.
constexpr float kRowPitch = kHalfButton.y + 64;
// Adding half the button's height to the margin leaves its lower edge at -864, that is 96 above
// -960.
constexpr float kBackY = -960 + 96 + kMainButtonSize.y / 2;

SceneObject& MenuPanel(const char* name, SceneObject& canvas) {
  SceneObject& panel = HiddenPanel(name, canvas);
  Fill(Stretched("Background", panel), kNavy);
  return panel;
}

void OptionButton(SceneObject& panel, const char* name, int row, int column, const char* caption,
                  engine::Color color = kMenuSurface) {
  // Only the sign of the column counts: negative is left, positive is right, and 0 is a centred
  // button of the main size instead of the half size.
  const float x = column == 0 ? 0 : (column < 0 ? -kColumn : kColumn);
  const Vec2 size = column == 0 ? kMainButtonSize : kHalfButton;
  RoundedButton(Element(name, panel, {x, kFirstRow - row * kRowPitch}, size), color, caption);
}

engine::Button& BackAtTheBottom(SceneObject& panel, const char* name) {
  return RoundedButton(Element(name, panel, {0, kBackY}, kMainButtonSize), kSlate, "BACK");
}

}  // namespace

SceneObject& BuildOptionsPanel(SceneObject& canvas) {
  SceneObject& panel = MenuPanel("OptionsPanel", canvas);
  HeaderRibbon(panel, OptionsView::RECT_RIBBON, "OPTIONS", kBlue);
  OptionButton(panel, OptionsView::BUTTON_BGM, 0, -1, "MUSIC");
  OptionButton(panel, OptionsView::BUTTON_SFX, 0, 1, "SOUND");
  OptionButton(panel, OptionsView::BUTTON_RATE, 1, -1, "RATE");
  OptionButton(panel, OptionsView::BUTTON_WATCH, 1, 1, "WATCH");
  OptionButton(panel, OptionsView::BUTTON_TWITTER, 2, -1, "TWITTER");
  OptionButton(panel, OptionsView::BUTTON_FACEBOOK, 2, 1, "FACEBOOK");
  OptionButton(panel, OptionsView::BUTTON_CREDITS, 3, 0, "CREDITS");
  BackAtTheBottom(panel, OptionsView::BUTTON_BACK);
  // The view finds its controls by name when its controller wakes, so both come last.
  panel.Add<OptionsView>();
  panel.Add<OptionsController>();
  return panel;
}

SceneObject& BuildLeaderBoardPanel(SceneObject& canvas) {
  SceneObject& panel = MenuPanel("LeaderBoardPanel", canvas);
  auto& view = panel.Add<LeaderBoardMenuView>();
  HeaderRibbon(panel, "Header", "LEADERBOARD", kRaspberry);
  SceneObject& frame = Element("Card", panel, {0, -80}, {880, 1040});
  Shadow(frame, {0, 0}, {880, 1040}, 36);
  SceneObject& card = Stretched("CardFace", frame);
  Fill(card, kCard, 36);
  Label(Element("imgStar", card, {0, 120}, {300, 300}), "\u2605", 240, true,
        GameConstants::COLOR_YELLOW);
  Label(Element("txtEmpty", card, {0, -140}, {752, 100}), "NO SCORES YET", kPopupTitleSize, true,
        kDarkText);
  // Set before the controller is added, so the view already holds its button when the controller
  // is created.
  view.btnBack = &BackAtTheBottom(panel, "btnBack");
  panel.Add<LeaderBoardMenuController>();
  return panel;
}

}  // namespace content
