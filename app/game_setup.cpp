#include "game_setup.h"

#include <utility>

namespace catchfall {
namespace {

GameSetup& Registered() {
  static GameSetup setup;
  return setup;
}

}  // namespace

void SetGameSetup(GameSetup setup) { Registered() = std::move(setup); }
const GameSetup& GetGameSetup() { return Registered(); }

}  // namespace catchfall
