/*
 * Keeps one process-wide table of callbacks that subsystems fill in and that a driver or test then
 * calls. Registering again replaces the earlier callback, and each call looks up whatever is
 * registered at that moment. With nothing registered, calls return a failure or an empty result
 * instead of invoking an empty function.
 */
#include "engine/automation/automation.h"

#include <map>
#include <utility>

namespace engine::Automation {
namespace {

struct Registry {
  // A vector, not a map, because BuildState follows registration order.
  std::vector<std::pair<std::string, StateContributor>> contributors;
  std::map<std::string, Command> commands;
  ControlLocator locator;
  Screenshotter screenshotter;
};

Registry& R() {
  static Registry registry;
  return registry;
}

}  // namespace

void AddStateContributor(const std::string& key, StateContributor contributor) {
  for (auto& [k, c] : R().contributors)
    if (k == key) {
      // Replacing in place keeps the key's position: adding a, b, then a again still runs a before
      // b.
      c = std::move(contributor);
      return;
    }
  R().contributors.emplace_back(key, std::move(contributor));
}

void RemoveStateContributor(const std::string& key) {
  auto& list = R().contributors;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->first == key) {
      // Erasing invalidates the iterator, so the loop must end here; keys are unique.
      list.erase(it);
      return;
    }
}

nlohmann::json BuildState() {
  nlohmann::json state = nlohmann::json::object();
  // All contributors write into one object, so a later one can overwrite an earlier one's field.
  for (auto& [key, contributor] : R().contributors) contributor(state);
  return state;
}

void AddCommand(const std::string& name, Command command) {
  R().commands[name] = std::move(command);
}

bool HasCommand(const std::string& name) { return R().commands.count(name) > 0; }

Status RunCommand(const std::string& name, const std::vector<std::string>& args) {
  auto it = R().commands.find(name);
  if (it == R().commands.end()) return Status::Failure("unknown command '" + name + "'");
  // A copy: the command may register or replace commands while it runs.
  Command command = it->second;
  return command(args);
}

void SetControlLocator(ControlLocator locator) { R().locator = std::move(locator); }
bool HasControlLocator() { return static_cast<bool>(R().locator); }
std::optional<Vec2> LocateControl(const std::string& name, int k) {
  if (!R().locator) return std::nullopt;
  return R().locator(name, k);
}

void SetScreenshotter(Screenshotter screenshotter) { R().screenshotter = std::move(screenshotter); }
Status TakeScreenshot(const std::string& path) {
  if (!R().screenshotter) return Status::Failure("nothing draws frames yet");
  return R().screenshotter(path);
}

void Reset() { R() = Registry{}; }

}  // namespace engine::Automation
