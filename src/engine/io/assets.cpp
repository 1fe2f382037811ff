#include "engine/io/assets.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

/// Relative, and never climbing: a resource path may only name something under the root.
bool StaysUnderRoot(std::string_view resourcePath) {
  if (resourcePath.empty()) return false;
  const std::filesystem::path p{std::string(resourcePath)};
  if (p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool IsFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

std::string JoinExtensions(std::initializer_list<std::string_view> extensions) {
  std::string out;
  for (auto e : extensions) out += (out.empty() ? "" : ", ") + std::string(e);
  return out;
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
  if (extensions.size() == 0 && IsFile(base)) return base;
  for (auto ext : extensions) {
    std::filesystem::path candidate = base;
    candidate += std::string(ext);
    if (IsFile(candidate)) return candidate;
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
  std::ifstream in(*path, std::ios::binary);
  std::ostringstream text;
  if (in.is_open() && in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    Log::Error("Cannot read asset {}", path->string());
    return std::nullopt;
  }
  return text.str();
}

bool Assets::FirstMiss(std::string_view resourcePath) const {
  std::lock_guard lock(_mutex);
  return _reportedMissing.emplace(resourcePath).second;
}

}  // namespace engine
