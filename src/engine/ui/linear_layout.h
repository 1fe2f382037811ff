#pragma once
// Lays the children out in one line, each at its own size: a row from left to right, or a
// column from top to bottom. The block of children sits in the padded rect as childAlignment
// says, along the line and across it.

#include <string>

#include "engine/ui/layout_group.h"

namespace engine {

class LinearLayout : public LayoutGroup {
 public:
  enum class Axis {
    /// A row, first child at the left.
    Horizontal,
    /// A column, first child at the top.
    Vertical,
  };

  Axis axis = Axis::Horizontal;
  /// Gap between neighbours, UI units.
  float spacing = 0;
  /// Children take the padded size across the line (a row's height, a column's width)
  /// instead of their own.
  bool expandAcross = false;

  void LayoutChildren(const Rect& ownRect) override;
  std::string className() const override { return "LinearLayout"; }

 private:
  /// Where a child of this size starts across the line: its bottom in a row, its left in a
  /// column.
  float AcrossStart(const Rect& inner, Vec2 size) const;
};

}  // namespace engine
