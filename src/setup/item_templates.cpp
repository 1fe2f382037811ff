#include "setup/item_templates.h"

#include "data/item.h"
#include "data/item_look.h"
#include "data/store_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/bucket.h"
#include "gameplay/wall.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kBucketSortOrder = 20;
// Where the "cup" picture draws its sides and floor, as fractions of its size.
constexpr float kSideCentre = 0.39f, kSideThickness = 0.125f, kSideHeight = 0.84f;
constexpr float kFloorCentre = 0.39f, kFloorThickness = 0.12f;
constexpr float kCupLineThickness = 0.05f;
constexpr float kBaseDepth = 0.1f;
// The cup line in the coins' yellow: it reads on every bucket colour and every band.
constexpr engine::Color kCupLineColor{1, 0.92f, 0.2f, 0.95f};
constexpr float kSideBounciness = 0.3f;
constexpr float kPatrolMoveSpeed = 20.0f;

// A piece stands centred on the screen's edge, so half of it shows: 0.2 world units, some 38
// pixels on a 1080-pixel-wide screen. Its collider is the picture's own width, so a ball
// bounces off the face the player sees.
constexpr float kWallWidth = 0.40f, kWallHeight = 12.0f;
// The picture stops short of the screen's top and bottom edges, its rounded ends showing; the
// collider reaches past them so nothing slips round a wall's end.
constexpr float kWallPictureHeight = 9.6f;
constexpr int kWallSortOrder = 15;

SceneObject& Child(SceneObject& parent, const char* name) {
  return engine::Scenes().CreateObject(name, &parent);
}

// A picture stretched to size (world units) on a child of its own.
void AddPicture(SceneObject& parent, const char* name, const engine::Sprite& sprite,
                engine::Color color, Vec2 size, int order) {
  SceneObject& look = Child(parent, name);
  auto& renderer = look.Add<engine::SpriteRenderer>(sprite, color);
  renderer.SetSortingOrder(order);
  Vec2 unit = sprite.size();
  if (unit.x > 0 && unit.y > 0)
    look.transform().SetLocalScale({size.x / unit.x, size.y / unit.y, 1});
}

// A side of the U: a box topped by a round cap, so that no ball can come to rest on the rim
// (a flat top as wide as a ball would hold one there, neither caught nor lost).
void AddSide(SceneObject& root, const char* name, float x, const BucketShape& s) {
  const float thickness = s.width * kSideThickness, height = s.height * kSideHeight;
  SceneObject& side = Child(root, name);
  side.transform().SetLocalPosition({x, -s.height * 0.03f, 0});
  auto& box = side.Add<engine::BoxCollider>(Vec2{thickness, height - thickness});
  box.SetOffset({0, -thickness / 2});
  box.SetBounciness(kSideBounciness);
  SceneObject& cap = Child(side, "Rim");
  cap.transform().SetLocalPosition({0, height / 2 - thickness / 2, 0});
  cap.Add<engine::CircleCollider>(thickness / 2).SetBounciness(kSideBounciness);
}

void AddCup(SceneObject& root, Bucket& bucket, const BucketShape& s) {
  SceneObject& cup = Child(root, "BucketCup");
  const float y = -s.height * kFloorCentre;
  cup.transform().SetLocalPosition({0, y, 0});
  cup.SetLayer(engine::Engine::Get().physics().layers().LayerIndex("cap"));
  auto& box = cup.Add<engine::BoxCollider>(Vec2{s.cupSize, s.height * kFloorThickness});
  box.SetFriction(0.6f);
  const float lineY = s.height * (kFloorThickness / 2);
  AddPicture(cup, "CupLine", engine::Engine::Get().textures().MakeSprite("white"), kCupLineColor,
             {s.cupSize, kCupLineThickness}, kBucketSortOrder + 1);
  cup.children().back()->transform().SetLocalPosition({0, lineY, 0});
  bucket.bucketCap = &cup.transform();
}

// A solid base under the cup, reaching to the middle of each side: a ball that meets the
// bucket from below or comes down through the floor at speed stops on it instead of falling out
// through the bottom. It leaves the sides' outer halves open below, so nothing that ends up
// beside the cup can be shut in between a side and the base.
void AddBase(SceneObject& root, const BucketShape& s) {
  const float cupBottom = -s.height * (kFloorCentre + kFloorThickness / 2);
  const float depth = s.height * kBaseDepth;
  SceneObject& base = Child(root, "Base");
  base.transform().SetLocalPosition({0, cupBottom - depth / 2, 0});
  base.Add<engine::BoxCollider>(Vec2{s.width * 2 * kSideCentre, depth})
      .SetBounciness(kSideBounciness);
}

void BuildBucket(SceneObject& root, const Item& item) {
  const BucketShape s = BucketShapeOf(item.itemName);
  root.transform().SetPosition({0, kBucketStartY, 0});
  root.Add<engine::PhysicsBody>(engine::BodyType::Kinematic);
  const ItemLook& look = ItemLook::Resolve(item.icon);
  AddPicture(root, "Look", look.WorldSprite(1), look.color, {s.width, s.height}, kBucketSortOrder);
  auto& bucket = root.Add<Bucket>();
  bucket.startBucketPosition = {0, kBucketStartY};
  bucket.bucketCupSize = s.cupSize;
  // The patrol of REVERSE levels: 0.02 s steps of dt^2 * moveSpeed * bucketSpeed give 2 world
  // units a second, one pass of the screen in about a second and a half, slow enough to time a
  // tap by eye (the bare default crosses the screen in well under a second).
  bucket.moveSpeed = kPatrolMoveSpeed;
  bucket.bucketCupYPosition = kBucketStartY - s.height * kFloorCentre;
  AddSide(root, "LeftSide", -s.width * kSideCentre, s);
  AddSide(root, "RightSide", s.width * kSideCentre, s);
  AddCup(root, bucket, s);
  AddBase(root, s);
}

// How a wall set's surface treats a ball: rubber throws it back, ice lets it slide.
struct WallFeel {
  float bounciness = 0.45f, friction = 0.1f;
};
WallFeel WallFeelOf(const std::string& itemName) {
  if (itemName == "Rubber") return {0.85f, 0.1f};
  if (itemName == "Ice") return {0.3f, 0.0f};
  if (itemName == "Wood") return {0.35f, 0.3f};
  if (itemName == "Laser") return {0.6f, 0.0f};
  return {};
}

// A wall piece centred on a screen edge: its inner half shows, the outer half lies past it.
void AddWallPiece(SceneObject& root, const char* name, const Item& item, WallFeel feel) {
  SceneObject& piece = Child(root, name);
  const ItemLook& look = ItemLook::Resolve(item.icon);
  AddPicture(piece, "Look", look.WorldSprite(1), look.color, {kWallWidth, kWallPictureHeight},
             kWallSortOrder);
  auto& box = piece.Add<engine::BoxCollider>(Vec2{kWallWidth, kWallHeight});
  box.SetBounciness(feel.bounciness);
  box.SetFriction(feel.friction);
}

void BuildWalls(SceneObject& root, const Item& item) {
  const WallFeel feel = WallFeelOf(item.itemName);
  AddWallPiece(root, "LeftWall", item, feel);
  AddWallPiece(root, "RightWall", item, feel);
  auto& wall = root.Add<Wall>();
  wall.leftWallTransform = &root.children()[0]->transform();
  wall.rightWallTrasform = &root.children()[1]->transform();
}

}  // namespace

BucketShape BucketShapeOf(const std::string& itemName) {
  if (itemName == "Wide") return {3.0f, 1.5f, 1.98f};
  return {};
}

void RegisterItemTemplates(engine::Templates& templates, const StoreCatalogue& items) {
  for (const ItemPtr& item : items.bucketItems)
    templates.Register(kBucketFolder + item->itemName,
                       [item](SceneObject& root) { BuildBucket(root, *item); });
  for (const ItemPtr& item : items.wallItems) {
    if (item->itemName == Item::NO_WALL) continue;
    templates.Register(kWallFolder + item->itemName,
                       [item](SceneObject& root) { BuildWalls(root, *item); });
  }
}

}  // namespace content
