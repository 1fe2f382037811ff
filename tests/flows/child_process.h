#pragma once
// Runs the catchfall executable as a child with pipes on its standard streams, so a flow test
// can talk to it line by line. Every read has a deadline, so a stuck child fails the test
// instead of hanging it.

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace catchfall::testing {

class ChildProcess {
 public:
  /// What the child's standard output is: a pipe to this object, or closed before it starts.
  enum class Output { Pipe, Closed };

  /// Starts the executable with these arguments and extra environment (NAME, value); as the
  /// user with id `user` (and that user's group) when given, which needs root.
  ChildProcess(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env = {},
               std::optional<uid_t> user = std::nullopt, Output output = Output::Pipe);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return _pid > 0; }
  /// Writes text to the child's standard input.
  void Send(const std::string& text);
  /// Closes the child's standard input (the end of its script).
  void CloseInput();
  /// Closes the reading end of the child's standard output, as a reader that has gone would.
  void CloseOutput();
  /// The next line of standard output (without its newline), or nothing after the deadline
  /// or at the end of output.
  std::optional<std::string> ReadLine(int timeoutMs = 10000);
  /// Closes input, reads everything left and answers the exit status (-1 after the deadline,
  /// when the child is killed). The deadline only catches a hung child: a loaded two-core
  /// machine runs a long script several times slower than an idle one.
  int Wait(int timeoutMs = 90000);

  /// Standard output not yet read as lines, and all standard error so far.
  const std::string& out() const { return _out; }
  const std::string& err() const { return _err; }

 private:
  /// Waits for output once, up to the time left; false when nothing more can come.
  bool Pump(int timeoutMs);

  pid_t _pid = -1;
  int _in = -1, _outFd = -1, _errFd = -1;
  std::string _out, _err;
  std::string _dataHome;  // the child's own XDG_DATA_HOME
};

/// Runs the executable with a whole script on its input (as `user` when given); answers the
/// exit status.
int RunScript(const std::vector<std::string>& args, const std::string& script, std::string* out,
              std::string* err, std::optional<uid_t> user = std::nullopt);

}  // namespace catchfall::testing
