/*
 * Walks a canvas in drawing order, collects the graphics hit by the point, and turns the collected
 * part round so that the front one comes first.
 */
#include "engine/ui/ui_raycaster.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void UiRaycaster::Raycast(Canvas& canvas, Vec2 screenPoint, std::vector<UiRaycastResult>& hits) {
  size_t first = hits.size();
  UiTree::Walk(canvas, [&](const UiNode& node) {
    // Groups that let touches through do so for everything below them as well.
    if (!node.blocksRaycasts) return false;
    for (auto& c : node.object->components()) {
      auto* g = ComponentCast<Graphic>(c.get());
      if (g && g->enabled() && g->raycastTarget && g->shown() && g->HitTest(node, screenPoint))
        hits.push_back({g, node.object, &canvas});
    }
    return true;
  });
  // Only this call's entries are reversed: with two hits already present, adding A, B, C leaves
  // those two first, followed by C, B, A.
  std::reverse(hits.begin() + static_cast<long>(first), hits.end());
}

}  // namespace engine
