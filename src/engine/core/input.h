#pragma once
// Touches with phases. The host feeds raw finger events; each frame turns them into the
// touches of that frame (the mouse is finger 0).

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  /// Pixels, origin at the bottom-left corner of the screen.
  Vec2 position;
  Vec2 deltaPosition;
};

class Input {
 public:
  enum class RawKind { Down, Move, Up, Cancel };
  /// Queues a raw finger event for the next frame (pixels, origin bottom-left).
  void Queue(RawKind kind, int finger, Vec2 position);
  /// Builds this frame's touches from the queued events; called by the frame loop.
  void BeginFrame();

  const std::vector<Touch>& touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }
  const Touch* GetTouch(int index) const {
    return index >= 0 && index < touchCount() ? &_touches[index] : nullptr;
  }
  /// A finger of this id is down this frame (any phase but ended and cancelled).
  bool IsDown(int finger) const;
  /// Where the pointer is (pixels, origin bottom-left): the place of the latest finger event
  /// of any finger handled so far (press, move, lift, cancel, and a mouse moving with no
  /// button down). It stays there after the finger is lifted; nullopt before the first event.
  const std::optional<Vec2>& pointerPosition() const { return _pointer; }

 private:
  struct Raw {
    RawKind kind;
    int finger;
    Vec2 position;
  };
  struct Held {
    int finger;
    Vec2 position;
  };
  std::vector<Raw> _queue;
  std::vector<Held> _held;
  std::vector<Touch> _touches;
  std::optional<Vec2> _pointer;
};

}  // namespace engine
