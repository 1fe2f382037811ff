/*
 * Tests the object pools: ResourceManager holds the definitions and their lists of copies, and
 * PoolManager fills the lists and hands copies out by name. A list works as a queue. Taking looks
 * at the front copy, activates it and moves it to the back, so the front is the one taken longest
 * ago. If the front is still active, an expanding pool adds a copy and a fixed one hands out the
 * front again. Most tests call Build first, then Take, and compare the pointers with the order of
 * the list.
 */
#include "core/pool_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/resource_manager.h"
#include "engine/core/engine.h"

namespace {

using engine::SceneObject;

class PoolManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The templates add nothing, so the copies are bare objects. They are named after the last
    // part of the path, which lets a test tell which template a copy came from.
    eng.templates().Register("Prefabs/Thing", [](SceneObject&) {});
    eng.templates().Register("Prefabs/Other", [](SceneObject&) {});
  }

  static ObjectData Definition(const char* name, int count, bool expand,
                               const char* dataObject = "Prefabs/Thing") {
    ObjectData d;
    d.name = name;
    d.count = count;
    d.dataObject = dataObject;
    d.shouldExpand = expand;
    return d;
  }

  /// Builds the pools the way the main scene does: definitions set before the managers wake.
  void Build(std::vector<ObjectData> objects, std::vector<ObjectData> ui = {},
             std::vector<ObjectData> effects = {}) {
    // Creation hooks wait until this scope closes at the end of Build. By then the definitions and
    // the link to the resources are set, so the pools exist only once Build has returned.
    engine::BuildScope scope(eng.scenes());
    auto& holder = eng.scenes().CreateObject("Managers");
    resources = &holder.Add<ResourceManager>();
    resources->objectDefaultDataPool = std::move(objects);
    resources->uiDataPool = std::move(ui);
    resources->effectDataPool = std::move(effects);
    pools = &holder.Add<PoolManager>();
    pools->resourceManager = resources;
  }

  // Nothing is given back between takes, so asking for more than the pool holds forces it to grow
  // or to reuse a copy.
  std::vector<SceneObject*> Take(const char* name, int times) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < times; ++i) out.push_back(pools->GetObject(name));
    return out;
  }

  engine::Engine eng;
  ResourceManager* resources = nullptr;
  PoolManager* pools = nullptr;
};

TEST_F(PoolManagerTest, BuildMakesInactiveCopiesUnderTheirParent) {
  Build({Definition("Ball", 3, false)});
  ObjectData* data = resources->GetObject("Ball");
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->objectList.size(), 3u);
  SceneObject* parent = data->objectParent.get();
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->name(), "Ball");
  // The parent is a root of the scene, not a child of the object that holds the managers.
  EXPECT_EQ(parent->parent(), nullptr);
  ASSERT_EQ(parent->children().size(), 3u);
  // Each new copy goes in as the first child, while the list keeps build order.
  EXPECT_EQ(parent->children().front(), data->objectList.back().get());
  for (auto& copy : data->objectList) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().position(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(copy->parent(), parent);
  }
}

TEST_F(PoolManagerTest, NonExpandingPoolReusesTheFirstCopyWhenExhausted) {
  Build({Definition("Ball", 3, false)});
  auto taken = Take("Ball", 4);
  // Three takes turn the list a, b, c through b, c, a and c, a, b back to a, b, c. The fourth
  // finds a at the front, still active, and hands it out again.
  EXPECT_EQ(taken[3], taken[0]);
  EXPECT_NE(taken[0], taken[1]);
  EXPECT_NE(taken[1], taken[2]);
  EXPECT_EQ(resources->GetObject("Ball")->objectList.size(), 3u);
  EXPECT_TRUE(taken[3]->activeSelf());
}

TEST_F(PoolManagerTest, ExpandingPoolGrowsAndHandsOutTheNewCopy) {
  Build({Definition("Ball", 3, true)});
  auto taken = Take("Ball", 4);
  auto& list = resources->GetObject("Ball")->objectList;
  ASSERT_EQ(list.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(taken[3], taken[i]);
  // The new copy joins at the back as the latest taken, so the three older ones come up before it.
  EXPECT_EQ(list.back().get(), taken[3]);
  EXPECT_EQ(taken[3]->parent(), resources->GetObject("Ball")->objectParent.get());
}

TEST_F(PoolManagerTest, AReturnedMiddleCopyIsNotFoundWhileTheFrontIsInUse) {
  Build({Definition("Grow", 3, true), Definition("Fixed", 3, false)});
  auto grown = Take("Grow", 3);
  // After three takes the front is grown[0], which is active. Only the front is looked at, so the
  // free copy behind it is missed and the list grows to 4.
  grown[1]->SetActive(false);
  SceneObject* next = pools->GetObject("Grow");
  EXPECT_NE(next, grown[1]);
  EXPECT_NE(next, grown[0]);
  EXPECT_EQ(resources->GetObject("Grow")->objectList.size(), 4u);

  auto fixed = Take("Fixed", 3);
  fixed[1]->SetActive(false);
  // The fixed pool misses its free middle copy in the same way and reuses the active front one.
  EXPECT_EQ(pools->GetObject("Fixed"), fixed[0]);
  EXPECT_FALSE(fixed[1]->activeSelf());
}

TEST_F(PoolManagerTest, ResetAllThenTakingFollowsTheOrderOfLastTaking) {
  Build({Definition("Ball", 3, false)});
  auto first = Take("Ball", 3);
  // The fourth take reuses the first copy, so the last-taken order is second, third, first.
  pools->GetObject("Ball");
  pools->ResetAllObjectList("Ball");
  for (SceneObject* copy : first) EXPECT_FALSE(copy->activeSelf());
  auto again = Take("Ball", 3);
  // Resetting switches the copies off but leaves the list in the order second, third, first, and
  // the next takes follow it.
  EXPECT_EQ(again, (std::vector<SceneObject*>{first[1], first[2], first[0]}));
}

TEST_F(PoolManagerTest, ResetPutsCopiesBackUnderTheirParentWithoutReordering) {
  Build({Definition("LevelSelect", 2, false)});
  auto& page = eng.scenes().CreateObject("Page");
  auto taken = Take("LevelSelect", 2);
  // A user may move a copy under its own parent while it is out, so a reset has to restore the
  // parent as well as switch the copy off.
  taken[0]->SetParent(&page);
  taken[1]->SetParent(&page);
  ObjectData* data = resources->GetObject("LevelSelect");

  pools->ResetObject("LevelSelect", taken[0]);
  EXPECT_FALSE(taken[0]->activeSelf());
  EXPECT_EQ(taken[0]->parent(), data->objectParent.get());
  // Two takes from a pool of two bring taken[0] back to the front, and the reset leaves it there.
  EXPECT_EQ(data->objectList.front().get(), taken[0]);

  auto& stranger = eng.scenes().CreateObject("Stranger");
  // An object that is not in the named pool is left alone: it stays active and is not moved under
  // the pool's parent.
  pools->ResetObject("LevelSelect", &stranger);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.parent(), nullptr);

  pools->ResetAllObjectList("LevelSelect");
  EXPECT_EQ(taken[1]->parent(), data->objectParent.get());
  EXPECT_TRUE(page.children().empty());
}

TEST_F(PoolManagerTest, TakingWithAPlacementSetsWorldPositionAndRotation) {
  Build({Definition("HitEffect", 1, false)});
  SceneObject* copy = pools->GetObject("HitEffect", {1.5f, -2, 0}, 30);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().position(), engine::Vec3(1.5f, -2, 0));
  EXPECT_FLOAT_EQ(copy->transform().rotation(), 30);
}

TEST_F(PoolManagerTest, FirstDefinitionOfANameWinsButAllGetTheirCopies) {
  Build({Definition("Ball", 2, false, "Prefabs/Thing")}, {},
        {Definition("Ball", 3, false, "Prefabs/Other")});
  // Lookup by name stops at the first match, and the object definitions come before the effects.
  // The effect pool is still filled with its 3 copies, but this name does not lead to them.
  EXPECT_EQ(resources->GetObject("Ball"), &resources->objectDefaultDataPool[0]);
  EXPECT_EQ(pools->GetObject("Ball")->name(), "Thing");
  EXPECT_EQ(resources->effectDataPool[0].objectList.size(), 3u);
}

TEST_F(PoolManagerTest, BuildOrderIsObjectsThenUiThenEffects) {
  Build({Definition("Ball", 1, false)}, {Definition("StoreItem", 1, false)},
        {Definition("HitEffect", 1, false)});
  std::vector<std::string> roots;
  // The pools' parents are scene roots, so the order of the roots shows the order in which the
  // pools were built.
  for (SceneObject* root : eng.scenes().activeScene()->roots()) roots.push_back(root->name());
  auto at = [&](const std::string& n) { return std::find(roots.begin(), roots.end(), n); };
  EXPECT_LT(at("Ball"), at("StoreItem"));
  EXPECT_LT(at("StoreItem"), at("HitEffect"));
}

TEST_F(PoolManagerTest, RemoveAddObjectToListMovesACopyToTheFront) {
  Build({Definition("Coin", 3, false)});
  auto& list = resources->GetObject("Coin")->objectList;
  SceneObject* last = list.back().get();
  pools->RemoveAddObjectToList("Coin", last);
  EXPECT_EQ(list.front().get(), last);
  EXPECT_EQ(list.size(), 3u);
  // The pointer leads to the pool's own list and not to a copy of it, so a caller sees later
  // changes and can make them.
  EXPECT_EQ(pools->GetObjectPool("Coin"), &list);
}

TEST_F(PoolManagerTest, UnknownNamesAndEmptyPoolsGiveNothing) {
  Build({Definition("Empty", 0, true)});
  EXPECT_EQ(resources->GetObject("Nope"), nullptr);
  EXPECT_EQ(pools->GetObject("Nope"), nullptr);
  // A pool with a count of 0 gives null even though it may expand: growing does not start from an
  // empty list.
  EXPECT_EQ(pools->GetObject("Empty"), nullptr);
  EXPECT_EQ(pools->GetObjectPool("Nope"), nullptr);
}

TEST_F(PoolManagerTest, ACopyDestroyedByItsUserIsReplaced) {
  Build({Definition("Ball", 2, false)});
  auto taken = Take("Ball", 2);
  taken[0]->Destroy();
  // The frame carries out the removal, leaving the front entry of the list without a live object.
  eng.Frame(1.0f / 60);
  SceneObject* next = pools->GetObject("Ball");
  ASSERT_NE(next, nullptr);
  // The replacement takes over the lost copy's entry, so the size stays 2. It is compared with
  // taken[1] alone, because taken[0] no longer points to a live object.
  EXPECT_NE(next, taken[1]);
  EXPECT_EQ(resources->GetObject("Ball")->objectList.size(), 2u);
}

}  // namespace
