/*
 * Hands out pooled objects by name and takes them back, working on lists that the ResourceManager
 * owns. Taking a copy activates it and rotates it to the end of its list, while returning one only
 * deactivates and reparents it. The front copy is therefore the one to try next.
 */
#include "core/pool_manager.h"

#include <algorithm>

#include "engine/core/log.h"

ResourceManager* PoolManager::resources() {
  if (ResourceManager* linked = resourceManager.get()) return linked;
  return ResourceManager::instance();
}

ObjectData* PoolManager::Pool(const std::string& name) {
  ResourceManager* manager = resources();
  ObjectData* data = manager ? manager->GetObject(name) : nullptr;
  if (!data) engine::Log::Error("No object pool named \"{}\"", name);
  return data;
}

engine::SceneObject* PoolManager::GetObject(const std::string& name) {
  ObjectData* data = Pool(name);
  if (!data) return nullptr;
  auto& list = data->objectList;
  // A copy destroyed by its user cannot be handed out again: drop it and make a fresh one so
  // the pool keeps its size.
  while (!list.empty() && !list.front().get()) {
    engine::Log::Warning("Pool \"{}\" lost a copy; a new one replaces it", name);
    list.pop_front();
    // The new copy lands at the front and ends the loop; if the template gives none, the list
    // shrinks with each pass until it is empty.
    data->AddObject(true);
  }
  if (list.empty()) {
    engine::Log::Error("Pool \"{}\" holds no copy to hand out", name);
    return nullptr;
  }
  // With A and B both in use, an expanding pool puts a new C in front and hands it out, leaving A,
  // B, C; a fixed pool hands out A again, leaving B, A.
  if (list.front()->activeSelf()) resources()->AddObject(name, true);
  engine::SceneObject* copy = list.front().get();
  copy->SetActive(true);
  list.pop_front();
  list.emplace_back(copy);
  return copy;
}

engine::SceneObject* PoolManager::GetObject(const std::string& name, engine::Vec3 position,
                                            float rotation) {
  engine::SceneObject* copy = GetObject(name);
  if (!copy) return nullptr;
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  return copy;
}

void PoolManager::ReturnToPool(ObjectData& data, engine::SceneObject& obj) {
  obj.SetActive(false);
  if (engine::SceneObject* parent = data.objectParent.get()) obj.SetParent(parent, true);
}

void PoolManager::ResetObject(const std::string& name, engine::SceneObject* obj) {
  ObjectData* data = Pool(name);
  if (!data || !obj) return;
  for (auto& copy : data->objectList)
    if (copy.get() == obj) {
      ReturnToPool(*data, *obj);
      return;
    }
}

void PoolManager::ResetAllObjectList(const std::string& name) {
  ObjectData* data = Pool(name);
  if (!data) return;
  for (auto& copy : data->objectList)
    if (engine::SceneObject* obj = copy.get()) ReturnToPool(*data, *obj);
}

// An object that was not in the list is added as well, and its active state stays as it is.
void PoolManager::RemoveAddObjectToList(const std::string& name, engine::SceneObject* obj) {
  ObjectData* data = Pool(name);
  if (!data || !obj) return;
  auto& list = data->objectList;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& copy) { return copy.get() == obj; });
  if (it != list.end()) list.erase(it);
  list.emplace_front(obj);
}

std::deque<engine::Weak<engine::SceneObject>>* PoolManager::GetObjectPool(const std::string& name) {
  ObjectData* data = Pool(name);
  return data ? &data->objectList : nullptr;
}
