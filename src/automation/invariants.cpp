/*
 * Tests the running game against a list of rules and reports the first one broken as a failed
 * Status whose text names the rule and the values seen. The registered command runs the checks in
 * a fixed order and stops at the first failure. Most look only at the present moment, while four
 * take a Seen record that outlives the call and compare now with earlier calls. That record moves
 * on once per call, so the frame limits really count calls and mean frames only when the command
 * runs after each frame. A check that needs a missing singleton passes.
 */
#include "automation/invariants.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/mono_singleton.h"
#include "core/utils.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/io/record_file.h"
#include "engine/ui/ui_system.h"
#include "gameplay/ball.h"
#include "levels/level_session.h"
#include "screens/framework/basic_view.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/popup/popup_controller.h"
#include "setup/main_scene.h"

namespace content {
namespace {

using engine::Status;

/// A normal ball in play that has kept within kStillDistance of `anchor` since `since`.
struct StillBall {
  engine::Weak<Ball> ball;
  // The point where the wait began, not the latest position, so that slow creep adds up against
  // it.
  engine::Vec3 anchor;
  double since = 0;
};

/// A coin ball seen caught at `caughtAt` and not yet counted (still in play).
struct CaughtCoin {
  engine::Weak<Ball> coin;
  // Game time at which a check first saw the coin caught; the catch itself can be earlier by up to
  // the gap between two calls.
  double caughtAt = 0;
};

/// What the checks remember from one call to the next.
struct Seen {
  // Empty until a balance has been matched with the disk, so the first comparison is never
  // skipped.
  std::optional<int32_t> coins;
  int popupFramesWithoutButtons = 0;
  int framesWithoutControls = 0;
  // This list and the next are rebuilt from the balls found at each call, which drops the entries
  // of balls that have left play.
  std::vector<StillBall> stillBalls;
  std::vector<CaughtCoin> caughtCoins;
};

// Gives failures one shape, for example: invariant 'coins never negative' broken: the balance is
// -5.
Status Broken(const char* rule, const std::string& what) {
  return Status::Failure(fmt::format("invariant '{}' broken: {}", rule, what));
}

// Looks a singleton up in the scenes and gives null when there is none, so that a check does not
// itself add to the count CheckSingletons reads.
template <typename T>
T* Existing() {
  return engine::Scenes().FindFirst<T>();
}

// Relies on MainMenu being the lowest and BuyCoin the highest value of the enum; a state added
// outside that range would be reported as broken.
Status CheckState() {
  GameManager* game = Existing<GameManager>();
  if (!game) return {};
  const int32_t state = static_cast<int32_t>(game->currentState());
  if (state < static_cast<int32_t>(GameState::MainMenu) ||
      state > static_cast<int32_t>(GameState::BuyCoin))
    return Broken("the state is one of the game's states", fmt::format("state {}", state));
  return {};
}

Status CheckCoins(Seen& seen) {
  PlayerController* player = Existing<PlayerController>();
  if (!player || !player->playerData()) return {};
  const int32_t coins = player->playerData()->coins;
  if (coins < 0) return Broken("coins never negative", fmt::format("the balance is {}", coins));
  // An empty optional differs from any number, so the first call goes on to the disk. Later calls
  // stop here while the balance is unchanged, which spares a flush and a file read per frame.
  if (seen.coins == coins) return {};
  // Every change of the balance is saved at once: the profile on disk must hold it once the
  // saves handed to the writer are out.
  Common::Utils::FlushSaves();
  const std::string file =
      Common::Utils::DATA_PATH() + PlayerController::PLAYER_DATA + GameConstants::DATA_EXTENSION;
  PlayerData saved;
  const engine::RecordStatus read = engine::RecordFile::Read(file, saved);
  // A failed read breaks the rule as much as a wrong amount does. If the balance goes from 120 to
  // 170 and the file still holds 120, the text gives all three numbers.
  if (read != engine::RecordStatus::Ok || saved.coins != coins)
    return Broken("coins never lost between saves",
                  fmt::format("the balance went from {} to {} but the saved profile is {} with {}",
                              seen.coins ? fmt::format("{}", *seen.coins) : "(start)", coins,
                              engine::RecordStatusText(read), saved.coins));
  // Reached only after a match. After a mismatch the old balance stays remembered, so the next
  // call compares with the disk again instead of taking the loss as the new normal.
  seen.coins = coins;
  return {};
}

/// The level being played and its remaining balls: by its session, while the game is in play
/// or paused.
struct Played {
  LevelPtr level;
  int remainingBalls = 0;
};

// Gives nothing unless a session, its level and the InGame or Pause state are all there, so the
// counters are not judged in menus, where they may belong to no level.
std::optional<Played> CurrentlyPlayed() {
  LevelSession* session = LevelSession::Current();
  GameManager* game = Existing<GameManager>();
  if (!session || !game || !session->level()) return std::nullopt;
  const GameState now = game->currentState();
  if (now != GameState::InGame && now != GameState::Pause) return std::nullopt;
  return Played{session->level(), session->remainingBalls()};
}

Status CheckCounters() {
  std::optional<Played> played = CurrentlyPlayed();
  PlayerController* player = Existing<PlayerController>();
  if (!played || !player) return {};
  const int total = played->level->totalBalls;
  const int collected = player->ballCollected(), missed = player->ballMissed();
  const float percentage = player->levelPercentage();
  // Tests what must be true rather than what must not, so a percentage that is not a number also
  // fails. With 20 balls in the level, 20 collected passes and 21 breaks the rule; missed balls
  // and caught coins have only the lower bound of zero.
  const bool within = collected >= 0 && collected <= total && missed >= 0 &&
                      player->coinsCollected() >= 0 && played->remainingBalls >= 0 &&
                      played->remainingBalls <= total && percentage >= 0 && percentage <= 100;
  if (!within)
    return Broken("counters within the level's totals",
                  fmt::format("level {} of {} balls: {} collected, {} missed, {} remaining, {} "
                              "coins caught, {}%",
                              played->level->id, total, collected, missed, played->remainingBalls,
                              player->coinsCollected(), percentage));
  return {};
}

Status CheckLevelScenes() {
  std::vector<int> levels;
  // Any scene other than the main one counts as a level, and the same level loaded twice gives two
  // entries, which breaks the rule as well.
  for (engine::Scene* scene : engine::Scenes().loadedScenes())
    if (scene->buildIndex() != kMainSceneIndex) levels.push_back(scene->buildIndex());
  if (levels.size() > 1)
    return Broken("at most one level scene",
                  fmt::format("level scenes {} are loaded", fmt::join(levels, ", ")));
  return {};
}

Status CheckBalls() {
  GameManager* game = Existing<GameManager>();
  if (!game) return {};
  const engine::Rect screen = game->screenWorldSpaceBounds();
  // A ball leaves in the frame its top passes the bottom edge; a quarter screen below is
  // far past any one frame's fall.
  const float floor = screen.yMin() - screen.height / 4;
  std::optional<Status> broken;
  engine::Scenes().Visit([&](engine::SceneObject& object) {
    // Once a ball has been reported the remaining calls do nothing, so the first one found is the
    // one named.
    if (broken || !object.activeInHierarchy()) return false;
    if (Ball* ball = object.Get<Ball>()) {
      const engine::Vec3 p = ball->transform().position();
      if (p.y + ball->ballSize.y / 2 < floor)
        broken = Broken("no ball active below the screen",
                        fmt::format("ball '{}' is active at ({:.2f}, {:.2f}), the screen's "
                                    "bottom is {:.2f}",
                                    object.name(), p.x, p.y, screen.yMin()));
    }
    return true;
  });
  return broken ? *broken : Status{};
}

/// The screen a control belongs to: the nearest object above it (or itself) holding a screen's
/// view or the popup; a control of neither belongs to its topmost object.
const engine::SceneObject* ScreenOf(const engine::SceneObject* control) {
  const engine::SceneObject* top = control;
  for (const engine::SceneObject* o = control; o; o = o->parent()) {
    if (o->Get<BasicView>() || o->Get<PopupController>()) return o;
    top = o;
  }
  return top;
}

Status CheckOneScreenLive() {
  std::vector<const engine::SceneObject*> screens;
  std::vector<std::string> names;
  for (const engine::SceneObject* control : engine::Engine::Get().ui().ControlObjects()) {
    const engine::SceneObject* screen = ScreenOf(control);
    // Screens are told apart by object, not by name. Two buttons of one view give one entry,
    // labelled with the first control met; a button of the popup beside them gives a second entry
    // and breaks the rule.
    if (std::find(screens.begin(), screens.end(), screen) != screens.end()) continue;
    screens.push_back(screen);
    names.push_back(fmt::format("{} ({})", screen->name(), control->name()));
  }
  if (screens.size() <= 1) return {};
  GameManager* game = Existing<GameManager>();
  return Broken("at most one screen's controls live",
                fmt::format("controls of {} are live at once, in state {}", fmt::join(names, ", "),
                            game ? GameStateName(game->currentState()) : "(none)"));
}

/// Normal balls not yet caught that keep still (within kStillDistance) for kStillSeconds of
/// running game time, and caught coins still in play kCoinCountSeconds after their catch.
Status CheckBallsInPlay(Seen& seen) {
  const double now = engine::Time().gameTime();
  std::vector<StillBall> still;
  std::vector<CaughtCoin> coins;
  std::optional<Status> broken;
  // Unlike CheckBalls, this visit goes on after a failure, because both lists must be rebuilt in
  // full; stopping early would restart the clocks of the balls not yet reached.
  engine::Scenes().Visit([&](engine::SceneObject& object) {
    if (!object.activeInHierarchy()) return false;
    Ball* ball = object.Get<Ball>();
    if (!ball) return true;
    const engine::Vec3 p = ball->transform().position();
    if (ball->type == BallType::COIN) {
      if (!ball->wasCapHit && !ball->flyingToCounter()) return true;
      auto it = std::find_if(seen.caughtCoins.begin(), seen.caughtCoins.end(),
                             [&](const CaughtCoin& c) { return c.coin.get() == ball; });
      // A known coin keeps its first time. One first seen caught at 12.0 s still passes at 15.0 s
      // and is reported at 15.1 s.
      CaughtCoin coin = it != seen.caughtCoins.end() ? *it : CaughtCoin{ball, now};
      if (!broken && now - coin.caughtAt > kCoinCountSeconds)
        broken = Broken("every caught coin counted",
                        fmt::format("coin '{}' was caught {:.1f} s ago and is still in play at "
                                    "({:.2f}, {:.2f}), uncounted",
                                    object.name(), now - coin.caughtAt, p.x, p.y));
      coins.push_back(coin);
      return true;
    }
    // A caught normal ball may lie still in the bucket. Leaving it out of the new list also ends
    // its clock.
    if (ball->wasCapHit) return true;
    auto it = std::find_if(seen.stillBalls.begin(), seen.stillBalls.end(),
                           [&](const StillBall& b) { return b.ball.get() == ball; });
    StillBall mine = it != seen.stillBalls.end() ? *it : StillBall{ball, p, now};
    // A move of 0.004 leaves the anchor and the clock alone, but three such moves in one direction
    // make 0.012, past the 0.01 limit, and start both afresh. A ball that stays near its anchor
    // from 40 s on is reported at 50 s.
    if ((p - mine.anchor).Length() >= kStillDistance) mine = StillBall{ball, p, now};
    if (!broken && now - mine.since >= kStillSeconds)
      broken = Broken("no ball outside the bucket keeps still",
                      fmt::format("ball '{}' has stayed within {} of ({:.2f}, {:.2f}) for {:.1f} "
                                  "s of game time",
                                  object.name(), kStillDistance, mine.anchor.x, mine.anchor.y,
                                  now - mine.since));
    still.push_back(mine);
    return true;
  });
  // The lists are replaced only now, since the visit looks up the previous entries in them.
  seen.stillBalls = std::move(still);
  seen.caughtCoins = std::move(coins);
  return broken ? *broken : Status{};
}

Status CheckPopup(Seen& seen) {
  PopupController* popup = Existing<PopupController>();
  if (!popup || !popup->isOpen() || !popup->shownButtons().empty()) {
    seen.popupFramesWithoutButtons = 0;
    return {};
  }
  // Raised before the comparison: the 1800th call in a row passes and the 1801st fails. The count
  // is not reset by a failure, so the rule stays broken until a button shows or the popup closes.
  if (++seen.popupFramesWithoutButtons <= kStuckFrames) return {};
  return Broken("no popup stuck without a way out",
                fmt::format("the popup has been open without a button for {} frames",
                            seen.popupFramesWithoutButtons));
}

// Counts like CheckPopup, but over the visible controls of the whole interface; one control of any
// kind starts the count again. The game manager is needed only for the text.
Status CheckWayOut(Seen& seen) {
  if (!engine::Engine::Get().ui().ControlNames().empty()) {
    seen.framesWithoutControls = 0;
    return {};
  }
  if (++seen.framesWithoutControls <= kStuckFrames) return {};
  GameManager* game = Existing<GameManager>();
  return Broken("no screen stuck without a way out",
                fmt::format("no control has been visible for {} frames, in state {}",
                            seen.framesWithoutControls,
                            game ? GameStateName(game->currentState()) : "(none)"));
}

Status CheckSingletons() {
  if (TemporarySingletonsMade() == 0) return {};
  return Broken(
      "every singleton made by the set-up",
      fmt::format("{} singleton(s) were made as a temporary instance", TemporarySingletonsMade()));
}

}  // namespace

void RegisterInvariants(engine::Automation& automation) {
  // Shared ownership keeps the record alive after this function returns and lets copies of the
  // command work on the same one.
  auto seen = std::make_shared<Seen>();
  automation.AddCommand("invariants", [seen](const std::vector<std::string>& args) -> Status {
    if (!args.empty()) return Status::Failure("usage: invariants");
    // These five need no memory and come first. A failure here ends the call before the checks
    // below have run, so their counts and clocks are not updated in that call.
    for (Status (*check)() :
         {CheckState, CheckSingletons, CheckCounters, CheckLevelScenes, CheckBalls})
      if (Status s = check(); !s) return s;
    if (Status s = CheckOneScreenLive(); !s) return s;
    if (Status s = CheckBallsInPlay(*seen); !s) return s;
    if (Status s = CheckCoins(*seen); !s) return s;
    if (Status s = CheckPopup(*seen); !s) return s;
    return CheckWayOut(*seen);
  });
}

}  // namespace content
