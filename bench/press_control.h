// The benchmarks' finger: presses a control of the game's UI as a player's tap would.
#pragma once

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/ui_system.h"

namespace bench {

/// Presses the first reachable control of that name (down in one frame, up in the next);
/// false when none is reachable.
inline bool PressControl(engine::Engine& engine, const std::string& name) {
  std::optional<engine::Vec2> at = engine.ui().LocateControl(name, 1);
  if (!at) return false;
  engine.input().Queue(engine::Input::RawKind::Down, 0, *at);
  engine.Frame(1.0f / 60);
  engine.input().Queue(engine::Input::RawKind::Up, 0, *at);
  engine.Frame(1.0f / 60);
  return true;
}

}  // namespace bench
