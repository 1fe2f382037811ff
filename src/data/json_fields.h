#pragma once
// Reading typed fields out of the game's JSON data assets with messages that name the file and
// the place of the problem ("levels.json: normalLevelData[0].levelList[1].id: missing").
// Nothing throws: the first problem is kept and every later read answers false.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/status.h"
#include "engine/io/json_text.h"

class JsonFields {
 public:
  explicit JsonFields(std::string origin) : _origin(std::move(origin)) {}

  /// Parses the whole text; false with "<origin> is not valid JSON: ..." on a syntax error (a
  /// plain sentence with the line and column; the parser's words go to the log), or when the
  /// text nests arrays and objects more than `maxDepth` levels deep.
  bool Parse(std::string_view text, nlohmann::json& out, size_t maxDepth = engine::kMaxJsonDepth);

  /// The array at key of the object at `where`; false when missing or not an array.
  bool Array(const nlohmann::json& object, const std::string& where, const char* key,
             const nlohmann::json*& out);
  bool Int(const nlohmann::json& object, const std::string& where, const char* key, int32_t& out);
  bool Bool(const nlohmann::json& object, const std::string& where, const char* key, bool& out);
  bool Float(const nlohmann::json& object, const std::string& where, const char* key, float& out);
  bool String(const nlohmann::json& object, const std::string& where, const char* key,
              std::string& out);
  /// An upper-case enumeration name read through parse; unknown names are an error.
  template <typename E>
  bool Enum(const nlohmann::json& object, const std::string& where, const char* key,
            std::optional<E> (*parse)(std::string_view), E& out) {
    std::string name;
    if (!String(object, where, key, name)) return false;
    std::optional<E> value = parse(name);
    if (!value) return Fail(where, key, "unknown name \"" + name + "\"");
    out = *value;
    return true;
  }
  /// Requires the value at `where` to be a JSON object.
  bool Object(const nlohmann::json& value, const std::string& where);

  /// Records a problem at `where` (and key, when given); always false.
  bool Fail(const std::string& where, const char* key, const std::string& problem);
  bool ok() const { return _status.ok(); }
  /// Success, or the first problem met.
  const engine::Status& status() const { return _status; }

 private:
  const nlohmann::json* Field(const nlohmann::json& object, const std::string& where,
                              const char* key);
  std::string _origin;
  engine::Status _status;
};
