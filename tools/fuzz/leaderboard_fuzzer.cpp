// The leaderboard's answer reader: any text the service sends is read into lines, scores,
// sorted lists and the three score bands; the bands always share out the whole list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "fuzz_support.h"
#include "services/leaderboard_manager.h"

namespace {

LeaderboardManager& Board() {
  static engine::Engine* engine = new engine::Engine();
  static LeaderboardManager* board =
      &engine->scenes().CreateObject("LeaderboardManager").Add<LeaderboardManager>();
  return *board;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LeaderboardManager& board = Board();
  const std::string text(fuzz::AsText(data, size));
  board.dataScores = text;
  auto lines = board.ToStringArray();
  auto scores = board.ToScoreArray();
  // A text of nothing but line feeds has lines (none of them) and no scores.
  const bool anyLine = lines && !lines->empty();
  if (anyLine != scores.has_value()) __builtin_trap();
  if (anyLine && lines->size() != scores->size()) __builtin_trap();
  auto low = board.ToListLowToHigh();
  auto high = board.ToListHighToLow();
  auto byScore = [](const UserScore& a, const UserScore& b) { return a.score < b.score; };
  if (!std::is_sorted(low.begin(), low.end(), byScore)) __builtin_trap();
  if (!std::is_sorted(high.rbegin(), high.rend(), byScore)) __builtin_trap();
  size_t banded = board.AlipinScores().size() + board.MiddleClassScores().size() +
                  board.MillionaireScores().size();
  if (banded != high.size()) __builtin_trap();
  if (scores && !scores->empty() && !board.IsNameAlreadyExist((*scores)[0].name)) __builtin_trap();
  (void)LeaderboardManager::CheckInt(text);
  if (LeaderboardManager::Clean(text).find_first_of("/|") != std::string::npos) __builtin_trap();
  return 0;
}
