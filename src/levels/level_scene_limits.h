#pragma once
// The sizes a level scene may use (docs/level-format.md, "Limits"). Box2D aborts the game on a
// shape it cannot take (a box thinner than the distance at which it welds corners, a body at
// 1e38) instead of refusing it, so every place, size and turn of a level is checked against
// these bounds before a single object is made; a refusal names the file, the object and the
// problem like every other check of a level file.

#include <string>

#include "levels/level_scene_description.h"

namespace content::level_limits {

/// The farthest any coordinate may lie from the origin, in world units (the play field spans
/// 5.6 x 10): positions (local, and in the world once the parents are applied), sizes, radii,
/// polygon corners, collider offsets and every corner of a collider once placed in the world.
constexpr float kMaxCoordinate = 100;
/// The largest scale along any axis, the object's own and once multiplied by its parents'.
constexpr float kMaxScale = 100;
/// The largest turn of an object, in degrees either way (ten full turns).
constexpr float kMaxRotation = 3600;
/// The thinnest a collider may be once scaled and placed in the world: its narrowest width
/// (a box's shorter side, a polygon's narrowest span, a circle's diameter). Box2D welds the
/// corners of anything under 0.0025 together; this keeps four times that margin.
constexpr float kMinThickness = 0.01f;

/// Where a scene breaks a limit: the object's path ("Parent/Child") and what is wrong.
struct Breach {
  std::string object;
  std::string problem;
};

/// The first place where `scene` leaves the limits above, or an empty object path and problem
/// when it stays within them.
Breach Check(const LevelSceneDescription& scene);

/// Empty when `points` (3 or more) go round a convex outline that encloses an area, in either
/// direction; otherwise why not.
std::string ConvexOutlineProblem(const std::vector<engine::Vec2>& points);

}  // namespace content::level_limits
