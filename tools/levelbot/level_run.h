#pragma once
// One play of one level by the bot, headless and without drawing: the level runs through the
// level session on a game that is already set up, the bot's player of the level's mode sees
// the balls and the bucket each frame and moves the finger, and the outcome is what the
// in-game screen would count. A ball that is neither caught nor lost within `stuckSeconds` of
// game time after its release stops the play and is reported as stuck.

#include <string>
#include <vector>

#include "data/level.h"
#include "engine/core/math.h"
#include "levelbot/bot_players.h"

namespace engine {
class Engine;
}

namespace levelbot {

struct RunOptions {
  PlayerLimits limits;
  /// Seed of the game's random generator and of the player's own errors.
  uint32_t seed = 1;
  float stuckSeconds = 30;
  /// NORMAL: nobody touches the screen, so the bucket stays where the level puts it (how much
  /// of a level a player who does not play would pass).
  bool stillBucket = false;
};

struct StuckBall {
  engine::Vec2 position;
  double releasedAt = 0;
  /// How long it had been in play when the bot stopped.
  double seconds = 0;
};

struct RunResult {
  /// The level could not be played at all (the message says why).
  std::string error;
  /// Every ball was accounted for and the level announced its end.
  bool finished = false;
  std::vector<StuckBall> stuck;
  int caught = 0;
  int missed = 0;
  int total = 0;
  /// Caught share in percent, as the in-game screen computes it.
  float percentage = 0;
  int stars = 0;
  /// Game time from the level's start to its end (or to the stop).
  double gameTime = 0;
  /// Balls that reached the bucket and fell out of it again (a bucket that holds every ball
  /// of the level loses none).
  int fellOut = 0;
  /// Coin balls released, and those whose coin reached the HUD's counter.
  int coinBalls = 0;
  int coins = 0;

  bool broken() const { return !error.empty() || !finished || !stuck.empty(); }
};

/// Plays `level` once on the running game (SetUpGame done on `engine`).
RunResult PlayLevel(engine::Engine& engine, const LevelPtr& level, const RunOptions& options);

}  // namespace levelbot
