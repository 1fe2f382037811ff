#pragma once
// A call made once after a delay in game time, for the screens that wait before their next step
// (the game-over hand-over, the store's follow-up popups). The waits run as routines on one host
// object, so a wait does not stop with the screen that asked for it.

#include <functional>

namespace engine {
class Behaviour;
}

namespace Common {

class DelayedCall {
 public:
  /// Calls callback once after delay seconds of game time (held still while the game is
  /// paused), then drops it.
  static void After(std::function<void()> callback, float delay);
  /// The behaviour whose object hosts the delayed calls (the game manager). When none is set
  /// or it is gone, a host object of its own is made and kept across scenes.
  static void SetHost(engine::Behaviour* host);
  /// The host the waits run on now (see SetHost); other timed helpers of the game use it too.
  static engine::Behaviour& Host();
};

}  // namespace Common
