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

/// There, but neither a regular file nor a folder: a device, a pipe, a socket (or a link to
/// one). Never opened: a link to /dev/zero never ends, a FIFO blocks the reader.
bool IsSpecial(const std::filesystem::path& p) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(p, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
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
  // Damaged content rather than a miss, so it is named even on a quiet lookup (once).
  auto special = [&](const std::filesystem::path& candidate) {
    if (!IsSpecial(candidate)) return false;
    if (FirstMiss(resourcePath))
      Log::Warning(
          "Asset \"{}\" not used: {} is not a regular file (a device, a pipe or a "
          "socket)",
          resourcePath, candidate.string());
    return true;
  };
  if (extensions.size() == 0 && IsFile(base)) return base;
  if (extensions.size() == 0 && special(base)) return std::nullopt;
  for (auto ext : extensions) {
    std::filesystem::path candidate = base;
    candidate += std::string(ext);
    if (IsFile(candidate)) return candidate;
    if (special(candidate)) return std::nullopt;
  }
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

std::string Assets::SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

Expected<std::string> Assets::ReadFile(const std::filesystem::path& file, size_t maxBytes) {
  auto failure = [&](const std::string& why) {
    return Status::Failure(file.string() + " cannot be read: " + why);
  };
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (status.type() == std::filesystem::file_type::not_found) return failure("it does not exist");
  if (ec) return failure(ec.message());
  if (std::filesystem::is_directory(status)) return failure("it is a folder");
  if (!std::filesystem::is_regular_file(status))
    return failure("it is not a regular file (a device, a pipe or a socket)");
  const auto tooLarge = [&] {
    return failure("it holds more than " + SizeText(maxBytes) +
                   ", more than any file of its kind needs");
  };
  if (std::filesystem::file_size(file, ec) > maxBytes && !ec) return tooLarge();
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) return failure(SystemReason());
  // Read in blocks rather than streaming the buffer: only then does a failing read (a bad
  // disk, a vanished mount) mark the stream bad instead of passing for the end of the file.
  std::string text;
  char block[64 * 1024];
  // The size seen above may change while the file is read (a file still growing, a file of
  // /proc that says 0): the read itself stops one byte past the bound.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) return tooLarge();
  }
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
