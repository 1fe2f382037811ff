#pragma once
// The game's log: debug, information, warning and error lines over spdlog, written to standard
// error (or a file chosen by the host). Debug lines are the ordinary events of play (an effect
// played, a level chosen, the reachability answer); they are counted always and written only
// when the level lets them through. An error line always means that something failed.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <utility>

namespace engine::Log {

/// Writes one debug line (when the level lets debug lines through).
void Debug(std::string_view text);
/// Writes one information line.
void Info(std::string_view text);
/// Writes one warning line.
void Warning(std::string_view text);
/// Writes one error line.
void Error(std::string_view text);

/// Whether information lines are written anywhere now (the level lets them through).
bool TakesInfo();
/// Counts an information line that no sink takes, without writing it.
void CountInfo();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) {
  Debug(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
}
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) {
  // Nobody takes the line: count it, and spare the formatting.
  if (!TakesInfo()) return CountInfo();
  Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) {
  Warning(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
}
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) {
  Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
}

/// Sends the log to a file instead of standard error (empty path: back to standard error).
void SetFile(const std::string& path);
/// Keeps only lines of this level and above: -1 debug, 0 information (the default), 1 warning,
/// 2 error, 3 nothing.
void SetLevel(int level);

/// Counts of lines written since start, by level; tests use them to see that a warning happened.
struct Counts {
  int debug = 0, info = 0, warning = 0, error = 0;
};
Counts GetCounts();
/// The last line written at warning level or above.
std::string LastProblem();

}  // namespace engine::Log
