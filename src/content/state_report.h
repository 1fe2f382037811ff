#pragma once
// What the game adds to the automation driver's `state` line.

namespace content {

/// Registers the game's keys: state, previousState, screenRect, mode, levelType, level, coins,
/// playerName, settings, music, popup (open, title, description, buttons) and overlay (shown).
void RegisterStateReport();

}  // namespace content
