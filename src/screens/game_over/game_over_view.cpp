/*
 * Fills in the result card through weak references to its scene elements, skipping any that is not
 * there. The setters do not depend on one another and write their values at once. The stars are
 * the exception: SetStars greys them and leaves the lighting to a routine that runs over later
 * frames. That routine and the tweens it starts run on separately, so a reset has to end both.
 */
#include "screens/game_over/game_over_view.h"

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "core/game_constants.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine_wait.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui/number_format.h"

namespace {

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

}  // namespace

void GameOverView::SetTitle(bool win) {
  SetText(txtTitle, win ? "LEVEL COMPLETED" : "LEVEL FAILED");
}

void GameOverView::SetStats(float percentage, int ballCollected, int ballMissed, int coins) {
  SetText(txtCompletion, "COMPLETION : " + FormatN0(percentage) + "% ");
  SetText(txtBallsCollected, fmt::format("BALLS COLLECTED : {}", ballCollected));
  SetText(txtBallsMissed, fmt::format("BALLS MISSED : {}", ballMissed));
  SetCoinsCollected(coins);
  // The index relies on Range leaving out its upper bound: with three praises it is 0, 1 or 2.
  const int i = engine().random().Range(0, static_cast<int>(strPraise.size()));
  SetText(txtPraise, strPraise[static_cast<size_t>(i)]);
}

void GameOverView::SetCoinsCollected(int totalCoins) {
  SetText(txtCoinsCollected, fmt::format("COINS COLLECTED : {}", totalCoins));
}

void GameOverView::SetStatus(bool win) {
  if (engine::SceneObject* panel = goWinPanel.get()) panel->SetActive(win);
  if (engine::SceneObject* panel = goLosePanel.get()) panel->SetActive(!win);
}

void GameOverView::SetNextLevelShown(bool shown) {
  if (engine::Button* button = btnNextLevel.get()) button->object().SetActive(shown);
  // Alone on its row, the retry button moves to the middle; beside next level it keeps the
  // place the scene gave it.
  engine::Button* restart = btnRestart.get();
  auto* rect = restart ? restart->object().Get<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // Taken before the write below, which may replace the scene's x with 0. From a scene x of 200,
  // hiding next level gives 0 and showing it again gives 200.
  if (!_restartX) _restartX = rect->anchoredPosition.x;
  rect->anchoredPosition.x = shown ? *_restartX : 0;
}

void GameOverView::SetStars(int stars) {
  ResetView();
  _starReveal = StartRoutine(StarReveal(stars));
}

void GameOverView::ResetView() {
  ResetStars();
  // SetStars comes through here before any reveal has started, so the handle may still be empty. A
  // routine left waiting would light stars for the earlier result.
  _starReveal.Stop();
}

void GameOverView::ResetStars() {
  for (const auto& star : imgStars)
    if (engine::Image* image = star.get()) {
      // Tweens end before the scale and colour are set, or their next step would overwrite both. A
      // pop cut short leaves the scale off 1, which is why it is reset too.
      engine().tweens().KillAll(image);
      engine().tweens().KillAll(&image->object());
      image->object().transform().SetLocalScale({1, 1, 1});
      image->color = GameConstants::DISABLE_COLOR;
    }
}

engine::Routine GameOverView::StarReveal(int stars) {
  for (int i = 0; i < static_cast<int>(imgStars.size()); ++i) {
    // Unearned stars wait as well. With three images and two stars earned, the sounds come at 0.5
    // s and 1.0 s, and the third star stays grey at 1.5 s.
    co_await engine::WaitSeconds(kStarWait);
    const bool earned = i < stars;
    if (earned) AudioManager::Instance().play_sfx("Audio/SFX/Stars", {0, 0, 0}, 1, true, 1, 0);
    // Fetched after the wait, because the image may have gone in the meantime.
    engine::Image* image = imgStars[static_cast<size_t>(i)].get();
    if (!image) continue;
    engine::ColorTo(*image, earned ? GameConstants::COLOR_YELLOW : GameConstants::DISABLE_COLOR,
                    kStarColorSeconds);
    // A short pop, so each earned star lands with a little life.
    if (earned) engine::PunchScale(image->object().transform(), {0.25f, 0.25f, 0}, 0.3f, 6, 0.6f);
  }
}
