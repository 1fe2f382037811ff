#pragma once
// The one place where the game plugs into the host: its set-up installs the systems and loads
// the main scene. With nothing registered the host runs an empty engine.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/status.h"
#include "options.h"

namespace catchfall {

/// Prepares the game on a fresh engine (screen, headless flag and seed already set); a failure
/// says why the game cannot start.
using GameSetup = std::function<engine::Status(engine::Engine&, const Options&)>;

/// Runs after the set-up, before the first frame, for the options that need the running game
/// (a level to start in). A failure says which option names something the game does not
/// have: a bad command line (exit status 2).
using GameStart = std::function<engine::Status(engine::Engine&, const Options&)>;

/// Registers the game's set-up (replacing an earlier one); call before RunHost.
void SetGameSetup(GameSetup setup);
/// The registered set-up, or an empty function.
const GameSetup& GetGameSetup();
/// Registers the start step (replacing an earlier one); none: nothing runs.
void SetGameStart(GameStart start);
const GameStart& GetGameStart();

}  // namespace catchfall
