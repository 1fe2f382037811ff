/*
 * Turns resource paths into files under one root folder and reads whole files. A lookup first
 * checks the path's form, then tries the candidates on disk, and ReadText goes on to hand the file
 * found to ReadFile. ReadFile needs no root and logs nothing, so its callers choose the wording.
 * The set of paths already warned about is shared by all lookups on an object and changes only
 * under the mutex.
 */
#include "engine/io/assets.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

/// Relative, and never climbing: a resource path may only name something under the root.
bool StaysUnderRoot(std::string_view resourcePath) {
  if (resourcePath.empty()) return false;
  const std::filesystem::path p{std::string(resourcePath)};
  if (p.has_root_name() || p.has_root_directory()) return false;
  // Compared part by part, so a name like "a..b" passes, while "a/../b" is refused even though it
  // would end up inside the root.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool IsFile(const std::filesystem::path& p) {
  // With an error code the query does not throw: a file that cannot be examined counts as absent.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string JoinExtensions(std::initializer_list<std::string_view> extensions) {
  std::string out;
  for (auto e : extensions) out += (out.empty() ? "" : ", ") + std::string(e);
  return out;
}

/// What the last failed call says through errno, or a plain word when it left none.
std::string SystemReason() {
  return errno ? std::error_code(errno, std::generic_category()).message() : "read error";
}

}  // namespace

Assets::Assets(std::filesystem::path root) : _root(std::move(root)) {}

Assets& Assets::Shared() {
  static Assets assets;
  return assets;
}

std::filesystem::path Assets::DefaultRoot() { return CATCHFALL_ASSETS_DIR; }

void Assets::SetRoot(std::filesystem::path root) {
  std::lock_guard lock(_mutex);
  _root = std::move(root);
  _reportedMissing.clear();
}

std::optional<std::filesystem::path> Assets::Resolve(
    std::string_view resourcePath, std::initializer_list<std::string_view> extensions,
    MissReport report) const {
  const bool quiet = report == MissReport::Quiet;
  if (!StaysUnderRoot(resourcePath)) {
    if (!quiet)
      Log::Error("Asset path refused (must be relative, inside the assets folder): \"{}\"",
                 resourcePath);
    return std::nullopt;
  }
  const std::filesystem::path base = _root / std::string(resourcePath);
  // With extensions given, the bare path is never tried.
  if (extensions.size() == 0 && IsFile(base)) return base;
  for (auto ext : extensions) {
    std::filesystem::path candidate = base;
    // += appends to the name itself, where / would start a new path component: "SFX/Ball" becomes
    // "SFX/Ball.wav".
    candidate += std::string(ext);
    if (IsFile(candidate)) return candidate;
  }
  // FirstMiss records the path as it asks, so quiet must be tested first.
  if (!quiet && FirstMiss(resourcePath)) {
    Log::Warning("Asset not found: \"{}\"{}{} under {}", resourcePath,
                 extensions.size() ? " with " : "", JoinExtensions(extensions), _root.string());
  }
  return std::nullopt;
}

std::optional<std::string> Assets::ReadText(std::string_view relativePath) const {
  auto path = Resolve(relativePath);
  if (!path) return std::nullopt;
  Expected<std::string> text = ReadFile(*path);
  if (!text) {
    Log::Error("Cannot read asset {}", text.message());
    return std::nullopt;
  }
  return std::move(*text);
}

Expected<std::string> Assets::ReadFile(const std::filesystem::path& file) {
  auto failure = [&](const std::string& why) {
    return Status::Failure(file.string() + " cannot be read: " + why);
  };
  std::error_code ec;
  // Looked at before opening, since on some systems a folder opens like a file and fails only when
  // read.
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // Tested before ec, which may be set for a missing file too.
  if (status.type() == std::filesystem::file_type::not_found) return failure("it does not exist");
  if (ec) return failure(ec.message());
  if (std::filesystem::is_directory(status)) return failure("it is a folder");
  // Cleared so that SystemReason cannot report an error left by an earlier call.
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return failure(SystemReason());
  // Read in blocks rather than streaming the buffer: only then does a failing read (a bad
  // disk, a vanished mount) mark the stream bad instead of passing for the end of the file.
  std::string text;
  char block[64 * 1024];
  // The last block usually comes up short, which fails the stream but still leaves its bytes in
  // gcount: 70,000 bytes arrive as 65,536 and then 4,464.
  while (in.read(block, sizeof block) || in.gcount() > 0)
    text.append(block, static_cast<size_t>(in.gcount()));
  if (in.bad()) return failure(SystemReason());
  return text;
}

bool Assets::FirstMiss(std::string_view resourcePath) const {
  std::lock_guard lock(_mutex);
  // emplace inserts only a new path, so asking also marks it as reported. Extensions are not part
  // of the entry: a second miss with other extensions stays silent.
  return _reportedMissing.emplace(resourcePath).second;
}

}  // namespace engine
