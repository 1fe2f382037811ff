// looks_contrast: measures how every ball look stands out (looks/ball_contrast.h) with the game
// drawn at 540x960 and at 1080x1920, and prints the table of docs/looks.md: for each look the
// least figure over both sizes on each band's field and on its store tile.
//   looks_contrast [ASSETS_DIR]

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/tool_game.h"
#include "engine/render/graphics.h"
#include "looks/ball_contrast.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: looks_contrast [ASSETS_DIR]\n");
    return 2;
  }
  const std::string assets = argc == 2 ? argv[1] : "";
  const std::vector<std::string> columns = {"EASY", "NORMAL", "HARD", "store tile"};
  std::vector<std::string> order;
  std::map<std::string, std::map<std::string, float>> least;
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    auto graphics = engine::Graphics::Offscreen(w, h);
    if (!graphics) return 1;
    tools::ToolGame game("catchfall-contrast", assets);
    if (engine::Status started = game.Start(graphics.get()); !started) {
      std::fprintf(stderr, "looks_contrast: %s\n", started.message().c_str());
      return 1;
    }
    engine::Expected<std::vector<looks::Measure>> measured =
        looks::MeasureBalls(game.engine(), *graphics);
    if (!measured) {
      std::fprintf(stderr, "looks_contrast: %s\n", measured.message().c_str());
      return 1;
    }
    for (const looks::Measure& m : *measured) {
      if (!least.count(m.look)) order.push_back(m.look);
      auto& row = least[m.look];
      row[m.background] =
          row.count(m.background) ? std::min(row[m.background], m.contrast) : m.contrast;
    }
    game.engine().Quit();
  }
  std::string header = "| look |", rule = "|---|";
  for (const std::string& c : columns) {
    header += " " + c + " |";
    rule += "---|";
  }
  std::puts(header.c_str());
  std::puts(rule.c_str());
  int failing = 0;
  for (const std::string& look : order) {
    std::string line = "| " + look + " |";
    for (const std::string& c : columns) {
      const auto& row = least[look];
      auto it = row.find(c);
      if (it == row.end()) {
        line += " - |";
        continue;
      }
      failing += it->second < 3;
      line += fmt::format(" {:.1f} |", it->second);
    }
    std::puts(line.c_str());
  }
  return failing == 0 ? 0 : 1;
}
