// A level scene's DropInterval sets how often NORMAL mode releases a ball while that scene is
// loaded; the main scene's interval comes back when it goes.

#include <gtest/gtest.h>

#include "gameplay/drop_interval.h"
#include "gameplay/level_fixture.h"

namespace {

class DropIntervalTest : public LevelFixture {};

TEST_F(DropIntervalTest, TheLevelsIntervalHoldsWhileItsSceneIsLoaded) {
  struct Case {
    float interval;
    float expectedGap;
  };
  const float mainScene = controller().ballDropTime;
  // 0 keeps the main scene's interval.
  for (Case c : {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{0, mainScene}}) {
    LevelLayout layout;
    layout.extra = [c] {
      engine::Scenes().CreateObject("Timing").Add<DropInterval>().ballDropTime = c.interval;
    };
    Play(Mode::NORMAL, 4, layout);
    RunSeconds(4 * c.expectedGap + 1);
    ASSERT_EQ(log->dropTimes.size(), 4u) << c.interval;
    for (size_t i = 1; i < log->dropTimes.size(); ++i)
      EXPECT_NEAR(log->dropTimes[i] - log->dropTimes[i - 1], c.expectedGap, 0.05) << c.interval;
    session->End();
    Frames(3);
    EXPECT_FLOAT_EQ(controller().ballDropTime, mainScene) << "after a level of " << c.interval;
  }
}

}  // namespace
