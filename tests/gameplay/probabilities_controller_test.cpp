/*
 * Checks the weighted and percentage draws of ProbabilitiesController. Random results are judged
 * by frequency: Histogram repeats a pick thousands of times and the counts are compared with the
 * expected share within a tolerance. The running sums the controller keeps from a pick are
 * compared exactly, as are the refusals and the certain outcomes.
 */
#include "gameplay/probabilities_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

// The engine member must stay declared before the controller reference, whose initialiser creates
// an object in that engine's scene.
class ProbabilitiesTest : public ::testing::Test {
 protected:
  // A fixed seed makes the draws repeatable, so the tolerances below give the same verdict on
  // every run.
  void SetUp() override { eng.random().Seed(42); }
  /// How often each result (index + 1; slot 0 for -1) comes out of `draws` picks.
  template <typename Pick>
  std::vector<int> Histogram(size_t slots, int draws, Pick pick) {
    // The extra slot holds the misses: a pick of -1 is counted in slot 0 and index 0 in slot 1.
    std::vector<int> counts(slots + 1, 0);
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(pick() + 1)];
    return counts;
  }
  engine::Engine eng;
  ProbabilitiesController& chances =
      eng.scenes().CreateObject("Chances").Add<ProbabilitiesController>();
};

TEST_F(ProbabilitiesTest, WeightsAbove100AreRefusedWithTheError) {
  const int errorsBefore = engine::Log::GetCounts().error;
  EXPECT_EQ(chances.GetItemByProbability({60, 50}), -1);
  EXPECT_EQ(engine::Log::GetCounts().error, errorsBefore + 1);
  EXPECT_THAT(engine::Log::LastProblem(), ::testing::HasSubstr("Probabilities exceed 100%"));
  // The offending sum is kept, the rest is not looked at.
  EXPECT_EQ(chances.cumulativeProbability, (std::vector<float>{60, 110}));
  // 90 + 20 = 110 already exceeds 100, so the 5 is never added. The list also starts afresh and
  // keeps nothing of the previous call.
  EXPECT_EQ(chances.GetItemByProbability({90, 20, 5}), -1);
  EXPECT_EQ(chances.cumulativeProbability, (std::vector<float>{90, 110}));
}

TEST_F(ProbabilitiesTest, WeightsSummingTo100AlwaysPick) {
  // With sums of 60 and 100 every draw finds an entry, so 2000 picks should split into about 1200
  // and 800.
  auto counts = Histogram(2, 2000, [&] { return chances.GetItemByProbability({60, 40}); });
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(counts[1], 1200, 100);
  EXPECT_NEAR(counts[2], 800, 100);
}

TEST_F(ProbabilitiesTest, WeightsBelow100MissTheRest) {
  // r from 21 to 100 finds no running sum: -1 in 80 of 100 draws.
  auto counts = Histogram(2, 5000, [&] { return chances.GetItemByProbability({10, 10}); });
  EXPECT_NEAR(counts[0], 4000, 150);
  EXPECT_NEAR(counts[1], 500, 100);
  EXPECT_NEAR(counts[2], 500, 100);
}

TEST_F(ProbabilitiesTest, WeightedPickFollowsTheRunningSums) {
  auto counts = Histogram(3, 5000, [&] { return chances.GetItemByProbability({20, 30, 50}); });
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[2], 1500, 150);
  EXPECT_NEAR(counts[3], 2500, 150);
  EXPECT_EQ(chances.cumulativeProbability, (std::vector<float>{20, 50, 100}));
}

TEST_F(ProbabilitiesTest, RarityPickNormalisesTheWeights) {
  auto counts = Histogram(3, 4000, [&] { return chances.GetItemByProbabilityRarity({1, 1, 2}); });
  // The weights add up to 4, so they become 25, 25 and 50 percent, with running sums 25, 50 and
  // 100.
  EXPECT_EQ(chances.cumulativeByRarity, (std::vector<float>{25, 50, 100}));
  EXPECT_EQ(counts[0], 0);
  EXPECT_NEAR(counts[1], 1000, 120);
  EXPECT_NEAR(counts[3], 2000, 150);
}

TEST_F(ProbabilitiesTest, EmptyListsPickNothing) {
  EXPECT_EQ(chances.GetItemByProbability({}), -1);
  EXPECT_EQ(chances.GetItemByProbabilityRarity({}), -1);
  EXPECT_TRUE(chances.cumulativeByRarity.empty());
}

TEST_F(ProbabilitiesTest, OneInAndChanceInTests) {
  int oneInFour = 0;
  for (int i = 0; i < 4000; ++i) {
    EXPECT_TRUE(chances.OneInProbability(1));
    EXPECT_FALSE(chances.ChanceInProbability(4, 0));
    EXPECT_TRUE(chances.ChanceInProbability(4, 4));
    // The bool adds 1 for a hit, so 4000 draws at one in four should give about 1000.
    oneInFour += chances.OneInProbability(4);
  }
  EXPECT_NEAR(oneInFour, 1000, 120);
}

TEST_F(ProbabilitiesTest, PercentageCheckDrawsFrom1To101) {
  int ten = 0, one = 0;
  // Draws start at 1 and must lie below the given value, so a value p succeeds in (p - 1) percent
  // of cases: 10 gives 9 percent, or 450 of 5000, and 1 gives practically none. 0.5 is below the
  // lowest draw.
  for (int i = 0; i < 5000; ++i) {
    EXPECT_TRUE(chances.ProbabilityCheck(101));
    EXPECT_FALSE(chances.ProbabilityCheck(0.5f));
    ten += chances.ProbabilityCheck(10);
    one += chances.ProbabilityCheck(1);
  }
  EXPECT_NEAR(ten, 450, 80);  // 9 %
  EXPECT_LE(one, 2);
}

}  // namespace
