#pragma once
// Named physics layers and the matrix of which layers collide with which. Objects carry a layer
// index (SceneObject::layer); the physics world reads this table for every new pair of shapes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PhysicsLayers {
 public:
  /// At most this many layers exist (indices 0 … kMaxLayers-1).
  static constexpr int kMaxLayers = 32;

  /// Starts with "Default" (0) alone, colliding with everything; users add their own layers
  /// (LayerIndex) before they put objects on them.
  PhysicsLayers();

  /// The index of the named layer, created (colliding with every layer) if it is new.
  /// Returns -1 and logs an error for an empty name or when all kMaxLayers are taken.
  int LayerIndex(const std::string& name);
  /// The index of the named layer, or -1 if there is none; never creates.
  int FindLayer(const std::string& name) const;
  /// The name of layer i, or "" for an index that names no layer.
  std::string LayerName(int index) const;
  int layerCount() const { return static_cast<int>(_names.size()); }

  /// Whether shapes on layers a and b collide (and trigger each other). Indices outside the
  /// table are treated as "Default". Symmetric.
  bool Collides(int a, int b) const;
  /// Sets whether layers a and b collide; both ways. Out-of-range indices are refused with an
  /// error. Existing touching pairs are re-examined at the next step.
  void SetCollision(int a, int b, bool collide);

  /// Bumped on every matrix change, so the world knows to re-filter existing pairs.
  unsigned version() const { return _version; }

 private:
  static int Clamp(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : 0; }
  std::vector<std::string> _names;
  std::array<uint32_t, kMaxLayers> _mask;
  unsigned _version = 0;
};

}  // namespace engine
