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

namespace engine::Automation {

/// Adds its keys to the `state` line (a piece adds only keys it really has).
using StateContributor = std::function<void(nlohmann::json& state)>;
/// Registers a contributor under a key (the same key replaces the earlier one).
void AddStateContributor(const std::string& key, StateContributor contributor);
void RemoveStateContributor(const std::string& key);
/// Builds the state object from every contributor, in registration order.
nlohmann::json BuildState();

/// A command of the game's own for the driver (`NAME ARGS...`): answers false, with a reason,
/// when it cannot be carried out. The driver's own commands cannot be replaced.
using Command = std::function<bool(const std::vector<std::string>& args, std::string& why)>;
/// Registers a command under its name (the same name replaces the earlier one).
void AddCommand(const std::string& name, Command command);
bool HasCommand(const std::string& name);
/// Runs a registered command; false with a reason when there is none of that name or it fails.
bool RunCommand(const std::string& name, const std::vector<std::string>& args, std::string& why);

/// Answers the screen point (pixels, origin bottom-left, where a touch would go) of the K-th
/// (from 1) visible and interactable control named NAME, or nothing.
using ControlLocator = std::function<std::optional<Vec2>(const std::string& name, int k)>;
void SetControlLocator(ControlLocator locator);
std::optional<Vec2> LocateControl(const std::string& name, int k);
bool HasControlLocator();

/// Writes the current frame as a PNG; answers false with a reason.
using Screenshotter = std::function<bool(const std::string& path, std::string& why)>;
void SetScreenshotter(Screenshotter screenshotter);
bool TakeScreenshot(const std::string& path, std::string& why);

/// Forgets every registration (between tests and at shutdown).
void Reset();

}  // namespace engine::Automation
