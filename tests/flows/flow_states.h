#pragma once
// A whole driver script through the executable, answered as its `state` lines, and the small
// readings of a state line that flow tests share.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace catchfall::testing {

/// Runs the script with these arguments, expects a normal end, and answers every state line.
inline std::vector<nlohmann::json> RunStates(const std::vector<std::string>& args,
                                             const std::string& script) {
  std::string out, err;
  int status = RunScript(args, script, &out, &err);
  EXPECT_EQ(status, 0) << err;
  std::vector<nlohmann::json> states;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) states.push_back(nlohmann::json::parse(line));
  return states;
}

/// The visible texts of a state line, in hierarchy order.
inline std::vector<std::string> Texts(const nlohmann::json& state) {
  std::vector<std::string> texts;
  for (const nlohmann::json& t : state["texts"]) texts.push_back(t["text"]);
  return texts;
}

}  // namespace catchfall::testing
