// Kills a saving game at random moments and checks what it leaves: a child process saves the
// player profile in a tight loop (each save one more coin, told to the parent once it is
// done) and is killed with SIGKILL after a random pause. After every kill the next start's
// clean-up runs, no temporary file may remain, the profile must read as a whole record
// holding the last save told or the one after it, and its previous copy the one before.
//
//   save_kill_stress FOLDER [KILLS=1000] [SEED=1] [writer|purchase|use|won]
//
// With "writer" each save is handed to a save writer in the background, as the game's host
// runs them, and told once the writer has flushed it: the kill then lands in the writer's
// thread.
//
// With "purchase", "use" or "won" the saves are those of a player action over several files,
// played in the whole game (save_kill_actions.cpp): a look bought, a look put in use, a level
// won, each killed a random 0-30 ms after its OK; the next start must find it done or not done.
// Prints one line of figures; exit status 0 when every kill left a sound profile, 1 when
// one did not (the line before says which kill and what was found), 2 on bad arguments.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "core/game_constants.h"
#include "core/utils.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/record_file.h"
#include "engine/io/save_writer.h"
#include "save_kill_actions.h"

namespace fs = std::filesystem;

namespace {

bool ParseCount(std::string_view text, long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0;
}

/// Saves one more coin each time round until killed; writes each finished count to `done`.
[[noreturn]] void SaveForever(const std::string& saveFolder, const fs::path& profilePath,
                              bool throughWriter, int32_t coins, int done) {
  engine::Log::SetLevel(3);
  engine::SaveWriter writer;
  writer.SetInBackground(throughWriter);
  PlayerData profile;
  profile.playerName = "Stress";
  for (;;) {
    profile.coins = ++coins;
    if (throughWriter) {
      engine::RecordWriter fields;
      profile.VisitFields(fields);
      writer.Write(profilePath, PlayerData::kRecordType, fields.bytes());
      writer.Flush();
      if (writer.failures() != 0) ::_exit(4);
    } else if (!Common::Utils::Save(PlayerController::PLAYER_DATA, saveFolder, profile)) {
      ::_exit(4);
    }
    if (::write(done, &coins, sizeof coins) != sizeof coins) ::_exit(5);
  }
}

int CountTemporaries(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) ++n;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  long kills = 1000, seed = 1;
  const std::string_view mode = argc > 4 ? argv[4] : "";
  const bool action = mode == "purchase" || mode == "use" || mode == "won";
  if (argc < 2 || argc > 5 || (argc > 2 && !ParseCount(argv[2], kills)) ||
      (argc > 3 && !ParseCount(argv[3], seed)) || (argc > 4 && mode != "writer" && !action)) {
    std::fprintf(stderr,
                 "usage: save_kill_stress FOLDER [KILLS=1000] [SEED=1] "
                 "[writer|purchase|use|won]\n");
    return 2;
  }
  if (action)
    return RunActionKills(fs::absolute(argv[1]), kills, seed,
                          mode == "purchase" ? KillAction::Purchase
                          : mode == "use"    ? KillAction::Use
                                             : KillAction::WonLevel);
  const bool throughWriter = argc > 4;
  const fs::path folder = fs::absolute(argv[1]);
  fs::remove_all(folder);
  const std::string saveFolder = (folder / "Data").string() + "/";
  const fs::path profilePath = fs::path(saveFolder) / (std::string(PlayerController::PLAYER_DATA) +
                                                       GameConstants::DATA_EXTENSION);
  fs::create_directories(saveFolder);
  std::mt19937_64 random(static_cast<uint64_t>(seed));
  // Up to a few saves' worth of time, so that kills land in every step of a save.
  std::uniform_int_distribution<int> pauseMicros(0, 25000);

  int32_t told = 0;  // the last save the child reported finished
  long heldOld = 0, heldNew = 0, tempsLeft = 0, tempsRemoved = 0, savesTotal = 0,
       previousIsCurrent = 0;
  for (long kill = 1; kill <= kills; ++kill) {
    int fds[2];
    if (::pipe(fds) != 0) return 1;
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      ::close(fds[0]);
      SaveForever(saveFolder, profilePath, throughWriter, told, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(pauseMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::printf("kill %ld: the saver ended by itself (status %d)\n", kill, status);
      return 1;
    }
    const int32_t before = told;
    for (int32_t n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;) told = n;
    ::close(fds[0]);
    savesTotal += told - before;

    // The next start: its data folder clears what the killed save left.
    const int temps = CountTemporaries(folder);
    tempsLeft += temps > 0;
    engine::DataFolder next;
    next.SetOverride(folder);
    if (!next.Locate()) return 1;
    const int remaining = CountTemporaries(folder);
    tempsRemoved += temps - remaining;
    PlayerData profile, previous;
    const engine::RecordStatus read = engine::RecordFile::Read(profilePath, profile);
    const engine::RecordStatus readPrevious =
        engine::RecordFile::Read(engine::RecordFile::PreviousPathFor(profilePath), previous);
    // Before the first save finished there may be no profile yet: the old state, too.
    const bool none = read == engine::RecordStatus::Missing && told == 0;
    const bool isOld = none || (read == engine::RecordStatus::Ok && profile.coins == told);
    const bool isNew = read == engine::RecordStatus::Ok && profile.coins == told + 1;
    // The previous copy is the save before, or the profile itself when the kill came between
    // keeping it and renaming the new record in; there is none only before the second save.
    const bool previousSound =
        readPrevious == engine::RecordStatus::Ok
            ? (previous.coins == profile.coins - 1 || previous.coins == profile.coins)
            : readPrevious == engine::RecordStatus::Missing && profile.coins <= 1;
    if (!(isOld || isNew) || !previousSound || remaining > 0) {
      std::printf(
          "kill %ld: profile %s with %d coins (last save told %d), previous copy %s with %d, "
          "%d temporaries left after the next start\n",
          kill, engine::RecordStatusText(read), profile.coins, told,
          engine::RecordStatusText(readPrevious), previous.coins, remaining);
      return 1;
    }
    (isNew ? heldNew : heldOld) += 1;
    previousIsCurrent +=
        readPrevious == engine::RecordStatus::Ok && previous.coins == profile.coins;
    told = profile.coins;
  }
  std::printf(
      "kills %ld, saves finished %ld, profile held the last told save %ld times and the one "
      "in flight %ld times, the previous copy was the profile itself %ld times, a temporary "
      "was left by %ld kills (%ld removed by the next start), failures 0\n",
      kills, savesTotal, heldOld, heldNew, previousIsCurrent, tempsLeft, tempsRemoved);
  return 0;
}
