#pragma once
// Draws a run-time mesh with its object's world transform and its own material copy.

#include <memory>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, Material material)
      : _mesh(std::move(mesh)), _material(std::move(material)) {}

  /// The mesh shown (shared: a collider may hold the same mesh). Null shows nothing.
  const std::shared_ptr<Mesh>& mesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

  /// This renderer's own material; changes affect this renderer only.
  Material& material() { return _material; }
  const Material& material() const { return _material; }
  void SetMaterial(Material material) { _material = std::move(material); }

  /// The world box of the mesh's vertices after the object's transform.
  Rect bounds() const override;
  void Draw(RenderContext& context) const override;

 private:
  std::shared_ptr<Mesh> _mesh;
  Material _material;
  mutable bool _warnedClamped = false;
};

}  // namespace engine
