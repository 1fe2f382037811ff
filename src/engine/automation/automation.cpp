#include "engine/automation/automation.h"

namespace engine {

void Automation::AddStateContributor(const std::string& key, StateContributor contributor) {
  for (auto& [k, c] : _contributors)
    if (k == key) {
      c = std::move(contributor);
      return;
    }
  _contributors.emplace_back(key, std::move(contributor));
}

void Automation::RemoveStateContributor(const std::string& key) {
  std::erase_if(_contributors, [&](const auto& entry) { return entry.first == key; });
}

nlohmann::json Automation::BuildState() const {
  nlohmann::json state = nlohmann::json::object();
  for (auto& [key, contributor] : _contributors) contributor(state);
  return state;
}

void Automation::AddCommand(const std::string& name, Command command) {
  _commands[name] = std::move(command);
}

Status Automation::RunCommand(const std::string& name, const std::vector<std::string>& args) const {
  auto it = _commands.find(name);
  if (it == _commands.end()) return Status::Failure("unknown command '" + name + "'");
  // A copy: the command may register or replace commands while it runs.
  Command command = it->second;
  return command(args);
}

std::optional<Vec2> Automation::LocateControl(const std::string& name, int k) const {
  if (!_locator) return std::nullopt;
  return _locator(name, k);
}

Status Automation::TakeScreenshot(const std::string& path) const {
  if (!_screenshotter) return Status::Failure("nothing draws frames yet");
  return _screenshotter(path);
}

}  // namespace engine
