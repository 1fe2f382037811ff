/*
 * Looks up a registered builder by name and runs it on a newly created root object.
 */
#include "engine/core/templates.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace engine {

void Templates::Register(const std::string& name, Builder builder) {
  _builders[name] = std::move(builder);
}

SceneObject* Templates::Instantiate(SceneManager& scenes, const std::string& name,
                                    SceneObject* parent) {
  auto it = _builders.find(name);
  if (it == _builders.end()) {
    Log::Error("No object template named \"{}\"", name);
    return nullptr;
  }
  // A builder that instantiates another template nests this scope, so both trees wake together
  // when the outermost closes.
  BuildScope scope(scenes);
  // "Prefabs/Buckets/Basic" names the root "Basic".
  auto slash = name.find_last_of('/');
  SceneObject& root =
      scenes.CreateObject(slash == std::string::npos ? name : name.substr(slash + 1), parent);
  it->second(root);
  return &root;
}

}  // namespace engine
