/*
 * Holds one 64-bit Mersenne Twister and the seed it was last given, which start from the same
 * built-in value so that SeedInUse is right even before Seed is called.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine::Random {

namespace {

constexpr uint64_t kBuiltInSeed = 20261222;
constexpr uint64_t kLargestExactInDouble = (uint64_t{1} << 53) - 1;

uint64_t& CurrentSeed() {
  static uint64_t seed = kBuiltInSeed;
  return seed;
}

}  // namespace

std::mt19937_64& Generator() {
  static std::mt19937_64 generator(kBuiltInSeed);
  return generator;
}

void Seed(uint64_t seed) {
  CurrentSeed() = seed;
  Generator().seed(seed);
}

uint64_t SeedInUse() { return CurrentSeed(); }

uint64_t SeedFromEntropy() {
  std::random_device entropy;
  uint64_t high = entropy(), low = entropy();
  // Two 32-bit draws fill 64 bits; the mask then drops the top 11.
  return ((high << 32) | low) & kLargestExactInDouble;
}

int Range(int a, int b) {
  if (b <= a) return a;
  // The distribution includes both its ends, hence b - 1: Range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(a, b - 1)(Generator());
}

float Range(float a, float b) {
  if (b <= a) return a;
  // Draw on a closed grid so that both ends can come out, as the game's rules expect.
  constexpr uint32_t kSteps = 1u << 24;
  // A float holds every integer up to 2^24 exactly, so k converts without rounding.
  uint32_t k = std::uniform_int_distribution<uint32_t>(0, kSteps)(Generator());
  float t = static_cast<float>(k) / static_cast<float>(kSteps);
  return t >= 1 ? b : a + (b - a) * t;
}

Vec3 InsideUnitSphere() {
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (;;) {
    // Draws from the enclosing cube until a point lands in the sphere, which keeps the density
    // even; about half the tries succeed.
    Vec3 p{d(Generator()), d(Generator()), d(Generator())};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

}  // namespace engine::Random
