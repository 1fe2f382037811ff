// The settings screen through the executable: what the player switches there is what the
// next run starts with (the record and the audio manager's own switches), only the chosen
// speed's tile is lit, a picked speed is saved at once and the switches when the screen is
// left. Screenshots go to the test's folder for a look.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/game_settings_data.h"
#include "core/utils.h"
#include "flow_states.h"

namespace catchfall {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kSize = "540x960";
/// From the start into the settings, faded in.
constexpr const char* kOpen = "wait 0.3\npress btnSettings\nwait 0.5\n";
/// Where the settings card puts the middle of its four speed tiles in a 540x960 frame: in a
/// row 104 apart, 22 pixels above the tiles' centre line (clear of their captions).
constexpr int kTileX[4] = {114, 218, 322, 426};
constexpr int kTileY = 584 - 22;

class SettingsFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(CATCHFALL_TEST_TMP) / "flows" / "settings" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "config.json") << R"({"reachability": {"address": "http://127.0.0.1:9/"}})";
  }
  std::vector<std::string> Args() const {
    return {"--script",   "-",
            "--seed",     "3",
            "--size",     kSize,
            "--data-dir", (dir / "save").string(),
            "--config",   (dir / "config.json").string()};
  }
  /// Runs the script on the test's data folder (kept from run to run); every state line.
  std::vector<json> Run(const std::string& script) { return testing::RunStates(Args(), script); }
  std::string Shot(const std::string& name) const { return (dir / (name + ".png")).string(); }

  /// The settings record as its file holds it now.
  GameSettingsData OnDisk() const {
    GameSettingsData read;
    read.indexScale = -100;
    EXPECT_TRUE(Common::Utils::Load(GameManager::GAME_SETTINGS,
                                    (dir / "save" / "Data").string() + "/", read));
    return read;
  }

  /// Which speed tiles are lit (drawn in the accent blue) in a screenshot.
  static std::vector<bool> LitTiles(const std::string& png) {
    std::vector<bool> lit;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    EXPECT_NE(loaded, nullptr) << png;
    if (!loaded) return lit;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    for (int x : kTileX) {
      const auto* p = static_cast<const uint8_t*>(rgba->pixels) + kTileY * rgba->pitch + x * 4;
      lit.push_back(p[0] < 80 && p[1] > 120 && p[2] > 200);
    }
    SDL_FreeSurface(rgba);
    return lit;
  }
  static std::vector<bool> Only(int index) {
    std::vector<bool> lit(4, false);
    lit[static_cast<size_t>(index)] = true;
    return lit;
  }

  fs::path dir;
};

TEST_F(SettingsFlowTest, SwitchesAndSpeedAreWhatTheNextRunStartsWith) {
  auto first = Run(std::string(kOpen) +
                   "state\npress btnBGM\npress btnSFX\npress speedToggle#3\nwait 0.3\nstate\n"
                   "screenshot " +
                   Shot("switched-off") + "\npress btnClose\nwait 0.5\nstate\n");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0]["state"], "Settings");
  EXPECT_EQ(first[0]["audio"], (json{{"bgmOn", true}, {"sfxOn", true}}));
  EXPECT_EQ(first[0]["music"], "Audio/BGM/BGM");
  EXPECT_EQ(first[1]["audio"], (json{{"bgmOn", false}, {"sfxOn", false}}))
      << "the audio follows each switch at once";
  EXPECT_TRUE(first[1]["music"].is_null());
  EXPECT_EQ(first[1]["settings"]["isBGMOn"], false);
  EXPECT_EQ(first[1]["settings"]["isSFXOn"], false);
  EXPECT_EQ(first[1]["settings"]["indexScale"], 2);
  EXPECT_EQ(first[2]["state"], "MainMenu");

  auto second = Run("wait 0.3\nstate\n" + std::string("press btnSettings\nwait 0.5\nstate\n") +
                    "screenshot " + Shot("reopened") + "\npress btnBGM\nwait 0.1\nstate\n");
  ASSERT_EQ(second.size(), 3u);
  const json& start = second[0];
  EXPECT_EQ(start["state"], "MainMenu");
  EXPECT_EQ(start["settings"]["isBGMOn"], false);
  EXPECT_EQ(start["settings"]["isSFXOn"], false);
  EXPECT_EQ(start["settings"]["indexScale"], 2);
  EXPECT_EQ(start["audio"], (json{{"bgmOn", false}, {"sfxOn", false}}));
  EXPECT_TRUE(start["music"].is_null()) << "no title music with music off";
  EXPECT_EQ(second[1]["state"], "Settings");
  EXPECT_EQ(second[1]["audio"], start["audio"]) << "opening the settings changes nothing";
  EXPECT_EQ(LitTiles(Shot("reopened")), Only(2));
  EXPECT_EQ(second[2]["audio"]["bgmOn"], true);
  EXPECT_EQ(second[2]["music"], "Audio/BGM/BGM") << "music on starts the title music";
}

TEST_F(SettingsFlowTest, OnlyTheChosenSpeedIsLit) {
  std::string script = kOpen + std::string("screenshot ") + Shot("speed-default") + "\n";
  const int picks[] = {4, 2, 2, 1, 3};
  for (int k : picks)
    script += "press speedToggle#" + std::to_string(k) + "\nwait 0.1\nstate\nscreenshot " +
              Shot("speed-" + std::to_string(k)) + "\n";
  auto states = Run(script);
  ASSERT_EQ(states.size(), std::size(picks));
  EXPECT_EQ(LitTiles(Shot("speed-default")), Only(0));
  for (size_t i = 0; i < std::size(picks); ++i) {
    const int index = picks[i] - 1;
    SCOPED_TRACE(index);
    EXPECT_EQ(LitTiles(Shot("speed-" + std::to_string(picks[i]))), Only(index));
    EXPECT_EQ(states[i]["settings"]["indexScale"], index);
    EXPECT_EQ(states[i]["time"]["scale"], 1) << "the speed applies when a level is played";
  }
}

TEST_F(SettingsFlowTest, ASpeedIsSavedAtOnceAndTheSwitchesWhenTheScreenIsLeft) {
  testing::ChildProcess child(Args());
  ASSERT_TRUE(child.started());
  auto ask = [&](const std::string& commands) {
    child.Send(commands + "state\n");
    std::optional<std::string> line = child.ReadLine();
    EXPECT_TRUE(line) << child.err();
    return line ? json::parse(*line) : json();
  };
  json opened = ask(kOpen);
  ASSERT_EQ(opened["state"], "Settings");
  const GameSettingsData before = OnDisk();
  EXPECT_TRUE(before.isBGMOn);
  EXPECT_TRUE(before.isSFXOn);

  ask("press btnBGM\npress btnSFX\n");
  EXPECT_EQ(OnDisk(), before) << "switches are not saved while the screen is shown";
  ask("press speedToggle#4\n");
  GameSettingsData picked = OnDisk();
  EXPECT_EQ(picked.indexScale, 3) << "a speed is saved as soon as it is picked";

  json leaving = ask("press btnMainMenu\n");
  EXPECT_EQ(leaving["state"], "Settings") << "still fading out";
  GameSettingsData left = OnDisk();
  EXPECT_FALSE(left.isBGMOn);
  EXPECT_FALSE(left.isSFXOn);
  EXPECT_EQ(left.indexScale, 3);
  EXPECT_TRUE(left.showTutorial);
  EXPECT_EQ(ask("wait 0.5\n")["state"], "MainMenu");
  child.Send("quit\n");
  EXPECT_EQ(child.Wait(), 0) << child.err();
}

}  // namespace
}  // namespace catchfall
