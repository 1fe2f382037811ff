// What a headless 1080x1920 frame costs, which every scripted test pays for each frame it runs.
// The floor is a frame that only clears the surface; beside it the same frame with the play
// field's dimmer (one translucent quad over the whole screen, as the main scene has it), and the
// game's own main-menu frame. The quad benchmarks compare the two ways Graphics can draw the
// dimmer: as a textured triangle pair, or through DrawQuad (a rectangle fill when it can).

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_system.h"
#include "gameplay/ball.h"
#include "press_control.h"
#include "setup/game_setup.h"
#include "setup/level_entry.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr engine::Color kDimmer{0, 0, 0, 0.55f};

void ReportPerFrame(benchmark::State& state) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// An engine drawing into an off-screen surface through its render system, with a camera.
struct HeadlessScene {
  HeadlessScene()
      : graphics(engine::Graphics::Offscreen(kWidth, kHeight)),
        engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}}) {
    engine.InstallGraphics(*graphics);
    auto& cameraObject = engine.scenes().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.Add<engine::Camera>().SetOrthographicSize(5);
  }
  void AddDimmer() {
    auto& dimmer = engine.scenes().CreateObject("PlayFieldDimmer");
    auto& renderer = dimmer.Add<engine::SpriteRenderer>();
    renderer.SetSprite(engine.textures().MakeSprite("white"));
    renderer.SetColor(kDimmer);
    dimmer.transform().SetLocalScale({20, 20, 1});
  }
  std::unique_ptr<engine::Graphics> graphics;
  engine::Engine engine;
};

void BM_HeadlessFrameFloor(benchmark::State& state) {
  HeadlessScene scene;
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  ReportPerFrame(state);
}
BENCHMARK(BM_HeadlessFrameFloor)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameWithDimmer(benchmark::State& state) {
  HeadlessScene scene;
  scene.AddDimmer();
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  ReportPerFrame(state);
}
BENCHMARK(BM_HeadlessFrameWithDimmer)->Unit(benchmark::kMillisecond);

/// The game itself after start-up, set up as the headless host does: the main menu over the
/// dimmed play field.
void BM_HeadlessGameFrame(benchmark::State& state) {
  char folder[] = "/tmp/catchfall-render-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  {
    auto graphics = engine::Graphics::Offscreen(kWidth, kHeight);
    engine::Engine engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}});
    engine.InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = folder;
    engine::Status started = content::SetUpGame(engine, start);
    if (!started) {
      state.SkipWithError(("the game cannot start: " + started.message()).c_str());
    } else {
      for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // past the opening fades
      for (auto _ : state) engine.Frame(1.0f / 60);
      ReportPerFrame(state);
    }
    engine.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HeadlessGameFrame)->Unit(benchmark::kMillisecond);

void Frames(engine::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
}

/// A frame of play at 1080x1920: the last HARD level with its obstacles and HUD, 40, 160 or 640
/// balls in the air over it (turned), and the pause popup open on top. whole_frame:0 times the
/// drawing alone (every system's Render: the world pass, then the UI), whole_frame:1 a whole engine
/// frame with it. sdl_only:1 draws the same frame with SDL's software renderer alone (no rasteriser
/// of ours), the picture being the same.
void BM_PlayFrame(benchmark::State& state) {
  const bool drawOnly = state.range(0) == 0;
  const bool sdlOnly = state.range(1) == 1;
  const int balls = static_cast<int>(state.range(2));
  char folder[] = "/tmp/catchfall-play-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  engine::Log::SetLevel(2);
  {
    auto graphics = engine::Graphics::Offscreen(kWidth, kHeight, sdlOnly);
    engine::Engine engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}});
    engine.InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = folder;
    engine::Status started = content::SetUpGame(engine, start);
    if (started) started = content::EnterLevelById("NORMAL", 6);
    if (!started) {
      state.SkipWithError(("the level cannot start: " + started.message()).c_str());
    } else {
      Frames(engine, 60);
      bool ready = bench::PressControl(engine, "okButton");
      Frames(engine, 20);
      ready = ready && bench::PressControl(engine, "btnNormalTutorial");
      Frames(engine, 60);
      // Rows of eight over the field, 1.2 apart while they fit (40 balls), closer for more;
      // each ball turned as balls in flight are.
      const int rows = (balls + 7) / 8;
      const float rowStep = std::min(1.2f, 8.0f / static_cast<float>(rows));
      for (int i = 0; i < balls; ++i) {
        engine::SceneObject* ball = PoolManager::instance()->GetObject(GameConstants::OBJ_BALL);
        ball->SetActive(true);
        ball->Get<Ball>()->Init();
        float x = -2.4f + 4.8f * static_cast<float>(i % 8) / 7;
        float y = 3.5f - rowStep * static_cast<float>(i / 8);
        ball->transform().SetPosition({x, y, 0});
        ball->transform().SetRotation(static_cast<float>((i * 37) % 360) + 0.5f);
      }
      Frames(engine, 2);
      ready = ready && bench::PressControl(engine, "btnPause");
      Frames(engine, 40);  // the popup's opening
      if (!ready) {
        state.SkipWithError("a control of the level's screens was not there");
      } else {
        for (auto _ : state) {
          if (drawOnly)
            engine.ForEachSystem([](engine::EngineSystem& s) { s.Render(); });
          else
            engine.Frame(1.0f / 60);
        }
        ReportPerFrame(state);
        state.counters["drawn"] = static_cast<double>(engine.render()->lastDrawn().size());
      }
    }
    engine.Quit();
  }
  engine::Log::SetLevel(0);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayFrame)
    ->ArgNames({"whole_frame", "sdl_only", "balls"})
    ->Args({0, 0, 40})
    ->Args({0, 1, 40})
    ->Args({1, 0, 40})
    ->Args({0, 0, 160})
    ->Args({0, 1, 160})
    ->Args({0, 0, 640})
    ->Unit(benchmark::kMillisecond);

/// A screenshot of the main menu at 1080x1920 through Graphics::SavePng, beside SDL_image
/// writing a copy of the same surface to a file (the floor), alternating, each timed apart.
void BM_ScreenshotOverSdlImage(benchmark::State& state) {
  char folder[] = "/tmp/catchfall-shot-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  engine::Log::SetLevel(2);
  {
    auto graphics = engine::Graphics::Offscreen(kWidth, kHeight);
    engine::Engine engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}});
    engine.InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = std::string(folder) + "/data";
    if (engine::Status started = content::SetUpGame(engine, start); !started) {
      state.SkipWithError(started.message().c_str());
    } else {
      Frames(engine, 60);
      SDL_Surface* copy =
          SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels,
                           copy->pitch);
      const std::string ours = std::string(folder) + "/ours.png";
      const std::string floor = std::string(folder) + "/floor.png";
      using Clock = std::chrono::steady_clock;
      Clock::duration oursTime{}, floorTime{};
      for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Status saved = graphics->SavePng(ours);
        auto t1 = Clock::now();
        int written = IMG_SavePNG(copy, floor.c_str());
        auto t2 = Clock::now();
        if (!saved || written != 0) state.SkipWithError("a screenshot was not written");
        oursTime += t1 - t0;
        floorTime += t2 - t1;
      }
      SDL_FreeSurface(copy);
      auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() /
               static_cast<double>(state.iterations());
      };
      state.counters["shot_ms"] = ms(oursTime);
      state.counters["sdl_image_ms"] = ms(floorTime);
      state.counters["ratio"] = ms(oursTime) / ms(floorTime);
    }
    engine.Quit();
  }
  engine::Log::SetLevel(0);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScreenshotOverSdlImage)->Unit(benchmark::kMillisecond);

/// The dimmer's quad alone, three screens wide and clipped to the surface as DrawQuad does.
struct QuadSurface {
  QuadSurface() : graphics(engine::Graphics::Offscreen(kWidth, kHeight)) {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    texture = graphics->CreateTexture(4, 4, white);
  }
  std::unique_ptr<engine::Graphics> graphics;
  std::shared_ptr<engine::Texture> texture;
};

void BM_DimmerAsTexturedTriangles(benchmark::State& state) {
  QuadSurface s;
  const float w = kWidth, h = kHeight;
  std::vector<engine::Vertex> v = {{{0, 0}, kDimmer, {0, 0}},
                                   {{w, 0}, kDimmer, {1, 0}},
                                   {{w, h}, kDimmer, {1, 1}},
                                   {{0, h}, kDimmer, {0, 1}}};
  for (auto _ : state) s.graphics->DrawTriangles(s.texture.get(), v, {0, 1, 2, 0, 2, 3});
  ReportPerFrame(state);
}
BENCHMARK(BM_DimmerAsTexturedTriangles)->Unit(benchmark::kMillisecond);

void BM_DimmerThroughDrawQuad(benchmark::State& state) {
  QuadSurface s;
  const float w = kWidth, h = kHeight;
  engine::Vec2 corners[4] = {{-w, -h}, {2 * w, -h}, {2 * w, 2 * h}, {-w, 2 * h}};
  for (auto _ : state) s.graphics->DrawQuad(s.texture.get(), corners, kDimmer);
  ReportPerFrame(state);
}
BENCHMARK(BM_DimmerThroughDrawQuad)->Unit(benchmark::kMillisecond);

// An opaque full-screen backdrop (a full-screen panel): a fill without blending.
void BM_OpaqueBackdropThroughDrawQuad(benchmark::State& state) {
  QuadSurface s;
  const float w = kWidth, h = kHeight;
  engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
  for (auto _ : state) s.graphics->DrawQuad(nullptr, corners, {0.09f, 0.11f, 0.20f, 1});
  ReportPerFrame(state);
}
BENCHMARK(BM_OpaqueBackdropThroughDrawQuad)->Unit(benchmark::kMillisecond);

/// A disc of `size` texels: opaque inside, a soft edge `edge` texels wide, clear corners; with
/// `glow` its alpha falls off from the centre instead (a shadow or glow).
std::vector<uint8_t> Disc(int size, float edge, bool glow) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  const float c = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      const float a =
          glow ? std::clamp(1 - d / c, 0.0f, 1.0f) : std::clamp((c - d) / edge, 0.0f, 1.0f);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(40 + 200 * x / size);
      p[1] = static_cast<uint8_t>(90 + (x * y) % 120);
      p[2] = static_cast<uint8_t>(220 - 150 * y / size);
      p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
    }
  return rgba;
}

/// Turned textured quads alone, as balls in flight are drawn: 160 discs of 128 texels drawn
/// 58 pixels wide, tinted, each over a translucent glow (88 texels, black at a quarter alpha),
/// at angles all round, over a cleared 1080x1920 surface. sdl_only:1 is SDL's software
/// renderer drawing the same.
void BM_TurnedQuads(benchmark::State& state) {
  auto graphics = engine::Graphics::Offscreen(kWidth, kHeight, state.range(0) == 1);
  auto disc = graphics->CreateTexture(128, 128, Disc(128, 3, false));
  auto glow = graphics->CreateTexture(88, 88, Disc(88, 1, true));
  const engine::Color tint{0.97f, 0.98f, 1, 1}, shade{0, 0, 0, 0.25f};
  auto quad = [](float cx, float cy, float half, float degrees, engine::Vec2 out[4]) {
    const float r = degrees * 3.14159265f / 180, c = std::cos(r) * half, s = std::sin(r) * half;
    out[0] = {cx - c + s, cy - s - c};
    out[1] = {cx + c + s, cy + s - c};
    out[2] = {cx + c - s, cy + s + c};
    out[3] = {cx - c - s, cy - s + c};
  };
  int64_t quads = 0;
  for (auto _ : state) {
    graphics->Clear({0.1f, 0.12f, 0.2f, 1});
    for (int i = 0; i < 160; ++i) {
      const float x = 80 + static_cast<float>(i % 8) * 130,
                  y = 100 + static_cast<float>(i / 8) * 86;
      const float degrees = static_cast<float>((i * 37) % 360) + 0.5f;
      engine::Vec2 c[4];
      quad(x + 6, y + 8, 32, degrees, c);
      graphics->DrawQuad(glow.get(), c, shade);
      quad(x, y, 29, degrees, c);
      graphics->DrawQuad(disc.get(), c, tint);
      quads += 2;
    }
    SDL_RenderFlush(graphics->renderer());
  }
  state.counters["quads"] =
      benchmark::Counter(static_cast<double>(quads), benchmark::Counter::kIsIterationInvariantRate);
  ReportPerFrame(state);
}
BENCHMARK(BM_TurnedQuads)->ArgNames({"sdl_only"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
