#pragma once
// Nine ways to place a block inside a rect (texts, layout groups' children).

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// 0 left, 0.5 centre, 1 right.
constexpr float HorizontalShare(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
/// 0 upper, 0.5 middle, 1 lower (measured downwards from the top).
constexpr float VerticalShareFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine
