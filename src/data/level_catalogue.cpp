/*
 * Turns the catalogue's JSON text into checked Level objects, grouped by mode and band. Load reads
 * the file and hands its text to Parse, which runs ReadMode for each mode and, through it,
 * ReadLevel for each entry. They share one JsonFields, whose first recorded problem ends the work
 * and becomes the result, so a caller gets both modes or a failure. ApplyTo then gives the manager
 * the same Level objects that the catalogue holds.
 */
#include "data/level_catalogue.h"

#include <optional>
#include <set>
#include <utility>

#include "data/json_fields.h"
#include "data/level_manager.h"
#include "engine/io/assets.h"

namespace {

constexpr LevelType kBandOrder[] = {LevelType::EASY, LevelType::NORMAL, LevelType::HARD};

bool ReadLevel(JsonFields& f, const nlohmann::json& json, const std::string& where, Mode mode,
               LevelType band, Level& level) {
  if (!f.Object(json, where)) return false;
  // The answers of these reads are ignored on purpose: after the first problem every later read
  // answers false and the first message is kept, so the one ok() test below covers them all.
  f.Int(json, where, "id", level.id);
  f.Int(json, where, "level", level.level);
  f.Int(json, where, "sceneIndex", level.sceneIndex);
  f.Enum(json, where, "mode", &ParseMode, level.mode);
  f.Enum(json, where, "type", &ParseLevelType, level.type);
  f.Bool(json, where, "locked", level.locked);
  f.Int(json, where, "stars", level.stars);
  f.Int(json, where, "totalBalls", level.totalBalls);
  f.Int(json, where, "ballsToCollect", level.ballsToCollect);
  if (!f.ok()) return false;
  // Level::Folder() builds the save path from the level's own mode and type, so an entry that
  // disagrees with its list would keep its progress in another band's folder.
  if (level.mode != mode)
    return f.Fail(where, "mode",
                  "is " + ModeName(level.mode) + " in the " + ModeName(mode) + " mode's list");
  if (level.type != band)
    return f.Fail(
        where, "type",
        "is " + LevelTypeName(level.type) + " in the " + LevelTypeName(band) + " band's list");
  if (level.level < 1) return f.Fail(where, "level", "must be 1 or more");
  if (level.sceneIndex < 1)
    return f.Fail(where, "sceneIndex", "must be 1 or more (0 is the main scene)");
  if (level.stars < 0 || level.stars > 3) return f.Fail(where, "stars", "must be 0 to 3");
  if (level.totalBalls < 1) return f.Fail(where, "totalBalls", "must be 1 or more");
  // totalBalls is known to be at least 1 here; with 10 balls, 0 to 10 pass and 11 fails.
  if (level.ballsToCollect < 0 || level.ballsToCollect > level.totalBalls)
    return f.Fail(where, "ballsToCollect", "must be 0 to totalBalls");
  return true;
}

bool ReadMode(JsonFields& f, const nlohmann::json& root, const char* key, Mode mode,
              std::vector<LevelObjectData>& out) {
  const nlohmann::json* bands = nullptr;
  if (!f.Array(root, "", key, bands)) return false;
  // The loop below indexes kBandOrder with b, so the sizes must match before it starts.
  if (bands->size() != std::size(kBandOrder))
    return f.Fail("", key, "must hold exactly three bands: EASY, NORMAL, HARD");
  // Ids are collected over the whole mode, but level numbers per band: EASY and HARD may both have
  // a level 1, never the same id. The set is ordered, so its ends give the span: ids 4, 5, 7 span
  // four values but count three, which fails the gap test at the end.
  std::set<int32_t> ids;
  std::set<std::pair<LevelType, int32_t>> numbers;
  for (size_t b = 0; b < bands->size(); ++b) {
    const std::string where = std::string(key) + "[" + std::to_string(b) + "]";
    const nlohmann::json& bandJson = (*bands)[b];
    LevelObjectData band;
    const nlohmann::json* levels = nullptr;
    if (!f.Object(bandJson, where) ||
        !f.Enum(bandJson, where, "type", &ParseLevelType, band.type) ||
        !f.Array(bandJson, where, "levelList", levels))
      return false;
    if (band.type != kBandOrder[b])
      return f.Fail(where, "type",
                    "must be " + LevelTypeName(kBandOrder[b]) + " (bands go EASY, NORMAL, HARD)");
    // Besides refusing a band with nothing to play, this guarantees that ids is not empty when its
    // first and last elements are read after the loop.
    if (levels->empty()) return f.Fail(where, "levelList", "holds no level");
    for (size_t i = 0; i < levels->size(); ++i) {
      const std::string at = where + ".levelList[" + std::to_string(i) + "]";
      auto level = std::make_shared<Level>();
      if (!ReadLevel(f, (*levels)[i], at, mode, band.type, *level)) return false;
      if (!ids.insert(level->id).second)
        return f.Fail(at, "id", "duplicate id " + std::to_string(level->id));
      if (!numbers.insert({level->type, level->level}).second)
        return f.Fail(at, "level",
                      "duplicate level number " + std::to_string(level->level) + " in this band");
      band.levelList.push_back(std::move(level));
    }
    // Bands finished before a later one fails stay in out; Parse drops the whole catalogue then,
    // so no caller sees them.
    out.push_back(std::move(band));
  }
  // The next level is id + 1: a gap would end the mode early.
  if (*ids.rbegin() - *ids.begin() + 1 != static_cast<int32_t>(ids.size()))
    return f.Fail("", key, "level ids must run on without gaps");
  return true;
}

}  // namespace

engine::Expected<LevelCatalogue> LevelCatalogue::Parse(std::string_view text,
                                                       const std::string& origin) {
  LevelCatalogue catalogue;
  JsonFields f(origin);
  nlohmann::json root;
  if (f.Parse(text, root) && f.Object(root, "")) {
    // ReadMode's answer is not needed, as every failure is also recorded in f; the ok() test keeps
    // the second mode from being read after a failure in the first.
    ReadMode(f, root, "normalLevelData", Mode::NORMAL, catalogue.normalLevelData);
    if (f.ok()) ReadMode(f, root, "reverseLevelData", Mode::REVERSE, catalogue.reverseLevelData);
  }
  if (!f.ok()) return f.status();
  return catalogue;
}

engine::Expected<LevelCatalogue> LevelCatalogue::Load(const std::filesystem::path& file) {
  engine::Expected<std::string> text =
      engine::Assets::ReadFile(file, engine::Assets::kMaxCatalogueBytes);
  if (!text) return engine::Status::Failure("Level catalogue " + text.message());
  return Parse(*text, file.string());
}

void LevelCatalogue::ApplyTo(LevelManager& manager) const {
  // Copying the bands copies shared pointers, not levels, so progress loaded through the manager
  // also shows in this catalogue.
  manager.normalLevelData = normalLevelData;
  manager.reverseLevelData = reverseLevelData;
}

engine::Expected<LevelCatalogue> LevelCatalogue::LoadFromAssets(const engine::Assets& assets) {
  return Load(assets.root() / FILE_NAME);
}
