#pragma once
// Lays the children out in a row, left to right, each at its own size.

#include <string>

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalLayout : public LayoutGroup {
 public:
  /// Gap between neighbours, UI units.
  float spacing = 0;
  /// Children take the padded height instead of their own.
  bool expandHeight = false;

  void LayoutChildren(const Rect& ownRect) override;
  std::string className() const override { return "HorizontalLayout"; }
};

}  // namespace engine
