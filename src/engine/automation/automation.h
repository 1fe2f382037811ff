#pragma once
// What the automation driver (and tests) can ask of the running game. Subsystems register
// here: the game adds keys to the state line, the UI answers where a control is, the renderer
// writes screenshots. The driver knows nothing else of the game.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/status.h"

namespace engine::Automation {

/// Adds its keys to the `state` line (a piece adds only keys it really has).
using StateContributor = std::function<void(nlohmann::json& state)>;
/// Registers a contributor under a key (the same key replaces the earlier one).
void AddStateContributor(const std::string& key, StateContributor contributor);
void RemoveStateContributor(const std::string& key);
/// Builds the state object from every contributor, in registration order.
nlohmann::json BuildState();

/// A command of the game's own for the driver (`NAME ARGS...`): a failure says why it cannot
/// be carried out. The driver's own commands cannot be replaced.
using Command = std::function<Status(const std::vector<std::string>& args)>;
/// Registers a command under its name (the same name replaces the earlier one).
void AddCommand(const std::string& name, Command command);
bool HasCommand(const std::string& name);
/// Runs a registered command; a failure when there is none of that name or it fails.
Status RunCommand(const std::string& name, const std::vector<std::string>& args);

/// Answers the screen point (pixels, origin bottom-left, where a touch would go) of the K-th
/// (from 1) visible and interactable control named NAME, or nothing.
using ControlLocator = std::function<std::optional<Vec2>(const std::string& name, int k)>;
void SetControlLocator(ControlLocator locator);
std::optional<Vec2> LocateControl(const std::string& name, int k);
bool HasControlLocator();

/// Writes the current frame as a PNG; a failure says why (the file is then not left half made).
using Screenshotter = std::function<Status(const std::string& path)>;
void SetScreenshotter(Screenshotter screenshotter);
Status TakeScreenshot(const std::string& path);

/// Forgets every registration (between tests and at shutdown).
void Reset();

}  // namespace engine::Automation
