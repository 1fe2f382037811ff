#pragma once
// Repeating textures on SDL_RenderGeometry, which clamps texture coordinates to 0..1 instead
// of wrapping them. A triangle whose coordinates span several repeats is cut along the whole
// u and v lines into pieces that each lie inside one repeat; every piece then maps its
// coordinates back into 0..1. Positions and colours are interpolated linearly along the cuts,
// which is exact for flat 2D triangles. The cost grows with the number of repeats a triangle
// covers, so a strip tiled 15 times costs about 30 triangles.

#include <vector>

#include "engine/render/graphics.h"

namespace engine {

/// The most repeats one triangle is cut into; beyond it the triangle is drawn once with its
/// coordinates clamped, so a runaway tiling cannot stall a frame.
constexpr int kMaxRepeatCells = 4096;

/// Appends the pieces of one triangle to vertices/indices. The input coordinates are in
/// repeats (any range); the output coordinates lie in 0..1 and keep the input orientation.
/// Answers whether the triangle repeated more than kMaxRepeatCells times and was clamped (the
/// caller says so in the log, once).
bool AppendRepeatedTriangle(const Vertex& a, const Vertex& b, const Vertex& c,
                            std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
