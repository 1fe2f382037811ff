#pragma once
// Makes the objects of a checked level scene in the active scene (the one being loaded): each
// object with its layer, transform, sprite or shape, physics body, collider and behaviours,
// then its children. Behaviours wake only when the whole tree exists, with their authored
// fields already written, so exit portals are there when entry portals look for them.

#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

class BehaviourRegistry;
struct LevelSceneDescription;

class LevelSceneBuilder {
 public:
  /// Builds every object; returns the root objects in file order. Precondition: the scene
  /// was accepted by LevelSceneFile with the same registry.
  static std::vector<engine::SceneObject*> Build(const LevelSceneDescription& scene,
                                                 const BehaviourRegistry& registry);
};

}  // namespace content
