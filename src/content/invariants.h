#pragma once
// What must hold in every frame of any run, whatever a player does: the driver's `monkey`
// checks it after each frame it drives, and a script can ask with `invariants`.

namespace engine {
class Automation;
}

namespace content {

/// Registers `invariants`: a failure names the first rule the game breaks now and what broke
/// it. The rules: the game state is one of the game's states; coins are never negative and
/// the saved profile holds the coins the game shows whenever they change (every change of
/// the balance is saved at once, so none are lost between saves); a level's counters lie
/// within its totals; at most one level scene is loaded; no ball is active well below the
/// screen; and no popup stays open for more than kStuckPopupFrames frames without a button.
/// The command keeps what it saw last (the balance, how long a popup has been without a
/// way out) from one call to the next.
void RegisterInvariants(engine::Automation& automation);

/// Frames a popup may stay open with no button (an automatic popup closes by itself sooner).
inline constexpr int kStuckPopupFrames = 60 * 30;

}  // namespace content
