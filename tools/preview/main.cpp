// preview: renders every level of the catalogue a moment after it starts (a ball or two in
// play) to a PNG of its own, and all of them to one contact sheet: a row per mode and band,
// each tile labelled with its mode, band, number and idea. Drawn headless with the engine's
// software surface.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <map>

#include "common/tool_game.h"
#include "core/game_manager.h"
#include "data/level_manager.h"
#include "drawing/canvas.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "gameplay/level_controller.h"
#include "levels/level_scene_loader.h"
#include "levels/level_session.h"

namespace {

using engine::Color;

// Holds plain values, no pointer to the level, because the list outlives the restarts of the game
// in Render. `id` with the mode finds the level again and names the file; `number` goes on the
// label.
struct Shot {
  Mode mode;
  LevelType band;
  int id, number;
  std::string about, file;
};

constexpr Color kNavy{0.09f, 0.11f, 0.20f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Indexes by the enum's value, so the colour table needs an entry per band, in the enum's order.
Color BandColor(LevelType band) { return LevelManager::kBandColors[static_cast<size_t>(band)]; }

std::string Lower(std::string s) {
  // The cast to unsigned char matters: `std::tolower` is undefined for a negative char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/// Plays the level for `seconds` of game time (REVERSE: with one tap above the line) and saves
/// what the screen shows.
engine::Status Render(tools::ToolGame& game, engine::Graphics& graphics, const LevelPtr& level,
                      float seconds, const std::string& file) {
  if (engine::Status started = game.Start(&graphics); !started) return started;
  engine::Engine& eng = game.engine();
  // The seed depends on the level's id alone (id 1 gives 38), so a level draws the same random
  // numbers whichever levels were rendered before it.
  eng.random().Seed(static_cast<uint64_t>(level->id) * 31 + 7);
  engine::Expected<content::LevelSession*> session = content::LevelSession::Start(level);
  if (!session) return session.status();
  // The level may need some steps before it starts. The wait ends at once on a start or a failure,
  // and after 300 steps at the latest, so a stuck level cannot hang the tool.
  for (int i = 0; i < 300 && !(*session)->started() && !(*session)->failed(); ++i)
    content::LevelSession::Step(eng, 1);
  if (!(*session)->started()) return engine::Status::Failure("the level did not start");
  // Counted from the level's start, without the waiting steps above. The cast cuts off a part
  // frame: 0.5 s gives 30 frames.
  const int frames = static_cast<int>(seconds * 60);
  for (int f = 0; f < frames; ++f) {
    // Presses fall on frames 20 and 80 and are released one frame later, so a run of 1 s (60
    // frames) gets just the first.
    if (level->mode == Mode::REVERSE && (f == 20 || f == 80)) {
      const engine::SceneObject* dash =
          GameManager::instance()->levelController->dashTransform.get();
      // The dash's position is read when the tap is due; without a dash the height counts from 0.
      const float y = (dash ? dash->transform().position().y : 0) + 2.2f;
      // Input takes screen points, so the world point goes through the camera; the tap then
      // follows the chosen picture size.
      const engine::Vec2 at =
          engine::Scenes().mainCamera()->WorldToScreenPoint({f == 20 ? -0.4f : 0.6f, y, 0}).xy();
      eng.input().Queue(engine::Input::RawKind::Down, 0, at);
    } else if (level->mode == Mode::REVERSE && (f == 21 || f == 81)) {
      eng.input().Queue(engine::Input::RawKind::Up, 0, {0, 0});
    }
    content::LevelSession::Step(eng, 1);
  }
  return graphics.SavePng(file);
}

engine::Status ContactSheet(const std::vector<Shot>& shots, const std::string& file) {
  constexpr int kTileW = 144, kTileH = 256, kLabelH = 74, kGap = 14, kHeader = 80, kColumns = 10;
  // The map's order sets the sheet's: by mode, then band, with levels kept in the order of
  // `shots`. The pointers stay good because `shots` does not change here.
  std::map<std::pair<Mode, LevelType>, std::vector<const Shot*>> rows;
  for (const Shot& s : shots) rows[{s.mode, s.band}].push_back(&s);
  // Starting from 1 keeps the division below from dividing by zero when there are no shots.
  int columns = 1;
  for (auto& [key, row] : rows) columns = std::max(columns, static_cast<int>(row.size()));
  columns = std::min(columns, kColumns);
  int lines = 0;
  // Rounds up: 23 levels in 10 columns take (23 + 9) / 10 = 3 lines.
  for (auto& [key, row] : rows) lines += (static_cast<int>(row.size()) + columns - 1) / columns;
  // One gap before the first tile and one after each: 10 columns give 14 + 10 * 158 = 1594 pixels.
  const int width = kGap + columns * (kTileW + kGap);
  const int height = kHeader + lines * (kTileH + kLabelH + kGap) + kGap;
  auto made = drawing::Canvas::Make(width, height);
  if (!made) return made.status();
  drawing::Canvas& c = **made;
  c.Clear(kNavy);
  c.Text("CATCHFALL: EVERY LEVEL", {static_cast<float>(kGap), 18}, 40, true, kWhite);
  float y = kHeader;
  for (auto& [key, row] : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      const Shot& s = *row[i];
      const auto col = static_cast<int>(i) % columns;
      // Wraps to a new line within the band; the first tile is left out because `y` already stands
      // at its line.
      if (i > 0 && col == 0) y += kTileH + kLabelH + kGap;
      const float x = static_cast<float>(kGap + col * (kTileW + kGap));
      // Drawn before the picture and the text, which would otherwise be covered. It reaches 3
      // pixels past the tile on each side, leaving 8 of the 14-pixel gap between neighbours.
      c.Fill({x - 3, y - 3, kTileW + 6.f, kTileH + kLabelH + 6.f}, BandColor(s.band));
      // Reads the PNG back from disk, so Render must have saved each shot first.
      if (engine::Status drawn = c.Image(s.file, {x, y, kTileW, kTileH}); !drawn) return drawn;
      c.Text(fmt::format("{} · {} {}", ModeName(s.mode), LevelTypeName(s.band), s.number),
             {x + 4, y + kTileH + 4}, 11, true, kWhite);
      c.WrappedText(s.about, {x + 4, y + kTileH + 22, kTileW - 8.f, 50}, 12, false, kWhite, 3);
    }
    // Steps past the band's last line. With the wrap above, `y` moves once per line, which is what
    // `height` was computed from.
    y += kTileH + kLabelH + kGap;
  }
  return c.SavePng(file);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Renders every level to a PNG and all of them to one contact sheet."};
  std::string out = "docs/levels", assets;
  int width = 270, height = 480;
  float seconds = 2.6f;
  app.add_option("--out", out, "folder for the pictures (default docs/levels)");
  app.add_option("--assets", assets, "root folder of the game's resources");
  app.add_option("--width", width, "width of each level's picture")->check(CLI::Range(90, 2160));
  app.add_option("--height", height, "height of each level's picture")
      ->check(CLI::Range(160, 3840));
  app.add_option("--seconds", seconds, "game time into the level when it is taken")
      ->check(CLI::Range(0.0, 30.0));
  CLI11_PARSE(app, argc, argv);

  std::error_code error;
  std::filesystem::create_directories(out, error);
  if (error) {
    std::cerr << "preview: cannot make " << out << ": " << error.message() << std::endl;
    return 1;
  }
  auto graphics = engine::Graphics::Offscreen(width, height);
  if (!graphics) {
    std::cerr << "preview: cannot make an off-screen surface" << std::endl;
    return 1;
  }
  // Declared after `graphics`, so it is destroyed first and the surface it was given outlives it.
  tools::ToolGame game("catchfall-preview", assets);
  if (engine::Status started = game.Start(graphics.get()); !started) {
    std::cerr << "preview: the game cannot start: " << started.message() << std::endl;
    return 1;
  }
  std::vector<Shot> shots;
  LevelManager& levels = *LevelManager::instance();
  for (Mode mode : {Mode::NORMAL, Mode::REVERSE})
    for (const LevelObjectData& band :
         mode == Mode::NORMAL ? levels.normalLevelData : levels.reverseLevelData)
      for (const LevelPtr& level : band.levelList) {
        Shot s{mode, level->type, level->id, level->level, "", ""};
        // A scene that cannot be read only leaves the label's text empty; the level is still
        // rendered.
        if (auto scene = content::LevelSceneLoader::Read(level->sceneIndex)) s.about = scene->about;
        // The mode is part of the name so that equal ids in the two modes would not overwrite each
        // other's picture.
        s.file = (std::filesystem::path(out) /
                  fmt::format("{}-{}.png", Lower(ModeName(mode)), level->id))
                     .string();
        shots.push_back(s);
      }
  for (const Shot& s : shots) {
    // Looked up afresh by mode and id, since each Render starts the game again.
    LevelPtr level = LevelManager::instance()->GetLevel(s.mode, s.id);
    if (engine::Status drawn = Render(game, *graphics, level, seconds, s.file); !drawn) {
      std::cerr << "preview: " << ModeName(s.mode) << ":" << s.id << ": " << drawn.message()
                << std::endl;
      // The first failure ends the run: pictures already saved stay, and no contact sheet is made.
      return 1;
    }
    std::cerr << s.file << "\n";
  }
  const std::string sheet = (std::filesystem::path(out) / "contact-sheet.png").string();
  if (engine::Status drawn = ContactSheet(shots, sheet); !drawn) {
    std::cerr << "preview: the contact sheet: " << drawn.message() << std::endl;
    return 1;
  }
  std::cerr << sheet << "\n";
  return 0;
}
