// make_icons: the page's home-screen icons, web/icons/icon-192.png and icon-512.png. Each is
// the main menu's own picture of a bucket catching three balls, as the game draws it at its
// full size (1080x1920, headless on the software surface), cut out as a square on the menu's
// background and scaled smoothly.
//   make_icons OUT_DIR

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "common/tool_game.h"
#include "drawing/canvas.h"
#include "engine/render/graphics.h"
#include "levels/level_session.h"

namespace {

constexpr int kShotWidth = 1080, kShotHeight = 1920;
// The square round the menu's bucket and balls, in the full-size picture: between the title
// above and the mode buttons below.
constexpr float kCentreX = 540, kCentreY = 642, kSide = 372;

engine::Status Icon(const std::string& shot, int size, const std::string& file) {
  engine::Expected<std::unique_ptr<drawing::Canvas>> made = drawing::Canvas::Make(size, size);
  if (!made) return made.status();
  drawing::Canvas& canvas = **made;
  // The whole picture drawn so scaled and placed that the square fills the canvas; the rest
  // falls outside it.
  const float scale = static_cast<float>(size) / kSide;
  const engine::Rect into{(kSide / 2 - kCentreX) * scale, (kSide / 2 - kCentreY) * scale,
                          kShotWidth * scale, kShotHeight * scale};
  if (engine::Status drawn = canvas.Image(shot, into); !drawn) return drawn;
  return canvas.SavePng(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_icons OUT_DIR" << std::endl;
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  auto graphics = engine::Graphics::Offscreen(kShotWidth, kShotHeight);
  if (error || !graphics) {
    std::cerr << "make_icons: cannot write to " << out << " or draw off-screen" << std::endl;
    return 1;
  }
  tools::ToolGame game("catchfall-icons", "");
  if (engine::Status started = game.Start(graphics.get()); !started) {
    std::cerr << "make_icons: the game cannot start: " << started.message() << std::endl;
    return 1;
  }
  // The menu once its screen has faded in.
  content::LevelSession::Step(game.engine(), 90);
  const std::string shot = (out / "menu.tmp.png").string();
  engine::Status status = graphics->SavePng(shot);
  for (int size : {192, 512}) {
    if (!status) break;
    status = Icon(shot, size, (out / ("icon-" + std::to_string(size) + ".png")).string());
  }
  std::filesystem::remove(shot, error);
  if (!status) {
    std::cerr << "make_icons: " << status.message() << std::endl;
    return 1;
  }
  return 0;
}
