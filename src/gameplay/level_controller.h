#pragma once
// The level controller of the main scene: runs the ball supply of the level being played. It
// prepares a freshly loaded level scene for its mode (drop points in NORMAL, the restricted
// area in REVERSE), releases balls (on a timer in NORMAL, on taps in REVERSE), decides for each
// release whether it is a coin ball, counts the normal balls released, keeps the balls whose
// catch is registered, and tells the level's listeners through five callback lists. When the
// supply is used up it waits until the player's counters account for every ball and then
// announces the end of the level. It also holds the play-field dimmer that the game manager
// shows outside play.
//
// Main thread only; the finish wait is a timed routine of this behaviour.

#include <map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
class Ball;
class GameManager;
class LevelManager;
class PoolManager;

/// The drop points that a level index was authored with (not read by the release steps).
struct BallHole {
  int levelIndex = 0;
  std::vector<engine::Vec3> ballHolePositions;
};

class LevelController : public engine::Behaviour {
 public:
  // The level's events, raised in the order listeners were added.
  /// +1 when a normal ball's catch is registered; -1 when a registered ball falls out.
  engine::CallbackList<int> OnBallCollected;
  /// 1 for each normal ball released.
  engine::CallbackList<int> OnBallDropped;
  /// 1 when a caught coin ball reaches the coin counter.
  engine::CallbackList<int> OnCoinCollected;
  /// 1 when a normal ball falls out below the screen.
  engine::CallbackList<int> OnBallMissed;
  /// Always true: every ball of the level is accounted for.
  engine::CallbackList<bool> OnFinishedLevel;

  /// The dashed-line object of REVERSE mode (set by the scene). It is kept inactive: what the
  /// player sees as the line is the restricted area's top edge.
  engine::Weak<engine::SceneObject> dashTransform;
  /// The play-field dimmer, active in every state but InGame (set by the scene).
  engine::Weak<engine::SceneObject> fadeTransform;
  /// Where caught coins fly: the coin counter of whoever shows the level (the HUD's coin icon;
  /// set by the level's session). A coin with no counter stays where it is for its flight.
  engine::Weak<engine::RectTransform> coinCounter;
  /// Authored drop points per level index (set by the scene).
  std::vector<BallHole> ballHoles;
  /// Seconds of game time between automatic releases in NORMAL mode (set by the scene).
  float ballDropTime = 1.5f;

  /// Level index to a copy of its authored drop points, built on creation.
  std::map<int, std::vector<engine::Vec3>> ballHolesDictionary;
  /// The drop points of the current NORMAL level (world positions).
  std::vector<engine::Vec3> holePositions;
  /// The balls whose catch has been registered in this level.
  std::vector<engine::Weak<Ball>> spawnedBallList;
  /// Index of the physics layer "dash" (the restricted area).
  int dashLayer = -1;

  engine::Weak<PoolManager> poolManager;
  engine::Weak<LevelManager> levelManager;
  engine::Weak<GameManager> gameManager;

  /// Chance, in percent, that a release is a coin ball (the ball look in use sets it).
  float coinProbability() const { return _coinProbability; }
  void SetCoinProbability(float probability) { _coinProbability = probability; }
  bool startDrop() const { return _startDrop; }
  void SetStartDrop(bool start) { _startDrop = start; }
  /// Normal balls released so far in this level, less those a continue gave back.
  int ballDropCount() const { return _ballDropCount; }
  /// Normal balls released since the level started, continues included.
  int ballsReleased() const { return _ballsReleased; }
  /// True while the finish wait runs.
  bool finishWaitRunning() const { return _finishWait.running(); }

  bool IsBallCollected(const Ball* ball) const;
  /// Adds the ball to the collected list unless it is there already.
  void AddCollectedBalls(Ball* ball);
  void RemoveCollectedBalls(const Ball* ball);
  /// The authored drop points of a level index. Precondition: the index is in the table.
  const std::vector<engine::Vec3>& GetBallHolePositions(int levelIndex) const;

  template <typename T, typename C>
  void AddListenerOnBallCollected(T* target, void (C::*method)(int)) {
    OnBallCollected.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveLisetnerOnBallCollected(T* target, void (C::*method)(int)) {
    OnBallCollected.Remove(target, method);
  }
  void CallOnBallCollected(int count) { OnBallCollected.Raise(count); }

  template <typename T, typename C>
  void AddListenerOnBallDropped(T* target, void (C::*method)(int)) {
    OnBallDropped.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveLisetnerOnBallDropped(T* target, void (C::*method)(int)) {
    OnBallDropped.Remove(target, method);
  }
  void CallOnBallDropped(int count) { OnBallDropped.Raise(count); }

  template <typename T, typename C>
  void AddListenerOnCoinCollected(T* target, void (C::*method)(int)) {
    OnCoinCollected.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveLisetnerOnCoinCollected(T* target, void (C::*method)(int)) {
    OnCoinCollected.Remove(target, method);
  }
  void CallOnCoinCollected(int count) { OnCoinCollected.Raise(count); }

  template <typename T, typename C>
  void AddListenerOnBallMissed(T* target, void (C::*method)(int)) {
    OnBallMissed.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveLisetneOnBallMissed(T* target, void (C::*method)(int)) {
    OnBallMissed.Remove(target, method);
  }
  void CallOnBallMissed(int count) { OnBallMissed.Raise(count); }

  template <typename T, typename C>
  void AddListenerOnFinishedLevel(T* target, void (C::*method)(bool)) {
    OnFinishedLevel.Add(target, method);
  }
  template <typename T, typename C>
  void RemoveLisetneOnFinishedLevel(T* target, void (C::*method)(bool)) {
    OnFinishedLevel.Remove(target, method);
  }
  void CallOnFinishedLevel(bool isFinished) { OnFinishedLevel.Raise(isFinished); }

  /// Prepares a freshly loaded NORMAL level: hides the restricted area, shows the drop points
  /// under "BallHoleParent" and reads their world positions. Precondition: both objects are
  /// active in the level scene.
  void InitializeNormalLevel();
  /// Prepares a freshly loaded REVERSE level: hides the drop points, builds the restricted
  /// area and places the (inactive) dashed-line object by the current band.
  void InitializeReverseLevel();
  /// Begins the timed releases; the first ball falls ballDropTime seconds later.
  void StartNormalLevel(int levelIndex);
  /// Begins releasing on taps.
  void StartReverseLevel();
  /// Allows addBalls more releases after the level ended; the player's counters stay. The
  /// next finish waits for those balls too: until each of them is caught or gone below.
  void ContinueLevel(int addBalls);
  /// Ends the level: taps unsubscribed, every ball, coin ball and drop-point marker returned to
  /// its pool, counters cleared, and a finish wait still running stopped (so it cannot end a
  /// later level that is not finished).
  void ResetLevel();
  /// Starts the finish wait by hand.
  void CheckFinishedLevel();

  /// The REVERSE tap handler (screen pixels), subscribed to the input controller.
  void OnClickDown(engine::Vec3 position);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// Releases a ball (a coin ball by chance) at a world position.
  void SpawnBalls(engine::Vec3 position);
  /// Waits until the player's caught + missed account for every normal ball released in this
  /// level (and at least the level's total), then announces the end. Each ball adds one to
  /// that sum once it is settled: caught, or missed (a caught ball that falls out moves its one
  /// from caught to missed).
  engine::Routine FinishWait();
  void StartFinishWait();
  void AutomaticRelease();
  float GameClock() const;
  int CurrentTotalBalls() const;
  void SubscribeTaps(bool subscribe);

  float _time = 0;
  float _coinProbability = 10;
  int _ballDropCount = 0;
  int _ballsReleased = 0;
  bool _startDrop = false;
  engine::RoutineHandle _finishWait;
};
