#pragma once
// The game's own commands for the automation driver: the rewarded ads asked for directly, as a
// screen asks for them, so a script can drive the ad network without going through a screen.

namespace engine {
class Automation;
}

namespace content {

/// Registers `ad watch PURPOSE`: asks the ad manager for the rewarded ad of that purpose (0
/// extra balls, 1 double coins, 2 coins) as a screen does; the reward callback only logs
/// "Driver reward received for purpose N".
void RegisterDriverCommands(engine::Automation& automation);

}  // namespace content
