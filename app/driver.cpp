/*
 * Carries out a script one line at a time: Run reads a line, RunLine splits it, and Dispatch picks
 * a handler or passes the command to the engine's automation. Handlers that touch the screen queue
 * raw input first and then call Advance, which steps the frames, so a touch takes effect only when
 * a frame follows it. A handler reports bad input through its status, while an ended run is
 * reported through `_ended`, which Run checks before the next line. The monkey builds on the same
 * pieces, adding an invariant check inside Advance and measuring its length with `_driven`.
 */
#include "driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/automation/automation.h"
#include "engine/core/pixel_origin.h"
#include "engine/core/random.h"
#include "engine/io/data_folder.h"

namespace catchfall {
namespace {

using engine::Expected;
using engine::Vec2;
using RawKind = engine::Input::RawKind;

constexpr const char* kSpace = " \t\r\n";

// An all-blank text needs the early return, since substr from npos would throw. For "  a b " the
// first hit is 2 and the last is 4, so 3 characters are kept.
std::string Trim(const std::string& s) {
  auto begin = s.find_first_not_of(kSpace);
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(kSpace) - begin + 1);
}

// The whole token must be the number: "1x", "nan", "inf" and "" are refused.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  // from_chars skips no leading space and ignores the locale. It does parse "inf" and "nan", hence
  // the isfinite test. `value` may be changed even on refusal ("1x" stores 1), so use it only
  // after true.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The whole token, and within [min, max]; out of range for T is refused, never wrapped.
template <typename T>
bool ParseInteger(std::string_view text, T min, T max, T& value) {
  if (text.empty()) return false;
  T parsed{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // An overflow arrives as an error code, and "-1" for an unsigned T fails to parse at all, so
  // neither reaches the range test as a wrapped number.
  if (ec != std::errc() || end != text.data() + text.size() || parsed < min || parsed > max)
    return false;
  // Written only on success, so a caller's default survives a refusal.
  value = parsed;
  return true;
}

/// At most the start of a text for an error line, so that a runaway token cannot flood it.
std::string Clip(std::string_view text) {
  constexpr size_t kShown = 60;
  if (text.size() <= kShown) return std::string(text);
  // A UTF-8 continuation byte at the cut means that a character straddles it. If a two-byte
  // character sits at 59 and 60, the cut moves back to 59 and the whole character is dropped.
  size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole chars
  return std::string(text.substr(0, cut)) + "...";
}

/// The next line without its newline, or a failure (with its start) when it is longer than
/// `limit`: the rest is skipped, never stored. Precondition: the stream is not at its end.
Expected<std::string> ReadLine(std::istream& in, size_t limit) {
  std::string line;
  bool tooLong = false;
  // `c` stays an int so that the byte 0xFF is not mistaken for the end of the stream.
  for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
    // Reading goes on to the newline even when storing has stopped, so the next call starts on a
    // fresh line. A line of exactly `limit` bytes still passes.
    if (line.size() < limit) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (tooLong)
    return engine::Status::Failure("line is longer than " + std::to_string(limit) +
                                   " bytes: starts '" + Clip(line) + "'");
  return line;
}

std::string ArgCount(const char* usage) { return std::string("usage: ") + usage; }

}  // namespace

Driver::Driver(engine::Engine& engine, FrameStep step, std::ostream& out, std::ostream& err)
    : _engine(engine), _step(std::move(step)), _out(out), _err(err) {}

// The peek meets ReadLine's precondition and keeps a final newline from counting as one more,
// empty line. On a pipe it blocks until the next byte or the end.
int Driver::Run(std::istream& in) {
  long number = 0;
  // A run that ended inside a command (window closed, game quit) ends the script cleanly.
  while (!_ended && !_quit && in.peek() != std::char_traits<char>::eof()) {
    // Blank and comment lines count too, so the number in an error matches the script as written.
    ++number;
    Expected<std::string> line = ReadLine(in, kMaxLineBytes);
    // An overlong line takes the same path as a failed command.
    engine::Status done = line ? RunLine(*line) : line.status();
    // A script (and whoever reads the save files beside it) sees the saves of each command
    // on disk once the command is done, as when saves were written inside the frame.
    _engine.dataFolder().saves().Flush();
    // Tested after the flush, so the saves of a failing command are written as well.
    if (!done) {
      _err << "error: line " << number << ": " << done.message() << std::endl;
      return kScriptError;
    }
  }
  return 0;
}

// Passes the arguments on in two forms: `args` split at white space, and `rest` with its inner
// spaces kept. "press Play Again" gives args "Play" and "Again" but rest "Play Again", which lets
// names and paths contain spaces.
engine::Status Driver::RunLine(const std::string& line) {
  std::string text = Trim(line);
  // '#' marks a comment only as the first character; in "press Coin#2" it is part of the argument.
  if (text.empty() || text[0] == '#') return {};
  auto split = text.find_first_of(kSpace);
  std::string command = text.substr(0, split);
  // A command without arguments has no split point, and substr at npos would throw.
  std::string rest = split == std::string::npos ? std::string() : Trim(text.substr(split));
  std::vector<std::string> args;
  std::istringstream words(rest);
  for (std::string word; words >> word;) args.push_back(word);
  return Dispatch(command, args, rest);
}

// Built-in names are tested first, so an automation command that shares one of them is never
// reached from a script.
engine::Status Driver::Dispatch(const std::string& command, const std::vector<std::string>& args,
                                const std::string& rest) {
  if (command == "wait") return Wait(args);
  if (command == "frames") return Frames(args);
  if (command == "tap") return Tap(args);
  if (command == "touch") return TouchPhase(args);
  if (command == "drag") return Drag(args);
  if (command == "press") return Press(rest);
  if (command == "state") return State(args);
  if (command == "screenshot") return Screenshot(rest);
  if (command == "monkey") return Monkey(args);
  if (command == "monkey-avoid") return MonkeyAvoid(args);
  if (command == "quit") {
    if (!args.empty()) return engine::Status::Failure(ArgCount("quit"));
    // Only raises a flag; Run still flushes the saves of this line before its loop stops.
    _quit = true;
    return {};
  }
  if (_engine.automation().HasCommand(command))
    return _engine.automation().RunCommand(command, args);
  return engine::Status::Failure("unknown command '" + Clip(command) + "'");
}

// Rounds to the nearest whole frame: 0.5 s is 30 frames, and 0.008 s is 0.48 of a frame, so none
// runs.
engine::Status Driver::Wait(const std::vector<std::string>& args) {
  double seconds = 0;
  if (args.size() != 1) {
    return engine::Status::Failure(ArgCount("wait SECONDS"));
  }
  if (!ParseNumber(args[0], seconds) || seconds < 0) {
    return engine::Status::Failure("wait needs a number of seconds of 0 or more, got '" +
                                   Clip(args[0]) + "'");
  }
  double frames = std::round(seconds * kFramesPerSecond);
  // Compared as a double before the cast, because converting a double too large for long is
  // undefined. Exactly 3600 s gives 216000 frames and is accepted.
  if (frames > kMaxFrames) {
    return engine::Status::Failure("wait of " + Clip(args[0]) + " s is longer than an hour");
  }
  // The answer can be ignored: if the run ended, `_ended` tells Run.
  Advance(static_cast<long>(frames));
  return {};
}

engine::Status Driver::Frames(const std::vector<std::string>& args) {
  long n = 0;
  if (args.size() != 1) {
    return engine::Status::Failure(ArgCount("frames N"));
  }
  if (!ParseInteger(args[0], 0L, kMaxFrames, n)) {
    return engine::Status::Failure("frames needs a whole number from 0 to " +
                                   std::to_string(kMaxFrames) + ", got '" + Clip(args[0]) + "'");
  }
  Advance(n);
  return {};
}

engine::Status Driver::Tap(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    return engine::Status::Failure(ArgCount("tap X Y"));
  }
  Expected<Vec2> at = ParsePoint(args[0], args[1]);
  if (!at) return at.status();
  TapAt(*at);
  return {};
}

// Sends one phase and runs one frame. No record is kept of which fingers are down, so pairing each
// down with an up is left to the script.
engine::Status Driver::TouchPhase(const std::vector<std::string>& args) {
  constexpr const char* kUsage = "touch down|move|up X Y [FINGER]";
  constexpr int kMaxFinger = 31;
  if (args.size() != 3 && args.size() != 4) {
    return engine::Status::Failure(ArgCount(kUsage));
  }
  RawKind kind;
  if (args[0] == "down") {
    kind = RawKind::Down;
  } else if (args[0] == "move") {
    kind = RawKind::Move;
  } else if (args[0] == "up") {
    kind = RawKind::Up;
  } else {
    return engine::Status::Failure("touch phase must be down, move or up, got '" + Clip(args[0]) +
                                   "'");
  }
  Expected<Vec2> at = ParsePoint(args[1], args[2]);
  if (!at) return at.status();
  // Without FINGER it is finger 0, the one that tap, drag and press use.
  int finger = 0;
  if (args.size() == 4 && !ParseInteger(args[3], 0, kMaxFinger, finger)) {
    return engine::Status::Failure("finger must be a whole number from 0 to " +
                                   std::to_string(kMaxFinger) + ", got '" + Clip(args[3]) + "'");
  }
  _engine.input().Queue(kind, finger, *at);
  Advance(1);
  return {};
}

// Checks all arguments before it queues the down, so a refused drag leaves no finger on the
// screen. A drag of 0.5 s takes 32 frames: one for the down, 30 moves and one for the up.
engine::Status Driver::Drag(const std::vector<std::string>& args) {
  if (args.size() != 5) {
    return engine::Status::Failure(ArgCount("drag X1 Y1 X2 Y2 SECONDS"));
  }
  Expected<Vec2> fromPoint = ParsePoint(args[0], args[1]);
  if (!fromPoint) return fromPoint.status();
  Expected<Vec2> toPoint = ParsePoint(args[2], args[3]);
  if (!toPoint) return toPoint.status();
  const Vec2 from = *fromPoint, to = *toPoint;
  double seconds = 0;
  if (!ParseNumber(args[4], seconds) || seconds < 0) {
    return engine::Status::Failure("drag needs a number of seconds of 0 or more, got '" +
                                   Clip(args[4]) + "'");
  }
  double rounded = std::round(seconds * kFramesPerSecond);
  if (rounded > kMaxFrames) {
    return engine::Status::Failure("drag of " + Clip(args[4]) + " s is longer than an hour");
  }
  // At least one step, so that even a zero-length drag moves before it lifts.
  long steps = std::max(1L, static_cast<long>(rounded));
  auto& input = _engine.input();
  input.Queue(RawKind::Down, 0, from);
  // An ended run is not a script error, so the rest of the gesture is dropped and success
  // returned.
  if (!Advance(1)) return {};
  // Counting from 1 skips a move to the start point and gives the last move t = 1, the end point.
  for (long i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    input.Queue(RawKind::Move, 0, from + (to - from) * t);
    if (!Advance(1)) return {};
  }
  input.Queue(RawKind::Up, 0, to);
  Advance(1);
  return {};
}

engine::Status Driver::Press(const std::string& rest) {
  if (rest.empty()) {
    return engine::Status::Failure(ArgCount("press NAME[#K]"));
  }
  std::string name = rest;
  int k = 1;
  // The last '#' separates the index, so "A#B#2" means the second control named "A#B". A name that
  // itself contains '#' therefore needs an explicit index, as in "A#B#1".
  auto hash = rest.rfind('#');
  if (hash != std::string::npos) {
    name = rest.substr(0, hash);
    std::string index = rest.substr(hash + 1);
    if (name.empty() || !ParseInteger(index, 1, std::numeric_limits<int>::max(), k)) {
      return engine::Status::Failure("press needs NAME or NAME#K with K from 1 to " +
                                     std::to_string(std::numeric_limits<int>::max()) + ", got '" +
                                     Clip(rest) + "'");
    }
  }
  // The point found goes straight to TapAt, without the origin flip that ParsePoint does for
  // script coordinates.
  auto at = _engine.automation().LocateControl(name, k);
  if (!at) {
    return engine::Status::Failure("no visible interactable control named " + Clip(rest));
  }
  TapAt(*at);
  return {};
}

// Merges the driver's values into the automation's state. The dump is compact and std::endl
// flushes it, so an answer takes one line and a failed write shows in the check right after.
engine::Status Driver::State(const std::vector<std::string>& args) {
  if (!args.empty()) {
    return engine::Status::Failure(ArgCount("state"));
  }
  nlohmann::json state = _engine.automation().BuildState();
  const auto& clock = _engine.clock();
  // The driver's own keys win: they are what the script counted.
  state["frame"] = clock.frameCount();
  state["time"] = {
      {"real", clock.realTime()}, {"game", clock.gameTime()}, {"scale", clock.timeScale()}};
  state["seed"] = _engine.random().seedInUse();
  const auto& link = _engine.links().lastLink();
  // The key is present even before a link was opened, with null as its value.
  state["lastLink"] = link ? nlohmann::json(*link) : nlohmann::json(nullptr);
  // Texts come from saves and typed input: a byte that is not UTF-8 is shown replaced rather
  // than ending the run.
  _out << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  // No one reads the answers any more (the reading end of a pipe was closed): the run ends
  // rather than play on for nobody.
  if (!_out) return engine::Status::Failure("cannot write the state line: the output is closed");
  return {};
}

// Takes `rest` so that the path may contain spaces, and steps no frame itself.
engine::Status Driver::Screenshot(const std::string& rest) {
  if (rest.empty()) {
    return engine::Status::Failure(ArgCount("screenshot FILE"));
  }
  engine::Status saved = _engine.automation().TakeScreenshot(rest);
  if (!saved)
    return engine::Status::Failure("cannot save a screenshot to " + Clip(rest) + ": " +
                                   saved.message());
  return {};
}

Expected<Vec2> Driver::ParsePoint(const std::string& xs, const std::string& ys) const {
  double x = 0, y = 0;
  if (!ParseNumber(xs, x) || !ParseNumber(ys, y))
    return engine::Status::Failure("expected pixel coordinates, got '" + Clip(xs + " " + ys) + "'");
  const auto& screen = _engine.screen();
  // The test is made in the script's own coordinates, before the flip, so the error quotes the
  // numbers as typed. Values equal to the width or height are accepted.
  if (x < 0 || y < 0 || x > screen.width || y > screen.height) {
    return engine::Status::Failure("point (" + Clip(xs) + ", " + Clip(ys) + ") is off the " +
                                   std::to_string(screen.width) + "x" +
                                   std::to_string(screen.height) + " screen");
  }
  return engine::FlipPixelOrigin(Vec2{static_cast<float>(x), static_cast<float>(y)},
                                 static_cast<float>(screen.height));
}

// False has two causes: the step ended the run (`_ended`), or an invariant broke while the monkey
// runs (`_brokenInvariant`). Either way the caller must queue nothing more. With n = 0 no frame
// runs and the answer is true.
bool Driver::Advance(long n) {
  for (long i = 0; i < n; ++i) {
    if (!_step(kFrameSeconds)) {
      _ended = true;
      return false;
    }
    // A frame whose step answered false is not counted.
    ++_driven;
    if (!_checkingInvariants) continue;
    engine::Status held = _engine.automation().RunCommand("invariants", {});
    if (!held) {
      // Returning at once keeps the first broken invariant from being overwritten by a later one.
      _brokenInvariant =
          "at frame " + std::to_string(_engine.clock().frameCount()) + ": " + held.message();
      return false;
    }
  }
  return true;
}

engine::Status Driver::Monkey(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2)
    return engine::Status::Failure(ArgCount("monkey SECONDS [SEED]"));
  double seconds = 0;
  // The limit is 24 times 216000, or 5184000 frames. A positive time that rounds to 0 frames is
  // accepted, and then only the starting state is checked.
  if (!ParseNumber(args[0], seconds) || seconds <= 0 ||
      std::round(seconds * kFramesPerSecond) > static_cast<double>(kMaxFrames) * 24) {
    return engine::Status::Failure("monkey needs a number of seconds above 0, up to a day, got '" +
                                   Clip(args[0]) + "'");
  }
  uint64_t seed = _engine.random().seedInUse();
  if (args.size() == 2 &&
      !ParseInteger(args[1], uint64_t{0}, std::numeric_limits<uint64_t>::max(), seed)) {
    return engine::Status::Failure("monkey seed must be a whole number of 0 or more, got '" +
                                   Clip(args[1]) + "'");
  }
  // Asked beforehand because a failed "invariants" command counts as a broken invariant from here
  // on.
  if (!_engine.automation().HasCommand("invariants"))
    return engine::Status::Failure("the game has no invariants for the monkey to check");
  // A separate generator, so the monkey's choices depend on this seed and use up none of the
  // engine's random numbers.
  std::mt19937_64 random(seed);
  const long frames = static_cast<long>(std::round(seconds * kFramesPerSecond));
  // `_driven` also counts the frames of earlier commands, so the length is measured from this
  // mark.
  const long start = _driven;
  _checkingInvariants = true;
  _brokenInvariant.reset();
  // The state before the first action counts too.
  engine::Status first = _engine.automation().RunCommand("invariants", {});
  if (!first)
    _brokenInvariant =
        "at frame " + std::to_string(_engine.clock().frameCount()) + ": " + first.message();
  // Ends because an action either drives at least one frame or sets one of the two stop
  // conditions. The frames left are passed along so that an action cannot overrun.
  while (!_ended && !_brokenInvariant && _driven - start < frames)
    MonkeyAction(random, frames - (_driven - start));
  // Switched off before returning, or later commands would run the check too.
  _checkingInvariants = false;
  if (_brokenInvariant)
    return engine::Status::Failure("monkey (seed " + std::to_string(seed) + ") " +
                                   *_brokenInvariant);
  return {};
}

engine::Status Driver::MonkeyAvoid(const std::vector<std::string>& args) {
  // Replaces the earlier list instead of adding to it.
  _monkeyAvoids = std::set<std::string>(args.begin(), args.end());
  return {};
}

// Precondition: `frames` is at least 1. The order of the random draws is part of what a seed
// repeats, so moving, adding or removing one changes the runs of existing seeds.
void Driver::MonkeyAction(std::mt19937_64& random, long frames) {
  const auto& screen = _engine.screen();
  auto point = [&] {
    std::uniform_real_distribution<float> x(0, static_cast<float>(screen.width));
    std::uniform_real_distribution<float> y(0, static_cast<float>(screen.height));
    // The braces guarantee that x is drawn before y; as function arguments their order would be
    // unspecified. The point is used as an engine touch point, so it needs no flip.
    return Vec2{x(random), y(random)};
  };
  auto length = [&](long lo, long hi) {
    return std::min(frames, std::uniform_int_distribution<long>(lo, hi)(random));
  };
  auto& input = _engine.input();
  // press 40, tap 20, drag 15, hold 10, wait 15 (out of 100); each action ends by `frames`,
  // and the last frames of a run, too few for a drag, are waited out.
  const int pick = std::uniform_int_distribution<int>(0, 99)(random);
  // A drag needs three frames: down, one move, up. This also keeps the upper bounds of the clamps
  // below at 1 or more.
  if (frames < 3) {
    Advance(frames);
    return;
  }
  if (pick < 40) {
    nlohmann::json state = _engine.automation().BuildState();
    // Indexing adds a null when the key is missing, which the is_array test below then treats as
    // no controls.
    const nlohmann::json& controls = state["controls"];
    std::vector<size_t> pressable;
    for (size_t j = 0; controls.is_array() && j < controls.size(); ++j)
      if (controls[j].is_string() && !_monkeyAvoids.contains(controls[j].get<std::string>()))
        pressable.push_back(j);
    if (!pressable.empty()) {
      const size_t i =
          pressable[std::uniform_int_distribution<size_t>(0, pressable.size() - 1)(random)];
      const std::string name = controls[i].get<std::string>();
      // Turns the list position into the ordinal LocateControl wants. With controls A, B, A and i
      // = 2, k becomes 2: the second A.
      int k = 0;
      for (size_t j = 0; j <= i; ++j)
        if (controls[j] == name) ++k;
      if (auto at = _engine.automation().LocateControl(name, k)) {
        TapAt(*at);
        return;
      }
    }
    // Nothing could be pressed, but a frame must still pass or the monkey's loop might not end.
    Advance(1);
  } else if (pick < 60) {
    TapAt(point());
  } else if (pick < 75) {
    const Vec2 from = point(), to = point();
    // Two frames are set aside for the down and the up. With 10 frames left and a draw of 60,
    // length gives 10 and the clamp 8, so the drag fills exactly 10.
    const long steps = std::clamp(length(2, 60), 1L, frames - 2);
    input.Queue(RawKind::Down, 0, from);
    if (!Advance(1)) return;
    for (long i = 1; i <= steps; ++i) {
      input.Queue(RawKind::Move, 0,
                  from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      if (!Advance(1)) return;
    }
    input.Queue(RawKind::Up, 0, to);
    Advance(1);
  } else if (pick < 85) {
    const Vec2 at = point();
    input.Queue(RawKind::Down, 0, at);
    // One frame is kept for the up: with 50 left and a draw of 120, the hold is 49 frames.
    if (!Advance(std::clamp(length(5, 120), 1L, frames - 1))) return;
    input.Queue(RawKind::Up, 0, at);
    Advance(1);
  } else {
    Advance(std::max(1L, length(10, 180)));
  }
}

// Down and up get a frame each, so the game sees the finger held for a frame. If the first frame
// answers false, the up is never queued.
bool Driver::TapAt(Vec2 engineXy) {
  _engine.input().Queue(RawKind::Down, 0, engineXy);
  if (!Advance(1)) return false;
  _engine.input().Queue(RawKind::Up, 0, engineXy);
  return Advance(1);
}

}  // namespace catchfall
