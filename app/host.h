#pragma once
// The catchfall executable: command line, window or headless host, automation driver.
//
// Exit status: 0 after a normal end (window closed, `quit`, end of script; a headless run
// without a script runs no frame and ends at once), 1 when the game cannot start, 2 for a bad
// command line, 3 when a script command cannot be carried out.

#include <functional>
#include <string>

#include "engine/core/status.h"
#include "options.h"

namespace engine {
class Engine;
}

namespace catchfall {

/// Prepares the game on a fresh engine: the screen, headless flag and seed are set and the
/// drawing surface is current. A failure says why the game cannot start; the host then ends
/// with status 1 without running a frame or any quit hook.
using GameSetup = std::function<engine::Status(engine::Engine&, const Options&)>;

/// Runs after the set-up, before the first frame, for the options that need the running game
/// (a level to start in). A failure says which option names something the game does not have:
/// a bad command line (status 2, after the quit hooks).
using GameStart = std::function<engine::Status(engine::Engine&, const Options&)>;

/// Parses the command line and runs the game that `setUp` prepares and `start` starts (empty
/// functions: an empty engine, nothing to start); answers the process exit status.
int RunHost(int argc, char** argv, const GameSetup& setUp, const GameStart& start = {});

/// Runs the game with parsed options; answers the process exit status.
int RunHost(const Options& options, const GameSetup& setUp, const GameStart& start = {});

}  // namespace catchfall
