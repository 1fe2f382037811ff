#pragma once
// The restricted area of REVERSE mode, on the level scene's object "RestrictedArea": a mesh
// built from the marker points (the object's direct children, whose world positions trace the
// area's upper edge from one side to the other) down to y = -height, shown as a hatched area
// with a dashed top edge and given to a mesh collider on the "dash" layer, so that taps on it
// release no ball.
//
// The mesh has two vertices per marker (the marker, and the point straight below it at
// -height), one texture repeat per marker along the edge, and two triangles per marker; the
// last marker's pair closes back to the first. Marker positions are used unchanged as the
// mesh's local coordinates, so the area object sits at the world origin.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Mesh;
class MeshCollider;
class MeshRenderer;
}  // namespace engine

class CreateMesh : public engine::Behaviour {
 public:
  /// Shows the area (set by the scene).
  engine::MeshRenderer* filter = nullptr;
  /// Shows the area's top edge as a dashed line (set by the scene; none: no line).
  engine::MeshRenderer* edgeFilter = nullptr;
  /// The marker positions read at the last build.
  std::vector<engine::Vec3> points;
  /// The area reaches down to y = -height (marker coordinates).
  float height = 5;
  /// Build on the first frame as well.
  bool test = false;
  /// The mesh of the last build (also held by the collider).
  std::shared_ptr<engine::Mesh> mesh;
  /// The object's mesh collider, taken at each build.
  engine::MeshCollider* meshCollider = nullptr;

  /// Builds (or rebuilds) the area and its collider; markers are read again and hidden.
  void DrawRestictedArea() { GenerateMesh(); }

  /// Width of the dashed top edge and length of one dash and gap, world units.
  static constexpr float kEdgeWidth = 0.06f;
  static constexpr float kDashLength = 0.3f;

  void OnFirstFrame() override;

 private:
  void GenerateMesh();
  void ReadMarkers();
  void FillMesh(engine::Mesh& target) const;
  /// The triangles that face the camera (clockwise on screen): the strips under the edge.
  /// The closing pair faces away and only closes the collider's outline.
  std::shared_ptr<engine::Mesh> FacingMesh() const;
  std::shared_ptr<engine::Mesh> EdgeMesh() const;
};
