/*
 * Lays out the game-over card and wires it up: the texts, stars, buttons and result panels are
 * created under the card and handed to the view. View and controller both sit on the panel itself,
 * because the controller looks up its view on its own object. The texts that depend on the run
 * start empty and get their content when the screen is entered.
 */
#include "screens/game_over/game_over_panel.h"

#include "core/game_constants.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/framework/ui_manager.h"
#include "screens/game_over/game_over_controller.h"
#include "screens/game_over/game_over_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kCardSize{880, 1360};
// Heights count from the card's centre: the four statistics stand at 90, 20, -50 and -120, clear
// of the first button row, whose top edge is at -220.
constexpr float kStatsTop = 90;
constexpr float kStatPitch = 70;
constexpr Vec2 kWideButton{344, 160};
constexpr Vec2 kSmallButton{344, 144};
// Two columns of 344 wide buttons at plus and minus 184 leave 24 between them: the right one spans
// 12 to 356.
constexpr float kButtonColumn = 184;
constexpr float kRowA = -300;
constexpr float kRowB = -500;
constexpr engine::Color kGreen{0.30f, 0.69f, 0.31f, 1};

engine::Text& CardText(SceneObject& card, const char* name, float y, float size, bool bold,
                       const std::string& text = "") {
  // The box is 752 wide, 64 in from each side of the 880 card, and half as tall again as the text
  // size.
  return Label(Element(name, card, {0, y}, {752, size * 1.5f}), text, size, bold, kDarkText);
}

engine::Button& CardButton(SceneObject& card, const char* name, Vec2 at, Vec2 size,
                           engine::Color color, const char* caption) {
  return RoundedButton(Element(name, card, at, size), color, caption);
}

void Stars(SceneObject& card, GameOverView& view) {
  struct Place {
    float x, y, size;
  };
  // The middle star stands a little higher and larger, as on a podium.
  for (Place p : {Place{-240, 340, 190}, Place{0, 372, 230}, Place{240, 340, 190}}) {
    engine::Image& star =
        Fill(Element("imgStars", card, {p.x, p.y}, {p.size, p.size}), GameConstants::DISABLE_COLOR);
    star.sprite = engine::UiSprite(engine::Engine::Get().textures().Get("star"));
    star.preserveAspect = true;
    star.raycastTarget = false;
    // Stored from left to right, so index 1 is the raised middle star.
    view.imgStars.emplace_back(&star);
  }
}

}  // namespace

SceneObject& BuildGameOverPanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("GameOverPanel", canvas);
  auto& view = panel.Add<GameOverView>();
  // Made before the card so that it is drawn behind it.
  Shadow(panel, {0, 0}, kCardSize, 36);
  SceneObject& card = Element("Card", panel, {0, 0}, kCardSize);
  Fill(card, kCard, 36);

  view.txtTitle = &CardText(card, "txtTitle", 560, kPopupTitleSize, true);
  Stars(card, view);
  SceneObject& win = Element("goWinPanel", card, {0, 190}, {752, 96});
  view.goWinPanel = &win;
  view.txtPraise = &Label(Stretched("txtPraise", win), "", 64, true, kGreen);
  // Takes the same place as the win panel, so the two would overlap if both were active.
  SceneObject& lose = Element("goLosePanel", card, {0, 190}, {752, 96});
  view.goLosePanel = &lose;
  view.txtFailedDescription = &Label(Stretched("txtFailedDescription", lose),
                                     "CATCH MORE BALLS TO PASS", 48, true, kRaspberry);

  view.txtCompletion = &CardText(card, "txtCompletion", kStatsTop, kBodyTextSize, false);
  view.txtBallsCollected =
      &CardText(card, "txtBallsCollected", kStatsTop - kStatPitch, kBodyTextSize, false);
  view.txtBallsMissed =
      &CardText(card, "txtBallsMissed", kStatsTop - 2 * kStatPitch, kBodyTextSize, false);
  view.txtCoinsCollected =
      &CardText(card, "txtCoinsCollected", kStatsTop - 3 * kStatPitch, kBodyTextSize, false);

  view.btnRestart =
      &CardButton(card, "btnRestart", {-kButtonColumn, kRowA}, kWideButton, kBlue, "RETRY");
  view.btnNextLevel =
      &CardButton(card, "btnNextLevel", {kButtonColumn, kRowA}, kWideButton, kGreen, "NEXT");
  view.btnClose =
      &CardButton(card, "btnClose", {-kButtonColumn, kRowB}, kSmallButton, kSlate, "LEVELS");
  view.btnMainMenu =
      &CardButton(card, "btnMainMenu", {kButtonColumn, kRowB}, kSmallButton, kSlate, "HOME");

  panel.Add<GameOverController>().controllerType = GameState::GameOver;
  // Without this declaration the registry's class check would refuse to enter the screen.
  registry.SetControllerClass<GameOverController>(GameState::GameOver);
  return panel;
}

}  // namespace content
