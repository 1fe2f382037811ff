#pragma once
// A scene: a build index, a name and its ordered root objects. The SceneManager owns the
// objects; a scene only lists its roots.

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Build index: 0 is the main scene, level scenes have their own; -1 is the persistent scene.
  int buildIndex() const { return _buildIndex; }
  const std::string& name() const { return _name; }
  const std::vector<SceneObject*>& roots() const { return _roots; }
  bool loaded() const { return _loaded; }

  /// A builder that cannot build the scene says why before it answers false; the load that
  /// asked for the scene reports it (AsyncOperation::failure).
  void Refuse(std::string why) { _refusal = std::move(why); }
  const std::string& refusal() const { return _refusal; }

 private:
  friend class SceneManager;
  friend class SceneObject;
  int _buildIndex;
  std::string _name;
  std::vector<SceneObject*> _roots;
  bool _loaded = false;
  bool _unloading = false;
  std::string _refusal;
};

}  // namespace engine
