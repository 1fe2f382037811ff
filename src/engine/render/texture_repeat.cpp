#include "engine/render/texture_repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vertex Mix(const Vertex& p, const Vertex& q, float t) {
  return {p.position + (q.position - p.position) * t, Lerp(p.color, q.color, t),
          p.uv + (q.uv - p.uv) * t};
}

// Keeps the part of a convex polygon where sign * (coordinate axis of uv - limit) >= 0
// (one Sutherland-Hodgman pass).
void ClipAgainst(std::vector<Vertex>& poly, int axis, float limit, float sign,
                 std::vector<Vertex>& scratch) {
  scratch.clear();
  auto side = [&](const Vertex& v) { return sign * ((axis == 0 ? v.uv.x : v.uv.y) - limit); };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex& p = poly[i];
    const Vertex& q = poly[(i + 1) % poly.size()];
    float sp = side(p), sq = side(q);
    if (sp >= 0) scratch.push_back(p);
    // Strict crossings only: a corner lying on the line is kept once, not twice.
    if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0)) scratch.push_back(Mix(p, q, sp / (sp - sq)));
  }
  poly.swap(scratch);
}

// Twice the signed area of a polygon in pixels.
float DoubleArea(const std::vector<Vertex>& poly) {
  float sum = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    Vec2 p = poly[i].position, q = poly[(i + 1) % poly.size()].position;
    sum += p.x * q.y - q.x * p.y;
  }
  return sum;
}

void EmitFan(const std::vector<Vertex>& poly, Vec2 cell, std::vector<Vertex>& vertices,
             std::vector<int>& indices) {
  // Cells the triangle only touches along an edge or at a corner leave slivers of no area.
  if (poly.size() < 3 || std::abs(DoubleArea(poly)) < 1e-6f) return;
  int base = static_cast<int>(vertices.size());
  for (Vertex v : poly) {
    v.uv = {std::clamp(v.uv.x - cell.x, 0.0f, 1.0f), std::clamp(v.uv.y - cell.y, 0.0f, 1.0f)};
    vertices.push_back(v);
  }
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
}

// The first and last repeat index a coordinate range touches (a range ending exactly on a
// whole number does not reach into the next repeat).
void CellRange(float lo, float hi, int& first, int& last) {
  first = static_cast<int>(std::floor(lo));
  last = std::max(first, static_cast<int>(std::ceil(hi)) - 1);
}

}  // namespace

bool AppendRepeatedTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                            std::vector<Vertex>& vertices, std::vector<int>& indices) {
  float uLo = std::min({a.uv.x, b.uv.x, c.uv.x}), uHi = std::max({a.uv.x, b.uv.x, c.uv.x});
  float vLo = std::min({a.uv.y, b.uv.y, c.uv.y}), vHi = std::max({a.uv.y, b.uv.y, c.uv.y});
  if (!std::isfinite(uLo + uHi + vLo + vHi)) return false;
  int i0, i1, j0, j1;
  CellRange(uLo, uHi, i0, i1);
  CellRange(vLo, vHi, j0, j1);
  double cells = (static_cast<double>(i1) - i0 + 1) * (static_cast<double>(j1) - j0 + 1);
  const bool clamped = cells > kMaxRepeatCells;
  if (clamped) {
    i1 = i0;
    j1 = j0;
  }
  std::vector<Vertex> poly, row, scratch;
  for (int j = j0; j <= j1; ++j) {
    row = {a, b, c};
    if (j1 > j0) {
      ClipAgainst(row, 1, static_cast<float>(j), 1, scratch);
      ClipAgainst(row, 1, static_cast<float>(j + 1), -1, scratch);
    }
    for (int i = i0; i <= i1; ++i) {
      poly = row;
      if (i1 > i0) {
        ClipAgainst(poly, 0, static_cast<float>(i), 1, scratch);
        ClipAgainst(poly, 0, static_cast<float>(i + 1), -1, scratch);
      }
      EmitFan(poly, {static_cast<float>(i), static_cast<float>(j)}, vertices, indices);
    }
  }
  return clamped;
}

}  // namespace engine
