#pragma once
// The automation driver: reads commands line by line (a script file or a pipe), turns them into
// frames and touches, and answers `state` lines. Each command runs as soon as its line is read
// and each answer is flushed at once, so a program can drive the game through a pipe.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace catchfall {

class Driver {
 public:
  /// Driven frames per second of real time, and the real length of one in seconds.
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;
  /// Longest single `wait` or `frames` (an hour of frames), so a typo cannot hang a run.
  static constexpr long kMaxFrames = 60L * 60 * 60;
  /// Exit status of a script that stopped on a command it could not carry out.
  static constexpr int kScriptError = 3;

  /// Advances the game by one frame of the given real length; answers false when the run must
  /// end (the window was closed or the game asked to quit).
  using FrameStep = std::function<bool(float realDelta)>;

  /// The engine gives the screen height (for the pixel origin) and the clock; out gets the answers,
  /// err the error line. All must outlive the driver.
  Driver(engine::Engine& engine, FrameStep step, std::ostream& out, std::ostream& err);

  /// Runs commands until `quit`, the end of input or the end of the run; answers the exit
  /// status: 0, or kScriptError after printing "error: line N: WHY".
  int Run(std::istream& in);

 private:
  enum class Outcome { Continue, Quit, Failed };
  Outcome RunLine(const std::string& line, std::string& why);
  Outcome Dispatch(const std::string& command, const std::vector<std::string>& args,
                   const std::string& rest, std::string& why);

  Outcome Wait(const std::vector<std::string>& args, std::string& why);
  Outcome Frames(const std::vector<std::string>& args, std::string& why);
  Outcome Tap(const std::vector<std::string>& args, std::string& why);
  Outcome TouchPhase(const std::vector<std::string>& args, std::string& why);
  Outcome Drag(const std::vector<std::string>& args, std::string& why);
  Outcome Press(const std::string& rest, std::string& why);
  Outcome State(const std::vector<std::string>& args, std::string& why);
  Outcome Screenshot(const std::string& rest, std::string& why);

  /// Reads a script point (a screenshot pixel: origin top-left) that lies on the screen into
  /// the engine's touch point (origin bottom-left).
  bool ParsePoint(const std::string& xs, const std::string& ys, engine::Vec2& engineXy,
                  std::string& why) const;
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
};

}  // namespace catchfall
