#pragma once
// The whole game on a fresh headless engine: its own data folder, a configuration whose
// reachability check goes to a closed port on this machine, and the main scene loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "setup/game_setup.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(CATCHFALL_TEST_TMP) / "game" /
             (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    BeforeStart();
    ASSERT_EQ(Start().message(), "");
  }
  /// Runs before the game starts: a test may put save files of an earlier run in place here,
  /// or fill `startOptions` (its folders and configuration are the fixture's).
  virtual void BeforeStart() {}
  /// A save file of the game's data folder, by its path under "Data/" ("PlayerData.dat").
  std::filesystem::path SaveFile(const std::string& relative) const {
    return folder / "save" / "Data" / relative;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  /// Builds the game on the fixture's engine; a failure says why it cannot start.
  engine::Status Start() {
    std::filesystem::path config = folder / "test-config.json";
    std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/",
                                "timeoutSeconds": 2}})";
    content::GameStartOptions options = startOptions;
    options.dataDir = (folder / "save").string();
    options.configFile = config.string();
    return content::SetUpGame(eng, options);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }

  std::filesystem::path folder;
  content::GameStartOptions startOptions;
  engine::Engine eng;
};
