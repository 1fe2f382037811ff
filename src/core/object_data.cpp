/*
 * Makes one pool copy from a template, leaves it inactive and queues it at either end of the
 * pool's list.
 */
#include "core/object_data.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

engine::SceneObject* ObjectData::AddObject(bool isNew) {
  engine::Engine& eng = engine::Engine::Get();
  engine::SceneObject* parent = objectParent.get();
  engine::SceneObject* copy = eng.templates().Instantiate(eng.scenes(), dataObject, parent);
  if (!copy) {
    engine::Log::Error("Pool \"{}\": template \"{}\" gave no copy", name, dataObject);
    return nullptr;
  }
  if (parent) copy->SetParent(parent, true, 0);
  // Set after the parent, so the copy ends at the world origin wherever the parent is.
  copy->transform().SetPosition({0, 0, 0});
  copy->SetActive(false);
  if (isNew)
    objectList.emplace_front(copy);
  else
    objectList.emplace_back(copy);
  return copy;
}
