/*
 * Computes one centred rect with the wanted proportions and writes it to the active children that
 * have a RectTransform, so they all overlap in the same cell.
 */
#include "engine/ui/aspect_ratio_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Rect AspectRatioFitter::Fit(const Rect& frame) const {
  if (aspectRatio <= 0 || frame.width <= 0 || frame.height <= 0) return frame;
  // Tries the full width first and falls back to the full height: a ratio of 2 in a 100 x 40 frame
  // needs a height of 50, so it becomes 80 x 40, moved 10 right.
  float width = frame.width, height = frame.width / aspectRatio;
  if (height > frame.height) {
    height = frame.height;
    width = frame.height * aspectRatio;
  }
  return {frame.x + (frame.width - width) / 2, frame.y + (frame.height - height) / 2, width,
          height};
}

void AspectRatioFitter::LayoutChildren(const Rect& ownRect) {
  const Rect cell = Fit(ownRect);
  for (SceneObject* child : object().children()) {
    if (!child->activeSelf() || child->destroyed()) continue;
    RectTransform* rt = child->Get<RectTransform>();
    if (!rt) continue;
    rt->anchorMin = rt->anchorMax = {0, 0};
    // Relative to ownRect's corner; the pivot's share of the cell is added because the position is
    // that of the pivot.
    rt->anchoredPosition = {cell.x - ownRect.x + rt->pivot.x * cell.width,
                            cell.y - ownRect.y + rt->pivot.y * cell.height};
    rt->sizeDelta = {cell.width, cell.height};
  }
}

}  // namespace engine
