/*
 * Lets a script ask the ad manager for a rewarded ad, and turns wrong arguments or a missing
 * manager into a false result with the reason in why.
 */
#include "content/driver_commands.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/ad_manager.h"

namespace content {
namespace {

bool AdCommand(const std::vector<std::string>& args, std::string& why) {
  int purpose = 0;
  // The size is tested first, so args[0] is not read from an empty list. Text that is no number,
  // or one too large for an int, gets the usage line.
  const std::string* number = args.size() == 2 && args[0] == "watch" ? &args[1] : nullptr;
  if (!number ||
      std::from_chars(number->data(), number->data() + number->size(), purpose).ec != std::errc()) {
    why = "usage: ad watch PURPOSE (a whole number: 0 extra balls, 1 double coins, 2 coins)";
    return false;
  }
  AdManager* ads = engine::Scenes().FindFirst<AdManager>();
  if (!ads) {
    why = "there is no ad manager";
    return false;
  }
  ads->WatchRewardedAds(purpose, [](int index) {
    engine::Log::Info("Driver reward received for purpose {}", index);
  });
  return true;
}

}  // namespace

void RegisterDriverCommands() { engine::Automation::AddCommand("ad", AdCommand); }

}  // namespace content
