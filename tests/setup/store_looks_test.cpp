// The store's looks: enough of each kind at rising prices, a picture for every tile, no two of
// a kind alike, and each one on screen in a level once it is in use.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/level_manager.h"
#include "data/store_controller.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/sprite_renderer.h"
#include "game_fixture.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "gameplay/level_controller.h"
#include "gameplay/wall.h"
#include "levels/level_session.h"

namespace {

using engine::Color;

class StoreLooksTest : public GameFixture {
 protected:
  StoreController& store() { return *GameManager::instance()->storeController; }
  const std::vector<ItemPtr>& items(ItemType type) { return store().itemDictionary().at(type); }
};

TEST_F(StoreLooksTest, EachKindHasEnoughLooksAtRisingPricesWithTheirWords) {
  struct Kind {
    ItemType type;
    size_t atLeast;
  };
  for (Kind kind : {Kind{ItemType::BUCKET, 6}, Kind{ItemType::BALL, 8}, Kind{ItemType::WALL, 6}}) {
    const std::vector<ItemPtr>& list = items(kind.type);
    SCOPED_TRACE(ItemTypeName(kind.type));
    EXPECT_GE(list.size(), kind.atLeast);
    EXPECT_EQ(list.front()->itemPrice, 0) << "the first look of a kind is free";
    for (size_t i = 1; i < list.size(); ++i)
      EXPECT_GT(list[i]->itemPrice, list[i - 1]->itemPrice) << list[i]->itemName;
    for (const ItemPtr& item : list)
      if (kind.type != ItemType::WALL) {
        EXPECT_FALSE(item->description.empty()) << item->itemName;
      }
  }
  const std::vector<ItemPtr>& walls = items(ItemType::WALL);
  EXPECT_EQ(std::count_if(walls.begin(), walls.end(),
                          [](const ItemPtr& w) { return w->itemName == Item::NO_WALL; }),
            1);
}

// The coin chance is a percentage tested against a draw in [1, 101]: above 1 some coin balls
// come, under 101 not every release is one (the level would never run out). A dearer ball
// never brings fewer coins.
TEST_F(StoreLooksTest, BallCoinChancesAreRealChancesThatGrowWithThePrice) {
  const std::vector<ItemPtr>& balls = items(ItemType::BALL);
  for (size_t i = 0; i < balls.size(); ++i) {
    EXPECT_GT(balls[i]->value, 1) << balls[i]->itemName;
    EXPECT_LT(balls[i]->value, 101) << balls[i]->itemName;
    if (i > 0) {
      EXPECT_GE(balls[i]->value, balls[i - 1]->value) << balls[i]->itemName;
    }
  }
}

// Saves name items by kind and id: a look sold before keeps its id and name.
TEST_F(StoreLooksTest, LooksSoldBeforeKeepTheirIds) {
  struct Known {
    ItemType type;
    int32_t id;
    const char* name;
  };
  const Known known[] = {{ItemType::BUCKET, 0, "Classic"}, {ItemType::BUCKET, 1, "Golden"},
                         {ItemType::BUCKET, 2, "Wide"},    {ItemType::BALL, 0, "Red"},
                         {ItemType::BALL, 1, "Blue"},      {ItemType::BALL, 2, "Green"},
                         {ItemType::BALL, 3, "Gold"},      {ItemType::WALL, 0, "No Wall"},
                         {ItemType::WALL, 1, "Brick"},     {ItemType::WALL, 2, "Rubber"}};
  for (const Known& k : known) {
    const std::vector<ItemPtr>& list = items(k.type);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const ItemPtr& item) { return item->id == k.id; });
    ASSERT_NE(it, list.end()) << k.name;
    EXPECT_EQ((*it)->itemName, k.name);
  }
}

// The store's tiles, drawn the way the store shows them: the picture tinted over a band.
class StoreTileTest : public StoreLooksTest {
 protected:
  void BeforeStart() override {
    graphics = engine::Graphics::Offscreen(64, 64);
    ASSERT_TRUE(graphics);
    eng.InstallGraphics(*graphics);
  }

  struct Tile {
    std::vector<Color> pixels;  // kSide x kSide, composited over the band
    std::vector<bool> covered;
  };
  static constexpr int kSide = 48;

  // A look's picture at kSide x kSide, sampled from the texture it is drawn with: the store's
  // tile, or what the world shows (a wall's strip squeezed into the square).
  Tile PictureOf(const ItemLook& look, bool inStore) {
    const std::string name = inStore && !look.tileTexture.empty() ? look.tileTexture : look.texture;
    const engine::ProceduralTextures::Image image = eng.textures().Generate(name);
    Tile tile;
    if (image.width == 0) return tile;
    const Color band{0.13f, 0.59f, 0.95f, 1};
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Color c = image.At(x * image.width / kSide, y * image.height / kSide);
        const float a = c.a * look.color.a;
        tile.pixels.push_back({band.r + (c.r * look.color.r - band.r) * a,
                               band.g + (c.g * look.color.g - band.g) * a,
                               band.b + (c.b * look.color.b - band.b) * a, 1});
        tile.covered.push_back(a > 0.5f);
      }
    return tile;
  }

  // Mean colour difference (sum over RGB) where either tile shows its picture.
  static float Difference(const Tile& a, const Tile& b) {
    float sum = 0;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
      if (!a.covered[i] && !b.covered[i]) continue;
      sum += std::abs(a.pixels[i].r - b.pixels[i].r) + std::abs(a.pixels[i].g - b.pixels[i].g) +
             std::abs(a.pixels[i].b - b.pixels[i].b);
      ++count;
    }
    return count ? sum / static_cast<float>(count) : 0;
  }

  std::unique_ptr<engine::Graphics> graphics;
};

TEST_F(StoreTileTest, EveryLookHasAPictureThatLoads) {
  for (const auto& [type, list] : store().itemDictionary())
    for (const ItemPtr& item : list) {
      const ItemLook look = ItemLook::Resolve(item->icon);
      EXPECT_FALSE(look.fallback) << item->itemName;
      const engine::UiSprite picture = look.UiPicture();
      ASSERT_TRUE(picture.valid()) << item->itemName;
      EXPECT_NE(picture.TextureFor(*graphics), nullptr) << item->itemName;
      EXPECT_GT(picture.textureSize().x, 0) << item->itemName;
      // A tile is at most twice as wide as tall: a wall's long strip would show as a sliver.
      const engine::Vec2 size = picture.textureSize();
      EXPECT_LE(std::max(size.x, size.y) / std::min(size.x, size.y), 2.0f) << item->itemName;
    }
}

TEST_F(StoreTileTest, NoTwoLooksOfAKindLookAlikeInTheStoreOrInPlay) {
  for (bool inStore : {true, false})
    for (const auto& [type, list] : store().itemDictionary()) {
      std::vector<Tile> tiles;
      for (const ItemPtr& item : list) {
        tiles.push_back(PictureOf(ItemLook::Resolve(item->icon), inStore));
        ASSERT_FALSE(tiles.back().pixels.empty()) << item->itemName;
      }
      for (size_t a = 0; a < list.size(); ++a)
        for (size_t b = a + 1; b < list.size(); ++b)
          EXPECT_GT(Difference(tiles[a], tiles[b]), 0.2f)
              << list[a]->itemName << " and " << list[b]->itemName
              << (inStore ? " in the store" : " in play");
    }
}

// A look in use is what the level puts on screen: its bucket, its balls and its walls.
class LooksInPlayTest : public StoreLooksTest {
 protected:
  // Starts the first NORMAL level with `item` in use and plays until its first ball is out.
  content::LevelSession* Play(const ItemPtr& item) {
    store().SetUseItem(item);
    LevelPtr first = LevelManager::instance()->normalLevelData.front().levelList.front();
    engine::Expected<content::LevelSession*> started = content::LevelSession::Start(first);
    EXPECT_TRUE(started.ok()) << started.message();
    if (!started.ok()) return nullptr;
    for (int i = 0; i < 600 && !FallingBall(); ++i) Frames(1);
    return *started;
  }

  static Ball* FallingBall() {
    Ball* found = nullptr;
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      if (!o.activeInHierarchy()) return false;
      Ball* b = o.Get<Ball>();
      if (b && b->type == BallType::NORMAL && !found) found = b;
      return true;
    });
    return found;
  }

  static void ExpectShows(const engine::SceneObject& holder, const ItemLook& look,
                          const std::string& what) {
    const engine::SceneObject* picture = holder.FindChild("Look");
    ASSERT_NE(picture, nullptr) << what;
    const auto* renderer = picture->Get<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr) << what;
    EXPECT_EQ(renderer->sprite().name, look.texture) << what;
    EXPECT_EQ(renderer->color(), look.color) << what;
    EXPECT_TRUE(picture->activeInHierarchy()) << what;
  }

  // Every component of that class on an active object.
  template <typename T>
  static std::vector<T*> Active() {
    std::vector<T*> found;
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      if (T* c = o.Get<T>(); c && o.activeInHierarchy()) found.push_back(c);
      return true;
    });
    return found;
  }

  void End(content::LevelSession* session) {
    if (session) session->End();
    Frames(2);
  }
};

TEST_F(LooksInPlayTest, TheBucketInUseIsTheLevelsBucket) {
  for (const ItemPtr& item : items(ItemType::BUCKET)) {
    content::LevelSession* session = Play(item);
    ASSERT_NE(session, nullptr) << item->itemName;
    const std::vector<Bucket*> buckets = Active<Bucket>();
    ASSERT_EQ(buckets.size(), 1u) << item->itemName;
    ExpectShows(buckets[0]->object(), ItemLook::Resolve(item->icon), item->itemName);
    End(session);
  }
}

TEST_F(LooksInPlayTest, TheBallInUseIsTheLookOfEveryNormalBall) {
  for (const ItemPtr& item : items(ItemType::BALL)) {
    content::LevelSession* session = Play(item);
    ASSERT_NE(session, nullptr) << item->itemName;
    Ball* ball = FallingBall();
    ASSERT_NE(ball, nullptr) << item->itemName << ": no ball fell";
    const ItemLook look = ItemLook::Resolve(item->icon);
    const auto* renderer = ball->object().Get<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite().name, look.texture) << item->itemName;
    EXPECT_EQ(renderer->color(), look.color) << item->itemName;
    End(session);
  }
}

TEST_F(LooksInPlayTest, TheWallSetInUseStandsAtBothSidesAndNoWallLeavesThemOut) {
  for (const ItemPtr& item : items(ItemType::WALL)) {
    content::LevelSession* session = Play(item);
    ASSERT_NE(session, nullptr) << item->itemName;
    const std::vector<Wall*> walls = Active<Wall>();
    if (item->itemName == Item::NO_WALL) {
      EXPECT_TRUE(walls.empty());
    } else {
      ASSERT_EQ(walls.size(), 1u) << item->itemName;
      const ItemLook look = ItemLook::Resolve(item->icon);
      ExpectShows(walls[0]->leftWallTransform->object(), look, item->itemName + " left");
      ExpectShows(walls[0]->rightWallTrasform->object(), look, item->itemName + " right");
    }
    End(session);
  }
}

}  // namespace
