#pragma once
// The game in a web page: the browser's animation frames drive the game, and the page's script
// can send the automation driver's commands (Module.catchfallDrive) as a script file would.

#ifdef __EMSCRIPTEN__

#include "engine/core/engine.h"
#include "window_host.h"

namespace catchfall {

/// Hands the frame loop to the browser and returns at once; the engine and the window must
/// live as long as the page. With the page opened as driven
/// (?driven in its address), the browser runs no frame of its own: only the driver's commands
/// advance the game, frame for frame as in a scripted desktop run.
void RunInPage(engine::Engine& engine, WindowHost& window);

/// Tells the page that the game could not start (its reasons went to standard error), so the
/// page shows them instead of an empty canvas.
void ReportStartFailure();

}  // namespace catchfall

#endif
