#pragma once
// Lays the children out in a grid of equal cells, row by row from the start corner (level
// buttons on a page, store tiles).

#include <string>

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayout : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };

  /// Size of every cell, UI units.
  Vec2 cellSize{100, 100};
  /// Gap between columns (x) and rows (y), UI units.
  Vec2 spacing{0, 0};
  /// Cells per row; 0 fits as many as the padded width takes (at least one).
  int columns = 0;
  Corner startCorner = Corner::UpperLeft;

  /// Cells per row for a rect of this width.
  int ColumnsFor(float width, int childCount) const;
  void LayoutChildren(const Rect& ownRect) override;

  std::string className() const override { return "GridLayout"; }
};

}  // namespace engine
