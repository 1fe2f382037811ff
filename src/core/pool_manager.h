#pragma once
// The facade through which the game takes pooled objects by pool name and gives them back.
// A copy is free exactly when it is inactive.

#include <deque>
#include <string>

#include "core/mono_singleton.h"
#include "core/resource_manager.h"
#include "engine/core/math.h"

class PoolManager : public MonoSingleton<PoolManager> {
 public:
  /// The main scene's ResourceManager, linked by the scene; when unset, its instance is used.
  engine::Weak<ResourceManager> resourceManager;

  /// An active copy from the named pool, moved to the end of the pool's list. When the front
  /// copy is in use an expanding pool grows by one; a pool that may not expand hands out the
  /// copy taken longest ago again, still in use. nullptr (and an error) only for an unknown
  /// name or a pool without copies.
  engine::SceneObject* GetObject(const std::string& name);
  /// The same, then places the copy at a world position and world rotation (degrees).
  engine::SceneObject* GetObject(const std::string& name, engine::Vec3 position, float rotation);
  /// Makes obj inactive under its pool's parent; the list order stays. Objects not in the pool
  /// are ignored.
  void ResetObject(const std::string& name, engine::SceneObject* obj);
  /// Makes every copy of the pool inactive under its pool's parent, in list order.
  void ResetAllObjectList(const std::string& name);
  /// Moves obj to the front of its pool's list.
  void RemoveAddObjectToList(const std::string& name, engine::SceneObject* obj);
  /// The pool's list itself, or nullptr for an unknown name.
  std::deque<engine::Weak<engine::SceneObject>>* GetObjectPool(const std::string& name);

 private:
  ResourceManager* resources();
  ObjectData* Pool(const std::string& name);
  static void ReturnToPool(ObjectData& data, engine::SceneObject& obj);
};
