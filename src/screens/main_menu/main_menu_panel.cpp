/*
 * Builds the main menu's object tree under the canvas and wires it up. Each button is created by a
 * small helper and stored in the MainMenuView on the panel, and the MainMenuController on the same
 * panel later binds clicks through those fields. Siblings are created back to front, the
 * background first and each shadow before its button. The finished panel's controller is
 * registered for the MainMenu state at the end.
 */
#include "screens/main_menu/main_menu_panel.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/framework/menu_parts.h"
#include "screens/framework/ui_manager.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/main_menu/main_menu_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr float kTitleY = 560;
constexpr float kLogoY = 330;
constexpr float kNormalY = 40;
// Positions are centres, so stepping down by one full button height plus 48 leaves a gap of 48
// between the mode buttons whatever their height.
constexpr float kReverseY = kNormalY - kMainButtonSize.y - 48;
constexpr float kIconRowY = -440;
constexpr float kIconPitch = 288;
constexpr Vec2 kLinkSize{400, 144};
// -960 + 96 + 72 = -792, which puts the link buttons' lower edge at -864, 96 above -960. The
// Facebook button stacks on this value: -792 + 144 + 48 = -600.
constexpr float kLinkY = -960 + 96 + kLinkSize.y / 2;
// 200 + 32 = 232: mirrored to both sides, the links span 32 to 432 from the middle and leave 64
// between them.
constexpr float kLinkX = kLinkSize.x / 2 + 32;
constexpr engine::Color kGreen{0.30f, 0.69f, 0.31f, 1};
constexpr engine::Color kFacebookBlue{0.23f, 0.35f, 0.60f, 1};

// The game in one picture under its name: three balls of the band colours dropping into the
// bucket's cup.
void Logo(SceneObject& panel) {
  SceneObject& logo = Element("Logo", panel, {0, kLogoY}, {420, 260});
  Picture(Element("imgCup", logo, {0, -56}, {228, 152}), "cup", {1, 1, 1, 0.92f});
  struct Drop {
    float x, y, size;
    engine::Color color;
  };
  // Offsets are from the logo's centre, not the panel's. The middle ball's box ends at 58 - 38 =
  // 20, exactly the top of the cup's box (-56 + 76), so moving or resizing one means adjusting the
  // other.
  for (Drop d :
       {Drop{-132, 96, 64, kGreen}, Drop{4, 58, 76, kBlue}, Drop{138, 110, 56, kRaspberry}})
    Picture(Element("imgBall", logo, {d.x, d.y}, {d.size, d.size}), "circle", d.color);
}

engine::Button& ModeButton(SceneObject& panel, const char* name, float y, engine::Color color,
                           const char* caption) {
  Shadow(panel, {0, y}, kMainButtonSize, 36);
  return RoundedButton(Element(name, panel, {0, y}, kMainButtonSize), color, caption);
}

engine::Button& LinkButton(SceneObject& panel, const char* name, float x, const char* caption) {
  engine::Button& button =
      RoundedButton(Element(name, panel, {x, kLinkY}, kLinkSize), kMenuSurface, caption);
  // Link captions use the body size in place of the one RoundedButton gave them.
  if (engine::Text* text = Caption(button)) text->fontSize = kBodyTextSize;
  return button;
}

}  // namespace

SceneObject& BuildMainMenuPanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("MainMenuPanel", canvas);
  Fill(Stretched("Background", panel), kNavy);
  auto& view = panel.Add<MainMenuView>();

  Label(Element("txtTitle", panel, {0, kTitleY}, {952, 200}), "CATCHFALL", 136, true);
  Logo(panel);
  CoinBalancePill(panel);

  view.btnNormalMode = &ModeButton(panel, "btnNormalMode", kNormalY, kBlue, "NORMAL");
  view.btnHardMode = &ModeButton(panel, "btnHardMode", kReverseY, kRaspberry, "REVERSE");

  engine::Button& store = IconButton(panel, "btnStore", {-kIconPitch, kIconRowY}, "STORE");
  Picture(Element("imgStore", store.object(), {0, -4}, {104, 70}), "cup", {1, 1, 1, 1});
  engine::Button& settings = IconButton(panel, "btnSettings", {0, kIconRowY}, "SETTINGS", "\u2699");
  engine::Button& coin = IconButton(panel, "btnCoin", {kIconPitch, kIconRowY}, "COINS");
  Picture(Element("imgCoin", coin.object(), {0, 0}, {96, 96}), "coin", kCoinGold);
  view.btnStore = &store;
  view.btnSettings = &settings;
  view.btnCoin = &coin;

  view.btnRate = &LinkButton(panel, "btnRate", -kLinkX, "RATE");
  view.btnMoreGames = &LinkButton(panel, "btnMoreGames", kLinkX, "MORE GAMES");
  // Shown by no entry of the menu; kept for a login that may come back.
  engine::Button& facebook =
      RoundedButton(Element("btnFacebook", panel, {0, kLinkY + kLinkSize.y + 48}, kLinkSize),
                    kFacebookBlue, "FACEBOOK");
  facebook.object().SetActive(false);
  view.btnFacebook = &facebook;

  // The controller's OnCreate looks up MainMenuView on its own object, so both must sit on this
  // panel; the view, added above, is there whenever that runs.
  auto& controller = panel.Add<MainMenuController>();
  controller.controllerType = GameState::MainMenu;
  // The links are read once, while the panel is built, and stored in the controller's own strings.
  const engine::Config& config = engine::Engine::Get().config();
  controller.storePageLink =
      config.GetString("links.storePage", "https://example.com/catchfall/store");
  controller.developerPageLink =
      config.GetString("links.developerPage", "https://example.com/catchfall/developer");
  registry.SetControllerClass<MainMenuController>(GameState::MainMenu);
  return panel;
}

}  // namespace content
