/*
 * Checks the bounds, spread and repeatability of the shared Random generator. Each test seeds it
 * before drawing, because its state is static and carries over from one test to the next. Draws
 * are held against their limits one by one and, over many rounds, against the need to reach the
 * whole range.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

namespace {

TEST(RandomTest, IntegerRangeIncludesTheStartAndExcludesTheEnd) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range answers its start.
  EXPECT_EQ(Random::Range(4, 4), 4);
  EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
  Random::Seed(2);
  // low starts above 0.51 and high below 1.49, so the two spread checks after the loop fail unless
  // draws pull both outwards.
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = Random::Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The draws spread over the whole range, not a corner of it.
  EXPECT_LT(low, 0.51f);
  EXPECT_GT(high, 1.49f);
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, PointsFallInsideTheUnitSphereOnEverySide) {
  Random::Seed(3);
  bool negative[3] = {}, positive[3] = {};
  for (int i = 0; i < 500; ++i) {
    Vec3 p = Random::InsideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    float c[3] = {p.x, p.y, p.z};
    // Marks the side of zero on which this coordinate fell. Each axis needs both sides in the end,
    // so points confined to one octant would fail.
    for (int k = 0; k < 3; ++k) (c[k] < 0 ? negative[k] : positive[k]) = true;
  }
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(negative[k] && positive[k]) << "axis " << k;
}

TEST(RandomTest, TheSameSeedRepeatsTheSameDraws) {
  auto draws = [] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      // The three kinds of draw are mixed, so one seed has to fix integer, float and sphere
      // results alike.
      out.push_back(static_cast<float>(Random::Range(0, 1000)));
      out.push_back(Random::Range(0.0f, 1.0f));
      out.push_back(Random::InsideUnitSphere().x);
    }
    return out;
  };
  Random::Seed(99);
  auto first = draws();
  Random::Seed(99);
  EXPECT_EQ(draws(), first);
  Random::Seed(100);
  EXPECT_NE(draws(), first);
}

TEST(RandomTest, SeedInUseFollowsSeedAndEntropySeedsDifferAndStayExactInJson) {
  Random::Seed(4242);
  EXPECT_EQ(Random::SeedInUse(), 4242u);
  std::set<uint64_t> seeds;
  for (int i = 0; i < 8; ++i) {
    uint64_t seed = Random::SeedFromEntropy();
    // Up to 2^53 a double holds every whole number exactly; above it, neighbours start to
    // collapse.
    EXPECT_LT(seed, uint64_t{1} << 53);
    // A JSON reader holds numbers as doubles: the seed must come back unchanged.
    EXPECT_EQ(static_cast<uint64_t>(static_cast<double>(seed)), seed);
    seeds.insert(seed);
  }
  // The set drops duplicates, so eight entries mean eight different seeds.
  EXPECT_EQ(seeds.size(), 8u);
  EXPECT_EQ(Random::SeedInUse(), 4242u) << "drawing a seed does not reseed";
}

}  // namespace
