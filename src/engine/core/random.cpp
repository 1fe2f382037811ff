#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kLargestExactInDouble = (uint64_t{1} << 53) - 1;

}  // namespace

uint64_t Random::SeedFromEntropy() {
  std::random_device entropy;
  uint64_t high = entropy(), low = entropy();
  return ((high << 32) | low) & kLargestExactInDouble;
}

void Random::Seed(uint64_t seed) {
  _seed = seed;
  _generator.seed(seed);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(_generator);
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  // Draw on a closed grid so that both ends can come out, as the game's rules expect.
  constexpr uint32_t kSteps = 1u << 24;
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(_generator);
  float t = static_cast<float>(k) / static_cast<float>(kSteps);
  return t >= 1 ? b : a + (b - a) * t;
}

Vec3 Random::InsideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (;;) {
    Vec3 p{d(_generator), d(_generator), d(_generator)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace engine
