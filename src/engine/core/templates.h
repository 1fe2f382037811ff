#pragma once
// Object templates: builders registered by name or resource path ("Prefabs/Buckets/Basic").
// A copy is a fresh build of the template's object tree.

#include <functional>
#include <map>
#include <string>

namespace engine {

class SceneObject;
class SceneManager;

class Templates {
 public:
  /// Fills the root object (already named after the template) with components and children.
  using Builder = std::function<void(SceneObject& root)>;

  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return _builders.count(name) > 0; }
  /// Builds a copy under parent (or as a root of the active scene). Its behaviours wake once
  /// the whole tree exists. Unknown name: logs an error and answers nullptr.
  SceneObject* Instantiate(SceneManager& scenes, const std::string& name,
                           SceneObject* parent = nullptr);

 private:
  std::map<std::string, Builder> _builders;
};

}  // namespace engine
