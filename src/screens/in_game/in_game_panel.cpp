#include "screens/in_game/in_game_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/framework/ui_manager.h"
#include "screens/in_game/flying_coin_layer.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/in_game/in_game_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

/// Centre lines of the two HUD rows, from the top edge (96 margin, 160 tall controls).
constexpr float kRowOne = -176;
constexpr float kRowTwo = -300;
constexpr float kHudNumberSize = 64;
constexpr float kIconSize = 88;
/// The right column: icons 64 in from the edge, their numbers right-aligned beside them.
constexpr float kIconX = -64 - kIconSize / 2;
constexpr Vec2 kNumberSize{220, 96};
constexpr float kNumberX = kIconX - kIconSize / 2 - 16 - kNumberSize.x / 2;
constexpr Vec2 kBarSize{312, 52};
constexpr engine::Color kBarTrack{0.09f, 0.11f, 0.20f, 0.55f};
constexpr engine::Color kHudButton{0.09f, 0.11f, 0.20f, 0.6f};
/// The HUD's strip across the top of the screen, down to just below its second row (the
/// remaining balls' number ends 348 below the top edge).
constexpr float kStripHeight = 352;

engine::Text& Number(SceneObject& element, float size, engine::TextAnchor alignment) {
  engine::Text& text = Label(element, "0", size, true);
  text.alignment = alignment;
  return text;
}

engine::Button& PauseButton(SceneObject& panel) {
  SceneObject& element = Anchored("btnPause", panel, kTopLeft, {64 + 80, kRowOne}, kIconButtonSize);
  engine::Button& button = RoundButton(element, kHudButton, "");
  for (float x : {-18.0f, 18.0f})
    Decoration(Element("Bar", element, {x, 0}, {22, 64}), {1, 1, 1, 1}, 6);
  return button;
}

void FillBar(SceneObject& panel, InGameView& view) {
  SceneObject& track = Anchored("FillBar", panel, kTop, {0, kRowTwo}, kBarSize);
  Decoration(track, kBarTrack, 26);
  SceneObject& fill = Stretched("imgFillBallCount", track);
  fill.Get<engine::RectTransform>()->Stretch(6, 6, 6, 6);
  engine::Image& bar = Decoration(fill, {1, 0, 0, 1});
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.fillOrigin = engine::Image::FillOrigin::Left;
  bar.fillAmount = 0;
  view.imgFillBallCount = &bar;
  view.txtPercentage =
      &Number(Stretched("txtPercentage", track), 40, engine::TextAnchor::MiddleCenter);
  // The pass mark: a white notch across the bar's fill, standing out above and below it.
  SceneObject& mark = Element("imgPassMark", fill, {0, 0}, {8, kBarSize.y + 16});
  Decoration(mark, {1, 1, 1, 0.95f}, 4);
  view.rectPassMark = mark.Get<engine::RectTransform>();
}

}  // namespace

SceneObject& BuildInGamePanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("InGamePanel", canvas);
  auto& view = panel.Add<InGameView>();
  // First, so it lies under everything: a clear strip that takes every touch on the HUD, so a
  // tap on a number, an icon or the bar never reaches the play field (nor releases a ball).
  SceneObject& strip = Anchored("HudStrip", panel, kTop, {0, 0}, {0, kStripHeight});
  strip.Get<engine::RectTransform>()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kStripHeight});
  Fill(strip, {0, 0, 0, 0}, 0);
  view.rectHudStrip = strip.Get<engine::RectTransform>();
  view.btnPause = &PauseButton(panel);

  // The caught count over the fill bar, across the top centre.
  SceneObject& caught = Anchored("CaughtBalls", panel, kTop, {0, kRowOne}, {312, 112});
  Picture(Element("imgCaught", caught, {-64, 0}, {56, 56}), "circle", {1, 1, 1, 1});
  view.txtBallCollected = &Number(Element("txtBallCollected", caught, {78, 0}, {200, 112}), 80,
                                  engine::TextAnchor::MiddleLeft);
  FillBar(panel, view);

  SceneObject& coin =
      Anchored("rectCoin", panel, kTopRight, {kIconX, kRowOne}, {kIconSize, kIconSize});
  Picture(coin, "coin", {1, 0.84f, 0.22f, 1});
  view.rectCoin = coin.Get<engine::RectTransform>();
  view.txtCoins = &Number(Anchored("txtCoins", panel, kTopRight, {kNumberX, kRowOne}, kNumberSize),
                          kHudNumberSize, engine::TextAnchor::MiddleRight);
  Picture(Anchored("imgBalls", panel, kTopRight, {kIconX, kRowTwo}, {64, 64}), "circle",
          {1, 1, 1, 0.9f});
  view.txtRemainingBall =
      &Number(Anchored("txtRemainingBall", panel, kTopRight, {kNumberX, kRowTwo}, kNumberSize),
              kHudNumberSize, engine::TextAnchor::MiddleRight);

  // Last, so the coins that fly to the counter pass over everything else of the HUD.
  Stretched("FlyingCoins", panel).Add<FlyingCoinLayer>();

  panel.Add<InGameController>().controllerType = GameState::InGame;
  registry.SetControllerClass<InGameController>(GameState::InGame);
  return panel;
}

}  // namespace content
