#include "levels/level_scene_limits.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/transform.h"

namespace content::level_limits {
namespace {

using engine::Vec2;

bool Within(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }

/// Whether a width measured in the world is at least the thinnest allowed. Far from the origin
/// floats round corners by up to a few 1e-6 units, so a collider authored exactly 0.01 thick
/// measures a little less there; the tolerance is far above that and far below Box2D's weld.
bool ThickEnough(float width) { return width >= kMinThickness - 1e-4f; }

/// The narrowest width of a convex outline: over its edges, the farthest any corner lies from
/// the edge's line, and the smallest of those. Zero when every corner lies on one line.
float Width(const std::vector<Vec2>& outline) {
  float narrowest = INFINITY;
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], edge = outline[(i + 1) % n] - a;
    const float length = std::hypot(edge.x, edge.y);
    if (!(length > 0)) continue;  // two corners on one spot: the other edges say it
    float farthest = 0;
    for (Vec2 p : outline) {
      Vec2 d = p - a;
      farthest = std::max(farthest, std::fabs(edge.x * d.y - edge.y * d.x) / length);
    }
    narrowest = std::min(narrowest, farthest);
  }
  return std::isfinite(narrowest) ? narrowest : 0;
}

class Walk {
 public:
  Breach Scene(const LevelSceneDescription& scene) {
    for (const ObjectDescription& o : scene.objects)
      if (!Object(o, "", engine::Affine2{})) break;
    return _breach;
  }

 private:
  bool Fail(const std::string& path, std::string problem) {
    _breach = {path, std::move(problem)};
    return false;
  }

  bool Object(const ObjectDescription& o, const std::string& parentPath,
              const engine::Affine2& parent) {
    const std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    for (float v : {o.position.x, o.position.y, o.position.z})
      if (!Within(v, kMaxCoordinate))
        return Fail(path,
                    fmt::format("\"position\" {} is beyond {} world units", v, kMaxCoordinate));
    if (!Within(o.rotation, kMaxRotation))
      return Fail(path, fmt::format("\"rotation\" {} is beyond {} degrees either way", o.rotation,
                                    kMaxRotation));
    for (float v : {o.scale.x, o.scale.y, o.scale.z})
      if (!Within(v, kMaxScale))
        return Fail(path, fmt::format("\"scale\" {} is beyond {} either way", v, kMaxScale));
    const engine::Affine2 world = parent * engine::Affine2::Trs({o.position.x, o.position.y},
                                                                o.rotation, {o.scale.x, o.scale.y});
    const Vec2 at = world.Apply({0, 0});
    if (!Within(at.x, kMaxCoordinate) || !Within(at.y, kMaxCoordinate))
      return Fail(path, fmt::format("its place in the world ({}, {}), its parents' places "
                                    "added, is beyond {} world units",
                                    at.x, at.y, kMaxCoordinate));
    const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    if (!Within(sx, kMaxScale) || !Within(sy, kMaxScale))
      return Fail(path, fmt::format("its scale in the world, its parents' scales multiplied, "
                                    "is beyond {}",
                                    kMaxScale));
    if (o.shape && !Geometry(o.shape->shape, {}, path, "shape", world, false)) return false;
    if (o.collider && !Collider(*o.collider, path, world)) return false;
    for (const ObjectDescription& child : o.children)
      if (!Object(child, path, world)) return false;
    return true;
  }

  bool Collider(const ColliderDescription& c, const std::string& path,
                const engine::Affine2& world) {
    if (!Within(c.offset.x, kMaxCoordinate) || !Within(c.offset.y, kMaxCoordinate))
      return Fail(path,
                  fmt::format("collider: \"offset\" is beyond {} world units", kMaxCoordinate));
    if (c.kind != ColliderDescription::Kind::Edge)
      return Geometry(c.shape, c.offset, path, "collider", world, true);
    for (Vec2 p : c.points)
      if (!Point(p, path, "collider") || !InWorld(world.Apply(c.offset + p), path, "collider"))
        return false;
    return true;
  }

  bool Point(Vec2 p, const std::string& path, const char* what) {
    if (Within(p.x, kMaxCoordinate) && Within(p.y, kMaxCoordinate)) return true;
    return Fail(path, fmt::format("{}: the point ({}, {}) is beyond {} world units", what, p.x, p.y,
                                  kMaxCoordinate));
  }

  bool InWorld(Vec2 p, const std::string& path, const char* what) {
    if (Within(p.x, kMaxCoordinate) && Within(p.y, kMaxCoordinate)) return true;
    return Fail(path, fmt::format("{}: it reaches ({}, {}) in the world, beyond {} world units",
                                  what, p.x, p.y, kMaxCoordinate));
  }

  /// A shape's own sizes, and, for a collider (`solid`), how thin it is once in the world.
  bool Geometry(const ShapeDescription& s, Vec2 offset, const std::string& path, const char* what,
                const engine::Affine2& world, bool solid) {
    std::vector<Vec2> outline;
    switch (s.kind) {
      case ShapeDescription::Kind::Box: {
        if (!Within(s.size.x, kMaxCoordinate) || !Within(s.size.y, kMaxCoordinate))
          return Fail(path, fmt::format("{}: \"size\" [{}, {}] is beyond {} world units", what,
                                        s.size.x, s.size.y, kMaxCoordinate));
        const Vec2 h = s.size * 0.5f;
        outline = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        break;
      }
      case ShapeDescription::Kind::Circle: {
        if (!Within(s.radius, kMaxCoordinate))
          return Fail(path, fmt::format("{}: \"radius\" {} is beyond {} world units", what,
                                        s.radius, kMaxCoordinate));
        const Vec2 centre = world.Apply(offset);
        const Vec2 rx = world.ApplyVector({s.radius, 0}), ry = world.ApplyVector({0, s.radius});
        const float reach = std::max(std::hypot(rx.x, rx.y), std::hypot(ry.x, ry.y));
        if (!InWorld({std::fabs(centre.x) + reach, std::fabs(centre.y) + reach}, path, what))
          return false;
        // The collider's circle takes the larger of its scales; it is as thin as its diameter.
        if (solid && !ThickEnough(2 * reach))
          return Fail(path, fmt::format("{}: a circle {:.4f} across in the world is thinner than "
                                        "{} world units, the least a collider may be",
                                        what, 2 * reach, kMinThickness));
        return true;
      }
      case ShapeDescription::Kind::Polygon: {
        for (Vec2 p : s.points)
          if (!Point(p, path, what)) return false;
        std::string wrong = ConvexOutlineProblem(s.points);
        if (!wrong.empty()) return Fail(path, fmt::format("{}: \"points\" {}", what, wrong));
        outline = s.points;
        break;
      }
    }
    for (Vec2& p : outline) {
      p = world.Apply(offset + p);
      if (!InWorld(p, path, what)) return false;
    }
    if (solid && !ThickEnough(Width(outline)))
      return Fail(path, fmt::format("{}: {:.4f} across at its narrowest in the world, thinner "
                                    "than {} world units, the least a collider may be",
                                    what, Width(outline), kMinThickness));
    return true;
  }

  Breach _breach;
};

}  // namespace

std::string ConvexOutlineProblem(const std::vector<Vec2>& points) {
  const size_t n = points.size();
  double area = 0, turning = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    const Vec2 u = b - a, v = c - b;
    const double cross = static_cast<double>(u.x) * v.y - static_cast<double>(u.y) * v.x;
    const double dot = static_cast<double>(u.x) * v.x + static_cast<double>(u.y) * v.y;
    turning += std::atan2(cross, dot);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s != 0 && sign != 0 && s != sign)
      return fmt::format(
          "must go round a convex outline: the outline turns the other way at "
          "point {}",
          (i + 1) % n + 1);
    if (s != 0) sign = s;
  }
  if (!(std::fabs(area) > 0)) return "enclose no area: they lie on one line";
  // Turning the same way at every corner, a star still winds round twice or more.
  if (std::fabs(std::fabs(turning) - 2 * std::numbers::pi) > 0.01)
    return "must go round a convex outline once: the outline crosses itself";
  return {};
}

Breach Check(const LevelSceneDescription& scene) { return Walk().Scene(scene); }

}  // namespace content::level_limits
