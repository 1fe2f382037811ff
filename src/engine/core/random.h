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

  /// Reseeds the generator.
  void Seed(uint64_t seed) { _generator.seed(seed); }
  /// Uniform integer in [a, b): b is excluded; answers a when b <= a.
  int Range(int a, int b);
  /// Uniform float in [a, b]: both ends included.
  float Range(float a, float b);
  /// Uniform point inside the unit sphere.
  Vec3 InsideUnitSphere();
  /// The generator itself, for engine pieces that need other distributions.
  std::mt19937_64& generator() { return _generator; }

 private:
  std::mt19937_64 _generator;
};

}  // namespace engine
