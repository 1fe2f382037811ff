#include "engine/render/render_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

constexpr Color kBlue{0.13f, 0.59f, 0.95f, 1};
constexpr Color kRaspberry{0.91f, 0.12f, 0.39f, 1};
constexpr Color kYellow{1.0f, 0.8f, 0.2f, 1};
constexpr Color kGreen{0.30f, 0.69f, 0.31f, 1};
constexpr Color kDark{0.10f, 0.10f, 0.14f, 1};

std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// A PNG read back through SDL_image, sampled in world coordinates of the test camera.
class Png {
 public:
  explicit Png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
  ~Png() {
    if (_surface) SDL_FreeSurface(_surface);
  }
  bool ok() const { return _surface != nullptr; }
  int width() const { return _surface->w; }
  int height() const { return _surface->h; }
  Color At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

 private:
  SDL_Surface* _surface = nullptr;
};

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
  float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                      std::abs(actual.b - expected.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not ("
         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A 270x480 surface seen by a camera at (0, 0, -10) of size 5 on a 1080x1920 screen: 48
// surface pixels per world unit, x from -2.8125 to 2.8125, y from -5 to 5.
class RenderSystemTest : public ::testing::Test {
 protected:
  RenderSystemTest() : system(RenderSystem::Install(engine, *graphics)) {
    engine.screen() = ScreenInfo{1080, 1920, 0};
  }
  void TearDown() override { Automation::Reset(); }

  Camera& AddCamera(Color background) {
    auto& object = engine.scenes().CreateObject("Main Camera");
    object.transform().SetPosition({0, 0, -10});
    auto& camera = object.Add<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(background);
    return camera;
  }
  SpriteRenderer& AddSprite(const std::string& texture, Vec2 at, float scale, Color color,
                            int order, SceneObject* parent = nullptr) {
    auto& object = engine.scenes().CreateObject(texture, parent);
    object.transform().SetPosition({at.x, at.y, 0});
    object.transform().SetLocalScale({scale, scale, 1});
    auto& r = object.Add<SpriteRenderer>(system.textures().MakeSprite(texture), color);
    r.SetSortingOrder(order);
    return r;
  }
  static int Px(float worldX) { return static_cast<int>((worldX + 2.8125f) * 48); }
  static int Py(float worldY) { return static_cast<int>((5 - worldY) * 48); }
  std::string Shoot(const std::string& name) {
    std::string path = (TempDir("render_shots") / name).string();
    EXPECT_EQ(Automation::TakeScreenshot(path).message(), "");
    return path;
  }

  std::unique_ptr<Graphics> graphics = Graphics::Offscreen(270, 480);
  Engine engine;
  RenderSystem& system;
};

TEST_F(RenderSystemTest, ScreenshotShowsTheSceneBySortOrderThenHierarchy) {
  AddCamera(kBlue);
  // Created first but drawn on top: its sorting order is higher.
  AddSprite("circle", {-0.5f, 1.5f}, 1.5f, kYellow, 5);
  AddSprite("rounded_box", {-1, 2}, 2, kRaspberry, 0);
  AddSprite("star", {1.6f, 3.4f}, 1.2f, Color::White(), 1);
  // Same order: the later object in the hierarchy covers the earlier one.
  AddSprite("white", {1.3f, 0.8f}, 1, kGreen, 2);
  AddSprite("white", {1.8f, 0.8f}, 1, kDark, 2);
  // Flipped arrow heads point left.
  AddSprite("arrow", {-1.5f, -0.5f}, 1, Color::White(), 0).SetFlipX(true);
  AddSprite("arrow", {0.0f, -0.5f}, 1, Color::White(), 0);
  // A sprite under an inactive parent is not drawn.
  auto& hidden = engine.scenes().CreateObject("hidden");
  hidden.SetActive(false);
  AddSprite("white", {2, -3.5f}, 1, kRaspberry, 10, &hidden);
  // A strip of stripes 5 units wide, tiled once per unit and scrolled a quarter repeat.
  auto mesh = std::make_shared<Mesh>("strip");
  mesh->SetVertices({{-2.5f, -1.5f, 0}, {-2.5f, -2.5f, 0}, {2.5f, -1.5f, 0}, {2.5f, -2.5f, 0}});
  mesh->SetUVs({{0, 1}, {0, 0}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 3, 1, 0, 2, 3});
  Material stripes;
  stripes.mainTexture = system.textures().Get("stripes");
  stripes.color = Color::White();
  stripes.tiling = {5, 1};
  stripes.offset = {0.25f, 0};
  engine.scenes().CreateObject("arrowStrip").Add<MeshRenderer>(mesh, stripes);
  // A hit effect below the strip.
  auto& effect = engine.scenes().CreateObject("HitEffect");
  effect.transform().SetPosition({-1, -3.8f, 0});
  auto& burst = effect.Add<ParticleBurst>();
  burst.settings.count = 40;
  burst.settings.size = 0.3f;
  burst.settings.speed = 2;
  burst.settings.color = Color::White();

  for (int i = 0; i < 6; ++i) engine.Frame(1.0f / 60);
  ASSERT_TRUE(burst.isPlaying());
  Png png(Shoot("scene.png"));
  ASSERT_TRUE(png.ok());
  ASSERT_EQ(png.width(), 270);
  ASSERT_EQ(png.height(), 480);

  // Background where nothing is drawn, and where the hidden sprite would be.
  EXPECT_TRUE(Near(png.At(5, 5), kBlue));
  EXPECT_TRUE(Near(png.At(Px(2), Py(-3.5f)), kBlue));
  // The box alone, and the circle over the box (tinted by the shade of its picture's centre).
  EXPECT_TRUE(Near(png.At(Px(-1.6f), Py(2.7f)), kRaspberry));
  const float centreShade = system.textures().Generate("circle").At(64, 64).r;
  EXPECT_TRUE(Near(png.At(Px(-0.5f), Py(1.5f)), Scaled(kYellow, centreShade)));
  // The star's centre; outside its points, the background.
  EXPECT_TRUE(Near(png.At(Px(1.6f), Py(3.4f)), Color::White()));
  EXPECT_TRUE(Near(png.At(Px(1.6f + 0.55f), Py(3.4f - 0.5f)), kBlue));
  // Equal orders: the dark box (later) covers the green one where they overlap.
  EXPECT_TRUE(Near(png.At(Px(1.0f), Py(0.8f)), kGreen));
  EXPECT_TRUE(Near(png.At(Px(1.55f), Py(0.8f)), kDark));
  // Arrow heads: the plain one is solid near its right tip, the flipped one near its left.
  EXPECT_TRUE(Near(png.At(Px(0.0f + 0.35f), Py(-0.5f)), Color::White()));
  EXPECT_TRUE(Near(png.At(Px(0.0f - 0.36f), Py(-0.5f)), kBlue));
  EXPECT_TRUE(Near(png.At(Px(-1.5f - 0.35f), Py(-0.5f)), Color::White()));
  EXPECT_TRUE(Near(png.At(Px(-1.5f + 0.36f), Py(-0.5f)), kBlue));
  // Stripes repeat every unit: u = x + 2.5 + 0.25 is opaque in the first half of each repeat.
  for (int k = 0; k < 5; ++k) {
    float x = -2.5f + static_cast<float>(k);
    EXPECT_TRUE(Near(png.At(Px(x + 0.1f), Py(-2)), Color::White())) << "repeat " << k;
    EXPECT_TRUE(Near(png.At(Px(x + 0.5f), Py(-2)), kBlue)) << "repeat " << k;
  }
  // The burst brightens the background around where it was thrown.
  Color hit = png.At(Px(-1), Py(-3.8f));
  EXPECT_GT(hit.r, kBlue.r + 0.2f);
  EXPECT_TRUE(Near(png.At(Px(-1), Py(-4.9f)), kBlue));
}

TEST_F(RenderSystemTest, ScrollingTheOffsetMovesTheStripes) {
  AddCamera(Color::Black());
  auto mesh = std::make_shared<Mesh>("strip");
  mesh->SetVertices({{-2, 0.5f, 0}, {-2, -0.5f, 0}, {2, 0.5f, 0}, {2, -0.5f, 0}});
  mesh->SetUVs({{0, 1}, {0, 0}, {1, 1}, {1, 0}});
  mesh->SetTriangles({0, 3, 1, 0, 2, 3});
  Material m;
  m.mainTexture = system.textures().Get("stripes");
  m.tiling = {4, 1};
  auto& strip = engine.scenes().CreateObject("arrow").Add<MeshRenderer>(mesh, m);
  engine.Frame(1.0f / 60);
  Png before(Shoot("before.png"));
  strip.material().offset.x = 0.5f;  // half a repeat: light and dark swap places
  engine.Frame(1.0f / 60);
  Png after(Shoot("after.png"));
  ASSERT_TRUE(before.ok() && after.ok());
  for (float x : {-1.8f, -0.8f, 0.2f, 1.2f}) {
    EXPECT_TRUE(Near(before.At(Px(x), Py(0)), Color::White())) << x;
    EXPECT_TRUE(Near(after.At(Px(x), Py(0)), Color::Black())) << x;
    EXPECT_TRUE(Near(after.At(Px(x + 0.5f), Py(0)), Color::White())) << x;
  }
}

// A texture laid in the world ignores the meshes' own coordinates: a short wide strip and a
// tall narrow one, with unrelated coordinates, show the stripes in the same world columns.
TEST_F(RenderSystemTest, AWorldLaidTextureMatchesAcrossMeshesOfAnyShape) {
  AddCamera(Color::Black());
  Material m;
  m.mainTexture = system.textures().Get("stripes");
  m.tiling = {7, 3};  // no effect once laid in the world
  m.worldRepeat = 0.5f;
  auto strip = [&](float x0, float x1, float y0, float y1, Vec2 uvScale) {
    auto mesh = std::make_shared<Mesh>("area");
    mesh->SetVertices({{x0, y1, 0}, {x0, y0, 0}, {x1, y1, 0}, {x1, y0, 0}});
    mesh->SetUVs({{0, uvScale.y}, {0, 0}, {uvScale.x, uvScale.y}, {uvScale.x, 0}});
    mesh->SetTriangles({0, 3, 1, 0, 2, 3});
    engine.scenes().CreateObject("area").Add<MeshRenderer>(mesh, m);
  };
  strip(-2, 2, 1, 2, {1, 1});
  strip(-2, 2, -4, -1, {13, 0.2f});
  engine.Frame(1.0f / 60);
  Png png(Shoot("world_laid.png"));
  ASSERT_TRUE(png.ok());
  // Each repeat is 0.5 units: white on its first half, clear on its second.
  for (float x : {-1.875f, -0.875f, 0.125f, 1.125f})
    for (float y : {1.5f, -1.5f, -3.5f}) {
      EXPECT_TRUE(Near(png.At(Px(x), Py(y)), Color::White())) << x << ", " << y;
      EXPECT_TRUE(Near(png.At(Px(x + 0.25f), Py(y)), Color::Black())) << x << ", " << y;
    }
}

TEST_F(RenderSystemTest, UntexturedSpritesAndMeshesDrawTheirColour) {
  AddCamera(kBlue);
  auto& bar = engine.scenes().CreateObject("bar");
  bar.transform().SetPosition({-1, 2, 0});
  bar.Add<SpriteRenderer>(Sprite(nullptr, {0, 0, 100, 50}, 100), kGreen);  // 1 x 0.5 units
  auto mesh = std::make_shared<Mesh>("RestrictedArea");
  mesh->SetVertices({{0, 0, 0}, {2, 0, 0}, {0, -2, 0}});
  mesh->SetTriangles({0, 1, 2});
  Material plain;
  plain.color = kRaspberry;
  auto& area = engine.scenes().CreateObject("area");
  area.transform().SetPosition({0, -1, 0});
  area.Add<MeshRenderer>(mesh, plain);
  engine.Frame(1.0f / 60);
  Png png(Shoot("untextured.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_TRUE(Near(png.At(Px(-1.4f), Py(2.2f)), kGreen));
  EXPECT_TRUE(Near(png.At(Px(-1.0f), Py(2.4f)), kBlue));  // above the half-unit bar
  EXPECT_TRUE(Near(png.At(Px(0.4f), Py(-1.4f)), kRaspberry));
  EXPECT_TRUE(Near(png.At(Px(1.6f), Py(-2.6f)), kBlue));  // beyond the triangle's slope
}

TEST_F(RenderSystemTest, WithoutACameraTheFrameIsNavyAndEmpty) {
  AddSprite("white", {0, 0}, 3, kRaspberry, 0);
  engine.Frame(1.0f / 60);
  EXPECT_TRUE(system.lastDrawn().empty());
  Png png(Shoot("nocamera.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_TRUE(Near(png.At(135, 240), RenderSystem::kNoCameraBackground));
}

TEST_F(RenderSystemTest, DisabledTransparentAndOffScreenRenderersAreSkipped) {
  AddCamera(kBlue);
  auto& off = AddSprite("white", {20, 0}, 1, kGreen, 0);
  auto& disabled = AddSprite("white", {0, 0}, 1, kGreen, 0);
  disabled.SetEnabled(false);
  auto& faded = AddSprite("white", {1, 1}, 1, kRaspberry, 3);
  faded.SetAlpha(0);
  auto& half = AddSprite("white", {-1, -1}, 1, Color::White(), 4);
  half.SetAlpha(0.5f);
  engine.Frame(1.0f / 60);
  const auto& drawn = system.lastDrawn();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), &off), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), &disabled), 0);
  Png png(Shoot("skipped.png"));
  ASSERT_TRUE(png.ok());
  EXPECT_TRUE(Near(png.At(Px(0), Py(0)), kBlue));
  EXPECT_TRUE(Near(png.At(Px(1), Py(1)), kBlue));
  EXPECT_TRUE(Near(png.At(Px(-1), Py(-1)), Lerp(kBlue, Color::White(), 0.5f), 0.04f));
}

TEST_F(RenderSystemTest, InstallMakesTheSurfaceCurrentAndRegistersScreenshots) {
  EXPECT_EQ(Graphics::Current(), graphics.get());
  EXPECT_EQ(engine.GetSystem<RenderSystem>(), &system);
  EXPECT_EQ(&RenderSystem::Install(engine, *graphics), &system);  // installing twice: one system
  EXPECT_NE(RenderSystem::Textures().Get("white"), nullptr);
  engine::Status missingFolder = Automation::TakeScreenshot("/nonexistent/dir/shot.png");
  EXPECT_FALSE(missingFolder.ok());
  EXPECT_FALSE(missingFolder.message().empty());
}

TEST_F(RenderSystemTest, InstallingOnAnotherSurfaceKeepsRegisteredPictures) {
  system.textures().Register("tile", 16, 16, [](float, float) {
    return ProceduralTextures::Sample{1, 1};
  });
  auto onFirst = RenderSystem::Textures().Get("tile");
  ASSERT_NE(onFirst, nullptr);
  auto other = Graphics::Offscreen(60, 40);
  EXPECT_EQ(&RenderSystem::Install(engine, *other), &system);
  EXPECT_EQ(system.textures().graphics(), other.get());
  auto onSecond = RenderSystem::Textures().Get("tile");
  ASSERT_NE(onSecond, nullptr);
  EXPECT_NE(onSecond, onFirst);  // made again for the new surface
  RenderSystem::Install(engine, *graphics);
}

// The window path under SDL's dummy video driver: after Present the window's own buffer is
// gone, but the screenshot still shows the last frame.
TEST(WindowGraphics, ScreenshotAfterPresentIsTheLastFrame) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 40, 30, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    auto graphics = Graphics::ForWindow(window);
    ASSERT_NE(graphics, nullptr);
    EXPECT_TRUE(graphics->keepsFrame());
    std::string path = (TempDir("render_window") / "frame.png").string();
    for (Color c : {kRaspberry, kGreen}) {
      graphics->Clear(c);
      graphics->FillRect({0, 0, 10, 10}, Color::White());
      graphics->Present();
      ASSERT_EQ(graphics->SavePng(path).message(), "");
      Png png(path);
      ASSERT_TRUE(png.ok());
      EXPECT_EQ(png.width(), 40);
      EXPECT_TRUE(Near(png.At(30, 20), c));
      EXPECT_TRUE(Near(png.At(3, 3), Color::White()));
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
