/*
 * Turns an obstacle's description into flat translucent meshes laid over its body. AddKindLooks
 * picks the kind, multiplies the shape's outline by the object's scale and hands it to that kind's
 * function, which chooses widths and colours. Marks then builds each mesh, as a filled fan or as a
 * band between the outline and its inset copy, divides the scale out again and hangs the mesh on a
 * new child. Working in scaled units is what keeps the widths even on stretched objects, so both
 * scale steps must use the same factors.
 */
#include "levels/obstacle_looks.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "levels/level_scene_description.h"

namespace content {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

constexpr float kPi = 3.14159265f;
constexpr int kCircleSegments = 32;
constexpr int kDotSegments = 16;

// The marks, in world units at the obstacle's own scale.
constexpr float kRimWidth = 0.04f;
constexpr float kShineWidth = 0.035f;
constexpr float kPadRimWidth = 0.055f;
constexpr float kPadRingWidth = 0.03f;

constexpr Color kDarkOutline{0, 0, 0, 0.38f};
constexpr Color kLightEdge{1, 1, 1, 0.22f};
constexpr Color kPegRing{1, 1, 1, 0.55f};
constexpr Color kPegHighlight{1, 1, 1, 0.35f};
constexpr Color kPadFace{1, 1, 1, 0.22f};
constexpr Color kPadRim{1, 1, 1, 0.85f};
constexpr Color kPadRing{1, 1, 1, 0.5f};
constexpr Color kFlipperOutline{1, 1, 1, 0.6f};
constexpr Color kPivot{1, 1, 1, 0.85f};
constexpr Color kPivotHole{0, 0, 0, 0.45f};
constexpr Color kArrowOutline{0, 0, 0, 0.35f};

bool Has(const ObjectDescription& d, std::string_view behaviour) {
  return std::any_of(d.behaviours.begin(), d.behaviours.end(),
                     [&](const BehaviourDescription& b) { return b.type == behaviour; });
}

// Counter-clockwise from angle 0. The first point is not repeated at the end, because Inset
// refuses an outline with a zero-length edge.
std::vector<Vec2> Circle(Vec2 centre, float radius, int segments) {
  std::vector<Vec2> points;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    points.push_back({centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius});
  }
  return points;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
float SignedArea(const std::vector<Vec2>& outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// Points of the obstacle's own units measured at its scale.
std::vector<Vec2> Times(std::vector<Vec2> points, Vec2 scale) {
  for (Vec2& p : points) p = {p.x * scale.x, p.y * scale.y};
  return points;
}

// The marks are flat and untextured: each vertex gets z 0, the same UV and a normal along +z, so
// the arrays stay equal in length.
std::shared_ptr<engine::Mesh> MeshOf(const std::string& name, std::vector<Vec2> points,
                                     std::vector<int> triangles) {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv(points.size(), Vec2{0, 0});
  std::vector<Vec3> normals(points.size(), Vec3{0, 0, 1});
  for (Vec2 p : points) vertices.push_back({p.x, p.y, 0});
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uv));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

// A convex outline filled, as a triangle fan.
std::shared_ptr<engine::Mesh> Filled(const std::string& name, std::vector<Vec2> outline) {
  std::vector<int> triangles;
  // Four corners give the triangles (0,1,2) and (0,2,3). The size is cast to int so the comparison
  // with i stays signed.
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
    triangles.insert(triangles.end(), {0, i, i + 1});
  return MeshOf(name, std::move(outline), std::move(triangles));
}

// The band between an outline and the same outline moved in by `width` (scaled units).
std::shared_ptr<engine::Mesh> Band(const std::string& name, const std::vector<Vec2>& outline,
                                   float width) {
  const std::vector<Vec2> inner = Inset(outline, width);
  // An outline too small to hold the band is filled whole, so a tiny obstacle still gets its mark.
  if (inner.empty()) return Filled(name, outline);
  const int n = static_cast<int>(outline.size());
  std::vector<Vec2> points = outline;
  points.insert(points.end(), inner.begin(), inner.end());
  std::vector<int> triangles;
  // Outer corners are numbered 0 to n-1 and inner ones n to 2n-1, so each edge becomes a quad of
  // two triangles. For a box, edge 0 gives (0,1,5) and (0,5,4); the last edge wraps back to corner
  // 0.
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    triangles.insert(triangles.end(), {i, j, n + j, i, n + j, n + i});
  }
  return MeshOf(name, std::move(points), std::move(triangles));
}

// Holds a reference to the obstacle, so it must not outlive it. The description must have a shape,
// since the constructor reads its order; AddKindLooks ensures that by returning early for kind
// None.
class Marks {
 public:
  Marks(engine::SceneObject& object, const ObjectDescription& d)
      : _object(object), _order(d.shape->order), _scale{d.scale.x, d.scale.y} {
    // Add divides by the scale, so a zero axis counts as 1.
    if (_scale.x == 0) _scale.x = 1;
    if (_scale.y == 0) _scale.y = 1;
  }
  // Outlines in scaled units (world units at the obstacle's own scale).
  void Rim(const std::vector<Vec2>& outline, float width, Color color) {
    Add("Rim", Band("Rim", outline, width), color);
  }
  void Ring(const std::vector<Vec2>& outline, float width, Color color) {
    Add("Ring", Band("Ring", outline, width), color);
  }
  void Fill(const char* name, const std::vector<Vec2>& outline, Color color) {
    Add(name, Filled(name, outline), color);
  }
  // Callers must scale outlines with this corrected value rather than the description's own, or
  // Add would not undo the same factor.
  Vec2 scale() const { return _scale; }

 private:
  void Add(const char* name, std::shared_ptr<engine::Mesh> mesh, Color color) {
    // Back into the obstacle's own units: the child sits at its origin with its scale.
    std::vector<Vec3> vertices = mesh->vertices();
    // With a scale of 2, a box 1 wide has its edge at 1 and its rim's inner edge at 0.96; they are
    // stored as 0.5 and 0.48, and the child's inherited scale brings back the 0.04 width.
    for (Vec3& v : vertices) v = {v.x / _scale.x, v.y / _scale.y, 0};
    mesh->SetVertices(std::move(vertices));
    engine::SceneObject& child = engine::Scenes().CreateObject(name, &_object);
    child.SetLayer(_object.layer());
    engine::Material material;
    material.name = _object.name() + "/" + name;
    material.color = color;
    child.Add<engine::MeshRenderer>(std::move(mesh), std::move(material)).SetSortingOrder(_order);
  }
  engine::SceneObject& _object;
  int _order;
  Vec2 _scale;
};

std::vector<Vec2> OutlineOf(const ShapeDescription& shape) {
  switch (shape.kind) {
    case ShapeDescription::Kind::Box: {
      const Vec2 h = shape.size * 0.5f;
      return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    case ShapeDescription::Kind::Circle:
      return Circle({0, 0}, shape.radius, kCircleSegments);
    case ShapeDescription::Kind::Polygon:
      // Points are taken as the level gives them, in either winding; the fan and the inset both
      // rely on them being convex.
      return shape.points;
  }
  return {};
}

// The scaled outline's box.
Vec2 HalfSize(const std::vector<Vec2>& outline) {
  Vec2 half{0, 0};
  // Measured from the origin, not from the middle of the points: an off-centre polygon reports its
  // farther side.
  for (Vec2 p : outline) half = {std::max(half.x, std::abs(p.x)), std::max(half.y, std::abs(p.y))};
  return half;
}

void BarMarks(Marks& marks, const ShapeDescription& shape, const std::vector<Vec2>& outline) {
  marks.Rim(outline, kRimWidth, kDarkOutline);
  // The light edge is a straight strip laid out from the half size, which fits only a box.
  if (shape.kind != ShapeDescription::Kind::Box) return;
  const Vec2 h = HalfSize(outline);
  const float top = h.y - kRimWidth, x = h.x - kRimWidth;
  // Skips the strip when it would reach the bottom rim. A half height of 0.1 puts it between 0.025
  // and 0.06, clear of the rim at -0.06; at 0.05 it would start at -0.025, below the rim's edge at
  // -0.01.
  if (x <= 0 || top - kShineWidth <= -h.y + kRimWidth) return;
  marks.Fill("Shine", {{-x, top - kShineWidth}, {x, top - kShineWidth}, {x, top}, {-x, top}},
             kLightEdge);
}

void PegMarks(Marks& marks, const std::vector<Vec2>& outline) {
  marks.Rim(outline, kRimWidth, kPegRing);
  const float r = HalfSize(outline).x;
  // A stud at its centre: pegs turn, so a mark off the centre would wander round them.
  marks.Fill("Shine", Circle({0, 0}, 0.34f * r, kDotSegments), kPegHighlight);
}

void PadMarks(Marks& marks, const std::vector<Vec2>& outline) {
  const Vec2 h = HalfSize(outline);
  marks.Fill("Face", outline, kPadFace);
  marks.Rim(outline, kPadRimWidth, kPadRim);
  const float r = std::min(h.x, h.y) * 0.55f;
  // The inner ring needs a radius above 0.045, so a pad whose smaller half side is about 0.08 or
  // less goes without it.
  if (r > kPadRingWidth * 1.5f)
    marks.Ring(Circle({0, 0}, r, kCircleSegments), kPadRingWidth, kPadRing);
}

void FlipperMarks(Marks& marks, const std::vector<Vec2>& outline) {
  marks.Rim(outline, kRimWidth, kFlipperOutline);
  const Vec2 h = HalfSize(outline);
  // The pivot is capped at 0.08 and shrinks on thin flippers: a smaller half side of 0.1 gives
  // 0.06, and a hole of 0.027.
  const float r = std::min(0.08f, std::min(h.x, h.y) * 0.6f);
  marks.Fill("Pivot", Circle({0, 0}, r, kDotSegments), kPivot);
  marks.Fill("PivotHole", Circle({0, 0}, r * 0.45f, kDotSegments), kPivotHole);
}

}  // namespace

// The order of the tests decides. An arrow is recognised before the collider is looked at, so it
// may be a trigger or have none. Flip wins over Scale, and both win over the shape, so a pulsing
// circle is a pad and not a peg.
ObstacleKind KindOf(const ObjectDescription& d) {
  if (!d.shape) return ObstacleKind::None;
  if (Has(d, "Arrow")) return ObstacleKind::Arrow;
  if (!d.collider || d.collider->trigger) return ObstacleKind::None;
  if (Has(d, "Flip")) return ObstacleKind::Flipper;
  if (Has(d, "Scale")) return ObstacleKind::Pad;
  if (d.shape->shape.kind == ShapeDescription::Kind::Circle) return ObstacleKind::Peg;
  return ObstacleKind::Bar;
}

std::string_view KindName(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Bar:
      return "bar";
    case ObstacleKind::Peg:
      return "peg";
    case ObstacleKind::Pad:
      return "pad";
    case ObstacleKind::Flipper:
      return "flipper";
    case ObstacleKind::Arrow:
      return "arrow";
    case ObstacleKind::None:
      break;
  }
  return "none";
}

// Moves each edge's line inwards along its normal, then puts each new corner where two
// neighbouring lines cross. The result keeps the corner count and indices, which Band needs to
// pair outer with inner corners.
std::vector<Vec2> Inset(const std::vector<Vec2>& outline, float width) {
  const size_t n = outline.size();
  if (n < 3) return {};
  const float area = SignedArea(outline);
  if (area == 0) return {};
  const float inward = area > 0 ? 1.0f : -1.0f;  // the left of each edge when counter-clockwise
  // Each edge's line moved in: a point on it and its direction.
  std::vector<Vec2> from(n), along(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    Vec2 d{b.x - a.x, b.y - a.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Two equal neighbouring points leave the edge without a direction, and the division below
    // would fail.
    if (length == 0) return {};
    d = {d.x / length, d.y / length};
    const Vec2 normal{-d.y * inward, d.x * inward};
    from[i] = {a.x + normal.x * width, a.y + normal.y * width};
    along[i] = d;
  }
  std::vector<Vec2> inner(n);
  for (size_t i = 0; i < n; ++i) {
    // The corner at outline[i] joins edge i - 1 and edge i.
    const size_t p = (i + n - 1) % n;
    const float cross = along[p].x * along[i].y - along[p].y * along[i].x;
    // The directions have length 1, so the cross product is the sine of the angle between the
    // edges. Near zero they run in line and have no usable crossing, so the corner just moves
    // straight in.
    if (std::abs(cross) < 1e-6f) {
      inner[i] = from[i];
      continue;
    }
    const Vec2 gap{from[i].x - from[p].x, from[i].y - from[p].y};
    // Distance along the previous edge's line to the crossing. For the unit square and width 0.1,
    // corner 1 has from[0] = (0,0.1) and from[1] = (0.9,0), so t is 0.9 and the corner lands on
    // (0.9,0.1).
    const float t = (gap.x * along[i].y - gap.y * along[i].x) / cross;
    inner[i] = {from[p].x + along[p].x * t, from[p].y + along[p].y * t};
  }
  // Too small: the moved outline turns inside out.
  if (SignedArea(inner) * area <= 0) return {};
  // The area alone misses an outline that flips on both axes: the unit square moved in by 0.6
  // keeps a positive area of 0.04, yet its first edge runs from x 0.6 to 0.4. Each new edge must
  // still point the way of its old one.
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = inner[i], b = inner[(i + 1) % n];
    const Vec2 oa = outline[i], ob = outline[(i + 1) % n];
    if ((b.x - a.x) * (ob.x - oa.x) + (b.y - a.y) * (ob.y - oa.y) <= 0) return {};
  }
  return inner;
}

void AddKindLooks(engine::SceneObject& object, const ObjectDescription& d) {
  const ObstacleKind kind = KindOf(d);
  if (kind == ObstacleKind::None) return;
  Marks marks(object, d);
  const std::vector<Vec2> outline = Times(OutlineOf(d.shape->shape), marks.scale());
  // A polygon with fewer than three points encloses nothing, so it gets no marks.
  if (outline.size() < 3) return;
  switch (kind) {
    case ObstacleKind::Bar:
      BarMarks(marks, d.shape->shape, outline);
      break;
    case ObstacleKind::Peg:
      PegMarks(marks, outline);
      break;
    case ObstacleKind::Pad:
      PadMarks(marks, outline);
      break;
    case ObstacleKind::Flipper:
      FlipperMarks(marks, outline);
      break;
    case ObstacleKind::Arrow:
      marks.Rim(outline, kRimWidth * 0.8f, kArrowOutline);
      break;
    case ObstacleKind::None:
      break;
  }
}

}  // namespace content
