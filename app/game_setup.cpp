/*
 * Keeps the game's set-up and start step, each in a function-local static.
 */
#include "game_setup.h"

#include <utility>

namespace catchfall {
namespace {

// Built on the first call, so registering during static initialisation works too.
GameSetup& Registered() {
  static GameSetup setup;
  return setup;
}

GameStart& RegisteredStart() {
  static GameStart start;
  return start;
}

}  // namespace

void SetGameStart(GameStart start) { RegisteredStart() = std::move(start); }
const GameStart& GetGameStart() { return RegisteredStart(); }

void SetGameSetup(GameSetup setup) { Registered() = std::move(setup); }
const GameSetup& GetGameSetup() { return Registered(); }

}  // namespace catchfall
