#pragma once
// The result card after a level: the win or lose panel, the title, the run's statistics, a
// praise line and the stars, which light up one by one with their sound (0.5 s of game time
// apart, each turning yellow over 0.3 s), and the buttons retry, next level, level menu and
// main menu. Main thread only.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class GameOverView : public BasicView {
 public:
  /// Game-time seconds before each star, and of its colour change.
  static constexpr float kStarWait = 0.5f;
  static constexpr float kStarColorSeconds = 0.3f;

  engine::Weak<engine::SceneObject> goWinPanel;
  engine::Weak<engine::SceneObject> goLosePanel;
  engine::Weak<engine::Button> btnNextLevel;
  engine::Weak<engine::Button> btnMainMenu;
  engine::Weak<engine::Button> btnRestart;
  engine::Weak<engine::Button> btnClose;
  engine::Weak<engine::Text> txtTitle;
  engine::Weak<engine::Text> txtCompletion;
  engine::Weak<engine::Text> txtBallsCollected;
  engine::Weak<engine::Text> txtBallsMissed;
  engine::Weak<engine::Text> txtCoinsCollected;
  engine::Weak<engine::Text> txtPraise;
  /// A text of the lose panel, written by the scene only.
  engine::Weak<engine::Text> txtFailedDescription;
  /// The star images in reveal order.
  std::vector<engine::Weak<engine::Image>> imgStars;
  std::array<std::string, 3> strPraise = {"AWESOME!", "GREAT JOB!", "FANTASTIC!"};

  /// "LEVEL COMPLETED" or "LEVEL FAILED".
  void SetTitle(bool win);
  /// The completion ("{0:N0}" percent), caught, missed and coin lines, and a random praise line.
  void SetStats(float percentage, int ballCollected, int ballMissed, int coins);
  /// "COINS COLLECTED : {0}".
  void SetCoinsCollected(int totalCoins);
  /// The win panel when `win`, else the lose panel.
  void SetStatus(bool win);
  /// Every star grey, then the reveal of `stars` starts.
  void SetStars(int stars);
  /// Every star grey at once; a running reveal stops.
  void ResetView();
  /// Nothing.
  void Init() {}
  /// Shows or hides the next-level button (there is none after a mode's last level).
  void SetNextLevelShown(bool shown);

  std::string className() const override { return "GameOverView"; }

 private:
  void ResetStars();
  engine::Routine StarReveal(int stars);
  engine::RoutineHandle _starReveal;
  /// Where the scene put the retry button, taken the first time the row is laid out.
  std::optional<float> _restartX;
};
