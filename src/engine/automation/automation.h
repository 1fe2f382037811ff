#pragma once
// What the automation driver (and tests) can ask of the running game. Subsystems register
// here: the game adds keys to the state line, the UI answers where a control is, the renderer
// writes screenshots. The driver knows nothing else of the game. The engine owns one; whatever
// registered goes with it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/status.h"

namespace engine {

class Automation {
 public:
  /// Adds its keys to the `state` line (a piece adds only keys it really has).
  using StateContributor = std::function<void(nlohmann::json& state)>;
  /// A command of the game's own for the driver (`NAME ARGS...`): a failure says why it cannot
  /// be carried out. The driver's own commands cannot be replaced.
  using Command = std::function<Status(const std::vector<std::string>& args)>;
  /// Answers the screen point (pixels, origin bottom-left, where a touch would go) of the
  /// K-th (from 1) visible and interactable control named NAME, or nothing.
  using ControlLocator = std::function<std::optional<Vec2>(const std::string& name, int k)>;
  /// Writes the current frame as a PNG; a failure says why (the file is then not left half
  /// made).
  using Screenshotter = std::function<Status(const std::string& path)>;

  Automation() = default;
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;

  /// Registers a contributor under a key (the same key replaces the earlier one).
  void AddStateContributor(const std::string& key, StateContributor contributor);
  void RemoveStateContributor(const std::string& key);
  /// Builds the state object from every contributor, in registration order.
  nlohmann::json BuildState() const;

  /// Registers a command under its name (the same name replaces the earlier one).
  void AddCommand(const std::string& name, Command command);
  bool HasCommand(const std::string& name) const { return _commands.count(name) > 0; }
  /// Runs a registered command; a failure when there is none of that name or it fails.
  Status RunCommand(const std::string& name, const std::vector<std::string>& args) const;

  void SetControlLocator(ControlLocator locator) { _locator = std::move(locator); }
  std::optional<Vec2> LocateControl(const std::string& name, int k) const;
  bool HasControlLocator() const { return static_cast<bool>(_locator); }

  void SetScreenshotter(Screenshotter screenshotter) { _screenshotter = std::move(screenshotter); }
  /// A failure when nothing draws frames.
  Status TakeScreenshot(const std::string& path) const;

 private:
  std::vector<std::pair<std::string, StateContributor>> _contributors;
  std::map<std::string, Command> _commands;
  ControlLocator _locator;
  Screenshotter _screenshotter;
};

}  // namespace engine
