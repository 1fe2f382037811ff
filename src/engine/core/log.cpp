/*
 * Passes log lines to one shared spdlog logger while keeping per-level counts and the last
 * problem. Lines are escaped first, then counted, recorded and filtered by level under a single
 * mutex. The logger is made on demand and replaced when the destination changes. The level is
 * mirrored in an atomic, so callers can skip formatting an information line without taking the
 * lock.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <mutex>

namespace engine::Log {
namespace {

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  Counts counts;
  std::string lastProblem;
};

// The level as SetLevel last set it, readable without the lock.
std::atomic<int> gLevel{0};

State& S() {
  static State state;
  return state;
}

// The caller must hold the state's mutex: the logger is made here without locking, and locking
// again would deadlock.
spdlog::logger& Logger() {
  auto& s = S();
  if (!s.logger) {
    s.logger = std::make_shared<spdlog::logger>("catchfall",
                                                std::make_shared<spdlog::sinks::stderr_sink_mt>());
    s.logger->set_pattern("[%l] %v");
    s.logger->flush_on(spdlog::level::debug);
  }
  return *s.logger;
}

/// The line with every control character written out ("\n", "\x1B"), so a value that holds a
/// line feed cannot forge a line of its own, nor a terminal escape recolour the console.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Unsigned, so UTF-8 bytes from 0x80 up pass through; as a signed char they would be negative
    // and fall below 0x20.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7F) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += fmt::format("\\x{:02X}", c);
    }
  }
  return out;
}

bool HasControl(std::string_view text) {
  for (char ch : text)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return true;
  return false;
}

void Write(spdlog::level::level_enum level, std::string_view raw) {
  const std::string escaped = HasControl(raw) ? Escaped(raw) : std::string();
  // Escaping never shortens a line, so an empty result means there was nothing to escape.
  const std::string_view text = escaped.empty() ? raw : std::string_view(escaped);
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // Counted before the level check, so filtered lines count too.
  if (level == spdlog::level::debug) ++s.counts.debug;
  if (level == spdlog::level::info) ++s.counts.info;
  if (level == spdlog::level::warn) ++s.counts.warning;
  if (level == spdlog::level::err) ++s.counts.error;
  if (level >= spdlog::level::warn) s.lastProblem = text;
  spdlog::logger& logger = Logger();
  // Passed as an argument, so braces in the text are not read as format fields.
  if (logger.should_log(level)) logger.log(level, "{}", text);
}

}  // namespace

void Debug(std::string_view text) { Write(spdlog::level::debug, text); }
void Info(std::string_view text) { Write(spdlog::level::info, text); }

bool TakesInfo() { return gLevel.load(std::memory_order_relaxed) <= 0; }

void CountInfo() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  ++s.counts.info;
}
void Warning(std::string_view text) { Write(spdlog::level::warn, text); }
void Error(std::string_view text) { Write(spdlog::level::err, text); }

void SetFile(const std::string& path) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // A new logger starts at spdlog's default level, so the current one is carried across the swap.
  auto level = Logger().level();
  if (path.empty()) {
    s.logger = nullptr;
  } else {
    // True truncates an existing file.
    s.logger = std::make_shared<spdlog::logger>(
        "catchfall", std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
    s.logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    s.logger->flush_on(spdlog::level::debug);
  }
  Logger().set_level(level);
}

void SetLevel(int level) {
  static const spdlog::level::level_enum kLevels[] = {spdlog::level::debug, spdlog::level::info,
                                                      spdlog::level::warn, spdlog::level::err,
                                                      spdlog::level::off};
  auto& s = S();
  std::lock_guard lock(s.mutex);
  const int clamped = level < -1 ? -1 : level > 3 ? 3 : level;
  gLevel.store(clamped, std::memory_order_relaxed);
  // Shifted by one because levels start at -1: 5 clamps to 3 and picks entry 4, off.
  Logger().set_level(kLevels[clamped + 1]);
}

Counts GetCounts() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.counts;
}

std::string LastProblem() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return s.lastProblem;
}

}  // namespace engine::Log
