/*
 * Picks a column count, derives the rows from it, aligns the whole block inside the padded rect
 * and then places each child in its cell.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

int GridLayout::ColumnsFor(float width, int childCount) const {
  int cols = columns;
  if (cols <= 0) {
    float step = cellSize.x + spacing.x;
    // The last column has no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x) / step)) : 1;
  }
  // Never more columns than children, so a single short row is aligned by the cells it really
  // fills.
  return std::clamp(cols, 1, std::max(1, childCount));
}

void GridLayout::LayoutChildren(const Rect& ownRect) {
  auto children = LaidOutChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  Rect inner = Inner(ownRect);
  int cols = ColumnsFor(inner.width, n);
  // Rounds up: 7 children in 3 columns take 3 rows.
  int rows = (n + cols - 1) / cols;
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float left = inner.x + (inner.width - blockW) * HorizontalShare(childAlignment);
  float top = inner.yMax() - (inner.height - blockH) * VerticalShareFromTop(childAlignment);
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int row = i / cols, col = i % cols;
    if (fromRight) col = cols - 1 - col;
    if (fromBottom) row = rows - 1 - row;
    Rect cell{left + col * (cellSize.x + spacing.x),
              top - row * (cellSize.y + spacing.y) - cellSize.y, cellSize.x, cellSize.y};
    Place(*children[i], ownRect, cell);
  }
}

}  // namespace engine
