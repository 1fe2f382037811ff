#pragma once
// Lays the children out in a column, top to bottom, each at its own size.

#include <string>

#include "engine/ui/layout_group.h"

namespace engine {

class VerticalLayout : public LayoutGroup {
 public:
  /// Gap between neighbours, UI units.
  float spacing = 0;
  /// Children take the padded width instead of their own.
  bool expandWidth = false;

  void LayoutChildren(const Rect& ownRect) override;
  std::string className() const override { return "VerticalLayout"; }
};

}  // namespace engine
