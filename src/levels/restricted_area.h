#pragma once
// The look and parts of a level scene's "RestrictedArea" object, for whoever builds level
// scenes: the layer "dash", a hatched white area at 20 % opacity, a white dashed top edge, the
// mesh collider that taps are tested against and the CreateMesh behaviour that builds them all
// from the object's marker children when a REVERSE level is prepared.

namespace engine {
class SceneObject;
}

namespace content {

/// Opacity of the hatched area.
inline constexpr float kRestrictedAreaOpacity = 0.2f;

/// Adds the restricted area's parts to `area` (named "RestrictedArea", at the world origin).
/// Its markers are children the caller adds, left to right along the area's top edge.
void BuildRestrictedArea(engine::SceneObject& area);

}  // namespace content
