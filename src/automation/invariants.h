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
/// screen; no popup stays open for more than kStuckFrames frames without a button; and no
/// screen shows no control at all for more than kStuckFrames frames (a player would have no
/// way out of it). The command keeps what it saw last (the balance, how long a popup or a
/// screen has been without a way out) from one call to the next.
void RegisterInvariants(engine::Automation& automation);

/// Frames a popup may stay open with no button, or a screen show no control (an automatic
/// popup closes by itself sooner, a transition ends sooner): 30 s.
inline constexpr int kStuckFrames = 60 * 30;

}  // namespace content
