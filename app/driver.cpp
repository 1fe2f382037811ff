#include "driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/automation/automation.h"
#include "engine/core/pixel_origin.h"
#include "engine/core/random.h"

namespace catchfall {
namespace {

using engine::Vec2;
using RawKind = engine::Input::RawKind;

constexpr const char* kSpace = " \t\r\n";

std::string Trim(const std::string& s) {
  auto begin = s.find_first_not_of(kSpace);
  if (begin == std::string::npos) return {};
  return s.substr(begin, s.find_last_not_of(kSpace) - begin + 1);
}

// The whole token must be the number: "1x", "nan", "inf" and "" are refused.
bool ParseNumber(std::string_view text, double& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

bool ParseInteger(std::string_view text, long& value) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string ArgCount(const char* usage) { return std::string("usage: ") + usage; }

}  // namespace

Driver::Driver(engine::Engine& engine, FrameStep step, std::ostream& out, std::ostream& err)
    : _engine(engine), _step(std::move(step)), _out(out), _err(err) {}

int Driver::Run(std::istream& in) {
  std::string line;
  long number = 0;
  while (!_ended && std::getline(in, line)) {
    ++number;
    std::string why;
    Outcome outcome = RunLine(line, why);
    if (outcome == Outcome::Quit) return 0;
    if (outcome == Outcome::Failed) {
      _err << "error: line " << number << ": " << why << std::endl;
      return kScriptError;
    }
  }
  return 0;
}

Driver::Outcome Driver::RunLine(const std::string& line, std::string& why) {
  std::string text = Trim(line);
  if (text.empty() || text[0] == '#') return Outcome::Continue;
  auto split = text.find_first_of(kSpace);
  std::string command = text.substr(0, split);
  std::string rest = split == std::string::npos ? std::string() : Trim(text.substr(split));
  std::vector<std::string> args;
  std::istringstream words(rest);
  for (std::string word; words >> word;) args.push_back(word);
  Outcome outcome = Dispatch(command, args, rest, why);
  // A run that ended inside a command (window closed, game quit) ends the script cleanly.
  if (outcome == Outcome::Continue && _ended) return Outcome::Quit;
  return outcome;
}

Driver::Outcome Driver::Dispatch(const std::string& command, const std::vector<std::string>& args,
                                 const std::string& rest, std::string& why) {
  if (command == "wait") return Wait(args, why);
  if (command == "frames") return Frames(args, why);
  if (command == "tap") return Tap(args, why);
  if (command == "touch") return TouchPhase(args, why);
  if (command == "drag") return Drag(args, why);
  if (command == "press") return Press(rest, why);
  if (command == "state") return State(args, why);
  if (command == "screenshot") return Screenshot(rest, why);
  if (command == "quit") {
    if (args.empty()) return Outcome::Quit;
    why = ArgCount("quit");
    return Outcome::Failed;
  }
  if (engine::Automation::HasCommand(command))
    return engine::Automation::RunCommand(command, args, why) ? Outcome::Continue : Outcome::Failed;
  why = "unknown command '" + command + "'";
  return Outcome::Failed;
}

Driver::Outcome Driver::Wait(const std::vector<std::string>& args, std::string& why) {
  double seconds = 0;
  if (args.size() != 1) {
    why = ArgCount("wait SECONDS");
    return Outcome::Failed;
  }
  if (!ParseNumber(args[0], seconds) || seconds < 0) {
    why = "wait needs a number of seconds of 0 or more, got '" + args[0] + "'";
    return Outcome::Failed;
  }
  double frames = std::round(seconds * kFramesPerSecond);
  if (frames > kMaxFrames) {
    why = "wait of " + args[0] + " s is longer than an hour";
    return Outcome::Failed;
  }
  Advance(static_cast<long>(frames));
  return Outcome::Continue;
}

Driver::Outcome Driver::Frames(const std::vector<std::string>& args, std::string& why) {
  long n = 0;
  if (args.size() != 1) {
    why = ArgCount("frames N");
    return Outcome::Failed;
  }
  if (!ParseInteger(args[0], n) || n < 0 || n > kMaxFrames) {
    why = "frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", got '" +
          args[0] + "'";
    return Outcome::Failed;
  }
  Advance(n);
  return Outcome::Continue;
}

Driver::Outcome Driver::Tap(const std::vector<std::string>& args, std::string& why) {
  Vec2 at;
  if (args.size() != 2) {
    why = ArgCount("tap X Y");
    return Outcome::Failed;
  }
  if (!ParsePoint(args[0], args[1], at, why)) return Outcome::Failed;
  TapAt(at);
  return Outcome::Continue;
}

Driver::Outcome Driver::TouchPhase(const std::vector<std::string>& args, std::string& why) {
  constexpr const char* kUsage = "touch down|move|up X Y [FINGER]";
  constexpr long kMaxFinger = 31;
  if (args.size() != 3 && args.size() != 4) {
    why = ArgCount(kUsage);
    return Outcome::Failed;
  }
  RawKind kind;
  if (args[0] == "down") {
    kind = RawKind::Down;
  } else if (args[0] == "move") {
    kind = RawKind::Move;
  } else if (args[0] == "up") {
    kind = RawKind::Up;
  } else {
    why = "touch phase must be down, move or up, got '" + args[0] + "'";
    return Outcome::Failed;
  }
  Vec2 at;
  if (!ParsePoint(args[1], args[2], at, why)) return Outcome::Failed;
  long finger = 0;
  if (args.size() == 4 && (!ParseInteger(args[3], finger) || finger < 0 || finger > kMaxFinger)) {
    why = "finger must be a whole number from 0 to " + std::to_string(kMaxFinger) + ", got '" +
          args[3] + "'";
    return Outcome::Failed;
  }
  _engine.input().Queue(kind, static_cast<int>(finger), at);
  Advance(1);
  return Outcome::Continue;
}

Driver::Outcome Driver::Drag(const std::vector<std::string>& args, std::string& why) {
  if (args.size() != 5) {
    why = ArgCount("drag X1 Y1 X2 Y2 SECONDS");
    return Outcome::Failed;
  }
  Vec2 from, to;
  if (!ParsePoint(args[0], args[1], from, why) || !ParsePoint(args[2], args[3], to, why))
    return Outcome::Failed;
  double seconds = 0;
  if (!ParseNumber(args[4], seconds) || seconds < 0) {
    why = "drag needs a number of seconds of 0 or more, got '" + args[4] + "'";
    return Outcome::Failed;
  }
  double rounded = std::round(seconds * kFramesPerSecond);
  if (rounded > kMaxFrames) {
    why = "drag of " + args[4] + " s is longer than an hour";
    return Outcome::Failed;
  }
  // At least one step, so that even a zero-length drag moves before it lifts.
  long steps = std::max(1L, static_cast<long>(rounded));
  auto& input = _engine.input();
  input.Queue(RawKind::Down, 0, from);
  if (!Advance(1)) return Outcome::Continue;
  for (long i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    input.Queue(RawKind::Move, 0, from + (to - from) * t);
    if (!Advance(1)) return Outcome::Continue;
  }
  input.Queue(RawKind::Up, 0, to);
  Advance(1);
  return Outcome::Continue;
}

Driver::Outcome Driver::Press(const std::string& rest, std::string& why) {
  if (rest.empty()) {
    why = ArgCount("press NAME[#K]");
    return Outcome::Failed;
  }
  std::string name = rest;
  long k = 1;
  auto hash = rest.rfind('#');
  if (hash != std::string::npos) {
    name = rest.substr(0, hash);
    std::string index = rest.substr(hash + 1);
    if (name.empty() || !ParseInteger(index, k) || k < 1) {
      why = "press needs NAME or NAME#K with K from 1, got '" + rest + "'";
      return Outcome::Failed;
    }
  }
  auto at = engine::Automation::LocateControl(name, static_cast<int>(k));
  if (!at) {
    why = "no visible interactable control named " + rest;
    return Outcome::Failed;
  }
  TapAt(*at);
  return Outcome::Continue;
}

Driver::Outcome Driver::State(const std::vector<std::string>& args, std::string& why) {
  if (!args.empty()) {
    why = ArgCount("state");
    return Outcome::Failed;
  }
  nlohmann::json state = engine::Automation::BuildState();
  const auto& clock = _engine.clock();
  // The driver's own keys win: they are what the script counted.
  state["frame"] = clock.frameCount();
  state["time"] = {
      {"real", clock.realTime()}, {"game", clock.gameTime()}, {"scale", clock.timeScale()}};
  state["seed"] = engine::Random::SeedInUse();
  const auto& link = _engine.links().lastLink();
  state["lastLink"] = link ? nlohmann::json(*link) : nlohmann::json(nullptr);
  _out << state.dump() << std::endl;
  return Outcome::Continue;
}

Driver::Outcome Driver::Screenshot(const std::string& rest, std::string& why) {
  if (rest.empty()) {
    why = ArgCount("screenshot FILE");
    return Outcome::Failed;
  }
  std::string reason;
  if (!engine::Automation::TakeScreenshot(rest, reason)) {
    why = "cannot save a screenshot to " + rest + ": " + reason;
    return Outcome::Failed;
  }
  return Outcome::Continue;
}

bool Driver::ParsePoint(const std::string& xs, const std::string& ys, Vec2& engineXy,
                        std::string& why) const {
  double x = 0, y = 0;
  if (!ParseNumber(xs, x) || !ParseNumber(ys, y)) {
    why = "expected pixel coordinates, got '" + xs + " " + ys + "'";
    return false;
  }
  const auto& screen = _engine.screen();
  if (x < 0 || y < 0 || x > screen.width || y > screen.height) {
    why = "point (" + xs + ", " + ys + ") is off the " + std::to_string(screen.width) + "x" +
          std::to_string(screen.height) + " screen";
    return false;
  }
  engineXy = engine::FlipPixelOrigin(engine::Vec2{static_cast<float>(x), static_cast<float>(y)},
                                     static_cast<float>(screen.height));
  return true;
}

bool Driver::Advance(long n) {
  for (long i = 0; i < n; ++i) {
    if (!_step(kFrameSeconds)) {
      _ended = true;
      return false;
    }
  }
  return true;
}

bool Driver::TapAt(Vec2 engineXy) {
  _engine.input().Queue(RawKind::Down, 0, engineXy);
  if (!Advance(1)) return false;
  _engine.input().Queue(RawKind::Up, 0, engineXy);
  return Advance(1);
}

}  // namespace catchfall
