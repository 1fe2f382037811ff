#include "automation/driver_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"

namespace {

// Without a game there is no ad manager: a purpose that passes its check gets that far, one
// that does not is refused first, so the message tells the two apart.
TEST(DriverCommandsTest, AdPurposeIsAWholeNumberFromZeroToTwo) {
  engine::Engine engine;
  content::RegisterDriverCommands(engine.automation());
  for (const char* purpose : {"0", "1", "2"}) {
    engine::Status run = engine.automation().RunCommand("ad", {"watch", purpose});
    EXPECT_EQ(run.message(), "there is no ad manager") << purpose;
  }
  for (const char* purpose : {"3", "-1", "1x", "", "+1", "4294967296", "99999999999999999999"}) {
    engine::Status run = engine.automation().RunCommand("ad", {"watch", purpose});
    EXPECT_EQ(run.message().rfind("usage: ad watch PURPOSE", 0), 0u)
        << purpose << ": " << run.message();
  }
}

}  // namespace
