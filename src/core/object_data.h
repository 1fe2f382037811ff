#pragma once
// One object pool: a named list of copies of one object template under a parent of its own.
//
// Pool order: a copy that is taken goes to the end of objectList; a copy made while the pool
// runs out goes to the front. Returning a copy (making it inactive) does not move it. So the
// front copy is the one taken longest ago (or a fresh one), and whether the pool has a free
// copy is judged by the front copy alone.

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

struct ObjectData {
  /// The pool's name; the key of every pool operation.
  std::string name;
  /// Copies made when the pool is built.
  int count = 0;
  /// Name of the object template that is copied.
  std::string dataObject;
  /// Whether a new copy may be made when the front copy is in use.
  bool shouldExpand = false;
  /// The object the copies hang under; made by the build step.
  engine::Weak<engine::SceneObject> objectParent;
  /// The copies in pool order. References are weak: a copy destroyed by mistake reads as null
  /// instead of dangling.
  std::deque<engine::Weak<engine::SceneObject>> objectList;

  /// Makes one inactive copy of dataObject under objectParent at the world origin, at the front
  /// of objectList when isNew, else at the end. Answers nullptr (and logs) when the template
  /// is unknown.
  engine::SceneObject* AddObject(bool isNew);
};
