// The game's own frames, drawn off screen with our textured-quad rasteriser, are the frames
// SDL's software renderer draws: the main menu, and a level in play (obstacles, spinning balls,
// the HUD) under the pause popup, each compared byte for byte with the same frame drawn by SDL
// alone.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"
#include "gameplay/ball.h"
#include "setup/game_setup.h"
#include "setup/level_entry.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

void Frames(engine::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
}

/// A finger down and up on the first control of that name; false when none is reachable.
bool Press(engine::Engine& engine, const std::string& name) {
  const std::optional<engine::Vec2> at = engine.ui().LocateControl(name, 1);
  for (auto kind : {engine::Input::RawKind::Down, engine::Input::RawKind::Up}) {
    if (!at) break;
    engine.input().Queue(kind, 0, *at);
    engine.Frame(1.0f / 60);
  }
  return at.has_value();
}

using Frame = std::vector<uint32_t>;

/// Frames of the game drawn with or without our rasteriser: the settled main menu; or a level
/// with 24 balls let go over it, the pause popup halfway open (scaled, translucent), then open.
std::vector<Frame> DrawGame(bool sdlOnly, bool inPlay) {
  const std::filesystem::path folder =
      std::filesystem::path(CATCHFALL_TEST_TMP) / "game" /
      (std::string("DrawnFrameTest.") + (sdlOnly ? "sdl" : "ours"));
  std::filesystem::remove_all(folder);
  std::vector<Frame> frames;
  {
    auto graphics = engine::Graphics::Offscreen(kWidth, kHeight, sdlOnly);
    engine::Engine engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}});
    engine.InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = (folder / "save").string();
    auto draw = [&] {
      Frame pixels(static_cast<size_t>(kWidth) * kHeight);
      engine.ForEachSystem([](engine::EngineSystem& s) { s.Render(); });
      SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                           kWidth * 4);
      frames.push_back(std::move(pixels));
    };
    engine::Status started = content::SetUpGame(engine, start);
    if (started && inPlay) started = content::EnterLevelById("NORMAL", 6);
    EXPECT_TRUE(started.ok()) << started.message();
    if (!inPlay) {
      Frames(engine, 120);
    } else {
      Frames(engine, 60);
      EXPECT_TRUE(Press(engine, "okButton"));
      Frames(engine, 20);
      EXPECT_TRUE(Press(engine, "btnNormalTutorial"));
      Frames(engine, 60);
      for (int i = 0; i < 24; ++i) {
        engine::SceneObject* ball = PoolManager::instance()->GetObject(GameConstants::OBJ_BALL);
        if (!ball) break;
        ball->SetActive(true);
        ball->Get<Ball>()->Init();
        ball->transform().SetPosition(
            {-2.4f + 0.8f * static_cast<float>(i % 7), 3.5f - 1.1f * static_cast<float>(i / 7), 0});
      }
      Frames(engine, 7);  // the balls fall and spin
      EXPECT_TRUE(Press(engine, "btnPause"));
      Frames(engine, 8);
      draw();
      Frames(engine, 30);
    }
    draw();
    engine.Quit();
  }
  std::filesystem::remove_all(folder);
  return frames;
}

size_t Differing(const Frame& a, const Frame& b) {
  size_t n = a.size() == b.size() ? 0 : a.size();
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
  return n;
}

TEST(DrawnFrameTest, TheGamesFramesAreTheOnesSdlDraws) {
  engine::Log::SetLevel(2);
  const std::vector<Frame> menu = DrawGame(false, false), sdlMenu = DrawGame(true, false);
  const std::vector<Frame> play = DrawGame(false, true), sdlPlay = DrawGame(true, true);
  engine::Log::SetLevel(0);
  ASSERT_EQ(menu.size(), 1u);
  ASSERT_EQ(play.size(), 2u);
  ASSERT_EQ(sdlPlay.size(), 2u);
  EXPECT_EQ(Differing(menu[0], sdlMenu.at(0)), 0u) << "the main menu";
  EXPECT_EQ(Differing(play[0], sdlPlay[0]), 0u) << "a level, the pause popup opening";
  EXPECT_EQ(Differing(play[1], sdlPlay[1]), 0u) << "a level under the pause popup";
  // Not blank or still pictures: the menu, the opening popup and the open one differ.
  EXPECT_GT(Differing(menu[0], play[1]), menu[0].size() / 10);
  EXPECT_GT(Differing(play[0], play[1]), menu[0].size() / 10);
}

}  // namespace
