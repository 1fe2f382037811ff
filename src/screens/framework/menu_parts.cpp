/*
 * Builds the corner and header pieces shared by the menus out of ui_builder elements. Each
 * function hangs its piece under the given panel and returns the part the caller goes on to use:
 * the text, the button or the ribbon. Clicks are left to the caller, while the balance pill brings
 * its own CoinBalance behaviour, which writes the text.
 */
#include "screens/framework/menu_parts.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/framework/coin_balance.h"
#include "setup/game_textures.h"
#include "ui/ui_builder.h"

namespace content::ui {

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr Vec2 kPillSize{328, 128};
constexpr float kPillIcon = 88;

}  // namespace

engine::Text& CoinBalancePill(SceneObject& panel) {
  SceneObject& pill =
      Anchored("CoinBalance", panel, kTopRight, {-64 - kPillSize.x / 2, kMenuTopRow}, kPillSize);
  Fill(pill, kMenuSurface, 64).raycastTarget = false;
  // Offsets run from the pill's centre: the icon's centre is at -164 + 20 + 44 = -100, so the text
  // starts at -40, and its width of 172 ends it at 132, 32 short of the right edge.
  const float iconX = -kPillSize.x / 2 + 20 + kPillIcon / 2;
  Picture(Element("imgCoin", pill, {iconX, 0}, {kPillIcon, kPillIcon}), "coin", kCoinGold);
  const float textLeft = iconX + kPillIcon / 2 + 16;
  const float textWidth = kPillSize.x / 2 - 32 - textLeft;
  engine::Text& coins = Label(
      Element("txtCoins", pill, {textLeft + textWidth / 2, 0}, {textWidth, 96}), "0", 64, true);
  coins.alignment = engine::TextAnchor::MiddleCenter;
  pill.Add<CoinBalance>().txtCoins = &coins;
  return coins;
}

engine::Button& HomeButton(SceneObject& panel, const std::string& name, engine::Color color) {
  SceneObject& element =
      Anchored(name, panel, kTopLeft, {64 + kIconButtonSize.x / 2, kMenuTopRow}, kIconButtonSize);
  engine::Button& button = RoundButton(element, color, "");
  Picture(Element("imgHome", element, {0, 4}, {88, 88}), kHomeTexture, engine::Color::White());
  return button;
}

SceneObject& HeaderRibbon(SceneObject& panel, const std::string& name, const std::string& title,
                          engine::Color color) {
  SceneObject& ribbon = Anchored(name, panel, kTop, {0, -392}, {952, 176});
  Fill(ribbon, color, 36).raycastTarget = false;
  Label(Stretched("txtTitle", ribbon), title, kTitleSize, true);
  return ribbon;
}

engine::Button& IconButton(SceneObject& parent, const std::string& name, Vec2 at,
                           const std::string& label, const std::string& glyph) {
  SceneObject& element = Element(name, parent, at, kIconButtonSize);
  Fill(element, kMenuSurface, 36);
  engine::Button& button = element.Add<engine::Button>();
  if (!glyph.empty()) Label(Stretched("Glyph", element), glyph, 104, true);
  // The label hangs under the same parent as the button, not inside it; its 64-tall box, centred
  // 44 below the button's edge, leaves a gap of 12.
  Label(Element(name + "Label", parent, {at.x, at.y - kIconButtonSize.y / 2 - 44}, {256, 64}),
        label, kBodyTextSize, true);
  return button;
}

}  // namespace content::ui
