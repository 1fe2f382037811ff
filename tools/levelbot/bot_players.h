#pragma once
// The level bot's two players, as pure logic: each frame they are shown what a player sees of
// the play field and answer with what the finger does. They know nothing of the engine, so
// their human limits can be checked on their own.
//
// Human limits, both modes: the player acts on what it saw `reaction` seconds ago (never less
// than kMinReaction), so a ball that changes course is followed only that much later.
// NORMAL: the finger slides at most `fingerSpeed` world units per second and aims at where it
// expects the most urgent ball to cross the bucket's rim, with a small misjudgement per ball.
// REVERSE: the player taps above the restricted area only, learns from each ball where the
// place it tapped sends balls and how long they take (told apart by what the arrows and
// flippers below the tap showed at the time), and times each tap to the patrolling bucket
// with a small timing error; it commits to a tap once it has planned it.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/math.h"

namespace levelbot {

/// The shortest reaction the bot is allowed, seconds.
inline constexpr float kMinReaction = 0.15f;

/// What stays the same during a level.
struct Field {
  float xMin = -2.8125f, xMax = 2.8125f;
  /// Halfway down the bucket: where a ball must be between the bucket's sides to be caught,
  /// and below which it can no longer be steered into the bucket.
  float catchY = -4.0f;
  /// The bucket's rim: NORMAL stops following a ball once it is below.
  float rimY = -3.2f;
  /// Downward acceleration, world units per second squared.
  float gravity = 9.81f;
  /// Half the width between the bucket's sides at the rim, less a ball's radius: how far off
  /// centre a ball may arrive and still fall in.
  float catchHalfWidth = 0.6f;
  /// The bucket's half width (the patrol turns when an edge meets the screen's side).
  float bucketHalfWidth = 1.2f;
  /// Patrol speed of the REVERSE bucket, world units per second.
  float patrolSpeed = 5;
  /// NORMAL: x of the drop points.
  std::vector<float> dropXs;
  /// REVERSE: the restricted area's top edge, left to right (taps must stay above it).
  std::vector<engine::Vec2> restrictedEdge;
  float width() const { return xMax - xMin; }
  /// The restricted area's top edge height at x (the lowest point of the screen when none).
  float EdgeAt(float x) const;
};

struct BallSeen {
  /// One release of one ball (a pooled ball released again gets a new id).
  uint64_t id = 0;
  engine::Vec2 position;
  engine::Vec2 velocity;
  /// Reached the bucket.
  bool caught = false;
};

/// An obstacle whose state a player can read at a glance and that changes where balls go:
/// an arrow's direction, the side a flipper tips to.
struct Sign {
  /// Its centre and half its width: a tap further aside passes it by.
  float x = 0, halfWidth = 0;
  float y = 0;
  bool state = false;
  /// It changes on a clock of its own (a player can learn its rhythm), not at each ball.
  bool timed = false;
};

/// One frame as a player sees it.
struct View {
  double time = 0;
  std::vector<BallSeen> balls;
  std::vector<Sign> signs;
  float bucketX = 0;
  bool bucketMovingRight = true;
  /// Balls the level still has to give.
  int ballsLeft = 0;
};

/// What the finger does this frame (world position).
struct Touch {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Move;
  engine::Vec2 at;
};

struct PlayerLimits {
  float reaction = 0.2f;
  float fingerSpeed = 7;
  /// NORMAL: spread of the per-ball misjudgement of where it lands, world units.
  float aimError = 0.1f;
  /// REVERSE: spread of the tap's timing error, seconds.
  float timingError = 0.035f;
};

/// Keeps the views of the last seconds and answers the one a player with that reaction sees.
class Perception {
 public:
  explicit Perception(float reaction) : _reaction(reaction) {}
  void See(const View& view);
  /// The newest view at least `reaction` old, or nullptr while none is.
  const View* Seen() const;

 private:
  float _reaction;
  std::vector<View> _views;
};

/// Where a falling ball crosses a height if nothing is in its way: the time from the view and
/// the x, wrapped into the screen as balls wrap; nullopt when it is already below.
struct Crossing {
  double time;
  float x;
};
std::optional<Crossing> PredictCrossing(const Field& field, const BallSeen& ball, double seenAt);
/// x wrapped into [xMin, xMax).
float Wrap(const Field& field, float x);
/// The signed shortest distance from a to b across the wrapping screen.
float WrapDelta(const Field& field, float a, float b);
/// Where the patrolling bucket is `seconds` after being at x, turning at the screen's edges.
float PatrolAhead(const Field& field, float x, bool movingRight, float seconds);

class NormalPlayer {
 public:
  NormalPlayer(Field field, PlayerLimits limits, uint32_t seed);
  std::vector<Touch> Step(const View& view);
  float fingerX() const { return _fingerX; }

 private:
  float Target(const View& now);
  Field _field;
  PlayerLimits _limits;
  Perception _perception;
  std::mt19937 _random;
  std::map<uint64_t, float> _misjudged;
  float _fingerX = 0;
  bool _down = false;
  double _lastTime = -1;
};

class ReversePlayer {
 public:
  ReversePlayer(Field field, PlayerLimits limits, uint32_t seed);
  std::vector<Touch> Step(const View& view);

  /// A place to tap: the ball falls from there.
  struct Spot {
    engine::Vec2 at;
    /// Prior belief that it leads straight down (the first tries go to the likeliest).
    float prior = 0.6f;
    /// What balls dropped there did, by what the signs below it showed: offset of the rim
    /// crossing from the tap's x, and the time from the tap to the crossing.
    std::map<uint64_t, std::vector<std::pair<float, float>>> seen;
    /// A tap there released no ball.
    bool refused = false;
  };
  const std::vector<Spot>& spots() const { return _spots; }

 private:
  struct Flight {
    size_t spot;
    uint64_t key;
    double tapTime;
    std::optional<uint64_t> ball;
    engine::Vec2 last;
    bool done = false;
  };
  void Track(const View& view);
  bool Ready(const View& view) const;
  /// What the signs below a spot will show when a ball tapped there at `tapTime` passes them:
  /// what they show in the view, turned over as often as their rhythm says they will change.
  uint64_t KeyOf(const Spot& spot, const View& view, double tapTime) const;
  /// Learns the rhythm of the timed signs from the views.
  void WatchSigns(const View& seen);
  std::pair<size_t, uint64_t> ChooseSpot(const View& seen, double tapTime);
  float Score(const Spot& spot, uint64_t key) const;
  /// Expected (offset, fall time) of a spot: what it did so far, or a straight fall.
  std::pair<float, float> Expect(const Spot& spot, uint64_t key) const;
  void Plan(const View& now, const View& seen);

  Field _field;
  PlayerLimits _limits;
  Perception _perception;
  std::mt19937 _random;
  std::vector<Spot> _spots;
  std::vector<Flight> _flights;
  std::map<uint64_t, bool> _known;
  struct Planned {
    double time;
    size_t spot;
    uint64_t key;
    /// Planned again once already because the signs changed: this time it goes ahead.
    bool second = false;
  };
  std::optional<Planned> _planned;
  struct Rhythm {
    bool state = false;
    double lastChange = -1;
    double period = 0;
  };
  std::vector<Rhythm> _rhythms;
  bool _replanning = false;
  bool _down = false;
  double _lastTap = -100;
};

}  // namespace levelbot
