/*
 * Builds the coin menu's widget tree under the canvas: a hidden panel with its background, header
 * parts and title, then a card with the offer. Buttons are stored in the view as they are made,
 * and the controller added at the end binds them when the screen is entered.
 */
#include "screens/coin_menu/coin_menu_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/coin_menu/buy_coin_menu_controller.h"
#include "screens/coin_menu/buy_coin_menu_view.h"
#include "screens/framework/menu_parts.h"
#include "screens/framework/ui_manager.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

// Half of this is 440 by 560, which puts kCloseAt at (440 - 48, 560 - 48) = (392, 512).
constexpr Vec2 kCardSize{880, 1120};
constexpr float kCardY = -170;
// The close button sits on the card's corner, pulled in so it keeps the screen's side margin.
constexpr Vec2 kCloseAt{kCardSize.x / 2 - 48, kCardSize.y / 2 - 48};
constexpr engine::Color kGreen{0.30f, 0.69f, 0.31f, 1};
constexpr engine::Color kCoinText{0.80f, 0.58f, 0.05f, 1};

}  // namespace

SceneObject& BuildCoinMenuPanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("BuyCoinPanel", canvas);
  Fill(Stretched("Background", panel), kNavy);
  // Has to be on the panel by the time the controller's OnCreate() looks it up there.
  auto& view = panel.Add<BuyCoinMenuView>();

  view.btnBack = &HomeButton(panel, "btnBack");
  CoinBalancePill(panel);
  Label(Anchored("txtTitle", panel, kTop, {0, -352}, {952, 140}), "FREE COINS", kTitleSize, true);

  // The shadow and the card face share this frame, so moving it moves both.
  SceneObject& frame = Element("Card", panel, {0, kCardY}, kCardSize);
  Shadow(frame, {0, 0}, kCardSize, 36);
  SceneObject& card = Stretched("CardFace", frame);
  Fill(card, kCard, 36);
  Picture(Element("imgCoin", card, {0, 290}, {300, 300}), "coin", kCoinGold);
  // The 5 here and in the description is plain text and has to be kept equal to WATCH_ADS_COINS by
  // hand.
  Label(Element("txtReward", card, {0, 60}, {600, 140}), "+5", 120, true, kCoinText);
  auto& about =
      Label(Element("txtDescription", card, {0, -110}, {752, 150}),
            "WATCH A SHORT VIDEO TO THE END AND GET 5 COINS.", kBodyTextSize, false, kDarkText);
  about.lineSpacing = 1.15f;
  view.btnWatchAds = &RoundedButton(Element("btnWatchAds", card, {0, -360}, kMainButtonSize),
                                    kGreen, "WATCH VIDEO");
  view.btnClose =
      &RoundButton(Element("btnClose", card, kCloseAt, kIconButtonSize), kRaspberry, "\u00d7");

  // Must be the same state as the one registered below: the controller uses it to switch the game
  // state and to hide itself.
  panel.Add<BuyCoinMenuController>().controllerType = GameState::BuyCoin;
  registry.SetControllerClass<BuyCoinMenuController>(GameState::BuyCoin);
  return panel;
}

}  // namespace content
