// The monkey through the executable: random presses, taps, drags and holds for a stretch of
// driven time with the game's invariants checked after every frame. A seed that ever broke an
// invariant stays here as a case; a broken rule ends the run naming the rule and the frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "child_process.h"
#include "data/player_data.h"
#include "engine/io/record_file.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MonkeyFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "monkey" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  std::vector<std::string> Args() const {
    return {"--script",   "-",
            "--seed",     "5",
            "--size",     "540x960",
            "--data-dir", (dir / "save").string(),
            "--config",   (dir / "config.json").string()};
  }
  fs::path dir;
};

// Seeds the monkey has run through; one that ever broke an invariant joins the list.
class MonkeySeedTest : public MonkeyFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeySeedTest, AMinuteOfRandomPlayKeepsEveryInvariant) {
  const std::string seed = std::to_string(GetParam());
  std::string out, err;
  const int status =
      testing::RunScript(Args(), "state\nmonkey 60 " + seed + "\nstate\n", &out, &err);
  ASSERT_EQ(status, 0) << err;
  std::vector<json> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) states.push_back(json::parse(line));
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1]["frame"].get<long>() - states[0]["frame"].get<long>(), 60 * 60)
      << "the monkey drives exactly the frames asked for";
  EXPECT_GE(states[1]["coins"].get<int>(), 0);
  // The profile the run leaves reads back whole, holding the balance it ended with.
  PlayerData saved;
  ASSERT_EQ(engine::RecordFile::Read(dir / "save" / "Data" / "PlayerData.dat", saved),
            engine::RecordStatus::Ok);
  EXPECT_EQ(saved.coins, states[1]["coins"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeedTest, ::testing::Values(1, 2));

// The checks can fail: a profile changed behind the game's back no longer holds the balance
// it shows, and the first frame the monkey drives says so and ends the run with status 3.
TEST_F(MonkeyFlowTest, ABrokenInvariantEndsTheRunNamingTheRuleAndTheFrame) {
  testing::ChildProcess game(Args());
  ASSERT_TRUE(game.started());
  game.Send("frames 30\nstate\n");
  std::optional<std::string> line = game.ReadLine();
  ASSERT_TRUE(line) << game.err();
  const long frame = json::parse(*line)["frame"];
  PlayerData changed;
  changed.coins = 777;
  changed.playerName = "Elsewhere";
  ASSERT_TRUE(engine::RecordFile::Write(dir / "save" / "Data" / "PlayerData.dat", changed));
  game.Send("monkey 10 1\nstate\n");
  EXPECT_EQ(game.Wait(), 3);
  const std::string& err = game.err();
  EXPECT_NE(err.find("error: line 3: monkey (seed 1) at frame " + std::to_string(frame) +
                     ": invariant 'coins never lost between saves' broken"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("777"), std::string::npos) << "what was found is shown: " << err;
}

TEST_F(MonkeyFlowTest, TheInvariantsHoldOnAFreshStartAndBadArgumentsAreRefused) {
  std::string out, err;
  ASSERT_EQ(testing::RunScript(Args(), "frames 5\ninvariants\n", &out, &err), 0) << err;
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"monkey", "usage: monkey SECONDS [SEED]"},
      {"monkey 0", "above 0"},
      {"monkey -3", "above 0"},
      {"monkey nan", "above 0"},
      {"monkey 100000000", "up to a day"},
      {"monkey 5 -1", "seed must be a whole number"},
      {"monkey 5 x", "seed must be a whole number"},
      {"monkey 5 1 2", "usage: monkey SECONDS [SEED]"},
      {"invariants now", "usage: invariants"},
  };
  for (const auto& [line, why] : refused) {
    SCOPED_TRACE(line);
    EXPECT_EQ(testing::RunScript(Args(), line + "\n", &out, &err), 3);
    EXPECT_NE(err.find("error: line 1: "), std::string::npos) << err;
    EXPECT_NE(err.find(why), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace catchfall
