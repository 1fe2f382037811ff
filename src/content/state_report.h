#pragma once
// What the game adds to the automation driver's `state` line.

namespace engine {
class Automation;
}

namespace content {

/// Registers the game's keys: state, previousState, screenRect, mode, levelType, level, coins,
/// playerName, settings, music.
void RegisterStateReport(engine::Automation& automation);

}  // namespace content
