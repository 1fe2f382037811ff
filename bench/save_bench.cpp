// What saving costs the game. A coin save (the profile, written each time the balance changes)
// and a level-won save (the level's stars and the next level's lock, written when the level
// ends) are timed through the game's own code, each beside its floor in the same loop: the very
// bytes the game just wrote, written again durably by plain system calls the way a save makes
// a file durable (a new temporary, write, fsync, close; the current file hard-linked and that
// link renamed over the previous good copy; the temporary renamed over the file; the folder
// fsync'd). The two sides alternate which goes first, so a slow moment of the disk is shared.
//
// The frame benchmarks play a level (40 balls, the HUD, every frame drawn at 1080x1920 on the
// off-screen surface) and time each whole frame, a coin caught every few frames or the level's
// saves made in a frame, against the 16.7 ms of a frame at 60 per second.
//
// The save folder is a fresh folder under $TMPDIR (or /tmp): put TMPDIR on the disk that holds
// the player's data to measure that disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/game_manager.h"
#include "core/pool_manager.h"
#include "data/level.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "data/save_files.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/record_file.h"
#include "engine/io/save_writer.h"
#include "engine/render/graphics.h"
#include "engine/ui/ui_system.h"
#include "gameplay/ball.h"
#include "gameplay/level_controller.h"
#include "press_control.h"
#include "setup/game_setup.h"
#include "setup/level_entry.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kFrameBudgetMs = 1000.0 / 60;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The floor of one save: `bytes` made the durable content of `path` with plain system calls,
/// the file it replaces kept as "<path>.prev". False when a call fails.
bool DurableWrite(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const std::string file = path.string();
  const std::string temp = file + ".floor-tmp", prev = file + ".prev", link = prev + ".floor-tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok =
      ok && ::link(file.c_str(), link.c_str()) == 0 && std::rename(link.c_str(), prev.c_str()) == 0;
  ok = ok && std::rename(temp.c_str(), file.c_str()) == 0;
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = folder >= 0 && ::fsync(folder) == 0 && ok;
  if (folder >= 0) ::close(folder);
  return ok;
}

/// A new file written durably: temporary, fsync, close, rename, folder fsync.
bool DurableNewFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
  const std::string temp = path.string() + ".floor-tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = folder >= 0 && ::fsync(folder) == 0 && ok;
  if (folder >= 0) ::close(folder);
  return ok;
}

/// A file removed durably: unlink, folder fsync.
bool DurableRemove(const fs::path& path) {
  bool ok = ::unlink(path.c_str()) == 0;
  int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ok = folder >= 0 && ::fsync(folder) == 0 && ok;
  if (folder >= 0) ::close(folder);
  return ok;
}

/// The game after start-up on a fresh data folder, drawing into an off-screen surface when
/// asked to.
struct Game {
  explicit Game(bool drawing)
      : graphics(drawing ? engine::Graphics::Offscreen(kWidth, kHeight) : nullptr),
        engine(engine::EngineOptions{true, engine::ScreenInfo{kWidth, kHeight, 0}}) {
    folder = fs::temp_directory_path() / ("catchfall-save-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "config.json")
        << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
    engine::Log::SetLevel(3);  // the hit effects log each obstacle hit
    if (graphics) engine.InstallGraphics(*graphics);
    content::GameStartOptions start;
    start.dataDir = folder.string();
    start.configFile = (folder / "config.json").string();
    started = content::SetUpGame(engine, start);
    Frames(30);
  }
  ~Game() {
    engine.Quit();
    engine::Log::SetLevel(0);
    fs::remove_all(folder);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  bool Tap(const std::string& name) { return bench::PressControl(engine, name); }
  /// Into the level, past its goal popup and tutorial, with 40 balls in the air.
  engine::Status Play(int levelId) {
    if (!started) return started;
    if (engine::Status entered = content::EnterLevelById("NORMAL", levelId); !entered)
      return entered;
    Frames(60);
    if (!Tap("okButton")) return engine::Status::Failure("no goal popup");
    Frames(20);
    if (!Tap("btnNormalTutorial")) return engine::Status::Failure("no tutorial card");
    Frames(60);
    for (int i = 0; i < 40; ++i) {
      engine::SceneObject* ball = PoolManager::instance()->GetObject(GameConstants::OBJ_BALL);
      ball->SetActive(true);
      ball->Get<Ball>()->Init();
      ball->transform().SetPosition({-2.4f + 4.8f * static_cast<float>(i % 8) / 7,
                                     3.5f - 1.2f * static_cast<float>(i / 8), 0});
    }
    Frames(2);
    return {};
  }
  PlayerController& player() { return *GameManager::instance()->playerController; }
  fs::path ProfilePath() const {
    return folder / "Data" /
           (std::string(PlayerController::PLAYER_DATA) + GameConstants::DATA_EXTENSION);
  }
  /// What the game writes when a level is won: the next level unlocked and the level's best
  /// stars, as one group (the game-over screen's save).
  void SaveLevelWon(Level& current, Level& next) {
    current.levelData.stars = current.levelData.stars % 3 + 1;
    next.levelData.locked = false;
    Common::SaveFiles::Group won;
    next.Save();
    current.Save();
  }

  std::unique_ptr<engine::Graphics> graphics;
  engine::Engine engine;
  fs::path folder;
  engine::Status started;
};

fs::path SavePath(const Level& level) {
  return fs::path(level.Folder()) / (level.FileName() + GameConstants::DATA_EXTENSION);
}

/// Game and floor time of a save, alternately first, and what they add up to.
struct Pair {
  Clock::duration game{}, floor{}, gameMax{}, floorMax{};
  bool floorFailed = false;
  template <typename GameSave, typename FloorSave>
  Clock::duration Time(bool gameFirst, GameSave&& gameSave, FloorSave&& floorSave) {
    auto timed = [](auto& save) {
      const auto t0 = Clock::now();
      const bool ok = save();
      return std::pair{Clock::now() - t0, ok};
    };
    Clock::duration g{}, f{};
    bool floorOk = true;
    if (gameFirst) {
      g = timed(gameSave).first;
      std::tie(f, floorOk) = timed(floorSave);
    } else {
      std::tie(f, floorOk) = timed(floorSave);
      g = timed(gameSave).first;
    }
    floorFailed = floorFailed || !floorOk;
    game += g;
    floor += f;
    gameMax = std::max(gameMax, g);
    floorMax = std::max(floorMax, f);
    return g;
  }
  void Report(benchmark::State& state) const {
    const double n = static_cast<double>(state.iterations());
    state.counters["game_us"] = Micros(game) / n;
    state.counters["floor_us"] = Micros(floor) / n;
    state.counters["ratio"] = floor.count() > 0 ? Micros(game) / Micros(floor) : 0;
    state.counters["game_max_us"] = Micros(gameMax);
    state.counters["floor_max_us"] = Micros(floorMax);
    if (floorFailed) state.SkipWithError("a floor write failed");
  }
};

/// One coin more, saved by the player controller as a caught coin is, beside the profile's
/// bytes written durably again.
void BM_CoinSaveOverDurableWrite(benchmark::State& state) {
  Game game(false);
  if (!game.started) {
    state.SkipWithError(game.started.message().c_str());
    return;
  }
  PlayerController& player = game.player();
  player.AddCoin(1);
  const fs::path profile = game.ProfilePath();
  Pair pair;
  bool gameFirst = true;
  for (auto _ : state) {
    // The floor writes what the game wrote last: the same bytes, the same file.
    const std::vector<uint8_t> bytes = FileBytes(profile);
    const Clock::duration g = pair.Time(
        gameFirst,
        [&] {
          player.AddCoin(1);
          return true;
        },
        [&] { return DurableWrite(profile, bytes); });
    state.SetIterationTime(std::chrono::duration<double>(g).count());
    gameFirst = !gameFirst;
  }
  pair.Report(state);
}

/// A level won: the next level's and the level's files as one group, as the game-over screen
/// keeps the progress, beside the same durable steps done by hand: the group's intent written,
/// those two files' bytes written again, the intent removed.
void BM_LevelWonSaveOverDurableWrites(benchmark::State& state) {
  Game game(false);
  LevelManager* levels = LevelManager::instance();
  std::shared_ptr<Level> current = levels ? levels->GetLevel(Mode::NORMAL, 1) : nullptr;
  std::shared_ptr<Level> next = levels ? levels->GetLevel(Mode::NORMAL, 2) : nullptr;
  if (!game.started || !current || !next) {
    state.SkipWithError("the game or its first two levels are missing");
    return;
  }
  game.SaveLevelWon(*current, *next);
  const fs::path currentPath = SavePath(*current), nextPath = SavePath(*next);
  const fs::path intentPath = game.folder / "floor-intent.dat";
  Pair pair;
  bool gameFirst = true;
  for (auto _ : state) {
    const std::vector<uint8_t> currentBytes = FileBytes(currentPath);
    const std::vector<uint8_t> nextBytes = FileBytes(nextPath);
    // The group's intent holds both records (and their names): as many bytes, near enough.
    std::vector<uint8_t> intentBytes = currentBytes;
    intentBytes.insert(intentBytes.end(), nextBytes.begin(), nextBytes.end());
    intentBytes.resize(intentBytes.size() + 64, 0);
    const Clock::duration g = pair.Time(
        gameFirst,
        [&] {
          game.SaveLevelWon(*current, *next);
          return true;
        },
        [&] {
          return DurableNewFile(intentPath, intentBytes) && DurableWrite(nextPath, nextBytes) &&
                 DurableWrite(currentPath, currentBytes) && DurableRemove(intentPath);
        });
    state.SetIterationTime(std::chrono::duration<double>(g).count());
    gameFirst = !gameFirst;
  }
  pair.Report(state);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

/// Whole frames of play, drawn, with a save in some of them. First argument: 0 no save, 1 a
/// coin caught every sixth frame, 2 the level-won saves every sixth frame. Second: 0 saves
/// written inside the frame, 1 handed to the data folder's writer (as the game's host runs
/// them). Counters: the median and longest frame with a save and without one, and how many
/// frames went over 16.7 ms. Afterwards the profile on disk must hold the balance played.
void BM_PlayFrameWithSaves(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  Game game(true);
  game.engine.dataFolder().saves().SetInBackground(state.range(1) != 0);
  if (engine::Status playing = game.Play(6); !playing) {
    state.SkipWithError(playing.message().c_str());
    return;
  }
  LevelManager* levels = LevelManager::instance();
  std::shared_ptr<Level> current = levels->GetLevel(Mode::NORMAL, 6);
  std::shared_ptr<Level> next = levels->GetLevel(Mode::NORMAL, 7);
  LevelController& controller = *GameManager::instance()->levelController;
  std::vector<double> withSave, without;
  long frame = 0;
  for (auto _ : state) {
    const bool save = kind != 0 && frame++ % 6 == 0;
    const auto t0 = Clock::now();
    if (save && kind == 1) controller.CallOnCoinCollected(1);  // what a ball's coin hit raises
    if (save && kind == 2) game.SaveLevelWon(*current, *next);
    game.engine.Frame(1.0f / 60);
    const auto spent = Clock::now() - t0;
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
    (save ? withSave : without).push_back(Micros(spent) / 1000);
  }
  auto longest = [](const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
  };
  auto over = [](const std::vector<double>& v) {
    return static_cast<double>(
        std::count_if(v.begin(), v.end(), [](double ms) { return ms > kFrameBudgetMs; }));
  };
  state.counters["median_ms"] = Median(without);
  state.counters["max_ms"] = longest(without);
  state.counters["save_median_ms"] = Median(withSave);
  state.counters["save_max_ms"] = longest(withSave);
  state.counters["over_16.7ms"] = over(without) + over(withSave);
  state.counters["save_over_16.7ms"] = over(withSave);
  game.engine.dataFolder().saves().Flush();
  PlayerData saved;
  if (engine::RecordFile::Read(game.ProfilePath(), saved) != engine::RecordStatus::Ok ||
      saved.coins != game.player().playerData()->coins)
    state.SkipWithError("the profile on disk does not hold the balance played");
}

/// What a coin save costs the frame when the writer writes it: the profile's record made and
/// handed over. The writer is let to finish between two (untimed), so each save starts with
/// nothing waiting.
void BM_CoinSaveHandedToTheWriter(benchmark::State& state) {
  Game game(false);
  if (!game.started) {
    state.SkipWithError(game.started.message().c_str());
    return;
  }
  engine::SaveWriter& saves = game.engine.dataFolder().saves();
  saves.SetInBackground(true);
  PlayerController& player = game.player();
  for (auto _ : state) {
    const auto t0 = Clock::now();
    player.AddCoin(1);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    saves.Flush();
  }
  if (saves.failures() != 0) state.SkipWithError("a save failed");
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_CoinSaveOverDurableWrite)
    ->UseManualTime()
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelWonSaveOverDurableWrites)
    ->UseManualTime()
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoinSaveHandedToTheWriter)
    ->UseManualTime()
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameWithSaves)
    ->ArgNames({"saves", "writer"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->UseManualTime()
    ->Iterations(300)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
