#include "automation/driver_commands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/ad_manager.h"

namespace content {
namespace {

/// The purpose of `ad watch PURPOSE`: the whole word, 0 to 2; anything else (a sign, a tail,
/// a number past int) is refused, not narrowed.
bool ParsePurpose(const std::string& word, int& purpose) {
  int value = -1;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || value < 0 || value > 2) return false;
  purpose = value;
  return true;
}

engine::Status AdCommand(const std::vector<std::string>& args) {
  int purpose = 0;
  if (args.size() != 2 || args[0] != "watch" || !ParsePurpose(args[1], purpose))
    return engine::Status::Failure(
        "usage: ad watch PURPOSE (a whole number: 0 extra balls, 1 double coins, 2 coins)");
  AdManager* ads = engine::Scenes().FindFirst<AdManager>();
  if (!ads) return engine::Status::Failure("there is no ad manager");
  ads->WatchRewardedAds(purpose, [](int index) {
    engine::Log::Info("Driver reward received for purpose {}", index);
  });
  return {};
}

}  // namespace

void RegisterDriverCommands(engine::Automation& automation) {
  automation.AddCommand("ad", AdCommand);
}

}  // namespace content
