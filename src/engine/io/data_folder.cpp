#include "engine/io/data_folder.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

/// SDL's per-user folder for the game, or an error text.
DataFolderResult PlatformFolder() {
  char* raw = SDL_GetPrefPath("Catchfall", "Catchfall");
  if (!raw) return {{}, fmt::format("No data folder from the platform: {}", SDL_GetError())};
  std::filesystem::path folder(raw);
  SDL_free(raw);
  return {folder, {}};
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
  std::lock_guard lock(_mutex);
  _override = folder;
  _located.reset();
}

DataFolderResult DataFolder::Locate() {
  std::lock_guard lock(_mutex);
  if (_located) return *_located;
  DataFolderResult result = _override.empty() ? PlatformFolder() : DataFolderResult{_override, {}};
  if (result.ok()) result = Create(result.path);
  if (!result.ok()) {
    Log::Error("{}", result.error);
    return result;
  }
  _located = result;
  return result;
}

DataFolderResult DataFolder::Create(std::filesystem::path folder) {
  folder = Tidy(folder);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec)
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec)
    return {{}, fmt::format("Cannot create the data folder {}: {}", folder.string(), ec.message())};
  return {folder, {}};
}

}  // namespace engine
