/*
 * Maps layer names to indices and keeps a row of bits for each layer, telling which layers it
 * collides with. Names are only ever appended here, so an index keeps its meaning.
 */
#include "engine/physics/physics_layers.h"

#include "engine/core/log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  // All bits set: layers collide with each other and themselves until SetCollision clears a pair.
  _mask.fill(~0u);
  _names.emplace_back("Default");
}

int PhysicsLayers::FindLayer(const std::string& name) const {
  for (size_t i = 0; i < _names.size(); ++i)
    if (_names[i] == name) return static_cast<int>(i);
  return -1;
}

int PhysicsLayers::LayerIndex(const std::string& name) {
  if (name.empty()) {
    Log::Error("A physics layer needs a name");
    return -1;
  }
  // Looking first lets a known name return its index even when the table is full.
  int found = FindLayer(name);
  if (found >= 0) return found;
  if (layerCount() >= kMaxLayers) {
    Log::Error("Cannot add physics layer \"{}\": all {} layers are in use", name, kMaxLayers);
    return -1;
  }
  _names.push_back(name);
  return layerCount() - 1;
}

std::string PhysicsLayers::LayerName(int index) const {
  if (index < 0 || index >= layerCount()) return {};
  return _names[static_cast<size_t>(index)];
}

bool PhysicsLayers::Collides(int a, int b) const {
  a = Clamp(a);
  b = Clamp(b);
  return (_mask[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) {
    Log::Error("SetCollision({}, {}): layer indices run from 0 to {}", a, b, kMaxLayers - 1);
    return;
  }
  // Both rows are written to keep the table symmetric: clearing 1 and 3 drops bit 3 of row 1 and
  // bit 1 of row 3.
  auto set = [&](int row, int bit) {
    uint32_t flag = 1u << bit;
    auto& m = _mask[static_cast<size_t>(row)];
    m = collide ? (m | flag) : (m & ~flag);
  };
  set(a, b);
  set(b, a);
  ++_version;
}

}  // namespace engine
