/*
 * Turns a checked level description into live scene objects by walking its tree depth first. Build
 * opens a BuildScope and calls BuildObject for each root; that creates the object under its
 * parent, places it, adds looks, physics and behaviours in that order, then recurses into the
 * children. Nothing here reports a problem: registry entries, fields and outlines are used as
 * found, because the reader accepted the description against the same registry. The scope stays
 * open until the last root is built, which is what holds back the behaviours' creation hooks.
 */
#include "levels/level_scene_builder.h"

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/edge_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "levels/behaviour_registry.h"
#include "levels/level_scene_description.h"
#include "levels/obstacle_looks.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kCircleSegments = 32;

// Corners in local units round the object's origin, in outline order, which MakeMesh needs for its
// fan. A box of size 4 by 2 gives (-2, -1), (2, -1), (2, 1), (-2, 1). Polygon corners keep the
// order of the file.
std::vector<Vec2> Outline(const ShapeDescription& shape) {
  switch (shape.kind) {
    case ShapeDescription::Kind::Box: {
      Vec2 h = shape.size * 0.5f;
      return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    }
    case ShapeDescription::Kind::Circle: {
      std::vector<Vec2> points;
      for (int i = 0; i < kCircleSegments; ++i) {
        // The last index is 31, one step of 11.25 degrees short of a full turn, so the first point
        // is not repeated at the end.
        float a = 2 * 3.14159265f * static_cast<float>(i) / kCircleSegments;
        points.push_back({std::cos(a) * shape.radius, std::sin(a) * shape.radius});
      }
      return points;
    }
    case ShapeDescription::Kind::Polygon:
      return shape.points;
  }
  return {};
}

// A convex outline as a triangle fan; texture coordinates span the outline's box once.
std::shared_ptr<engine::Mesh> MakeMesh(const std::string& name, const ShapeDescription& shape) {
  std::vector<Vec2> outline = Outline(shape);
  // front() needs at least one corner: the reader refuses polygons with fewer than three, and
  // boxes and circles have fixed counts.
  Vec2 lo = outline.front(), hi = lo;
  for (Vec2 p : outline) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Vec3> normals;
  for (Vec2 p : outline) {
    vertices.push_back({p.x, p.y, 0});
    // In an outline reaching from x = -2 to x = 2, a corner at x = 1 gets u = 3 / 4 = 0.75.
    uv.push_back({(p.x - lo.x) / (hi.x - lo.x), (p.y - lo.y) / (hi.y - lo.y)});
    normals.push_back({0, 0, 1});
  }
  // Every triangle shares corner 0, so n corners give n - 2 triangles: a box yields 0, 1, 2 and 0,
  // 2, 3.
  std::vector<int> triangles;
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
    triangles.insert(triangles.end(), {0, i, i + 1});
  auto mesh = std::make_shared<engine::Mesh>(name);
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(std::move(uv));
  mesh->SetNormals(std::move(normals));
  mesh->SetTriangles(std::move(triangles));
  return mesh;
}

void AddLooks(SceneObject& object, const ObjectDescription& d) {
  auto& textures = engine::Engine::Get().textures();
  if (d.sprite) {
    auto& renderer =
        object.Add<engine::SpriteRenderer>(textures.MakeSprite(d.sprite->texture), d.sprite->color);
    renderer.SetSortingOrder(d.sprite->order);
  }
  if (d.shape) {
    engine::Material material;
    material.name = d.name;
    material.color = d.shape->color;
    if (!d.shape->texture.empty()) material.mainTexture = textures.Get(d.shape->texture);
    material.tiling = d.shape->tiling;
    auto& renderer =
        object.Add<engine::MeshRenderer>(MakeMesh(d.name, d.shape->shape), std::move(material));
    renderer.SetSortingOrder(d.shape->order);
    AddKindLooks(object, d);
  }
}

void AddPhysics(SceneObject& object, const ObjectDescription& d) {
  switch (d.body) {
    case BodyKind::None:
      break;
    case BodyKind::Static:
      object.Add<engine::PhysicsBody>(engine::BodyType::Static);
      break;
    case BodyKind::Kinematic:
      object.Add<engine::PhysicsBody>(engine::BodyType::Kinematic);
      break;
    case BodyKind::Dynamic:
      object.Add<engine::PhysicsBody>(engine::BodyType::Dynamic);
      break;
  }
  // Body and collider are independent: a body may come without a collider, and a collider with
  // BodyKind::None gets no PhysicsBody here.
  if (!d.collider) return;
  const ColliderDescription& c = *d.collider;
  // Each of the four kinds sets this pointer, and the shared settings after the switch go through
  // it, so a new kind needs its own case.
  engine::Collider* collider = nullptr;
  switch (c.kind) {
    case ColliderDescription::Kind::Box:
      collider = &object.Add<engine::BoxCollider>(c.shape.size);
      break;
    case ColliderDescription::Kind::Circle:
      collider = &object.Add<engine::CircleCollider>(c.shape.radius);
      break;
    case ColliderDescription::Kind::Polygon:
      collider = &object.Add<engine::PolygonCollider>(c.shape.points);
      break;
    // Only an edge reads c.points; the other kinds take their geometry from c.shape.
    case ColliderDescription::Kind::Edge:
      collider = &object.Add<engine::EdgeCollider>(c.points);
      break;
  }
  collider->SetOffset(c.offset);
  collider->SetTrigger(c.trigger);
  collider->SetBounciness(c.bounciness);
  collider->SetFriction(c.friction);
}

void AddBehaviours(SceneObject& object, const ObjectDescription& d,
                   const BehaviourRegistry& registry) {
  for (const BehaviourDescription& b : d.behaviours) {
    const BehaviourRegistry::Entry* entry = registry.Find(b.type);
    engine::Behaviour& behaviour = entry->create(object);
    // Fields go in before the wire function runs, so it can rely on their values. Fields the file
    // leaves out are not touched and keep what the behaviour was created with.
    for (const auto& [name, value] : b.fields) entry->FindField(name)->apply(behaviour, value);
    if (entry->wire) entry->wire(behaviour);
  }
}

SceneObject& BuildObject(const ObjectDescription& d, SceneObject* parent,
                         const BehaviourRegistry& registry) {
  SceneObject& object = engine::Scenes().CreateObject(d.name, parent);
  object.SetLayer(engine::Engine::Get().physics().layers().LayerIndex(d.layer));
  engine::Transform& t = object.transform();
  t.SetLocalPosition(d.position);
  t.SetLocalRotation(d.rotation);
  t.SetLocalScale(d.scale);
  // Behaviours come after looks and physics because their create and wire functions may look for
  // the renderer or collider on this object.
  AddLooks(object, d);
  AddPhysics(object, d);
  AddBehaviours(object, d, registry);
  for (const ObjectDescription& child : d.children) BuildObject(child, &object, registry);
  // Switched off last, once its parts and its whole subtree are in place.
  if (!d.active) object.SetActive(false);
  return object;
}

}  // namespace

std::vector<SceneObject*> LevelSceneBuilder::Build(const LevelSceneDescription& scene,
                                                   const BehaviourRegistry& registry) {
  // Must outlive the loop below: closing it earlier would let behaviours wake before later objects
  // exist.
  engine::BuildScope scope(engine::Scenes());
  std::vector<SceneObject*> roots;
  for (const ObjectDescription& d : scene.objects)
    roots.push_back(&BuildObject(d, nullptr, registry));
  return roots;
}

}  // namespace content
