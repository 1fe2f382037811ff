/*
 * Holds the store's items against the scene templates that are looked up by their names: a folder
 * prefix plus the item name must give a template for a bucket or a wall. The tests take the lists
 * from the running game's StoreController, instantiate copies and let a frame pass before they
 * read positions. Buckets are tried one at a time, each destroyed and a frame run before the next
 * comes, so that they do not meet. The last test leaves the outcome to physics and drops loose
 * balls on the rims.
 */
#include "setup/item_templates.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world.h"
#include "game_fixture.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/wall.h"
#include "setup/ball_templates.h"

namespace {

class ItemTemplatesTest : public GameFixture {
 protected:
  StoreController& store() { return *GameManager::instance()->storeController; }
};

TEST_F(ItemTemplatesTest, EveryItemHasALookAndEveryBucketAndWallItemATemplate) {
  for (const auto& [type, items] : store().itemDictionary())
    for (const ItemPtr& item : items) {
      const ItemLook& look = ItemLook::Resolve(item->icon);
      EXPECT_FALSE(look.fallback) << item->itemName << " (" << item->icon << ")";
      EXPECT_FALSE(look.WorldSprite(1).empty()) << item->itemName;
      if (type == ItemType::BUCKET) {
        EXPECT_TRUE(eng.templates().Has(content::kBucketFolder + item->itemName)) << item->itemName;
      }
      // The item for having no wall still needs a look for the store, but there is nothing to
      // instantiate for it.
      if (type == ItemType::WALL && item->itemName != Item::NO_WALL) {
        EXPECT_TRUE(eng.templates().Has(content::kWallFolder + item->itemName)) << item->itemName;
      }
    }
}

// Resolving never comes back without a picture: an unknown procedural name and a missing file both
// give the "circle" texture, with `fallback` set to tell them from a real look.
TEST(ItemLookTest, AnIconThatNamesNothingStillShowsADisc) {
  engine::Engine eng;  // the build's assets
  for (const char* icon : {"procedural:no-such-look", "Pictures/missing.png", ""}) {
    const ItemLook& look = ItemLook::Resolve(icon);
    EXPECT_TRUE(look.fallback) << icon;
    EXPECT_EQ(look.texture, "circle") << icon;
  }
}

TEST_F(ItemTemplatesTest, ABucketIsAKinematicUWithItsCupOnTheCapLayer) {
  for (const ItemPtr& item : store().bucketItems) {
    engine::SceneObject* copy =
        eng.templates().Instantiate(eng.scenes(), content::kBucketFolder + item->itemName);
    ASSERT_NE(copy, nullptr) << item->itemName;
    auto* body = copy->Get<engine::PhysicsBody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body is moved by code and not pushed by forces or contacts, so balls landing in
    // the bucket cannot shift it.
    EXPECT_EQ(body->type(), engine::BodyType::Kinematic);
    Bucket& bucket = *copy->Get<Bucket>();
    ASSERT_NE(bucket.bucketCap, nullptr);
    EXPECT_EQ(bucket.bucketCap->object().name(), "BucketCup");
    // The cup has a layer of its own, apart from the rest of the bucket, so the test looks the
    // index up by name instead of relying on its number.
    EXPECT_EQ(bucket.bucketCap->object().layer(),
              engine::Engine::Get().physics().layers().LayerIndex("cap"));
    Frames(1);
    const engine::Rect screen = GameManager::instance()->screenWorldSpaceBounds();
    EXPECT_GT(bucket.bucketCupYPosition, screen.yMin()) << "the cup is held on screen";
    // The field and the cup's transform must agree after a frame.
    EXPECT_NEAR(bucket.bucketCap->position().y, bucket.bucketCupYPosition, 1e-4f);
    EXPECT_LT(bucket.bucketCupSize, bucket.bucketSize.x) << "the cup lies between the sides";
    copy->Destroy();
    Frames(1);
  }
}

// One template holds both sides. After a frame they stand exactly on the left and right edges of
// the visible world, at height 0, whatever the screen's width.
TEST_F(ItemTemplatesTest, WallsStandOnTheScreensSideEdges) {
  engine::SceneObject* walls =
      eng.templates().Instantiate(eng.scenes(), content::kWallFolder + std::string("Brick"));
  ASSERT_NE(walls, nullptr);
  Frames(1);
  Wall& wall = *walls->Get<Wall>();
  const engine::Rect screen = GameManager::instance()->screenWorldSpaceBounds();
  EXPECT_EQ(wall.leftWallTransform->position(), (engine::Vec3{screen.xMin(), 0, 0}));
  EXPECT_EQ(wall.rightWallTrasform->position(), (engine::Vec3{screen.xMax(), 0, 0}));
  EXPECT_NE(wall.leftWallTransform->object().Get<engine::BoxCollider>(), nullptr);
}

// A ball that lands on a side's rim, wherever it touches it, rolls off into the bucket or past
// it: nothing may rest up there, where it is neither caught nor lost.
TEST_F(ItemTemplatesTest, NoBallRestsOnABucketsRim) {
  const int ballLayer = engine::Engine::Get().physics().layers().LayerIndex("ball");
  for (const ItemPtr& item : store().bucketItems) {
    engine::SceneObject* copy =
        eng.templates().Instantiate(eng.scenes(), content::kBucketFolder + item->itemName);
    ASSERT_NE(copy, nullptr) << item->itemName;
    Frames(1);
    const float radius = Ball::kBaseDiameter / 2 * 0.9f;
    for (const char* sideName : {"LeftSide", "RightSide"}) {
      engine::SceneObject* rim = copy->FindChild(sideName)->FindChild("Rim");
      ASSERT_NE(rim, nullptr) << item->itemName << " " << sideName;
      // This is the centre of the rim's circle, not its highest point, which lies `rimRadius`
      // above.
      const engine::Vec3 top = rim->transform().position();
      const float rimRadius = rim->Get<engine::CircleCollider>()->radius();
      // Both sides of the centre are tried, from a near balance at 0.005 to a clear miss of the
      // middle at 0.08. Exactly 0 is left out, since a ball dropped dead centre could balance
      // there with nothing to tip it.
      for (float offset : {-0.08f, -0.03f, -0.005f, 0.005f, 0.03f, 0.08f}) {
        engine::SceneObject& ball = eng.scenes().CreateObject("Probe");
        ball.SetLayer(ballLayer);
        // Two circles touch when their centres are the sum of the radii apart, so the extra 0.3
        // starts the ball clear of the rim and lets it fall onto it.
        ball.transform().SetPosition({top.x + offset, top.y + rimRadius + radius + 0.3f, 0});
        ball.Add<engine::PhysicsBody>(engine::BodyType::Dynamic).SetMass(content::kBallMass);
        ball.Add<engine::CircleCollider>(radius).SetBounciness(0.35f);
        Frames(240);
        const engine::Vec3 at = ball.transform().position();
        // Up on the rim means both near enough sideways to touch it and above its centre. A ball
        // caught in the bucket or fallen past it may be as near sideways, but lies lower and so
        // passes.
        const bool onRim = std::abs(at.x - top.x) < rimRadius + radius && at.y > top.y;
        EXPECT_FALSE(onRim) << item->itemName << " " << sideName << " offset " << offset
                            << " rests at (" << at.x << ", " << at.y << ")";
        // The probe has to go before the next one drops, or the two could collide and push each
        // other off the rim.
        ball.Destroy();
        Frames(1);
      }
    }
    copy->Destroy();
    Frames(1);
  }
}

}  // namespace
