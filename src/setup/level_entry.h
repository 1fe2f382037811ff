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
/// why when the catalogue has no such level or no scene is registered under its sceneIndex,
/// and, with `refuseBrokenFile`, when the level's file would be refused at load. Without it a
/// refused file is entered all the same: the in-game screen then shows why in an OK popup.
engine::Status EnterLevelById(const std::string& mode, int id, bool refuseBrokenFile = true);

/// Plays the level of that `id` again from its scene file, from whatever screen is up: the
/// overlay grows, the level is reset, and the in-game screen is entered afresh (its scene
/// unloaded and loaded again, its goal popup opened), as --level enters it. A popup still open
/// closes first. A failure says why when there is no such level; the request is turned down
/// (false) while the overlay is busy.
engine::Expected<bool> ReenterLevelById(const std::string& mode, int id);

}  // namespace content
