#pragma once
// Prepares the game on a fresh engine: folders, configuration, catalogues, systems, object
// templates, the main scene and the automation report.

#include <string>

#include "engine/core/status.h"
#include "screens/framework/screen_builders.h"

namespace engine {
class Engine;
}

namespace content {

struct GameStartOptions {
  /// Save folder root; empty: the platform's per-user data folder.
  std::string dataDir;
  /// Resource root; empty: the build's assets folder.
  std::string assetsDir;
  /// A configuration file read over the shipped one; empty: none.
  std::string configFile;
  /// Nothing is sent over the network: the HTTP client refuses every request.
  bool offline = false;
  /// Screens built in place of the defaults of their states (tests plug in screens here).
  ScreenBuilders screens;
};

/// Starts the game; a failure names the file and the problem when it cannot.
engine::Status SetUpGame(engine::Engine& engine, const GameStartOptions& options);

}  // namespace content
