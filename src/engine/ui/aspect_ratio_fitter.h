#pragma once
// Keeps a picture's proportions inside a frame: the active children of its object (those with
// a RectTransform) are each given the largest rect of aspectRatio (width / height) that fits
// inside the object's rect, centred in it. A store tile's icon frame carries one, so pictures
// of any shape show undistorted.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class AspectRatioFitter : public Behaviour, public LayoutController {
 public:
  /// Width divided by height of the children's rects; a value not above 0 fills the frame.
  float aspectRatio = 1;

  /// The largest rect of aspectRatio inside `frame`, centred in it (the frame itself for an
  /// aspect ratio not above 0 or an empty frame).
  Rect Fit(const Rect& frame) const;
  void LayoutChildren(const Rect& ownRect) override;

  std::string className() const override { return "AspectRatioFitter"; }
};

}  // namespace engine
