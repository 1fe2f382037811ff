#pragma once
// A level scene as read from its file and checked: a tree of objects with their transforms,
// looks, physics and behaviours. Building it (LevelSceneBuilder) cannot fail, so a level is
// either refused whole at load or made whole. The file format is docs/level-format.md.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace content {

/// A drawn shape (a mesh), or the outline a collider takes from it.
struct ShapeDescription {
  enum class Kind { Box, Circle, Polygon };
  Kind kind = Kind::Box;
  /// Box: width and height in the object's local units.
  engine::Vec2 size{1, 1};
  /// Circle: radius in local units.
  float radius = 0.5f;
  /// Polygon: corners in local units, in order round the outline.
  std::vector<engine::Vec2> points;
};

struct LookDescription {
  ShapeDescription shape;
  /// Procedural texture name; empty paints the plain colour.
  std::string texture;
  engine::Color color{0, 0, 0, 0.3f};
  engine::Vec2 tiling{1, 1};
  int order = 0;
};

struct SpriteDescription {
  std::string texture;
  engine::Color color = engine::Color::White();
  int order = 0;
};

struct ColliderDescription {
  enum class Kind { Box, Circle, Polygon, Edge };
  Kind kind = Kind::Box;
  ShapeDescription shape;
  /// Edge: the chain's points in local units.
  std::vector<engine::Vec2> points;
  engine::Vec2 offset;
  bool trigger = false;
  float bounciness = 0.2f;
  float friction = 0.2f;
};

enum class BodyKind { None, Static, Kinematic, Dynamic };

struct BehaviourDescription {
  /// The registry's class name.
  std::string type;
  /// Field name to value; every one checked against its type.
  std::vector<std::pair<std::string, nlohmann::json>> fields;
};

struct ObjectDescription {
  std::string name;
  bool active = true;
  engine::Vec3 position;
  float rotation = 0;
  engine::Vec3 scale = engine::Vec3::One();
  std::string layer = "Default";
  std::optional<SpriteDescription> sprite;
  std::optional<LookDescription> shape;
  std::optional<ColliderDescription> collider;
  BodyKind body = BodyKind::None;
  std::vector<BehaviourDescription> behaviours;
  std::vector<ObjectDescription> children;

  bool HasBehaviour(const std::string& type) const;
  const BehaviourDescription* FindBehaviour(const std::string& type) const;
};

struct LevelSceneDescription {
  /// Where it was read from (messages name it).
  std::string file;
  /// The level's idea in a few words.
  std::string about;
  std::vector<ObjectDescription> objects;

  /// The first object of that name, depth first, or nullptr.
  const ObjectDescription* Find(const std::string& name) const;
};

}  // namespace content
