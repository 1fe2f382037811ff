/*
 * Finds, creates and remembers the folder for persistent data. Locate picks the override or SDL's
 * folder, has Create make it, clears leftovers of unfinished saves and only then stores the result
 * for later calls. The choice and the result live in one process-wide state behind a mutex.
 */
#include "engine/io/data_folder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <mutex>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/record_file.h"

namespace engine {
namespace {

struct State {
  std::mutex mutex;
  std::filesystem::path override;
  std::optional<std::filesystem::path> located;
};

State& S() {
  static State state;
  return state;
}

/// SDL's per-user folder for the game, or an error text.
Expected<std::filesystem::path> PlatformFolder() {
  char* raw = SDL_GetPrefPath("Catchfall", "Catchfall");
  if (!raw)
    return Status::Failure(fmt::format("No data folder from the platform: {}", SDL_GetError()));
  std::filesystem::path folder(raw);
  // The string is SDL's allocation, to be released with SDL_free once the path has copied it.
  SDL_free(raw);
  return folder;
}

/// Absolute and normal, with no trailing separator (the root "/" stays as it is).
std::filesystem::path Tidy(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) p = folder.lexically_normal();
  std::string s = p.string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.override = folder;
  // Forgets the found folder, so the next Locate starts over with the new choice.
  s.located.reset();
}

Expected<std::filesystem::path> DataFolder::Locate() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (s.located) return *s.located;
  Expected<std::filesystem::path> result =
      s.override.empty() ? PlatformFolder() : Expected<std::filesystem::path>(s.override);
  // The tidied path from Create replaces the raw one, and is what gets remembered.
  if (result) result = Create(*result);
  if (!result) {
    Log::Error("{}", result.message());
    // A failure is not remembered: the next call tries again.
    return result;
  }
  // A save killed halfway leaves its temporary file; clear those before anything saves.
  RecordFile::RemoveStaleTemps(*result);
  s.located = *result;
  return result;
}

Expected<std::filesystem::path> DataFolder::Create(std::filesystem::path folder) {
  folder = Tidy(folder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // is_directory can fail in its own right; the second !ec keeps that error instead of overwriting
  // it with "not a directory".
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    return Status::Failure(
        fmt::format("Cannot create the data folder {}: {}", folder.string(), ec.message()));
  return folder;
}

}  // namespace engine
