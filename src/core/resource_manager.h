#pragma once
// Holds the pool definitions of the main scene and builds every pool once.

#include <map>
#include <string>
#include <vector>

#include "core/mono_singleton.h"
#include "core/object_data.h"

class ResourceManager : public MonoSingleton<ResourceManager> {
 public:
  /// Pool definitions set by the scene before the manager wakes: gameplay objects, UI objects,
  /// effects. Built in that order, each in array order. They must not be resized afterwards
  /// (the name map points into them).
  std::vector<ObjectData> objectDefaultDataPool;
  std::vector<ObjectData> uiDataPool;
  std::vector<ObjectData> effectDataPool;
  /// Pool name to its definition; the first definition of a name wins.
  std::map<std::string, ObjectData*> objectDataDictionary;

  /// Builds every pool (runs once, through the singleton's initialisation step).
  void Init() override;
  /// The pool of that name, or nullptr when no definition has it.
  ObjectData* GetObject(const std::string& name);
  /// One more copy for an expanding pool (at the front when isNew, else at the end); a pool
  /// that may not expand, or an unknown name, is left as it is.
  void AddObject(const std::string& name, bool isNew);

 private:
  void Build(std::vector<ObjectData>& definitions);
};
