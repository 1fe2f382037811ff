#pragma once
// Small builders for the main scene's UI, laid out in the 1080x1920 portrait reference (UI
// units, y up, positions of an element's centre from its anchor). They give every screen the
// same look: band colours, rounded buttons and cards, DejaVu Sans type.

#include <string>

#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace content::ui {

inline constexpr engine::Color kNavy{0.09f, 0.11f, 0.20f, 1};
inline constexpr engine::Color kCard{0.97f, 0.97f, 0.99f, 1};
inline constexpr engine::Color kDarkText{0.10f, 0.10f, 0.14f, 1};
inline constexpr engine::Color kSlate{0.45f, 0.48f, 0.56f, 1};
inline constexpr engine::Color kBlue{0.13f, 0.59f, 0.95f, 1};
inline constexpr engine::Color kRaspberry{0.91f, 0.12f, 0.39f, 1};

inline constexpr float kTitleSize = 96;
inline constexpr float kPopupTitleSize = 72;
inline constexpr float kButtonTextSize = 56;
inline constexpr float kBodyTextSize = 44;
inline constexpr engine::Vec2 kMainButtonSize{720, 176};
inline constexpr engine::Vec2 kIconButtonSize{160, 160};
/// Anchors of elements placed from the screen's top-left corner, top-right corner, top centre.
inline constexpr engine::Vec2 kTopLeft{0, 1};
inline constexpr engine::Vec2 kTopRight{1, 1};
inline constexpr engine::Vec2 kTop{0.5f, 1};

/// A fixed-size element centred at `at` from the centre of its parent.
engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent, engine::Vec2 at,
                             engine::Vec2 size);
/// An element placed by its anchor point (fractions of the parent) and offset `at`.
engine::SceneObject& Anchored(const std::string& name, engine::SceneObject& parent,
                              engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);
/// An element stretched over its whole parent.
engine::SceneObject& Stretched(const std::string& name, engine::SceneObject& parent);
/// A screen's root panel over the whole canvas, hidden (opacity 0, no input), with a panel group.
engine::SceneObject& HiddenPanel(const std::string& name, engine::SceneObject& canvas);

/// A plain or rounded colour fill on an element (radius 0: square corners).
engine::Image& Fill(engine::SceneObject& element, engine::Color color, int radius = 0);
/// A fill that lets every touch through to what lies under it.
engine::Image& Decoration(engine::SceneObject& element, engine::Color color, int radius = 0);
/// A round fill (a circle of `resolution` pixels, scaled to the element) that lets every touch
/// through.
engine::Image& Disc(engine::SceneObject& element, engine::Color color, int resolution = 256);
/// A named picture of the engine's textures, tinted, kept in its aspect; lets touches through.
engine::Image& Picture(engine::SceneObject& element, const char* texture, engine::Color color);
/// A text on an element.
engine::Text& Label(engine::SceneObject& element, const std::string& text, float size, bool bold,
                    engine::Color color = engine::Color::White());
/// A rounded button of a colour with a white bold caption on a child named `labelName`.
engine::Button& RoundedButton(engine::SceneObject& element, engine::Color color,
                              const std::string& caption, const std::string& labelName = "Text");
/// The caption text of a button made by RoundedButton.
engine::Text* Caption(engine::Button& button);
/// A round button with a glyph.
engine::Button& RoundButton(engine::SceneObject& element, engine::Color color,
                            const std::string& glyph);
/// A soft shadow under a raised element (black at 25 %, 12 units lower), drawn before it.
void Shadow(engine::SceneObject& parent, engine::Vec2 at, engine::Vec2 size, int radius);

}  // namespace content::ui
