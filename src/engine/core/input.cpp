#include "engine/core/input.h"

#include <algorithm>

namespace engine {

void Input::Queue(RawKind kind, int finger, Vec2 position) {
  _queue.push_back({kind, finger, position});
}

bool Input::IsDown(int finger) const {
  return std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) {
    return t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
  });
}

void Input::BeginFrame() {
  _touches.clear();
  // One event per finger per frame: a finger that goes down and up within one frame shows
  // Began now and Ended in the next frame, so nothing is lost.
  std::vector<Raw> later;
  std::vector<int> seen;
  for (const Raw& raw : _queue) {
    if (raw.kind == RawKind::Move) {
      // Several moves of a finger within one frame fold into one touch.
      auto touch = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) {
        return t.fingerId == raw.finger &&
               (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began);
      });
      if (touch != _touches.end() && later.empty()) {
        touch->deltaPosition = touch->deltaPosition + (raw.position - touch->position);
        touch->position = raw.position;
        for (Held& h : _held)
          if (h.finger == raw.finger) h.position = raw.position;
        _pointer = raw.position;
        continue;
      }
    }
    if (std::find(seen.begin(), seen.end(), raw.finger) != seen.end()) {
      later.push_back(raw);
      continue;
    }
    _pointer = raw.position;
    auto held = std::find_if(_held.begin(), _held.end(),
                             [&](const Held& h) { return h.finger == raw.finger; });
    switch (raw.kind) {
      case RawKind::Down:
        if (held != _held.end()) {
          held->position = raw.position;
          _touches.push_back({raw.finger, TouchPhase::Moved, raw.position, {}});
        } else {
          _held.push_back({raw.finger, raw.position});
          _touches.push_back({raw.finger, TouchPhase::Began, raw.position, {}});
        }
        break;
      case RawKind::Move:
        if (held == _held.end()) continue;  // a move without a press (mouse hover) is no touch
        _touches.push_back(
            {raw.finger, TouchPhase::Moved, raw.position, raw.position - held->position});
        held->position = raw.position;
        break;
      case RawKind::Up:
      case RawKind::Cancel:
        if (held == _held.end()) continue;
        _touches.push_back({raw.finger,
                            raw.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Cancelled,
                            raw.position, raw.position - held->position});
        _held.erase(held);
        break;
    }
    seen.push_back(raw.finger);
  }
  for (const Held& h : _held)
    if (std::find(seen.begin(), seen.end(), h.finger) == seen.end())
      _touches.push_back({h.finger, TouchPhase::Stationary, h.position, {}});
  _queue = std::move(later);
}

}  // namespace engine
