#pragma once
// A fresh engine and an empty data folder of the test's own, removed again afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/io/data_folder.h"

class TempDataFolderTest : public ::testing::Test {
 public:
  static std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::path(CATCHFALL_TEST_TMP) / "game-data" /
             (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // Parameterised names carry a "/", which the folder name keeps as a subfolder.
    eng.dataFolder().SetOverride(folder);
    eng.random().Seed(1234);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  /// A file under the data folder, by its path relative to it ("Data/PlayerData.dat").
  std::filesystem::path At(const std::string& relative) const { return folder / relative; }

  std::filesystem::path folder;
  engine::Engine eng;
};
