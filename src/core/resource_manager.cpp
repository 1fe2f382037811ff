#include "core/resource_manager.h"

#include "engine/core/engine.h"

void ResourceManager::Init() {
  Build(objectDefaultDataPool);
  Build(uiDataPool);
  Build(effectDataPool);
}

void ResourceManager::Build(std::vector<ObjectData>& definitions) {
  for (ObjectData& data : definitions) {
    data.objectList.clear();
    data.objectParent.Reset(&engine::Scenes().CreateObject(data.name));
    for (int i = 0; i < data.count; ++i) data.AddObject(false);
    // A later definition with a taken name still gets its copies, but is never found by name.
    objectDataDictionary.emplace(data.name, &data);
  }
}

ObjectData* ResourceManager::GetObject(const std::string& name) {
  auto it = objectDataDictionary.find(name);
  return it == objectDataDictionary.end() ? nullptr : it->second;
}

void ResourceManager::AddObject(const std::string& name, bool isNew) {
  ObjectData* data = GetObject(name);
  if (data && data->shouldExpand) data->AddObject(isNew);
}
