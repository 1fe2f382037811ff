#pragma once
// A test's own log file, so a test can read back exactly the lines the game wrote.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

// Sends the log to a file of the test's own while it lives; Lines() answers what was written
// since, each line without its time stamp ("[error] Audio/SFX/Later").
class LogCapture {
 public:
  LogCapture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(CATCHFALL_TEST_TMP);
    _file = std::filesystem::path(CATCHFALL_TEST_TMP) / (std::string(info->name()) + ".log");
    std::filesystem::remove(_file);
    engine::Log::SetFile(_file.string());
  }
  ~LogCapture() {
    engine::Log::SetFile("");
    std::filesystem::remove(_file);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(_file);
    for (std::string line; std::getline(in, line);) {
      auto level = line.find("] [");
      lines.push_back(level == std::string::npos ? line : line.substr(level + 2));
    }
    return lines;
  }

 private:
  std::filesystem::path _file;
};
