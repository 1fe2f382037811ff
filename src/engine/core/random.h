#pragma once
// The engine's random generator: one per engine, seedable so headless runs repeat. A fresh
// engine always starts from the same seed, so no test sees another test's draws.

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 20261222;

  Random() : _generator(kDefaultSeed) {}

  /// A fresh seed from the system's entropy source, below 2^53 so that it survives a round trip
  /// through any JSON reader (a seed reported by the driver must be typed back in exactly).
  static uint64_t SeedFromEntropy();

  /// Reseeds the generator; seedInUse() answers this seed from now on.
  void Seed(uint64_t seed);
  /// The seed the generator was last given (kDefaultSeed until Seed is called).
  uint64_t seedInUse() const { return _seed; }
  /// Uniform integer in [a, b): b is excluded; answers a when b <= a.
  int Range(int a, int b);
  /// Uniform float in [a, b]: both ends included.
  float Range(float a, float b);
  /// Uniform point inside the unit sphere.
  Vec3 InsideUnitSphere();
  /// The generator itself, for engine pieces that need other distributions.
  std::mt19937_64& generator() { return _generator; }

 private:
  uint64_t _seed = kDefaultSeed;
  std::mt19937_64 _generator;
};

}  // namespace engine
