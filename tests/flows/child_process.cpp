/*
 * Runs the game as a child process with its standard streams on pipes, so that a flow test can
 * feed it commands and read what it answers. The constructor forks and starts the program; Send
 * writes to its input, while ReadLine and Wait both go through Pump, which moves output into two
 * text buffers. A descriptor or process id of -1 marks something already closed or reaped, and the
 * methods check for it. RunScript puts the steps together for a test that needs only the final
 * status and text.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace catchfall::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative: poll takes a negative timeout as "wait for ever", so a deadline already past has
// to give 0.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

namespace {

std::string OfflineConfig() {
  std::filesystem::path file = std::filesystem::path(CATCHFALL_TEST_TMP) / "offline-config.json";
  if (!std::filesystem::exists(file)) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  return file.string();
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& args,
                           const std::vector<std::pair<std::string, std::string>>& env,
                           std::optional<uid_t> user, Output output) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
  std::vector<char*> argv;
  std::string exe = CATCHFALL_EXE;
  argv.push_back(exe.data());
  std::vector<std::string> copies(args);
  // Children never reach outside this machine: unless a test names its own configuration, the
  // reachability check goes to a closed local port. Saves land in a temporary folder of this
  // child's own when no --data-dir is given (a game claims its data folder, and tests run side
  // by side), removed when the child is done.
  if (std::find(copies.begin(), copies.end(), "--config") == copies.end()) {
    copies.push_back("--config");
    copies.push_back(OfflineConfig());
  }
  static std::atomic<int> children{0};
  // The process id keeps test programs running side by side apart, the counter the children within
  // one of them.
  _dataHome = std::string(CATCHFALL_TEST_TMP) + "/xdg-data/" + std::to_string(getpid()) + "-" +
              std::to_string(++children);
  std::filesystem::remove_all(_dataHome);
  const std::string dataHome = _dataHome;
  // Pointers are taken only once the list is complete; a later push_back could move the strings
  // and leave argv dangling.
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  _pid = fork();
  if (_pid == 0) {
    dup2(in[0], STDIN_FILENO);
    if (output == Output::Closed)
      close(STDOUT_FILENO);
    else
      dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // The child must drop its copy of in[1] too, or its own input would never reach end of file.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    // Set after XDG_DATA_HOME, so a test can override that as well.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (user) {
      const passwd* account = getpwuid(*user);
      // Groups go first: after setuid the process no longer has the right to change them.
      if (!account || setgroups(0, nullptr) != 0 || setgid(account->pw_gid) != 0 ||
          setuid(*user) != 0)
        _exit(126);
    }
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
    // from the test program.
    _exit(127);
  }
  // While the parent held a write end of out or err, reading that pipe would never report its end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  _in = in[1];
  _outFd = out[0];
  _errFd = err[0];
  // A child that died must not kill the test with SIGPIPE when we write to it.
  signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  // Every run of the game makes its singletons in its set-up; one made on the spot (logged
  // "No instance of X, a temporary one is created.") is a fault in any flow.
  const size_t temporary = _err.find("a temporary one is created");
  // The excerpt starts at the beginning of the line; with no newline before it, npos + 1 wraps to
  // 0, the start of the text.
  if (temporary != std::string::npos)
    ADD_FAILURE() << "the game made a singleton as a temporary instance: "
                  << _err.substr(_err.rfind('\n', temporary) + 1, 120);
  if (_pid > 0) {
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
  }
  std::error_code ec;
  std::filesystem::remove_all(_dataHome, ec);
  CloseFd(_in);
  CloseFd(_outFd);
  CloseFd(_errFd);
}

void ChildProcess::Send(const std::string& text) {
  size_t done = 0;
  while (_in >= 0 && done < text.size()) {
    ssize_t n = write(_in, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void ChildProcess::CloseInput() { CloseFd(_in); }

void ChildProcess::CloseOutput() { CloseFd(_outFd); }

// One round of poll and at most one read of 4096 bytes per stream. True may also mean that a
// stream has just ended; false means a timeout, an error or both streams closed. poll skips
// negative descriptors.
bool ChildProcess::Pump(int timeoutMs) {
  pollfd fds[2] = {{_outFd, POLLIN, 0}, {_errFd, POLLIN, 0}};
  if (_outFd < 0 && _errFd < 0) return false;
  if (poll(fds, 2, timeoutMs) <= 0) return false;
  char buffer[4096];
  int* fd[2] = {&_outFd, &_errFd};
  std::string* text[2] = {&_out, &_err};
  for (int i = 0; i < 2; ++i) {
    if (*fd[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(*fd[i], buffer, sizeof buffer);
    if (n <= 0)
      CloseFd(*fd[i]);
    else
      text[i]->append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// Looks at buffered text before the clock, so a waiting line is returned even with a timeout of 0.
// From "a\nb" it returns "a" and keeps "b", which is not handed out until its newline arrives.
std::optional<std::string> ChildProcess::ReadLine(int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    auto newline = _out.find('\n');
    if (newline != std::string::npos) {
      std::string line = _out.substr(0, newline);
      _out.erase(0, newline + 1);
      return line;
    }
    if (_outFd < 0 || MsLeft(deadline) == 0 || !Pump(MsLeft(deadline))) return std::nullopt;
  }
}

// Closing the input tells the child that no more commands come. Output is drained before reaping,
// since a child blocked on a full pipe would never exit. A timeout and a death by signal both give
// -1.
int ChildProcess::Wait(int timeoutMs) {
  if (_pid <= 0) return -1;
  CloseInput();
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while ((_outFd >= 0 || _errFd >= 0) && MsLeft(deadline) > 0) Pump(MsLeft(deadline));
  int status = 0;
  for (;;) {
    pid_t done = waitpid(_pid, &status, WNOHANG);
    if (done == _pid) break;
    if (done < 0 || MsLeft(deadline) == 0) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
      // Forgetting the reaped id keeps the destructor from killing a process that has since been
      // given the same number.
      _pid = -1;
      return -1;
    }
    usleep(1000);
  }
  _pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunScript(const std::vector<std::string>& args, const std::string& script, std::string* out,
              std::string* err, std::optional<uid_t> user) {
  ChildProcess child(args, {}, user);
  child.Send(script);
  int status = child.Wait();
  if (out) *out = child.out();
  if (err) *err = child.err();
  return status;
}

}  // namespace catchfall::testing
