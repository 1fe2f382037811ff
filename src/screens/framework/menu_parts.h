#pragma once
// Pieces the menus share, so every menu has the same corners: the coin balance at the
// top-right (the coin icon and the player's coins, as on the HUD), the way home at the
// top-left, a header ribbon with the screen's title, and an icon button with its
// label under it. Laid out in the 1080x1920 portrait reference like ui_builder.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace content::ui {

/// The top row's centre line, from the screen's top edge (96 margin, 160 tall controls).
inline constexpr float kMenuTopRow = -176;
/// The menus' raised surfaces on navy: icon buttons, the balance pill.
inline constexpr engine::Color kMenuSurface{0.17f, 0.20f, 0.32f, 1};
/// The coin's gold, as on the HUD.
inline constexpr engine::Color kCoinGold{1, 0.84f, 0.22f, 1};

/// The coin icon and the balance in a pill at the top-right; the text is kept up to date.
engine::Text& CoinBalancePill(engine::SceneObject& panel);
/// The way back to the main menu at the top-left: a round button with the home picture, on the
/// menus' surface colour unless the screen's background asks for another.
engine::Button& HomeButton(engine::SceneObject& panel, const std::string& name,
                           engine::Color color = kMenuSurface);
/// A band across the top with the screen's title on it.
engine::SceneObject& HeaderRibbon(engine::SceneObject& panel, const std::string& name,
                                  const std::string& title, engine::Color color);
/// A square icon button centred at `at`, with a glyph on it (none when empty: the caller adds
/// a picture) and its label centred under it (the label's own object is `name` + "Label").
engine::Button& IconButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                           const std::string& label, const std::string& glyph = "");

}  // namespace content::ui
