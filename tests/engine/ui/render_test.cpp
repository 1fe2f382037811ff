#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/render/graphics.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

constexpr Color kBackground{0.09f, 0.11f, 0.20f, 1};

/// Stands in for the world renderer: clears the surface before the UI draws over it.
class ClearSystem : public EngineSystem {
 public:
  void Render() override {
    if (Graphics* g = Graphics::Current()) g->Clear(kBackground);
  }
};

struct Rgb {
  int r, g, b;
};

class RenderTest : public UiFixture {
 protected:
  void SetUp() override {
    graphics = Graphics::Offscreen(kWidth, kHeight);
    ASSERT_TRUE(graphics);
    Graphics::SetCurrent(graphics.get());
    engine.AddSystem(std::make_unique<ClearSystem>(), SystemPriority::kWorldRender);
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    Graphics::SetCurrent(nullptr);
  }
  /// Draws one frame, writes it as a PNG and loads it back.
  void Shoot(const std::string& name) {
    Frame();
    std::filesystem::create_directories(CATCHFALL_TEST_TMP);
    path = std::string(CATCHFALL_TEST_TMP) + "/" + name + ".png";
    ASSERT_EQ(graphics->SavePng(path).message(), "");
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
  }
  /// The pixel at (x, y), origin top-left.
  Rgb At(int x, int y) const {
    auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  static Rgb Bytes(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
  }
  static void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(actual.r, expected.r, 3);
    EXPECT_NEAR(actual.g, expected.g, 3);
    EXPECT_NEAR(actual.b, expected.b, 3);
  }
  std::unique_ptr<Graphics> graphics;
  SDL_Surface* shot = nullptr;
  std::string path;
};

TEST_F(RenderTest, FillAmountAndOpacityRenderAsSet) {
  SceneObject& canvas = MakeCanvas();
  const Color red{0.9f, 0.1f, 0.1f, 1};
  // A bar 200 wide, centred 100 px above the middle: x 35..235, y (top-left) 120..160.
  SceneObject& bar = MakeElement("Bar", canvas, {0, 100}, {200, 40});
  auto& fill = bar.Add<Image>();
  fill.type = Image::Type::Filled;
  fill.fillAmount = 0.5f;
  fill.color = red;
  // A white panel at half opacity below the middle: x 35..235, y (top-left) 290..390.
  SceneObject& panel = MakeElement("Panel", canvas, {0, -100}, {200, 100});
  panel.Add<Image>();
  panel.Add<PanelGroup>().alpha = 0.5f;
  // Decorations for the eye: a rounded card, a radial fill, a dot and a title.
  SceneObject& card = MakeElement("Card", canvas, {0, 180}, {220, 70});
  auto& cardImage = card.Add<Image>();
  cardImage.sprite = ProceduralSprites::RoundedBox(18);
  cardImage.type = Image::Type::Sliced;
  cardImage.color = {0.97f, 0.97f, 0.99f, 1};
  SceneObject& title = MakeElement("Title", card, {0, 0}, {200, 60});
  auto& text = title.Add<Text>();
  text.text = "CATCHFALL";
  text.bold = true;
  text.fontSize = 32;
  text.color = {0.10f, 0.10f, 0.14f, 1};
  SceneObject& dial = MakeElement("Dial", canvas, {-60, 20}, {60, 60});
  auto& dialImage = dial.Add<Image>();
  dialImage.sprite = ProceduralSprites::Circle();
  dialImage.type = Image::Type::Filled;
  dialImage.fillMethod = Image::FillMethod::Radial360;
  dialImage.fillOrigin = Image::FillOrigin::Top;
  dialImage.fillAmount = 0.75f;
  dialImage.color = {0.30f, 0.69f, 0.31f, 1};

  Shoot("ui_fill_and_opacity");

  ExpectNear(At(60, 140), Bytes(red), "left end of the bar");
  ExpectNear(At(130, 140), Bytes(red), "just left of half-way");
  ExpectNear(At(140, 140), Bytes(kBackground), "just right of half-way");
  ExpectNear(At(220, 140), Bytes(kBackground), "right end of the bar");
  Rgb half = Bytes(Lerp(kBackground, Color::White(), 0.5f));
  ExpectNear(At(135, 340), half, "half-opaque panel blends with what is under it");
  ExpectNear(At(20, 340), Bytes(kBackground), "outside the panel");
  // The radial fill covers three quarters clockwise from the top: the top-left quarter of the
  // dial (x 45..75, y 190..220 on the surface) stays empty.
  ExpectNear(At(55, 200), Bytes(kBackground), "unfilled quarter of the dial");
  ExpectNear(At(85, 230), Bytes(dialImage.color), "filled part of the dial");
  // The title draws dark pixels somewhere on the light card.
  int dark = 0;
  for (int x = 40; x < 230; ++x)
    if (At(x, 60).r < 100) ++dark;
  EXPECT_GT(dark, 10);
}

TEST_F(RenderTest, GroupOpacityMultipliesThroughNestedGroups) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& outer = MakeElement("Outer", canvas, {0, 0}, {270, 480});
  outer.Add<PanelGroup>().alpha = 0.5f;
  SceneObject& inner = MakeElement("Inner", outer, {0, 0}, {100, 100});
  inner.Add<PanelGroup>().alpha = 0.5f;
  inner.Add<Image>();
  Shoot("ui_nested_opacity");
  ExpectNear(At(135, 240), Bytes(Lerp(kBackground, Color::White(), 0.25f)), "quarter white");
  outer.Get<PanelGroup>()->alpha = 0;
  if (shot) SDL_FreeSurface(shot);
  shot = nullptr;
  Shoot("ui_hidden");
  ExpectNear(At(135, 240), Bytes(kBackground), "an invisible group draws nothing");
}

TEST_F(RenderTest, TexturesSurviveASurfaceChange) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& dot = MakeElement("Dot", canvas, {0, 0}, {100, 100});
  dot.Add<Image>().sprite = ProceduralSprites::Circle();
  SceneObject& label = MakeElement("Label", canvas, {0, 150}, {200, 50});
  label.Add<Text>().text = "HELLO";
  Frame();
  // The host replaces its surface (a window resize, a new headless run in the same process).
  graphics = Graphics::Offscreen(kWidth, kHeight);
  Graphics::SetCurrent(graphics.get());
  Shoot("ui_new_surface");
  ExpectNear(At(135, 240), {255, 255, 255}, "the dot is drawn from a fresh texture");
}

// A computed edge point of a radial fill may land a rounding error outside the texture; the
// whole fill used to vanish then, for some amounts only (0.7 of a countdown ring, say).
TEST_F(RenderTest, RadialFillsOfEveryAmountAreDrawn) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& dial = MakeElement("Dial", canvas, {0, 0}, {200, 200});
  auto& image = dial.Add<Image>();
  image.sprite = ProceduralSprites::Circle(256);
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Radial360;
  image.fillOrigin = Image::FillOrigin::Top;
  image.color = {0.30f, 0.69f, 0.31f, 1};
  for (float amount : {0.55f, 0.6f, 0.7f, 0.75f, 0.8f, 0.9f, 0.95f, 1.0f}) {
    SCOPED_TRACE(amount);
    image.fillAmount = amount;
    Shoot("ui_radial_amounts");
    // Clockwise from the top, anything past a half covers the right half and the bottom.
    ExpectNear(At(kWidth / 2 + 50, kHeight / 2), Bytes(image.color), "right of the centre");
    ExpectNear(At(kWidth / 2, kHeight / 2 + 50), Bytes(image.color), "below the centre");
    if (shot) SDL_FreeSurface(shot);
    shot = nullptr;
  }
}

}  // namespace
}  // namespace engine::test
