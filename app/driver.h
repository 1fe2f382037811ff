#pragma once
// The automation driver: reads commands line by line (a script file or a pipe), turns them into
// frames and touches, and answers `state` lines. Each command runs as soon as its line is read
// and each answer is flushed at once, so a program can drive the game through a pipe.

#include <functional>
#include <iosfwd>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/status.h"

namespace catchfall {

class Driver {
 public:
  /// Driven frames per second of real time, and the real length of one in seconds.
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
  /// Longest single `wait` or `frames` (an hour of frames), so a typo cannot hang a run.
  static constexpr long kMaxFrames = 60L * 60 * 60;
  /// Longest script line in bytes; a longer one is refused without being held in memory.
  static constexpr size_t kMaxLineBytes = 64 * 1024;
  /// Exit status of a script that stopped on a command it could not carry out.
  static constexpr int kScriptError = 3;

  /// Advances the game by one frame of the given real length; answers false when the run must
  /// end (the window was closed or the game asked to quit).
  using FrameStep = std::function<bool(float realDelta)>;

  /// The engine gives the screen height (for the pixel origin) and the clock; out gets the answers,
  /// err the error line. All must outlive the driver.
  Driver(engine::Engine& engine, FrameStep step, std::ostream& out, std::ostream& err);

  /// Runs commands until `quit`, the end of input or the end of the run; answers the exit
  /// status: 0, or kScriptError after printing "error: line N: WHY" (a line longer than
  /// kMaxLineBytes is such an error; WHY quotes at most the start of what it refuses).
  int Run(std::istream& in);

 private:
  /// Each command answers success or why it could not be carried out.
  engine::Status RunLine(const std::string& line);
  engine::Status Dispatch(const std::string& command, const std::vector<std::string>& args,
                          const std::string& rest);

  engine::Status Wait(const std::vector<std::string>& args);
  engine::Status Frames(const std::vector<std::string>& args);
  engine::Status Tap(const std::vector<std::string>& args);
  engine::Status TouchPhase(const std::vector<std::string>& args);
  engine::Status Drag(const std::vector<std::string>& args);
  engine::Status Press(const std::string& rest);
  engine::Status State(const std::vector<std::string>& args);
  engine::Status Screenshot(const std::string& rest);
  /// `monkey SECONDS [SEED]`: random presses of visible controls, taps, drags and holds on
  /// the screen for SECONDS of driven time, checking the game's `invariants` after every frame.
  engine::Status Monkey(const std::vector<std::string>& args);
  /// `monkey-avoid [NAME...]`: control names the monkey never presses from now on (none: it
  /// presses every control again).
  engine::Status MonkeyAvoid(const std::vector<std::string>& args);
  /// One random action of the monkey, at most `frames` frames long.
  void MonkeyAction(std::mt19937_64& random, long frames);

  /// Reads a script point (a screenshot pixel: origin top-left), checks that it lies on the
  /// screen and answers it as the engine's touch point (origin bottom-left).
  engine::Expected<engine::Vec2> ParsePoint(const std::string& xs, const std::string& ys) const;
  /// Advances n frames; false when the run ended on the way.
  bool Advance(long n);
  /// Taps at an engine touch point (origin bottom-left): finger 0 down in one frame, up in the
  /// next.
  bool TapAt(engine::Vec2 engineXy);

  engine::Engine& _engine;
  FrameStep _step;
  std::ostream& _out;
  std::ostream& _err;
  bool _ended = false;
  bool _quit = false;
  /// Frames driven so far, by any command.
  long _driven = 0;
  /// While the monkey runs: check the invariants after every frame; the first one broken.
  bool _checkingInvariants = false;
  std::optional<std::string> _brokenInvariant;
  std::set<std::string> _monkeyAvoids;
};

}  // namespace catchfall
