#pragma once
// How each kind of obstacle reads at a glance. A level file gives an obstacle its shape and its
// body's colour (a translucent dark, so it is a deeper shade of whatever band it is played in);
// over that body the builder draws the marks of its kind, in translucent black and white so
// they too belong to every band:
//   bar      a dark outline and a light edge along its top, like a bevel;
//   peg      a light ring and a light stud at its centre;
//   pad      (a shape that pulses, `Scale`) a light face, a bright ring and an inner ring;
//   flipper  (a shape that flips, `Flip`) a light outline and a pivot at its centre;
//   arrow    (`Arrow`) a dark outline round its strip of chevrons.
// Portals bring their own rings and glow. The marks are meshes on children of the obstacle
// ("Rim", "Shine", "Ring", "Pivot"), drawn in its order just after its body; their widths are
// world units at the obstacle's own scale (a stretched arrow keeps an even outline).

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
}

namespace content {

struct ObjectDescription;

enum class ObstacleKind { None, Bar, Peg, Pad, Flipper, Arrow };

/// The kind an object's description makes it: None for what is not a drawn solid obstacle
/// or an arrow (portals, triggers, decorations, markers).
ObstacleKind KindOf(const ObjectDescription& d);
/// The name of a kind, for messages and tests ("bar", "peg", ...; "none").
std::string_view KindName(ObstacleKind kind);

/// Adds the marks of the object's kind as children of `object` (built from `d`).
void AddKindLooks(engine::SceneObject& object, const ObjectDescription& d);

/// A convex outline moved inwards by `width` (its edges parallel to the old ones), in the same
/// order; empty when the outline is too small for it.
std::vector<engine::Vec2> Inset(const std::vector<engine::Vec2>& outline, float width);

}  // namespace content
