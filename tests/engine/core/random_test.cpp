#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class RandomTest : public ::testing::Test {
 protected:
  Random random;
};

TEST_F(RandomTest, IntegerRangeIncludesTheStartAndExcludesTheEnd) {
  random.Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range answers its start.
  EXPECT_EQ(random.Range(4, 4), 4);
  EXPECT_EQ(random.Range(4, 1), 4);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
  random.Seed(2);
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = random.Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // The draws spread over the whole range, not a corner of it.
  EXPECT_LT(low, 0.51f);
  EXPECT_GT(high, 1.49f);
  EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST_F(RandomTest, PointsFallInsideTheUnitSphereOnEverySide) {
  random.Seed(3);
  bool negative[3] = {}, positive[3] = {};
  for (int i = 0; i < 500; ++i) {
    Vec3 p = random.InsideUnitSphere();
    ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
    float c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) (c[k] < 0 ? negative[k] : positive[k]) = true;
  }
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(negative[k] && positive[k]) << "axis " << k;
}

TEST_F(RandomTest, TheSameSeedRepeatsTheSameDraws) {
  auto draws = [this] {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(random.Range(0, 1000)));
      out.push_back(random.Range(0.0f, 1.0f));
      out.push_back(random.InsideUnitSphere().x);
    }
    return out;
  };
  random.Seed(99);
  auto first = draws();
  random.Seed(99);
  EXPECT_EQ(draws(), first);
  random.Seed(100);
  EXPECT_NE(draws(), first);
}

TEST_F(RandomTest, EveryEngineStartsFromTheSameSeedWhateverEarlierEnginesDrew) {
  std::vector<int> first;
  {
    Engine engine;
    for (int i = 0; i < 5; ++i) first.push_back(engine.random().Range(0, 1000000));
  }
  Engine second;
  for (int d : first) EXPECT_EQ(second.random().Range(0, 1000000), d);
}

TEST_F(RandomTest, SeedInUseFollowsSeedAndEntropySeedsDifferAndStayExactInJson) {
  random.Seed(4242);
  EXPECT_EQ(random.seedInUse(), 4242u);
  std::set<uint64_t> seeds;
  for (int i = 0; i < 8; ++i) {
    uint64_t seed = Random::SeedFromEntropy();
    EXPECT_LT(seed, uint64_t{1} << 53);
    // A JSON reader holds numbers as doubles: the seed must come back unchanged.
    EXPECT_EQ(static_cast<uint64_t>(static_cast<double>(seed)), seed);
    seeds.insert(seed);
  }
  EXPECT_EQ(seeds.size(), 8u);
  EXPECT_EQ(random.seedInUse(), 4242u) << "drawing a seed does not reseed";
}

}  // namespace
