#pragma once
// How the engine and the game say that something failed: a Status is success or a failure with
// one message for a person ("Config file /x/a.json is not valid JSON: ..."), and an Expected<T>
// is a value or such a failure. The message names what failed (a file, a command, a value) and
// why, so a caller can log it or pass it on as it is. Nothing here throws.
//
//   engine::Expected<Config> loaded = Config::Load(base, extra);
//   if (!loaded) return loaded.status();        // hand the failure up unchanged
//   Config config = std::move(*loaded);
//
//   engine::Status SavePng(const std::string& path) {
//     if (path.empty()) return engine::Status::Failure("no file name");
//     ...
//     return {};                                  // success
//   }

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
 public:
  /// Success.
  Status() = default;
  /// A failure; an empty message still counts as one and reads "failed".
  static Status Failure(std::string message) {
    Status s;
    s._failed = true;
    s._message = message.empty() ? "failed" : std::move(message);
    return s;
  }

  bool ok() const { return !_failed; }
  explicit operator bool() const { return ok(); }
  /// Why it failed; empty on success.
  const std::string& message() const { return _message; }

 private:
  bool _failed = false;
  std::string _message;
};

/// A value of type T, or the failure that stopped it being made.
template <typename T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : _value(std::move(value)) {}  // NOLINT: a value converts implicitly
  /// Precondition: `failure` is not ok (a success given here still reads as a failure).
  Expected(Status failure) : _status(AsFailure(std::move(failure))) {}  // NOLINT: so is this

  bool ok() const { return _value.has_value(); }
  explicit operator bool() const { return ok(); }
  /// Success, or the failure with its message.
  const Status& status() const { return _status; }
  /// Why it failed; empty on success.
  const std::string& message() const { return _status.message(); }

  /// The value; precondition: ok().
  T& operator*() & { return *_value; }
  const T& operator*() const& { return *_value; }
  T&& operator*() && { return std::move(*_value); }
  T* operator->() { return &*_value; }
  const T* operator->() const { return &*_value; }

 private:
  static Status AsFailure(Status status) {
    assert(!status.ok());
    return status.ok() ? Status::Failure("") : status;
  }

  std::optional<T> _value;
  Status _status;
};

}  // namespace engine
