// levelbot: plays every level of the catalogue headless, without drawing, with a player held
// to human limits, over several seeds; prints the table of the results, reports stuck balls
// and levels that cannot be played (and then ends with status 1), and with --out writes the
// table and the chart of the difficulty curve into a folder.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/tool_game.h"
#include "core/game_manager.h"
#include "core/mono_singleton.h"
#include "data/level_manager.h"
#include "data/store_controller.h"
#include "levelbot/bot_chart.h"
#include "levelbot/bot_report.h"
#include "levelbot/level_run.h"
#include "levels/level_scene_loader.h"

namespace {

// One level asked for with --levels. Catalogue matches it against both the mode and the id, so the
// same id in the other mode is a different level.
struct Wanted {
  Mode mode;
  int id;
};

/// "NORMAL:3,REVERSE:12" into its levels; false with the reason when malformed.
bool ParseLevels(const std::string& text, std::vector<Wanted>& out, std::string& why) {
  // Items are taken one by one, and the first bad one ends the parse; the items before it stay in
  // `out`, which main does not use after a false return. An empty item, as in
  // "NORMAL:3,,REVERSE:12", has no colon and is refused too.
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    const size_t colon = item.find(':');
    std::optional<Mode> mode =
        colon == std::string::npos ? std::nullopt : ParseMode(item.substr(0, colon));
    // The id stays at -1 for anything that is not a whole number filling the rest of the item. For
    // "NORMAL:12x" stoi reads 12 and sets used to 2, so 6 + 1 + 2 = 9 differs from the item's 10
    // characters and the id is put back to -1.
    int id = -1;
    try {
      size_t used = 0;
      if (colon != std::string::npos) id = std::stoi(item.substr(colon + 1), &used);
      if (colon + 1 + used != item.size()) id = -1;
    } catch (const std::exception&) {
      // stoi throws when no digits follow the colon or when the number does not fit an int; both
      // end up as the same refusal.
      id = -1;
    }
    if (!mode || id < 0) {
      why = "\"" + item + "\" is not MODE:ID (MODE NORMAL or REVERSE, ID a whole number)";
      return false;
    }
    out.push_back({*mode, id});
  }
  if (out.empty()) why = "no level named";
  return !out.empty();
}

// Builds one row per level to play, in the catalogue's order and not in the order asked for. An
// empty `wanted` takes every level, and a level named twice still gets one row. `why` stays
// untouched unless a named level does not exist, and main reads a non-empty `why` as the failure.
std::vector<levelbot::LevelRow> Catalogue(const std::vector<Wanted>& wanted, std::string& why) {
  std::vector<levelbot::LevelRow> rows;
  LevelManager& levels = *LevelManager::instance();
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (const LevelObjectData& band :
         mode == Mode::NORMAL ? levels.normalLevelData : levels.reverseLevelData)
      for (const LevelPtr& level : band.levelList) {
        bool take = wanted.empty();
        for (const Wanted& w : wanted) take |= w.mode == mode && w.id == level->id;
        if (!take) continue;
        levelbot::LevelRow row{mode, level->type, level->id, level->level, level->totalBalls,
                               "",   {},          {}};
        // The description is optional: when the scene cannot be read, the level keeps its row with
        // an empty text.
        if (auto scene = content::LevelSceneLoader::Read(level->sceneIndex))
          row.about = scene->about;
        rows.push_back(std::move(row));
      }
  // The rows are searched again for each level asked for, so a wrong id is reported instead of
  // quietly giving a shorter table. With several wrong ids the last one is named.
  for (const Wanted& w : wanted) {
    bool found = false;
    for (const auto& r : rows) found |= r.mode == w.mode && r.id == w.id;
    if (!found) why = fmt::format("there is no level {} in mode {}", w.id, ModeName(w.mode));
  }
  return rows;
}

/// The economy table, from the store's looks that are locked in a new game.
std::string Economy(const std::vector<levelbot::LevelRow>& rows) {
  std::vector<levelbot::Look> looks;
  // This value stands in when there is no store or no ball in use; otherwise the value of the
  // current ball replaces it.
  float chance = 10;
  if (StoreController* store = GameManager::instance()->storeController.get()) {
    if (store->currentBall()) chance = store->currentBall()->value;
    for (const auto* items : {&store->bucketItems, &store->ballItems, &store->wallItems})
      for (const ItemPtr& item : *items)
        if (item->isLocked)
          looks.push_back({ItemTypeName(item->type), item->itemName, item->itemPrice,
                           item->type == ItemType::BALL ? item->value : 0});
  }
  return levelbot::EconomyReport(rows, chance, std::move(looks));
}

}  // namespace

// Ends with 0 when every play went through, 1 when the game, a level or an output file failed, and
// 2 when --levels is malformed or names an unknown level. The table goes to stdout while progress
// and errors go to stderr, so the table can be piped on its own.
int main(int argc, char** argv) {
  CLI::App app{"Plays every level headless with a player held to human limits."};
  int seeds = 5;
  bool quick = false;
  std::string levelList, out, assets;
  levelbot::RunOptions run;
  app.add_option("--seeds", seeds, "plays per level, each with its own seed")
      ->check(CLI::Range(1, 1000));
  app.add_flag("--quick", quick, "one seed per level (a quick check)");
  app.add_option("--levels", levelList, "only these levels: MODE:ID,MODE:ID,...");
  app.add_option("--out", out, "folder to write levelbot.md and levelbot.png into");
  app.add_option("--assets", assets, "root folder of the game's resources");
  app.add_option("--reaction", run.limits.reaction, "the player's reaction time, seconds")
      ->check(CLI::Range(static_cast<double>(levelbot::kMinReaction), 2.0));
  app.add_option("--finger-speed", run.limits.fingerSpeed,
                 "NORMAL: the finger's top speed, world units per second")
      ->check(CLI::Range(0.5, 40.0));
  // The macro returns from main by itself for --help and for options that do not parse or fail
  // their range check, so nothing below runs then.
  CLI11_PARSE(app, argc, argv);
  // --quick wins over --seeds when both are given.
  if (quick) seeds = 1;
  std::vector<Wanted> wanted;
  std::string why;
  if (!levelList.empty() && !ParseLevels(levelList, wanted, why)) {
    std::cerr << "levelbot: --levels: " << why << std::endl;
    return 2;
  }

  // This first start only serves to read the catalogue; the plays below each start the game again.
  tools::ToolGame game("catchfall-levelbot", assets);
  if (engine::Status started = game.Start(); !started) {
    std::cerr << "levelbot: the game cannot start: " << started.message() << std::endl;
    return 1;
  }
  std::vector<levelbot::LevelRow> rows = Catalogue(wanted, why);
  if (!why.empty()) {
    std::cerr << "levelbot: " << why << std::endl;
    return 2;
  }

  const auto began = std::chrono::steady_clock::now();
  for (levelbot::LevelRow& row : rows) {
    for (int seed = 1; seed <= seeds; ++seed) {
      // Every play on a fresh game, so a play's outcome depends only on its level and seed.
      if (engine::Status started = game.Start(); !started) {
        std::cerr << "levelbot: the game cannot start: " << started.message() << std::endl;
        return 1;
      }
      // The level is looked up by mode and id after each start, so a play takes it from the
      // manager of the game now running and not from the one Catalogue read.
      LevelPtr level = LevelManager::instance()->GetLevel(row.mode, row.id);
      // Mixes the play's number with the level's id, so two levels do not share a seed in the same
      // round: play 1 of level 3 gets 7922 and play 1 of level 4 gets 7923. The value does not
      // depend on which other levels are played, so a single level can be repeated with --levels.
      run.seed = static_cast<uint32_t>(seed * 7919 + row.id);
      row.runs.push_back(levelbot::PlayLevel(game.engine(), level, run));
      if (row.mode != Mode::NORMAL) continue;
      // The same seed once more, with nobody moving the bucket.
      if (engine::Status again = game.Start(); !again) {
        std::cerr << "levelbot: the game cannot start: " << again.message() << std::endl;
        return 1;
      }
      // A copy, so the still bucket does not carry over into the next seed's normal play; the
      // limits and the seed stay the same, which makes the two plays comparable.
      levelbot::RunOptions still = run;
      still.stillBucket = true;
      row.stillRuns.push_back(levelbot::PlayLevel(
          game.engine(), LevelManager::instance()->GetLevel(row.mode, row.id), still));
    }
    const levelbot::LevelStats s = levelbot::Summarise(row);
    // The median share is printed as it stands, already in percent, while the pass rate is a
    // fraction: 0.8 is shown as 80 %.
    std::cerr << fmt::format("{}:{} {} {}: caught {:.0f} % (median), pass {:.0f} %\n",
                             ModeName(row.mode), row.id, LevelTypeName(row.band), row.number,
                             s.medianShare, s.passRate * 100);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::string report = levelbot::MarkdownReport(rows, seeds);
  // The economy is worked out from the rows, so it is added only when they cover the whole
  // catalogue and not a selection.
  if (wanted.empty()) report += "\n" + Economy(rows);
  std::cout << report;
  // Gathered here but printed after the files are written, so a run with stuck balls still leaves
  // its table and chart behind.
  const std::string problems = levelbot::Problems(rows);
  std::cerr << fmt::format("levelbot: {} level{} x {} seed{} in {:.1f} s\n", rows.size(),
                           rows.size() == 1 ? "" : "s", seeds, seeds == 1 ? "" : "s", seconds);
  if (!out.empty()) {
    std::error_code error;
    // With an error code given, a failure here does not throw; it shows below, when the file in
    // the missing folder cannot be opened.
    std::filesystem::create_directories(out, error);
    std::string command = "build/tools/levelbot";
    for (int i = 1; i < argc; ++i) command += std::string(" ") + argv[i];
    std::ofstream md(std::filesystem::path(out) / "levelbot.md");
    md << "# Level bot\n\nMade with `" << command << "`.\n\n" << report;
    if (!md) {
      std::cerr << "levelbot: cannot write " << out << "/levelbot.md" << std::endl;
      return 1;
    }
    if (engine::Status drawn =
            levelbot::WriteChart(rows, (std::filesystem::path(out) / "levelbot.png").string());
        !drawn) {
      std::cerr << "levelbot: the chart: " << drawn.message() << std::endl;
      return 1;
    }
  }
  if (!problems.empty()) {
    std::cerr << problems;
    return 1;
  }
  // The bot plays the game's own set-up: a singleton it had to make on the spot is a fault of
  // that set-up (or of the bot), not a result.
  if (TemporarySingletonsMade() > 0) {
    std::cerr << "levelbot: " << TemporarySingletonsMade()
              << " singleton(s) were made as a temporary instance\n";
    return 1;
  }
  return 0;
}
