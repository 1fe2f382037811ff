#include "engine/io/data_folder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/record_file.h"
#include "engine/io/record_group.h"

namespace engine {
namespace {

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

DataFolder::~DataFolder() {
  // What still waits is written while the folder is still ours.
  _saves.Flush();
  std::lock_guard lock(_mutex);
  Release();
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
  _saves.Flush();
  std::lock_guard lock(_mutex);
  _override = folder;
  _located.reset();
  _saves.SetGroupFolder({});
  Release();
}

void DataFolder::Release() {
  _claimed = false;
  if (_lock < 0) return;
  ::close(_lock);  // closing the last descriptor of the folder drops its lock
  _lock = -1;
}

Status DataFolder::Claim() {
  Expected<std::filesystem::path> folder = Locate();
  if (!folder) return folder.status();
  std::lock_guard lock(_mutex);
  if (_claimed) return {};
  int fd = ::open(folder->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return Status::Failure(fmt::format("Cannot open the data folder {}: {}", folder->string(),
                                       std::error_code(errno, std::generic_category()).message()));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK)
      return Status::Failure(fmt::format(
          "The data folder {} is in use by another Catchfall; one game at a time can use it",
          folder->string()));
    // A system without advisory locks protects nothing, and stops nobody.
    if (err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP && err != EINVAL)
      return Status::Failure(fmt::format("Cannot lock the data folder {}: {}", folder->string(),
                                         std::error_code(err, std::generic_category()).message()));
    Log::Warning("The data folder {} cannot be locked here", folder->string());
    fd = -1;  // claimed, with no lock to hold
  }
  _lock = fd;
  _claimed = true;
  // A save group that a stopped game left halfway is finished before anything reads.
  RecordGroup::Finish(*folder);
  return {};
}

Expected<std::filesystem::path> DataFolder::Locate() {
  std::lock_guard lock(_mutex);
  if (_located) return *_located;
  Expected<std::filesystem::path> result =
      _override.empty() ? PlatformFolder() : Expected<std::filesystem::path>(_override);
  if (result) result = Create(*result);
  if (!result) {
    Log::Error("{}", result.message());
    return result;
  }
  // A save killed halfway leaves its temporary file; clear those before anything saves.
  RecordFile::RemoveStaleTemps(*result);
  _located = *result;
  _saves.SetGroupFolder(*result);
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
