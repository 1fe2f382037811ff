#pragma once
// One shared random generator for the whole game; seedable so headless runs repeat.

#include <cstdint>
#include <random>

#include "engine/core/math.h"

namespace engine::Random {

/// Reseeds the shared generator; SeedInUse() answers this seed from now on.
void Seed(uint64_t seed);
/// The seed the shared generator was last given (a fixed built-in one until Seed is called).
uint64_t SeedInUse();
/// A fresh seed from the system's entropy source, below 2^53 so that it survives a round trip
/// through any JSON reader (a seed reported by the driver must be typed back in exactly).
uint64_t SeedFromEntropy();
/// Uniform integer in [a, b): b is excluded; answers a when b <= a.
int Range(int a, int b);
/// Uniform float in [a, b]: both ends included.
float Range(float a, float b);
/// Uniform point inside the unit sphere.
Vec3 InsideUnitSphere();
/// The generator itself, for engine pieces that need other distributions.
std::mt19937_64& Generator();

}  // namespace engine::Random
