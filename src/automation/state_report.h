#pragma once
// What the game adds to the automation driver's `state` line.

namespace engine {
class Automation;
}

namespace content {

/// Registers the game's keys: state, previousState, screenRect, mode, levelType, level, coins,
/// playerName, store (the looks in use and the coin-ball chance), settings, music, ad, popup (open,
/// title, description, buttons), overlay (shown), levelMenu (page, band, buttons); and while a
/// level is played loadedScene, balls (active, coins, positions in world units), bucket (x, y and
/// its look), walls (the wall look, or null), counters and remainingBalls.
void RegisterStateReport(engine::Automation& automation);

}  // namespace content
