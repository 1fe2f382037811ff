// The transition's disc and the cards that open around it, in drawn frames: while a level's
// goal popup or its game-over card shows, no pixel of the card is covered by the disc, even in
// the disc's last bounces as it shrinks away.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/player_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "gameplay/level_controller.h"
#include "screens/game_over/game_over_controller.h"
#include "screens/game_over/game_over_view.h"
#include "screens/loading/loading_controller.h"
#include "setup/game_setup.h"
#include "setup/level_entry.h"

namespace {

// Size of the drawing target, of the engine's screen and of the pixel buffer alike. The row length
// and the index arithmetic below rest on the three being equal.
constexpr int kWidth = 540, kHeight = 960;

// Searches depth first and returns the first match, going through a child's whole subtree before
// its next sibling. The root's own name is not tested, and null comes back when nothing matches.
engine::SceneObject* FindDescendant(engine::SceneObject& root, const std::string& name) {
  for (engine::SceneObject* child : root.children()) {
    if (child->name() == name) return child;
    if (engine::SceneObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Draws the real game into an offscreen target and compares pixels. Time moves only through the
// engine's Frame, while Draw renders the current moment as often as needed, which is what lets two
// pictures of one frame be compared.
class OverlayDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(CATCHFALL_TEST_TMP) / "game" / "OverlayDrawingTest";
    // A run that was cut short may have left a save behind; it goes first, so that the game starts
    // without earlier progress.
    std::filesystem::remove_all(folder);
    graphics = engine::Graphics::Offscreen(kWidth, kHeight);
    eng = std::make_unique<engine::Engine>(
        engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}});
    // The engine gets a reference while the fixture keeps ownership, so the graphics object has to
    // outlive the engine.
    eng->InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = (folder / "save").string();
    ASSERT_TRUE(content::SetUpGame(*eng, start).ok());
    GameSettingsData& settings = GameManager::instance()->gameSettingsData;
    // With the tutorials off, the level opens straight with its goal popup, the card that is
    // measured first.
    settings.showTutorial = settings.showNormalModeTutorial = settings.showReverseModeTutorial =
        false;
  }
  void TearDown() override {
    // The engine goes before the graphics it draws with, and the folder last, when the game no
    // longer uses it.
    eng.reset();
    graphics.reset();
    std::filesystem::remove_all(folder);
  }

  std::vector<uint32_t> Draw() {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    // Only the render step runs, without advancing time, so the animations stand still between two
    // calls.
    eng->ForEachSystem([](engine::EngineSystem& s) { s.Render(); });
    // Each pixel is 4 bytes in this format, so a row takes 540 * 4 = 2160 bytes, with the top row
    // of the picture first.
    SDL_RenderReadPixels(graphics->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         kWidth * 4);
    return pixels;
  }

  LoadingController& overlay() { return *GameManager::instance()->loadingController; }
  /// Some of the disc is on screen.
  bool DiscShows() {
    const engine::PanelGroup* group = overlay().canvasGroup.get();
    // The alpha alone is not enough: the group can be visible while its disc has a scale of 0, and
    // then there is nothing to cover a card.
    return group && group->alpha > 0 && overlay().rectTransition->transform().localScale().x > 0;
  }

  /// Pixels of `card` that differ between the frame as drawn and the same frame drawn without
  /// the transition overlay.
  int CoveredPixels(engine::SceneObject& card) {
    engine::Vec2 corners[4];
    card.Get<engine::RectTransform>()->GetScreenCorners(corners);
    // The smallest and largest coordinates are taken over the four corners, so their order does
    // not matter and a tilted card gets its bounding box.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const engine::Vec2& c : corners) {
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y),
      y1 = std::max(y1, c.y);
    }
    const std::vector<uint32_t> drawn = Draw();
    engine::PanelGroup& group = *overlay().canvasGroup.get();
    const float alpha = group.alpha;
    // Alpha 0 takes the overlay out of the second picture without touching its state or animation.
    // The old value is put back at once, before the next frame can build on it.
    group.alpha = 0;
    const std::vector<uint32_t> bare = Draw();
    group.alpha = alpha;
    int covered = 0;
    // One pixel in from the edges, where the card's rounded, smoothed rim meets the screen.
    for (int y = std::max(0, static_cast<int>(y0) + 1);
         y < std::min(kHeight, static_cast<int>(y1) - 1); ++y)
      for (int x = std::max(0, static_cast<int>(x0) + 1);
           x < std::min(kWidth, static_cast<int>(x1) - 1); ++x) {
        // The interface counts y upwards from the bottom, the pixel rows run down from the top. So
        // y = 0 lies in row 959 and y = 959 in row 0.
        const size_t i = static_cast<size_t>(kHeight - 1 - y) * kWidth + static_cast<size_t>(x);
        covered += drawn[i] != bare[i];
      }
    return covered;
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::Graphics> graphics;
  std::unique_ptr<engine::Engine> eng;
};

TEST_F(OverlayDrawingTest, NoPixelOfTheGoalPopupOrTheGameOverCardIsCoveredByTheTransition) {
  ASSERT_TRUE(content::EnterLevelById("NORMAL", 1).ok());
  engine::SceneObject& popup = *engine::Scenes().FindObject("Popup");
  engine::SceneObject& popupCard = *FindDescendant(popup, "rectPopupPanel");
  int popupFrames = 0, popupFramesWithDisc = 0;
  // 120 frames of a sixtieth are two seconds, time for the disc to shrink and the popup to open.
  // The check runs after every frame, since an overlap may last for just one.
  for (int frame = 0; frame < 120; ++frame) {
    eng->Frame(1.0f / 60);
    const bool open =
        popup.Get<engine::PanelGroup>()->alpha > 0 && popupCard.transform().localScale().x > 0;
    // A card that is transparent or scaled to nothing has no pixels to cover, so such frames are
    // not counted as checked.
    if (!open) continue;
    ++popupFrames;
    popupFramesWithDisc += DiscShows();
    EXPECT_EQ(CoveredPixels(popupCard), 0) << "goal popup, frame " << frame;
  }
  // Without these two counts the test would pass with no popup at all, or with one that opened
  // after the disc had gone and so proved nothing.
  ASSERT_GT(popupFrames, 0) << "the goal popup never opened";
  EXPECT_GT(popupFramesWithDisc, 0) << "the popup opens while the disc still shrinks";

  const std::optional<engine::Vec2> ok = eng->ui().LocateControl("okButton", 1);
  ASSERT_TRUE(ok.has_value());
  // Press and release go into separate frames, as with a real finger, and are sent to the place
  // where the button is found on screen.
  for (auto kind : {engine::Input::RawKind::Down, engine::Input::RawKind::Up}) {
    eng->input().Queue(kind, 0, *ok);
    eng->Frame(1.0f / 60);
  }
  // Half a second for the goal popup to close before the level is finished.
  for (int i = 0; i < 30; ++i) eng->Frame(1.0f / 60);
  GameManager::instance()->playerController->SetLevelPercentage(100);  // a win: no ad offer
  GameManager::instance()->levelController->CallOnFinishedLevel(true);

  GameOverView& view = *GameManager::instance()->gameOverController->gameOverView.get();
  engine::SceneObject& card = *FindDescendant(view.object(), "Card");
  int cardFrames = 0;
  for (int frame = 0; frame < 360; ++frame) {
    eng->Frame(1.0f / 60);
    // The state changes before the card has to be visible, so both are asked. Frames still in the
    // level or with a transparent view are skipped.
    if (GameManager::instance()->currentState() != GameState::GameOver ||
        view.object().Get<engine::PanelGroup>()->alpha <= 0)
      continue;
    ++cardFrames;
    EXPECT_EQ(CoveredPixels(card), 0) << "game-over card, frame " << frame;
  }
  // Keeps the loop above from passing when it skipped all of its 360 frames.
  EXPECT_GT(cardFrames, 0) << "the game-over card never opened";
}

}  // namespace
