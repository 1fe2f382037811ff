/*
 * Runs level scene files through the loader and checks what comes out in the engine. A JSON text
 * is written to disk, registered under a test index and loaded over several frames, after which
 * the tests look up the created objects and compare their parts with the text. A second test
 * damages one field of the same text and expects no objects at all plus a precise reason in the
 * log. The last one reads the scene file of each level in the catalogue without loading any of
 * them as a scene.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../game_fixture.h"
#include "core/game_manager.h"
#include "data/level_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/create_mesh.h"
#include "levels/level_scene_file.h"
#include "levels/level_scene_loader.h"
#include "obstacles/arrow.h"
#include "obstacles/move.h"
#include "obstacles/portal.h"

namespace content {
namespace {

constexpr int kTestScene = 50;

// Six root objects, which between them cover nested children, box and circle colliders, triggers,
// layers, sprites and behaviours with fields. The portal pair shares index 1. The refusal test
// searches this text for the exact spelling of the Ramp's range field, so reformatting that entry
// breaks it.
const char* kLevel = R"({"about": "one of each", "objects": [
  {"name": "BallHoleParent", "children": [{"name": "Drop1", "position": [-1, 2.9]},
                                          {"name": "Drop2", "position": [1, 2.9]}]},
  {"name": "Ramp", "position": [0.5, 1], "rotation": -20, "layer": "obstacle",
   "shape": {"kind": "box", "size": [1.6, 0.2]}, "collider": {"bounciness": 0.3},
   "behaviours": [{"class": "Move", "fields": {"speed": 1.5, "range": 0.7, "usePosition": true}}]},
  {"name": "Arrow", "position": [0, -1], "scale": [1, 0.3],
   "shape": {"kind": "box", "texture": "chevrons"}, "collider": {"trigger": true},
   "behaviours": [{"class": "Arrow", "fields": {"scale": 12, "speed": 3, "direction": "LEFT"}}]},
  {"name": "PortalIn", "position": [-1, 2], "scale": 0.8, "sprite": {"texture": "ring"},
   "collider": {"kind": "circle", "radius": 0.35, "trigger": true},
   "behaviours": [{"class": "Portal", "fields": {"index": 1, "isOneToOne": true}}]},
  {"name": "PortalOutParent", "children": [{"name": "Out", "position": [1.5, 0],
   "sprite": {"texture": "ring"},
   "behaviours": [{"class": "Portal", "fields": {"type": "OUT", "index": 1}}]}]},
  {"name": "RestrictedArea", "layer": "dash",
   "behaviours": [{"class": "CreateMesh", "fields": {"height": 4}}],
   "children": [{"name": "L", "position": [-3, -1]}, {"name": "R", "position": [3, -1]}]}
]})";

class LevelSceneLoaderTest : public GameFixture {
 protected:
  /// Writes a level file and registers it under the test's scene index.
  void UseLevel(const std::string& text) {
    std::filesystem::path file = folder / "scene_test.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader is given its path.
    std::ofstream(file) << text;
    LevelSceneLoader::RegisterScene(eng.scenes(), kTestScene, file);
  }
  // Runs frames until the operation finishes, ten at the most, so a load that hangs cannot hang
  // the test. The operation may come back unfinished, which is why callers check isDone before
  // succeeded.
  std::shared_ptr<engine::AsyncOperation> Load() {
    auto op = eng.scenes().LoadSceneAsync(kTestScene);
    for (int i = 0; i < 10 && !op->isDone; ++i) Frames(1);
    return op;
  }
  // For objects that have to exist, since a missing name is recorded as a failure. Tests that
  // expect absence call FindObject themselves.
  engine::SceneObject& Find(const char* name) {
    engine::SceneObject* o = eng.scenes().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
};

TEST_F(LevelSceneLoaderTest, GoodFileBuildsItsObjectsWithTheirPartsAndFields) {
  UseLevel(kLevel);
  auto op = Load();
  ASSERT_TRUE(op->isDone);
  ASSERT_TRUE(op->succeeded);
  engine::Scene* scene = eng.scenes().GetSceneByBuildIndex(kTestScene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->roots().size(), 6u);

  engine::SceneObject& holes = Find("BallHoleParent");
  ASSERT_EQ(holes.children().size(), 2u);
  // Children keep the order of the file, so index 1 is Drop2, and a position written with two
  // numbers gets z = 0.
  EXPECT_EQ(holes.children()[1]->transform().position(), engine::Vec3(1, 2.9f, 0));

  engine::SceneObject& ramp = Find("Ramp");
  EXPECT_EQ(ramp.scene(), scene);
  EXPECT_EQ(ramp.layer(), engine::Engine::Get().physics().layers().FindLayer("obstacle"));
  EXPECT_NEAR(ramp.transform().rotation(), -20, 1e-4f);
  ASSERT_NE(ramp.Get<engine::PhysicsBody>(), nullptr);
  // The JSON asks for no body, yet the Ramp must have one, and it must be kinematic.
  EXPECT_EQ(ramp.Get<engine::PhysicsBody>()->type(), engine::BodyType::Kinematic);
  ASSERT_NE(ramp.Get<engine::BoxCollider>(), nullptr);
  // The collider entry gives only bounciness; the 1.6 by 0.2 size is the one written under
  // "shape".
  EXPECT_EQ(ramp.Get<engine::BoxCollider>()->size(), engine::Vec2(1.6f, 0.2f));
  EXPECT_FLOAT_EQ(ramp.Get<engine::BoxCollider>()->bounciness(), 0.3f);
  ASSERT_NE(ramp.Get<engine::MeshRenderer>(), nullptr);
  auto* move = ramp.Get<Move>();
  ASSERT_NE(move, nullptr);
  EXPECT_FLOAT_EQ(move->speed, 1.5f);
  EXPECT_FLOAT_EQ(move->range, 0.7f);
  // xOffset is not in the JSON: 0.5 is the Ramp's own x position, taken over with usePosition set
  // to true.
  EXPECT_FLOAT_EQ(move->xOffset, 0.5f) << "the fields were set before its creation hook";

  engine::SceneObject& arrowObject = Find("Arrow");
  auto* arrow = arrowObject.Get<Arrow>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->direction, ArrowDirection::LEFT);
  EXPECT_TRUE(arrowObject.Get<engine::Collider>()->isTrigger());
  engine::Rect screen = GameManager::instance()->screenWorldSpaceBounds();
  EXPECT_FLOAT_EQ(arrow->scale, screen.width) << "12 spans the screen the game manager knows";
  // The file gives an x scale of 1, so finding the screen width here shows that the behaviour has
  // resized its object.
  EXPECT_FLOAT_EQ(arrowObject.transform().localScale().x, screen.width);

  auto* entry = Find("PortalIn").Get<Portal>();
  ASSERT_NE(entry, nullptr);
  // The entry is matched with the exit that has the same index, although the exit stands later in
  // the file and is nested under a parent.
  ASSERT_EQ(entry->outPortals.size(), 1u);
  EXPECT_EQ(entry->outPortals[0].get(), eng.scenes().FindObject("Out"));
  EXPECT_EQ(eng.scenes().FindObject("Out")->Get<Portal>()->type, PortalType::OUT);
  EXPECT_NE(entry->spritePortal, nullptr);

  engine::SceneObject& area = Find("RestrictedArea");
  EXPECT_EQ(area.layer(), engine::Engine::Get().physics().layers().FindLayer("dash"));
  auto* mesh = area.Get<CreateMesh>();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->height, 4);
  EXPECT_NE(mesh->filter, nullptr);
  EXPECT_NE(area.Get<engine::MeshCollider>(), nullptr);
  mesh->DrawRestictedArea();
  // Two points for the two children, L and R.
  EXPECT_EQ(mesh->points.size(), 2u);
}

TEST_F(LevelSceneLoaderTest, RefusedFileBuildsNothingAndNamesTheProblem) {
  std::string broken = kLevel;
  // The 12 characters replaced are the whole of the key, colon, space and 0.7. A string now stands
  // where a number is required, while the JSON itself stays well formed.
  broken.replace(broken.find("\"range\": 0.7"), 12, "\"range\": \"far\"");
  UseLevel(broken);
  // Both counts are taken after registration and before loading, so they isolate what the load
  // itself adds.
  size_t objectsBefore = eng.scenes().objectCount();
  size_t scenesBefore = eng.scenes().loadedScenes().size();
  const auto log = folder / "refused.log";
  // The operation is only asked whether it succeeded; the reason is checked through the log, which
  // is sent to a file for this load.
  engine::Log::SetFile(log.string());
  auto op = Load();
  engine::Log::SetFile("");
  ASSERT_TRUE(op->isDone);
  EXPECT_FALSE(op->succeeded);
  std::ifstream in(log);
  // Braces matter here: with parentheses this line could be parsed as a function declaration.
  const std::string why{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(why.find("scene_test.json: object \"Ramp\": behaviour Move: field \"range\" must "
                     "be a number"),
            std::string::npos)
      << why;
  // Extra frames give any object created late a chance to show up before the counts are compared.
  Frames(2);
  // BallHoleParent comes before the faulty Ramp in the file, so its absence shows that an error
  // further down stops the earlier objects too.
  EXPECT_EQ(eng.scenes().FindObject("BallHoleParent"), nullptr);
  EXPECT_EQ(eng.scenes().loadedScenes().size(), scenesBefore);
  EXPECT_EQ(eng.scenes().objectCount(), objectsBefore) << "not one object of it was made";
}

TEST_F(LevelSceneLoaderTest, EveryCatalogueLevelHasAnAcceptedSceneFile) {
  engine::Expected<LevelCatalogue> catalogue =
      LevelCatalogue::LoadFromAssets(engine::Engine::Get().assets());
  ASSERT_TRUE(catalogue.ok()) << catalogue.message();
  int levels = 0;
  // Pointers go in the list so that neither level list is copied.
  for (const auto* mode : {&catalogue->normalLevelData, &catalogue->reverseLevelData})
    for (const LevelObjectData& band : *mode)
      for (const LevelPtr& level : band.levelList) {
        ++levels;
        EXPECT_TRUE(eng.scenes().HasScene(level->sceneIndex)) << level->sceneIndex;
        engine::Expected<LevelSceneDescription> scene = LevelSceneLoader::Read(level->sceneIndex);
        // Stops at the first unreadable file, because the next check dereferences the result.
        ASSERT_TRUE(scene.ok()) << scene.message();
        EXPECT_FALSE(scene->about.empty()) << "scene " << level->sceneIndex;
      }
  // Without this, an empty catalogue would pass with nothing checked.
  EXPECT_GT(levels, 0);
}

}  // namespace
}  // namespace content
