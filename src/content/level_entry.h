#pragma once
// Straight into a level from the command line (`catchfall --level MODE:ID`), the way the level
// menu enters one: the level, its band and its background become current, the transition
// overlay grows in the band's colour and, once it covers the screen, the in-game screen is
// entered (its fresh entry shrinks the overlay, loads the level's scene and opens the goal
// popup). The main menu does not come up first. Main thread, before the first frame.

#include <string>

#include "engine/core/status.h"

namespace content {

/// Enters the level of that `id` within the mode named "NORMAL" or "REVERSE"; a failure says
/// why when the catalogue has no such level or no scene is registered under its sceneIndex.
engine::Status EnterLevelById(const std::string& mode, int id);

}  // namespace content
