#pragma once
// What must hold in every frame of any run, whatever a player does: the driver's `monkey`
// checks it after each frame it drives, and a script can ask with `invariants`.

namespace engine {
class Automation;
}

namespace content {

/// Registers `invariants`: a failure names the first rule the game breaks now and what broke
/// it. The rules: the game state is one of the game's states; every singleton was made by the
/// set-up (none as a temporary instance); coins are never negative and
/// the saved profile holds the coins the game shows whenever they change (every change of
/// the balance is saved at once, so none are lost between saves); a level's counters lie
/// within its totals; at most one level scene is loaded; no ball is active well below the
/// screen; the controls a tap reaches belong to one screen at most (a screen's view or the
/// popup); no normal ball outside the bucket (not caught) stays within kStillDistance of one
/// point for kStillSeconds of running game time (a ball that can never end the level); every
/// caught coin is counted (its flight over and the copy back in its pool) within
/// kCoinCountSeconds of game time; no popup stays open for more than kStuckFrames frames
/// without a button; and no screen shows no control at all for more than kStuckFrames frames
/// (a player would have no way out of it). The command keeps what it saw last (the balance,
/// how long a popup or a screen has been without a way out, where each ball in play has been
/// keeping still, when each coin was caught) from one call to the next.
void RegisterInvariants(engine::Automation& automation);

/// Frames a popup may stay open with no button, or a screen show no control (an automatic
/// popup closes by itself sooner, a transition ends sooner): 30 s.
inline constexpr int kStuckFrames = 60 * 30;

/// A normal ball in play must move at least this far (world units) ...
inline constexpr float kStillDistance = 0.01f;
/// ... within this many seconds of running game time.
inline constexpr double kStillSeconds = 10;
/// Game-time seconds from a coin's catch to its count (1 s rest and 0.5 s flight, and room).
inline constexpr double kCoinCountSeconds = 3;

}  // namespace content
