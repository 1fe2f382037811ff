/*
 * Parses JSON text and reads typed fields out of the result, keeping one problem as a status
 * message that names the place. The typed readers go through Field to find the key, then check
 * type and range, and write their output only when both hold. Once a problem is recorded, later
 * reads return false without looking at the value, so a caller may chain many reads and check the
 * status once at the end.
 */
#include "data/json_fields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/io/json_text.h"

bool JsonFields::Parse(std::string_view text, nlohmann::json& out, size_t maxDepth) {
  // The readers walk the values recursively: a text nested deeper than any file of its kind
  // can be is refused before they (or the parser) see it.
  if (engine::JsonNestingDepth(text, maxDepth) > maxDepth) {
    _status = engine::Status::Failure(
        fmt::format("{} nests its values more than {} levels deep, deeper than any file of its "
                    "kind",
                    _origin, maxDepth));
    return false;
  }
  try {
    // A throw leaves before the assignment, so out keeps its old value when the text is bad.
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's own words (its error number, what it read last) are for the log; the
    // message, which a popup may show, says in a sentence where the file goes wrong.
    engine::Log::Info("{}: the JSON parser says: {}", _origin, e.what());
    _status = engine::Status::Failure(
        _origin + " is not valid JSON: " + engine::JsonSyntaxProblem(text, e.byte));
    return false;
  } catch (const nlohmann::json::exception&) {
    // A number beyond what a double holds ("1e999") is thrown apart from syntax errors.
    _status = engine::Status::Failure(_origin + " is not valid JSON: a number is out of range");
    return false;
  }
}

bool JsonFields::Fail(const std::string& where, const char* key, const std::string& problem) {
  // The first problem wins: later failures still return false but do not overwrite its message.
  if (!ok()) return false;
  std::string place = where;
  // With where "levels[2]" and key "id" the place reads "levels[2].id"; with an empty where it is
  // just "id".
  if (key) place += (place.empty() ? "" : ".") + std::string(key);
  _status = engine::Status::Failure(_origin + ": " + (place.empty() ? "" : place + ": ") + problem);
  return false;
}

bool JsonFields::Object(const nlohmann::json& value, const std::string& where) {
  if (!ok()) return false;
  return value.is_object() || Fail(where, nullptr, "must be an object");
}

const nlohmann::json* JsonFields::Field(const nlohmann::json& object, const std::string& where,
                                        const char* key) {
  if (!ok()) return nullptr;
  // On a value that is not an object, find gives end(), so the field is reported as missing.
  auto it = object.find(key);
  if (it == object.end()) {
    Fail(where, key, "missing");
    return nullptr;
  }
  // Points into the caller's JSON value, so it must not outlive that value or a change to it.
  return &*it;
}

bool JsonFields::Array(const nlohmann::json& object, const std::string& where, const char* key,
                       const nlohmann::json*& out) {
  const nlohmann::json* value = Field(object, where, key);
  if (!value) return false;
  if (!value->is_array()) return Fail(where, key, "must be an array");
  out = value;
  return true;
}

bool JsonFields::Int(const nlohmann::json& object, const std::string& where, const char* key,
                     int32_t& out) {
  const nlohmann::json* value = Field(object, where, key);
  if (!value) return false;
  // A number written with a fraction, even 5.0, is stored as floating point and refused here.
  if (!value->is_number_integer()) return Fail(where, key, "must be a whole number");
  // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would turn into
  // -1 and pass the range check.
  const bool fits = value->is_number_unsigned()
                        ? value->get<uint64_t>() <= uint64_t{INT32_MAX}
                        : value->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              value->get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) return Fail(where, key, "is out of range");
  out = static_cast<int32_t>(value->get<int64_t>());
  return true;
}

bool JsonFields::Bool(const nlohmann::json& object, const std::string& where, const char* key,
                      bool& out) {
  const nlohmann::json* value = Field(object, where, key);
  if (!value) return false;
  if (!value->is_boolean()) return Fail(where, key, "must be true or false");
  out = value->get<bool>();
  return true;
}

bool JsonFields::Float(const nlohmann::json& object, const std::string& where, const char* key,
                       float& out) {
  const nlohmann::json* value = Field(object, where, key);
  if (!value) return false;
  // Whole numbers are accepted too, so 3 reads as 3.0.
  if (!value->is_number()) return Fail(where, key, "must be a number");
  const auto v = value->get<double>();
  // Checked while still a double, since narrowing a value beyond float's range, such as 1e39, is
  // undefined.
  if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
    return Fail(where, key, "is out of range");
  out = static_cast<float>(v);
  return true;
}

bool JsonFields::String(const nlohmann::json& object, const std::string& where, const char* key,
                        std::string& out) {
  const nlohmann::json* value = Field(object, where, key);
  if (!value) return false;
  if (!value->is_string()) return Fail(where, key, "must be a text");
  out = value->get<std::string>();
  return true;
}
