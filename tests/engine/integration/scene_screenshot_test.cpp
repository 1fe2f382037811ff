// A headless screenshot of a whole frame: world sprites and a textured mesh through the camera,
// then the UI canvas over them, written as a PNG by the automation driver's screenshot call.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr Color kBackground{0.13f, 0.59f, 0.95f, 1};
constexpr Color kRaspberry{0.91f, 0.12f, 0.39f, 1};
constexpr Color kYellow{1.0f, 0.8f, 0.2f, 1};
constexpr Color kDark{0.10f, 0.10f, 0.14f, 1};

// 270x480 surface and screen (as the headless host makes them), camera at (0, 0, -10) of size
// 5: 48 pixels per world unit, x from -2.8125 to 2.8125, y from -5 to 5.
int Px(float worldX) { return static_cast<int>((worldX + 2.8125f) * 48); }
int Py(float worldY) { return static_cast<int>((5 - worldY) * 48); }

bool Near(Color a, Color b, float tolerance = 0.03f) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= tolerance;
}
bool WhiteIsh(Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

class SceneScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(graphics);
    engine.screen() = ScreenInfo{270, 480, 0};
    engine.SetHeadless(true);
    RenderSystem::Install(engine, *graphics);
  }
  void TearDown() override {
    if (shot) SDL_FreeSurface(shot);
    Automation::Reset();
  }

  SpriteRenderer& Sprite(const std::string& texture, Vec2 at, Vec2 scale, Color color) {
    auto& object = engine.scenes().CreateObject(texture);
    object.transform().SetPosition({at.x, at.y, 0});
    object.transform().SetLocalScale({scale.x, scale.y, 1});
    return object.Add<SpriteRenderer>(RenderSystem::Textures().MakeSprite(texture), color);
  }
  void BuildScene() {
    auto& cameraObject = engine.scenes().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.Add<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor(kBackground);

    Sprite("rounded_box", {-1.5f, 2.5f}, {1.5f, 1.5f}, kRaspberry);
    // A dark plate behind the title: text pixels over it prove the UI draws after the world.
    Sprite("white", {0, -3.125f}, {5.4f, 2}, kDark);

    // A strip four units wide with the stripes repeated once per unit.
    auto mesh = std::make_shared<Mesh>("strip");
    mesh->SetVertices({{-2, 1, 0}, {-2, 0, 0}, {2, 1, 0}, {2, 0, 0}});
    mesh->SetUVs({{0, 1}, {0, 0}, {1, 1}, {1, 0}});
    ASSERT_TRUE(mesh->SetTriangles({0, 3, 1, 0, 2, 3}));
    Material stripes;
    stripes.mainTexture = RenderSystem::Textures().Get("stripes");
    ASSERT_NE(stripes.mainTexture, nullptr);
    stripes.color = kYellow;
    stripes.tiling = {4, 1};
    engine.scenes().CreateObject("strip").Add<MeshRenderer>(mesh, stripes);

    // The title: 240x60 pixels, centred 150 below the screen's centre, so x 15..255 and rows
    // 360..420 from the top (world x -2.5..2.5, y -2.5..-3.75, inside the dark plate).
    auto& canvas = engine.scenes().CreateObject("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<CanvasScaler>();
    auto& title = engine.scenes().CreateObject("Title", &canvas);
    auto& rect = title.Add<RectTransform>();
    rect.anchoredPosition = {0, -150};
    rect.sizeDelta = {240, 60};
    auto& text = title.Add<Text>();
    text.text = "CATCHFALL";
    text.bold = true;
    text.fontSize = 36;
    text.color = Color::White();
  }
  void Shoot() {
    auto dir = std::filesystem::path(CATCHFALL_TEST_TMP) / "integration";
    std::filesystem::create_directories(dir);
    path = (dir / "scene.png").string();
    ASSERT_EQ(Automation::TakeScreenshot(path).message(), "");
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
  }
  Color At(int x, int y) const {
    const auto* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }

  std::unique_ptr<Graphics> graphics = Graphics::Offscreen(270, 480);
  Engine engine;
  SDL_Surface* shot = nullptr;
  std::string path;
};

TEST_F(SceneScreenshotTest, PngShowsSpritesTexturedMeshAndTitleOverTheWorld) {
  BuildScene();
  engine.Frame(1.0f / 60);
  Shoot();
  ASSERT_EQ(shot->w, 270);
  ASSERT_EQ(shot->h, 480);

  // Background in the corners and beside the sprite.
  for (auto [x, y] : {std::pair{2, 2}, {267, 2}, {2, 477}, {267, 477}, {Px(-0.5f), Py(2.5f)}})
    EXPECT_TRUE(Near(At(x, y), kBackground)) << x << ", " << y;
  // The rounded box in its tint where it stands.
  EXPECT_TRUE(Near(At(Px(-1.5f), Py(2.5f)), kRaspberry));
  EXPECT_TRUE(Near(At(Px(-2.0f), Py(2.0f)), kRaspberry));
  // One stripe per unit: the opaque half of each repeat shows the tint, the clear half the
  // background; nothing above or below the strip.
  for (int k = 0; k < 4; ++k) {
    float x = -2.0f + static_cast<float>(k);
    EXPECT_TRUE(Near(At(Px(x + 0.2f), Py(0.5f)), kYellow)) << "repeat " << k;
    EXPECT_TRUE(Near(At(Px(x + 0.7f), Py(0.5f)), kBackground)) << "repeat " << k;
  }
  EXPECT_TRUE(Near(At(Px(-1.8f), Py(1.2f)), kBackground));
  EXPECT_TRUE(Near(At(Px(-1.8f), Py(-0.2f)), kBackground));
  // The plate shows around the title, inside and outside its rect.
  EXPECT_TRUE(Near(At(16, 361), kDark));
  EXPECT_TRUE(Near(At(10, 390), kDark));
  EXPECT_TRUE(Near(At(135, 430), kDark));
  // Every white-ish pixel of the frame is a title pixel inside its rect, and there are many.
  int inside = 0, outside = 0;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x)
      if (WhiteIsh(At(x, y))) ++(x >= 15 && x < 255 && y >= 360 && y < 420 ? inside : outside);
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine
