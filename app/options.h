#pragma once
// The command line of `catchfall`, parsed into plain values before anything starts.

#include <cstdint>
#include <optional>
#include <string>

namespace catchfall {

struct Options {
  /// Folder of the saves; empty: the platform's per-user data folder.
  std::string dataDir;
  /// Root of the resources; empty: the assets folder the build knows.
  std::string assetsDir;
  /// Tuning file the game reads instead of its own; empty: none.
  std::string configFile;
  /// Automation script, "-" for standard input; empty: none.
  std::string scriptPath;
  /// Log file; empty: standard error.
  std::string logFile;
  /// Screen size in pixels: the window's, or the off-screen surface's when headless.
  int width = 540;
  int height = 960;
  /// True when --size was given (the window host may shrink only a default size).
  bool sizeGiven = false;
  /// Pixels per inch the game is told; 0 means "not reported".
  float dpi = 0;
  /// True when --dpi was given (the window host asks the display otherwise).
  bool dpiGiven = false;
  /// Seed of the shared random generator, when given; otherwise the host draws one from the
  /// system's entropy.
  std::optional<uint64_t> seed;
  /// No window, no audio device; frames advance only through the script.
  bool headless = false;
  /// Headless, draw every frame as a window does (--draw-every-frame); otherwise a headless
  /// run draws only the frames a screenshot looks at, and the pictures are the same.
  bool drawEveryFrame = false;
  /// Contact nothing over the network: the reachability check answers "not connected" at once
  /// and every request is refused before it is sent.
  bool offline = false;
  /// --level MODE:ID: start straight in the level of that `id` within that mode ("NORMAL" or
  /// "REVERSE"), in state InGame and without HUD. Empty mode: not given.
  std::string levelMode;
  int levelId = 0;
  /// --watch, or --level in a window: the level's scene file is watched and the level played
  /// again when it changes; a file that is refused shows its message instead of ending the run.
  bool watchLevel = false;
};

/// Reads "MODE:ID" (MODE "NORMAL" or "REVERSE", ID a whole number from 0); false when malformed.
bool ParseLevel(const std::string& text, std::string& mode, int& id);

/// The outcome of parsing: options to run with, or an exit status and the text to print.
struct ParsedOptions {
  std::optional<Options> options;
  /// 0 after --help (text goes to standard output), 2 for a bad command line (standard error).
  int exitStatus = 0;
  std::string message;
};

/// Parses the command line (argv[0] is the program name). Touches nothing but reads the file
/// system to check that the named script, config file and assets folder exist, and that the
/// log file's folder does.
ParsedOptions ParseOptions(int argc, const char* const* argv);

/// Reads "WxH" (decimal digits only) into width and height; false when the text is malformed
/// or a side lies outside [kMinSide, kMaxSide].
bool ParseSize(const std::string& text, int& width, int& height);
inline constexpr int kMinSide = 64;
inline constexpr int kMaxSide = 8192;

}  // namespace catchfall
