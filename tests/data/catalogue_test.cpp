#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/level_catalogue.h"
#include "data/store_catalogue.h"
#include "engine/io/assets.h"

namespace {

using ::testing::HasSubstr;

// Level ids start again at 1 in each mode and run on across its three bands, while scene indices
// are shared out over both modes. That is why expectedId is reset inside the mode loop and the
// scenes set lives outside it.
TEST(ShippedCatalogue, LevelsHaveTwoPerBandAndOnlyTheFirstOfEachModeUnlocked) {
  engine::Expected<LevelCatalogue> result = LevelCatalogue::LoadFromAssets(engine::Assets());
  ASSERT_TRUE(result.ok()) << result.message();
  std::set<int> scenes;
  for (auto* mode : {&result->normalLevelData, &result->reverseLevelData}) {
    // This check is fatal, so the walk over the bands starts only with exactly three of them.
    ASSERT_EQ(mode->size(), 3u);
    int expectedId = 1;
    for (const LevelObjectData& band : *mode) {
      EXPECT_GE(band.levelList.size(), 2u);
      for (const LevelPtr& level : band.levelList) {
        EXPECT_EQ(level->id, expectedId);
        // Only id 1 may start open. As the counter is not reset between bands, the first level of
        // the second and third band must be locked too.
        EXPECT_EQ(level->locked, expectedId != 1);
        // insert reports false in second when the index is already in the set, so a scene used by
        // two levels fails here, even if they belong to different modes.
        EXPECT_TRUE(scenes.insert(level->sceneIndex).second) << "shared scene index";
        ++expectedId;
      }
    }
  }
  // The set holds distinct numbers in ascending order. If the smallest is 1 and the largest equals
  // the count, no number between them can be missing: 12 levels must use exactly 1 to 12.
  EXPECT_EQ(*scenes.begin(), 1);
  EXPECT_EQ(*scenes.rbegin(), static_cast<int>(scenes.size()));
}

// Buckets and balls need exactly one open item each, already in use, and a price above 0 on every
// locked one. Walls follow another rule: one "No Wall" entry, and every real wall locked.
TEST(ShippedCatalogue, ItemsStartWithOneBucketAndOneBallInUse) {
  engine::Expected<StoreCatalogue> result = StoreCatalogue::LoadFromAssets(engine::Assets());
  ASSERT_TRUE(result.ok()) << result.message();
  const StoreCatalogue& c = *result;
  EXPECT_GE(c.bucketItems.size(), 2u);
  EXPECT_GE(c.ballItems.size(), 3u);
  int realWalls = 0, noWall = 0;
  // The conditional picks one of the two counters itself, not a copy, so the increment lands in
  // the chosen variable.
  for (const ItemPtr& wall : c.wallItems) (wall->itemName == "No Wall" ? noWall : realWalls)++;
  EXPECT_EQ(noWall, 1);
  EXPECT_GE(realWalls, 2);
  for (auto* kind : {&c.bucketItems, &c.ballItems}) {
    int open = 0;
    for (const ItemPtr& item : *kind) {
      // The negated flag counts as 1 for an unlocked item and 0 for a locked one, so open ends as
      // the number of unlocked items.
      open += !item->isLocked;
      if (!item->isLocked) {
        EXPECT_TRUE(item->isUsed) << item->itemName;
      } else {
        EXPECT_GT(item->itemPrice, 0) << item->itemName;
      }
    }
    EXPECT_EQ(open, 1);
  }
  // "No Wall" is left out because it stands for having none and is not bound to start locked.
  for (const ItemPtr& wall : c.wallItems)
    if (wall->itemName != "No Wall") {
      EXPECT_TRUE(wall->isLocked) << wall->itemName;
    }
}

TEST(CatalogueFiles, MissingFilesNameTheFile) {
  auto levels = LevelCatalogue::Load("/nonexistent/levels.json");
  EXPECT_FALSE(levels.ok());
  EXPECT_THAT(levels.message(), HasSubstr("/nonexistent/levels.json"));
  auto items = StoreCatalogue::Load("/nonexistent/items.json");
  EXPECT_THAT(items.message(), HasSubstr("/nonexistent/items.json"));
}

// A level file with one band per mode entry; `level` replaces the first NORMAL-mode level.
std::string Levels(const std::string& firstLevel, const std::string& tail = "") {
  // Builds one band. An empty level text gives a default level whose id, level number and scene
  // index are all the given id. Both modes therefore use scene indices 1 to 3, which Parse
  // accepts; that indices are unique across modes is asserted only for the shipped file.
  auto band = [](const char* mode, const char* type, int id, const std::string& level) {
    std::string def = std::string(R"({"id": )") + std::to_string(id) + R"(, "level": )" +
                      std::to_string(id) + R"(, "sceneIndex": )" + std::to_string(id) +
                      R"(, "mode": ")" + mode + R"(", "type": ")" + type +
                      R"(", "locked": true, "stars": 0, "totalBalls": 10, "ballsToCollect": 5})";
    return std::string(R"({"type": ")") + type + R"(", "levelList": [)" +
           (level.empty() ? def : level) + "]}";
  };
  // The tail lands right after the third normal band, inside that array. It must bring its own
  // leading comma to keep the JSON well formed.
  return R"({"normalLevelData": [)" + band("NORMAL", "EASY", 1, firstLevel) + "," +
         band("NORMAL", "NORMAL", 2, "") + "," + band("NORMAL", "HARD", 3, "") + tail +
         R"(], "reverseLevelData": [)" + band("REVERSE", "EASY", 1, "") + "," +
         band("REVERSE", "NORMAL", 2, "") + "," + band("REVERSE", "HARD", 3, "") + "]}";
}

// Gives the text of a valid first level with one fragment swapped. An empty fragment returns the
// level unchanged, which the valid-input test uses.
std::string Level1(const std::string& replace, const std::string& with) {
  std::string level = R"({"id": 1, "level": 1, "sceneIndex": 1, "mode": "NORMAL", "type": "EASY",)"
                      R"( "locked": false, "stars": 0, "totalBalls": 10, "ballsToCollect": 5})";
  // The fragment must match the text above to the letter, spaces included. If find comes back with
  // npos, replace throws std::out_of_range, so a mistyped fragment cannot pass as an unspoilt
  // level.
  if (!replace.empty()) level.replace(level.find(replace), replace.size(), with);
  return level;
}

// The name becomes the suffix of the generated test's name, so it may hold only letters and digits
// and must be unique in its suite. The problem is a part of the expected message, not the whole of
// it.
struct BrokenInput {
  const char* name;
  std::string text;
  const char* problem;
};

/// `depth` arrays, each the only value of the one before, inside the key `key` of an object.
std::string NestedUnder(const char* key, size_t depth) {
  return "{\"" + std::string(key) + "\": " + std::string(depth, '[') + std::string(depth, ']') +
         "}";
}

class BrokenLevelsTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(BrokenLevelsTest, GivesAClearError) {
  // Parse takes the text itself; "levels.json" is just the label that has to turn up in the
  // message, and no file is read.
  engine::Expected<LevelCatalogue> result = LevelCatalogue::Parse(GetParam().text, "levels.json");
  ASSERT_FALSE(result.ok());
  EXPECT_THAT(result.message(), HasSubstr("levels.json"));
  EXPECT_THAT(result.message(), HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenLevelsTest,
    ::testing::Values(
        BrokenInput{"BadJson", "{\"normalLevelData\": [", "not valid JSON"},
        BrokenInput{"NotAnObject", "[1, 2]", "must be an object"},
        BrokenInput{"MissingMode", R"({"normalLevelData": []})", "normalLevelData"},
        BrokenInput{"MissingField", Levels(Level1(R"("totalBalls": 10, )", "")),
                    "normalLevelData[0].levelList[0].totalBalls: missing"},
        BrokenInput{"WrongType", Levels(Level1(R"("id": 1)", R"("id": "1")")),
                    "levelList[0].id: must be a whole number"},
        BrokenInput{"WrongBoolType", Levels(Level1(R"("locked": false)", R"("locked": 0)")),
                    "locked: must be true or false"},
        BrokenInput{"UnknownEnum", Levels(Level1(R"("type": "EASY")", R"("type": "Easy")")),
                    "unknown name \"Easy\""},
        BrokenInput{"UnknownMode", Levels(Level1(R"("mode": "NORMAL")", R"("mode": "FAST")")),
                    "unknown name \"FAST\""},
        BrokenInput{"DuplicateId", Levels(Level1(R"("id": 1)", R"("id": 2)")), "duplicate id 2"},
        BrokenInput{"IdGap", Levels(Level1(R"("id": 1)", R"("id": 0)")), "without gaps"},
        BrokenInput{"WrongBandOfLevel", Levels(Level1(R"("type": "EASY")", R"("type": "HARD")")),
                    "EASY band"},
        BrokenInput{"WrongModeOfLevel",
                    Levels(Level1(R"("mode": "NORMAL")", R"("mode": "REVERSE")")), "mode"},
        BrokenInput{"MainSceneIndex", Levels(Level1(R"("sceneIndex": 1)", R"("sceneIndex": 0)")),
                    "sceneIndex"},
        BrokenInput{"TooManyStars", Levels(Level1(R"("stars": 0)", R"("stars": 4)")),
                    "stars: must be 0 to 3"},
        BrokenInput{"NoBalls", Levels(Level1(R"("totalBalls": 10)", R"("totalBalls": 0)")),
                    "totalBalls"},
        BrokenInput{"HugeNumber", Levels(Level1(R"("id": 1)", R"("id": 99999999999)")),
                    "out of range"},
        // Beyond a double: the JSON reader throws this apart from its syntax errors.
        BrokenInput{"NumberBeyondADouble", Levels(Level1(R"("stars": 0)", R"("stars": 1e999)")),
                    "levels.json is not valid JSON: a number is out of range"},
        // Nested deeper than any catalogue: refused before anything walks it.
        BrokenInput{"NestedTooDeep", NestedUnder("normalLevelData", 300000),
                    "levels.json nests its values more than 64 levels deep"},
        BrokenInput{"NestedOneTooDeep", NestedUnder("normalLevelData", 64),
                    "levels.json nests its values more than 64 levels deep"},
        BrokenInput{"FourthBand", Levels("", R"(, {"type": "EASY", "levelList": []})"),
                    "exactly three bands"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueFiles, ValidInputLoadsAndBandsMustKeepTheirOrder) {
  engine::Expected<LevelCatalogue> result =
      LevelCatalogue::Parse(Levels(Level1("", "")), "levels.json");
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(result->normalLevelData[1].levelList[0]->type, LevelType::NORMAL);

  std::string swapped = Levels(Level1("", ""));
  // The search text opens with a brace, so it matches a band and not a level, whose text begins
  // with its id. The first match is the second normal band. It is 17 characters long, and the two
  // spaces after "HARD" pad the new text to the same length; JSON ignores them.
  swapped.replace(swapped.find(R"({"type": "NORMAL")"), 17, R"({"type": "HARD"  )");
  auto bad = LevelCatalogue::Parse(swapped, "levels.json");
  EXPECT_THAT(bad.message(), HasSubstr("normalLevelData[1].type: must be NORMAL"));
}

// Price 10 and value 5 are the same for every item, so a case varies only the kind, id, flags and
// name.
std::string Item(const char* type, int id, bool locked, bool used, const char* name = "Thing") {
  return std::string(R"({"id": )") + std::to_string(id) + R"(, "itemName": ")" + name +
         R"(", "type": ")" + type + R"(", "icon": "procedural:x", "isLocked": )" +
         (locked ? "true" : "false") + R"(, "isUsed": )" + (used ? "true" : "false") +
         R"(, "itemPrice": 10, "description": "", "value": 5})";
}

// Each argument is the inside of a JSON array: nothing for an empty list, or several items joined
// by commas.
std::string Items(const std::string& buckets, const std::string& balls,
                  const std::string& walls = "") {
  return R"({"bucketItems": [)" + buckets + R"(], "ballItems": [)" + balls +
         R"(], "wallItems": [)" + walls + "]}";
}

// The smallest valid starting state for a kind: one item, unlocked and in use. Cases that spoil
// one list pass these for the others.
const std::string kBucket = Item("BUCKET", 0, false, true);
const std::string kBall = Item("BALL", 0, false, true);

class BrokenItemsTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(BrokenItemsTest, GivesAClearError) {
  engine::Expected<StoreCatalogue> result = StoreCatalogue::Parse(GetParam().text, "items.json");
  ASSERT_FALSE(result.ok());
  EXPECT_THAT(result.message(), HasSubstr("items.json"));
  EXPECT_THAT(result.message(), HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenItemsTest,
    ::testing::Values(
        BrokenInput{"BadJson", "{\"bucketItems\": [}", "not valid JSON"},
        BrokenInput{"MissingWalls", R"({"bucketItems": [], "ballItems": []})", "bucketItems"},
        BrokenInput{"MissingField", Items(R"({"id": 0})", kBall), "bucketItems[0].itemName"},
        BrokenInput{"WrongType", Items(kBucket, kBall, R"({"id": 0, "itemName": 5})"),
                    "wallItems[0].itemName: must be a text"},
        BrokenInput{"UnknownEnum", Items(Item("BOCKET", 0, false, true), kBall),
                    "unknown name \"BOCKET\""},
        BrokenInput{"KindOfAnotherList", Items(kBucket, Item("WALL", 0, false, true)),
                    "in the BALL list"},
        BrokenInput{"DuplicateId", Items(kBucket, kBall + "," + Item("BALL", 0, true, false)),
                    "ballItems[1].id: duplicate id 0"},
        BrokenInput{"NoBallInUse", Items(kBucket, Item("BALL", 0, false, false)),
                    "no item starts unlocked and in use"},
        BrokenInput{"UsedButLocked", Items(kBucket, Item("BALL", 0, true, true)),
                    "must be unlocked"},
        BrokenInput{"NumberBeyondADouble", Items(kBucket, kBall, "-2e400"),
                    "items.json is not valid JSON: a number is out of range"},
        BrokenInput{"NestedTooDeep", NestedUnder("bucketItems", 300000),
                    "items.json nests its values more than 64 levels deep"},
        BrokenInput{"TwoInUse", Items(kBucket + "," + Item("BUCKET", 1, false, true), kBall),
                    "more than one"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatalogueFiles, ValidItemsLoad) {
  auto result = StoreCatalogue::Parse(
      Items(kBucket, kBall, Item("WALL", 0, false, true, "No Wall")), "items.json");
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(result->wallItems[0]->itemName, "No Wall");
  EXPECT_EQ(result->ballItems[0]->value, 5);
}

}  // namespace
