#pragma once
// The game's configuration values: the ad network's ids, the app-store links, the reachability
// check's address, the leaderboard service's address and access codes. They come from the
// assets' "config.json", overridden key by key by the host's --config FILE. Keys are dotted
// paths into nested JSON objects ("leaderboard.address").
//
// Values whose key contains "code", "key", "secret" or "password" are secrets: they are never
// written to the log, and messages about them name the key only.

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/status.h"

namespace engine {

class Config {
 public:
  Config() = default;
  Config(const Config& other);
  Config& operator=(const Config& other);

  /// Reads `baseFile` (the assets' config.json), then lays `overrideFile` over it when it is
  /// not empty. A missing base file is a warning (every getter answers its default); a missing
  /// override file, an unreadable or malformed one, or one whose top level is not a JSON object
  /// is a failure naming the file and its problem (e.g. "Config file /x/a.json is not valid
  /// JSON: syntax error ... (at line 3, column 7)").
  static Expected<Config> Load(const std::filesystem::path& baseFile,
                               const std::filesystem::path& overrideFile = {});
  /// Values from JSON text; `origin` names it in messages (a file path).
  static Expected<Config> Parse(std::string_view text, const std::string& origin);

  /// The process-wide values that the game's services read (empty until the host sets them).
  static Config& Shared();

  /// Lays `other` over these values: objects merge key by key, anything else replaces.
  void Merge(const Config& other);

  /// The value at `key`, or `fallback` when it is absent or of another JSON type (a warning,
  /// once per key).
  std::string GetString(std::string_view key, const std::string& fallback) const;
  int GetInt(std::string_view key, int fallback) const;
  bool GetBool(std::string_view key, bool fallback) const;
  double GetDouble(std::string_view key, double fallback) const;
  /// Whether `key` holds any value.
  bool Has(std::string_view key) const;

  /// Whether values under `key` are kept out of the log.
  static bool IsSecretKey(std::string_view key);
  /// Writes every value to the log at information level, secrets shown only as set or empty.
  void LogValues() const;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  /// Warns that `key` holds the wrong type, once per key.
  void WarnWrongType(std::string_view key, const char* wanted) const;

  nlohmann::json _values = nlohmann::json::object();
  mutable std::mutex _mutex;
  mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
