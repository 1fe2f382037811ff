// `catchfall --offline` contacts nothing: with the reachability check and the leaderboard
// pointed at a loopback server that counts its visitors, an offline run leaves it unvisited,
// while the same run online visits it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/loopback_server.h"
#include "flows/child_process.h"

namespace fs = std::filesystem;
using catchfall::testing::ChildProcess;

namespace {

class OfflineFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("here", "text/plain");
    });
    server.Start();
    root = fs::path(CATCHFALL_TEST_TMP) / "offline-flow" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root);
    config = root / "config.json";
    std::ofstream(config) << R"({"reachability": {"address": ")" << server.Url("/ping")
                          << R"("}, "leaderboard": {"address": ")" << server.Url("/lb/")
                          << R"(", "readCode": "r-code", "writeCode": "w-code"}})";
  }
  void TearDown() override { fs::remove_all(root); }

  /// Runs the game frame by frame, up to `rounds` rounds of a frame and a short real pause (or
  /// until the server is visited), then quits; answers the exit status and keeps its output.
  int Run(std::vector<std::string> extra, int rounds) {
    std::vector<std::string> args = {
        "--data-dir", (root / "save").string(), "--config", config.string(), "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    ChildProcess child(args);
    EXPECT_TRUE(child.started());
    for (int i = 0; i < rounds && hits == 0; ++i) {
      child.Send("frames 1\nstate\n");
      std::optional<std::string> line = child.ReadLine();
      if (!line) break;
      out += *line + "\n";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    child.Send("quit\n");
    const int status = child.Wait();
    err = child.err();
    out += child.out();
    return status;
  }

  testnet::LoopbackServer server;
  std::atomic<int> hits{0};
  fs::path root, config;
  std::string out, err;
};

TEST_F(OfflineFlowTest, OnlineTheStartUpCheckVisitsTheServer) {
  ASSERT_EQ(Run({}, 500), 0) << err;
  EXPECT_GE(hits.load(), 1) << err;
}

TEST_F(OfflineFlowTest, OfflineNothingIsVisited) {
  ASSERT_EQ(Run({"--offline"}, 100), 0) << err;
  EXPECT_EQ(hits.load(), 0) << err;
  EXPECT_NE(err.find("Offline: the reachability check is not sent"), std::string::npos) << err;
  for (const std::string* text : {&out, &err}) {
    EXPECT_EQ(text->find("r-code"), std::string::npos) << *text;
    EXPECT_EQ(text->find("w-code"), std::string::npos) << *text;
  }
  EXPECT_NE(out.find("\"state\":\"MainMenu\""), std::string::npos) << "the game ran: " << out;
}

}  // namespace
