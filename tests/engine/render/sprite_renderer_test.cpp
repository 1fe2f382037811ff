/*
 * Checks the geometry and colour state of sprite renderers without drawing anything. Each test
 * builds its own Engine, creates an object through its scenes, places it by its transform and
 * reads `bounds()` or the colour back from the renderer. The parameterised cases feed one shared
 * body, so a new pivot, scale or rotation case needs just another table entry. The separate tests
 * cover parents, flips, empty sprites, generated pictures and opacity.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_system.h"

using namespace engine;

namespace {

// Compares with a small tolerance because scaling by 0.8 or turning by 90 degrees leaves float
// rounding. EXPECT rather than ASSERT lets one run report every side that is off.
void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

struct BoundsCase {
  // Doubles as the generated test's name suffix, so it must be unique and use letters, digits or
  // underscores, as GoogleTest requires.
  const char* label;
  // The width and height set the box; the offset does not move it, as the topPivot case shows by
  // starting at (10, 20).
  Rect pixels;  // sprite region
  // Divides the region's pixels into world units: 128 x 64 at 128 gives 1 x 0.5.
  float ppu;
  // A fraction of the sprite's size, measured from the bottom left with y up; this point lands on
  // the object's position.
  Vec2 pivot;
  Vec3 position, scale;
  // In degrees.
  float rotation;
  Rect expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BoundsCase; otherwise failures print the struct's raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.label; }

class SpriteBoundsTest : public ::testing::TestWithParam<BoundsCase> {
 protected:
  Engine engine;
};

TEST_P(SpriteBoundsTest, WorldBoxFollowsPivotScaleAndRotation) {
  const BoundsCase& c = GetParam();
  auto& object = engine.scenes().CreateObject("ball");
  object.transform().SetPosition(c.position);
  object.transform().SetLocalScale(c.scale);
  object.transform().SetRotation(c.rotation);
  // The null texture is deliberate: the box is worked out from region, scale and pivot alone.
  auto& renderer = object.Add<SpriteRenderer>(Sprite(nullptr, c.pixels, c.ppu, c.pivot));
  ExpectRectNear(renderer.bounds(), c.expected);
}

// In bottomLeftPivot, 200 x 100 at 100 is 2 x 1, scaled by (2, 3) to 4 x 3, growing up and right
// from (1, 1). With topPivot the box hangs below the origin, so y starts at -1. The quarter turn
// swaps 2 x 1 into an upright box 1 wide and 2 high. A scale of -1 puts the box left of its pivot,
// from -1 to 0, yet its width stays positive.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteBoundsTest,
                         ::testing::Values(BoundsCase{"centred",
                                                      {0, 0, 128, 64},
                                                      128,
                                                      {0.5f, 0.5f},
                                                      {1, 2, 0},
                                                      {1, 1, 1},
                                                      0,
                                                      {0.5f, 1.75f, 1, 0.5f}},
                                           BoundsCase{"scaled",
                                                      {0, 0, 128, 128},
                                                      128,
                                                      {0.5f, 0.5f},
                                                      {0, 0, 0},
                                                      {0.8f, 0.8f, 0.8f},
                                                      0,
                                                      {-0.4f, -0.4f, 0.8f, 0.8f}},
                                           BoundsCase{"bottomLeftPivot",
                                                      {0, 0, 200, 100},
                                                      100,
                                                      {0, 0},
                                                      {1, 1, 0},
                                                      {2, 3, 1},
                                                      0,
                                                      {1, 1, 4, 3}},
                                           BoundsCase{"topPivot",
                                                      {10, 20, 100, 100},
                                                      100,
                                                      {0.5f, 1},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      0,
                                                      {-0.5f, -1, 1, 1}},
                                           BoundsCase{"quarterTurn",
                                                      {0, 0, 200, 100},
                                                      100,
                                                      {0.5f, 0.5f},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      90,
                                                      {-0.5f, -1, 1, 2}},
                                           BoundsCase{"mirroredScale",
                                                      {0, 0, 100, 100},
                                                      100,
                                                      {0, 0},
                                                      {0, 0, 0},
                                                      {-1, 1, 1},
                                                      0,
                                                      {-1, 0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SpriteBounds, ParentScaleAndFlipAndEmptySprite) {
  Engine engine;
  auto& parent = engine.scenes().CreateObject("bucket");
  parent.transform().SetLocalScale({2, 2, 1});
  parent.transform().SetPosition({1, 0, 0});
  auto& child = engine.scenes().CreateObject("cup", &parent);
  // The parent's scale applies to this offset too: 1 + 0.5 * 2 = 2.
  child.transform().SetLocalPosition({0.5f, 0, 0});
  // The 1 x 0.5 sprite doubles to 2 x 1 under the parent's scale.
  auto& renderer = child.Add<SpriteRenderer>(Sprite(nullptr, {0, 0, 100, 50}, 100));
  ExpectRectNear(renderer.bounds(), {1.0f, -0.5f, 2, 1});  // centre at world x 2
  renderer.SetFlipX(true);
  renderer.SetFlipY(true);
  ExpectRectNear(renderer.bounds(), {1.0f, -0.5f, 2, 1});  // flipping mirrors the picture only
  // An empty sprite still yields a box: zero-sized, at the object's world position.
  renderer.SetSprite(Sprite());
  ExpectRectNear(renderer.bounds(), {2, 0, 0, 0});
}

TEST(SpriteBounds, ProceduralSpritesHaveTheirSizeWithoutASurface) {
  Engine engine;  // no render system installed: game logic tests still measure balls
  Sprite ball = engine.textures().MakeSprite("circle");
  EXPECT_EQ(ball.texture(), nullptr);
  EXPECT_EQ(ball.name, "circle");
  EXPECT_FLOAT_EQ(ball.size().x, 1);
  EXPECT_FLOAT_EQ(ball.size().y, 1);
  // Passing 64 leaves the world size at one unit.
  EXPECT_FLOAT_EQ(engine.textures().MakeSprite("glow", 64).size().x, 1);
  EXPECT_TRUE(engine.textures().MakeSprite("no such picture").empty());
}

TEST(SpriteColour, AlphaIsTheColoursOpacity) {
  Engine engine;
  auto& renderer = engine.scenes().CreateObject("portal").Add<SpriteRenderer>();
  renderer.SetColor({0.2f, 0.4f, 0.6f, 1});
  // Replaces the alpha of 1 set just before and leaves red, green and blue alone.
  renderer.SetAlpha(0.5f);
  EXPECT_EQ(renderer.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_FLOAT_EQ(renderer.alpha(), 0.5f);
}

}  // namespace
