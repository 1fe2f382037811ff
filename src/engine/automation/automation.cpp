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

std::optional<Vec2> Automation::LocateControl(const std::string& name, int k) const {
  if (!_locator) return std::nullopt;
  return _locator(name, k);
}

bool Automation::TakeScreenshot(const std::string& path, std::string& why) const {
  if (!_screenshotter) {
    why = "nothing draws frames yet";
    return false;
  }
  return _screenshotter(path, why);
}

}  // namespace engine
