#include "engine/io/config.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/assets.h"
#include "engine/io/json_text.h"
#include "engine/net/url.h"

namespace engine {
namespace {

using nlohmann::json;

// Recurses only where both sides are objects. {"a":{"x":1,"y":2}} overlaid with {"a":{"y":3}}
// gives {"a":{"x":1,"y":3}}; an array or a null replaces the old value whole.
void MergeInto(json& into, const json& from) {
  if (!into.is_object() || !from.is_object()) {
    into = from;
    return;
  }
  // into[key] creates a null for a key not there yet, which the call then replaces with the value.
  for (const auto& [key, value] : from.items()) MergeInto(into[key], value);
}

/// The parser's reason without its "last read" excerpt, which may quote a secret.
std::string Reason(const json::parse_error& e) {
  std::string what = e.what();
  // Drops the library's prefix up to the first ": "; Parse adds the position in its own form.
  if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  if (auto quote = what.find("; last read"); quote != std::string::npos) what.resize(quote);
  return what;
}

/// The file's text, or a failure saying why there is none.
Expected<std::string> ReadFile(const std::filesystem::path& file) {
  Expected<std::string> text = Assets::ReadFile(file, Assets::kMaxConfigBytes);
  if (!text) return Status::Failure("Config file " + text.message());
  return text;
}

// Lists the leaves under their dotted keys. An empty object counts as a leaf, so it still shows
// up. The pointers lead into `value`, which must outlive `out` unchanged.
void Flatten(const json& value, const std::string& prefix,
             std::vector<std::pair<std::string, const json*>>& out) {
  if (!value.is_object() || value.empty()) {
    out.emplace_back(prefix, &value);
    return;
  }
  for (const auto& [key, child] : value.items())
    Flatten(child, prefix.empty() ? key : prefix + "." + key, out);
}

}  // namespace

// A mutex cannot be copied, so the copy gets its own, and starts with no keys warned about.
Config::Config(const Config& other) : _values(other._values) {}

Config& Config::operator=(const Config& other) {
  if (this == &other) return *this;
  std::scoped_lock lock(_mutex);
  _values = other._values;
  // The new values may be wrong in other places, so each key may warn again.
  _warned.clear();
  return *this;
}

Expected<Config> Config::Load(const std::filesystem::path& baseFile,
                              const std::filesystem::path& overrideFile) {
  Expected<Config> result = Config();
  std::error_code ec;
  if (std::filesystem::exists(baseFile, ec)) {
    Expected<std::string> text = ReadFile(baseFile);
    if (!text) return text.status();
    result = Parse(*text, baseFile.string());
    if (!result) return result;
  } else {
    Log::Warning("Config file {} not found; using built-in defaults", baseFile.string());
  }
  if (overrideFile.empty()) return result;
  Expected<std::string> text = ReadFile(overrideFile);
  if (!text) return text.status();
  Expected<Config> over = Parse(*text, overrideFile.string());
  if (!over) return over;
  // Merged only once both texts have parsed, so a bad override never yields a half-changed result.
  result->Merge(*over);
  return result;
}

Expected<Config> Config::Parse(std::string_view text, const std::string& origin) {
  // Merging and listing the values recurse through them: a text nested deeper than any
  // configuration needs is refused before either (or the parser) sees it.
  if (JsonNestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
    return Status::Failure(fmt::format(
        "Config file {} nests its values more than {} levels deep; a configuration never needs "
        "that many",
        origin, kMaxJsonDepth));
  json values;
  try {
    values = json::parse(text);
  } catch (const json::parse_error& e) {
    return Status::Failure(fmt::format("Config file {} is not valid JSON: {} (at {})", origin,
                                       Reason(e), JsonTextPosition(text, e.byte)));
  } catch (const json::exception&) {
    // A number beyond what a double holds ("1e999") is thrown apart from syntax errors.
    return Status::Failure(
        fmt::format("Config file {} is not valid JSON: a number is out of range", origin));
  }
  if (!values.is_object())
    return Status::Failure(
        fmt::format("Config file {} must hold a JSON object at its top level", origin));
  Config config;
  config._values = std::move(values);
  return config;
}

void Config::Merge(const Config& other) {
  if (this == &other) return;
  std::scoped_lock lock(_mutex);
  MergeInto(_values, other._values);
}

// Takes one part of the key per step: "a.b" looks up "a", then "b" inside it. A member whose own
// name contains a dot cannot be reached. The pointer is good only while the values stay unchanged.
const nlohmann::json* Config::Find(std::string_view key) const {
  const json* node = &_values;
  size_t start = 0;
  // An npos from find is cut to the key's size, so the last part moves start one past the end and
  // stops the loop.
  while (node && start <= key.size()) {
    size_t dot = std::min(key.find('.', start), key.size());
    std::string part(key.substr(start, dot - start));
    auto it = node->is_object() ? node->find(part) : node->end();
    node = node->is_object() && it != node->end() ? &*it : nullptr;
    start = dot + 1;
  }
  return node;
}

bool Config::Has(std::string_view key) const { return Find(key) != nullptr; }

std::string Config::GetString(std::string_view key, const std::string& fallback) const {
  const json* v = Find(key);
  if (v && v->is_string()) return v->get<std::string>();
  if (v) WarnWrongType(key, "a string");
  return fallback;
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, hence two
// range checks. 3000000000 and 5.0 both answer the fallback: one is too large, the other a
// floating-point value.
int Config::GetInt(std::string_view key, int fallback) const {
  const json* v = Find(key);
  if (v && v->is_number_unsigned() && v->get<uint64_t>() <= INT_MAX)
    return static_cast<int>(v->get<uint64_t>());
  if (v && v->is_number_integer() && !v->is_number_unsigned() && v->get<int64_t>() >= INT_MIN &&
      v->get<int64_t>() <= INT_MAX)
    return static_cast<int>(v->get<int64_t>());
  if (v) WarnWrongType(key, "a whole number of 32 bits");
  return fallback;
}

bool Config::GetBool(std::string_view key, bool fallback) const {
  const json* v = Find(key);
  if (v && v->is_boolean()) return v->get<bool>();
  if (v) WarnWrongType(key, "true or false");
  return fallback;
}

double Config::GetDouble(std::string_view key, double fallback) const {
  const json* v = Find(key);
  // Whole numbers count too: 3 reads as 3.0.
  if (v && v->is_number()) return v->get<double>();
  if (v) WarnWrongType(key, "a number");
  return fallback;
}

// Matches anywhere in the whole dotted path, whatever the case: "keys.android" is hidden because
// of its parent, and so is "monkeyCount".
bool Config::IsSecretKey(std::string_view key) {
  std::string lower(key);
  // tolower is undefined for negative values, which a plain char may hold; hence the unsigned
  // char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"code", "key", "secret", "password"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

void Config::LogValues() const {
  std::vector<std::pair<std::string, const json*>> entries;
  Flatten(_values, "", entries);
  for (const auto& [key, value] : entries) {
    if (key.empty()) continue;  // nothing configured at all
    if (IsSecretKey(key)) {
      bool empty = value->is_null() || (value->is_string() && value->get<std::string>().empty());
      Log::Info("Config {} = ({})", key, empty ? "empty" : "set, hidden");
    } else {
      // An address may carry a user name and password ("https://user:password@host/").
      Log::Info("Config {} = {}", key, Url::MaskUserInfo(value->dump()));
    }
  }
}

void Config::WarnWrongType(std::string_view key, const char* wanted) const {
  std::scoped_lock lock(_mutex);
  // The insertion succeeds only the first time, which limits the warning to one per key.
  if (_warned.emplace(key).second)
    Log::Warning("Config value {} is not {}; using its default", key, wanted);
}

}  // namespace engine
