#pragma once
// Checks that keep shapes Box2D would reject (or silently replace) out of the world. Internal to
// the colliders' sources: it speaks Box2D's tolerances, which no caller of the engine needs.

#include <box2d/b2_common.h>

#include <vector>

#include "engine/core/math.h"

namespace engine::shape_checks {

/// Box2D welds points closer than this and needs edges longer than it.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;

/// True when, once the points closer than kWeldDistance are welded as Box2D welds them, at
/// least three are left and not all on one line, so their convex hull has an area Box2D
/// accepts. False for any point that is not finite.
bool HasArea(const std::vector<Vec2>& points);

}  // namespace engine::shape_checks
