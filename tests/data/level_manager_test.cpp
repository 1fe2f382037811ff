/*
 * The tests cover the level manager's rules and its catalogue of levels. The rules, which are
 * stars, pass marks and colours, depend on the band alone and need no levels or files. The
 * catalogue tests fill the manager with six levels per mode and then look levels up, step to the
 * next one and load progress from a temporary folder. The manager is reached through its single
 * instance, and each test has an engine in place before asking for it.
 */
#include "data/level_manager.h"

#include <gtest/gtest.h>

#include "data/temp_data_folder.h"

namespace {

// One row of the star table: in this band, this percentage must earn this many stars.
struct StarCase {
  LevelType band;
  float percentage;
  int stars;
};

// GoogleTest finds this overload through the type's namespace and uses it to show a parameter in
// readable form instead of as raw bytes.
void PrintTo(const StarCase& c, std::ostream* os) {
  *os << LevelTypeName(c.band) << " " << c.percentage << " -> " << c.stars;
}

class StarTableTest : public ::testing::TestWithParam<StarCase> {
 protected:
  engine::Engine eng;
};

TEST_P(StarTableTest, EarnsTheStarsOfItsBand) {
  auto& manager = *LevelManager::instance();
  // ComputeStars takes only the percentage and judges it by the manager's current band, so the
  // band has to be set first.
  manager.SetLevelType(GetParam().band);
  EXPECT_EQ(manager.ComputeStars(GetParam().percentage), GetParam().stars)
      << LevelTypeName(GetParam().band) << " " << GetParam().percentage;
}

// The rows sit on both sides of every mark, because some marks count themselves and others do not.
// EASY gives stars from 65, from 86 and above 96.5; NORMAL from 55, above 82 and from 95.5; HARD
// from 50, above 80 and from 95. The value 96.500008 is the next float after 96.5. Rows such as
// 19.0f / 20 * 100 make sure that a percentage worked out from ball counts is not pushed over a
// mark by rounding.
INSTANTIATE_TEST_SUITE_P(
    Marks, StarTableTest,
    ::testing::Values(
        StarCase{LevelType::EASY, 64.9f, 0}, StarCase{LevelType::EASY, 65, 1},
        StarCase{LevelType::EASY, 85.99f, 1}, StarCase{LevelType::EASY, 86, 2},
        StarCase{LevelType::EASY, 96.5f, 2}, StarCase{LevelType::EASY, 193.0f / 200 * 100, 2},
        StarCase{LevelType::EASY, 96.500008f, 3}, StarCase{LevelType::EASY, 194.0f / 200 * 100, 3},
        StarCase{LevelType::EASY, 100, 3}, StarCase{LevelType::NORMAL, 54.99f, 0},
        StarCase{LevelType::NORMAL, 55, 1}, StarCase{LevelType::NORMAL, 82, 1},
        StarCase{LevelType::NORMAL, 82.000008f, 2}, StarCase{LevelType::NORMAL, 95.49f, 2},
        StarCase{LevelType::NORMAL, 95.5f, 3}, StarCase{LevelType::HARD, 49.99f, 0},
        StarCase{LevelType::HARD, 50, 1}, StarCase{LevelType::HARD, 8.0f / 10 * 100, 1},
        StarCase{LevelType::HARD, 80.000008f, 2}, StarCase{LevelType::HARD, 94.99f, 2},
        StarCase{LevelType::HARD, 19.0f / 20 * 100, 3}, StarCase{LevelType::HARD, 0, 0}));

// The pass mark of a band equals its mark for the first star, so passing a level and earning a
// star go together.
TEST(LevelManagerRules, PassMarkByBand) {
  engine::Engine eng;
  auto& manager = *LevelManager::instance();
  const std::pair<LevelType, float> marks[] = {
      {LevelType::EASY, 65}, {LevelType::NORMAL, 55}, {LevelType::HARD, 50}};
  for (auto [band, mark] : marks) {
    manager.SetLevelType(band);
    EXPECT_EQ(manager.GetLevelPercentageCompletion(), mark);
  }
}

TEST(LevelManagerRules, BandColoursTintCameraAndEffects) {
  engine::Engine eng;
  auto& manager = *LevelManager::instance();
  engine::Color background;
  manager.applyCameraBackground = [&](engine::Color c) { background = c; };
  // The colours are listed in band order, so NORMAL takes the second. The camera gets it
  // unchanged, while the effect material gets all four channels times 0.6: 0.5 becomes 0.3, and
  // the alpha of 1 becomes 0.6.
  manager.levelColor = {{1, 1, 1, 1}, {0.5f, 0.25f, 1, 1}, {0, 0, 0, 1}};
  manager.SetCameraBackground(LevelType::NORMAL);
  EXPECT_EQ(background, (engine::Color{0.5f, 0.25f, 1, 1}));
  const engine::Color tint = manager.particleEffectMaterial->color;
  EXPECT_FLOAT_EQ(tint.r, 0.3f);
  EXPECT_FLOAT_EQ(tint.g, 0.15f);
  EXPECT_FLOAT_EQ(tint.b, 0.6f);
  EXPECT_FLOAT_EQ(tint.a, 0.6f);
}

// The scene index simply repeats the id, and the stars keep the default of the type.
LevelPtr MakeLevel(int id, int number, Mode mode, LevelType type, bool locked = true) {
  auto level = std::make_shared<Level>();
  level->id = id;
  level->level = number;
  level->mode = mode;
  level->type = type;
  level->locked = locked;
  level->totalBalls = 10;
  level->sceneIndex = id;
  return level;
}

class LevelCatalogueTest : public TempDataFolderTest {
 protected:
  void SetUp() override {
    TempDataFolderTest::SetUp();
    manager = LevelManager::instance();
    int id = 1;
    for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
      LevelObjectData normal{band, {}}, reverse{band, {}};
      // The id rises with the inner loop but is declared outside both, so EASY holds 1 and 2,
      // NORMAL 3 and 4, HARD 5 and 6. Both modes use the same ids, and only id 1 starts unlocked.
      for (int i = 0; i < 2; ++i, ++id) {
        normal.levelList.push_back(MakeLevel(id, id, Mode::NORMAL, band, id != 1));
        reverse.levelList.push_back(MakeLevel(id, id, Mode::REVERSE, band, id != 1));
      }
      manager->normalLevelData.push_back(normal);
      manager->reverseLevelData.push_back(reverse);
    }
  }
  LevelManager* manager = nullptr;
};

TEST_F(LevelCatalogueTest, NextLevelRunsOnAcrossBandsAndEndsAfterTheLast) {
  manager->SetMode(Mode::NORMAL);
  // Level 2 is the last of EASY, so the next one, 3, has to come from the NORMAL band. After 6
  // there is no band left and the answer is null.
  manager->SetLevel(manager->GetLevel(Mode::NORMAL, 2));
  ASSERT_NE(manager->nextLevel(), nullptr);
  EXPECT_EQ(manager->nextLevel()->id, 3);
  EXPECT_EQ(manager->nextLevel()->type, LevelType::NORMAL);
  EXPECT_EQ(manager->nextLevel(), manager->GetLevel(Mode::NORMAL, LevelType::NORMAL, 3));

  manager->SetLevel(manager->GetLevel(Mode::NORMAL, 6));
  EXPECT_EQ(manager->nextLevel(), nullptr);

  // The next level stays within the current mode.
  manager->SetMode(Mode::REVERSE);
  manager->SetLevel(manager->GetLevel(Mode::REVERSE, 4));
  EXPECT_EQ(manager->nextLevel()->mode, Mode::REVERSE);
  EXPECT_EQ(manager->nextLevel()->id, 5);
}

TEST_F(LevelCatalogueTest, LookupsGiveNoneForUnknownIdsAndBands) {
  EXPECT_EQ(manager->GetLevel(Mode::NORMAL, 99), nullptr);
  // Level 3 exists in this mode but belongs to NORMAL, so a lookup that names the band must not
  // find it under EASY.
  EXPECT_EQ(manager->GetLevel(Mode::NORMAL, LevelType::EASY, 3), nullptr);
  EXPECT_EQ(manager->GetLevel(Mode::REVERSE, LevelType::HARD, 6)->mode, Mode::REVERSE);
  EXPECT_EQ(manager->nextLevel(), nullptr);  // no current level
}

TEST_F(LevelCatalogueTest, LoadCreatesEachLevelsFileWithItsStartingValues) {
  manager->Load();
  for (auto mode : {"NORMAL", "REVERSE"}) {
    EXPECT_TRUE(std::filesystem::exists(At(std::string("Data/") + mode + "/EASY/Level-1.dat")));
    EXPECT_TRUE(std::filesystem::exists(At(std::string("Data/") + mode + "/HARD/Level-6.dat")));
  }
  LevelPtr first = manager->GetLevel(Mode::NORMAL, 1);
  EXPECT_EQ(first->levelData, (LeveLData{1, false, 0}));
  EXPECT_EQ(manager->GetLevel(Mode::NORMAL, 2)->levelData, (LeveLData{2, true, 0}));

  // Progress written by one run is what the next run reads.
  first->levelData.stars = 3;
  first->Save();
  LevelPtr second = manager->GetLevel(Mode::NORMAL, 2);
  second->levelData.locked = false;
  second->Save();
  // Wipes the progress in memory, so the three stars seen after the second Load can only come from
  // the file.
  first->levelData = {};
  manager->Load();
  EXPECT_EQ(first->levelData, (LeveLData{1, false, 3}));
  EXPECT_FALSE(second->levelData.locked);
  // Level 2 of NORMAL was unlocked and saved under the same id. This one stays locked because each
  // mode has its own folder.
  EXPECT_TRUE(manager->GetLevel(Mode::REVERSE, 2)->levelData.locked);
}

}  // namespace
