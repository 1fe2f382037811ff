// Draws every look of the store onto one contact sheet: each in play (a level started with the
// look in use, cropped round the bucket, a falling ball or the left wall) above its store
// picture on the band's colour and its name.
//   looks_sheet OUT.png [SHOTS_DIR]
// SHOTS_DIR, when given, keeps the full screenshot of every level played.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/level_manager.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/render_system.h"
#include "engine/render/render_view.h"
#include "engine/ui/font_library.h"
#include "gameplay/ball.h"
#include "gameplay/bucket.h"
#include "levels/level_session.h"
#include "setup/game_setup.h"

namespace {

// The sizes of the screenshot and, below it, of the sheet's layout, all in pixels.
constexpr int kShotWidth = 540, kShotHeight = 960;
constexpr int kTile = 200, kPicture = 72, kGap = 16, kLabelHeight = 96;
constexpr int kTileHeight = kTile + kLabelHeight;
constexpr SDL_Color kNavy{23, 28, 51, 255};

// Owns an SDL surface and frees it at the end of the scope. Copying is ruled out because two
// owners would free the same surface twice. It may hold null when SDL could not make the surface.
struct Surface {
  SDL_Surface* s = nullptr;
  explicit Surface(SDL_Surface* surface) : s(surface) {}
  ~Surface() {
    if (s) SDL_FreeSurface(s);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
};

// Returns the first active ball of the normal type whose `wasCapHit` is not set, or null. It
// serves both as the condition main waits on and as the target of the crop.
Ball* FallingBall() {
  Ball* found = nullptr;
  engine::Scenes().Visit([&](engine::SceneObject& o) {
    if (!o.activeInHierarchy()) return false;
    Ball* b = o.Get<Ball>();
    if (b && b->type == BallType::NORMAL && !b->wasCapHit && !found) found = b;
    return true;
  });
  return found;
}

void Step(engine::Engine& eng, int frames) {
  for (int i = 0; i < frames; ++i) eng.Frame(1.0f / 60);
}

// Clamps before converting, since 1.02 * 255 would not fit in a byte, and adds 0.5 so the cast
// rounds to the nearest value: 0.5 becomes 128.
Uint32 Rgb(const SDL_Surface* s, engine::Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
  return SDL_MapRGB(s->format, byte(c.r), byte(c.g), byte(c.b));
}

// The store's picture of a look, tinted and laid over the band colour at (x, y).
void DrawPicture(SDL_Surface* sheet, engine::Engine& eng, const ItemLook& look, engine::Color band,
                 int x, int y) {
  SDL_Rect back{x, y, kPicture, kPicture};
  SDL_FillRect(sheet, &back, Rgb(sheet, band));
  // A look may carry a separate picture for its tile; without one, the texture used in play
  // serves.
  const std::string name = look.tileTexture.empty() ? look.texture : look.tileTexture;
  const engine::ProceduralTextures::Image image = eng.textures().Generate(name);
  // A picture that could not be generated leaves the plain square of the band's colour.
  if (image.width == 0) return;
  const int inset = 6, side = kPicture - 2 * inset;
  // Long pictures (a bucket is 3:2) keep their aspect inside the square.
  const float scale = std::max(image.width, image.height) / static_cast<float>(side);
  const int w = static_cast<int>(image.width / scale), h = static_cast<int>(image.height / scale);
  // The pixels are written straight into memory below, which SDL allows only between lock and
  // unlock for surfaces that need locking.
  SDL_LockSurface(sheet);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      // Takes the nearest source pixel; the bound keeps float rounding from reaching past the last
      // row or column.
      const engine::Color c = image.At(std::min(image.width - 1, static_cast<int>(px * scale)),
                                       std::min(image.height - 1, static_cast<int>(py * scale)));
      const float a = c.a * look.color.a;
      // Tints the picture and blends it over the band by hand: at an alpha of 0 the band's colour
      // remains, at 1 the tinted picture replaces it.
      const engine::Color out{band.r + (c.r * look.color.r - band.r) * a,
                              band.g + (c.g * look.color.g - band.g) * a,
                              band.b + (c.b * look.color.b - band.b) * a, 1};
      // Centres the shorter side: a picture 40 high in a side of 60 starts 10 pixels below the
      // inset.
      const int sx = x + inset + (side - w) / 2 + px, sy = y + inset + (side - h) / 2 + py;
      auto* row = static_cast<Uint8*>(sheet->pixels) + sy * sheet->pitch;
      // Writes a whole pixel as 32 bits, so the sheet has to keep a format of four bytes a pixel.
      reinterpret_cast<Uint32*>(row)[sx] = Rgb(sheet, out);
    }
  SDL_UnlockSurface(sheet);
}

// A missing font or a text that cannot be rendered leaves its place empty; the sheet is still
// made.
void DrawText(SDL_Surface* sheet, const std::string& text, bool bold, int size, int x, int y) {
  TTF_Font* font = engine::FontLibrary::Get(bold, size);
  if (!font) return;
  Surface line(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!line.s) return;
  SDL_Rect at{x, y, line.s->w, line.s->h};
  SDL_BlitSurface(line.s, nullptr, sheet, &at);
}

// One row of the sheet. The band picks both the level its looks are played on and the colour
// behind their store pictures.
struct Kind {
  ItemType type;
  const char* title;
  LevelType band;
};

// Where the look shows best in the screenshot: the bucket, a falling ball, the left wall.
SDL_Rect Focus(ItemType type, const engine::RenderView& view) {
  auto around = [&](engine::Vec3 world, int side) {
    const engine::Vec2 p = view.ToPixels({world.x, world.y});
    // Centres the square on the object, then pushes it back inside the screenshot at full size: a
    // ball at x 10 with a side of 64 would start at -22 and starts at 0 instead.
    int x = static_cast<int>(p.x) - side / 2, y = static_cast<int>(p.y) - side / 2;
    x = std::clamp(x, 0, kShotWidth - side);
    y = std::clamp(y, 0, kShotHeight - side);
    return SDL_Rect{x, y, side, side};
  };
  if (type == ItemType::BALL) {
    if (Ball* ball = FallingBall()) return around(ball->transform().position(), 64);
  } else if (type == ItemType::BUCKET) {
    if (Bucket* bucket = engine::Scenes().FindFirst<Bucket>())
      return around(bucket->transform().position(), 300);
  }
  // The strip at the left edge, halfway up. It is the regular crop for walls and also the fallback
  // when no ball or bucket is found.
  return SDL_Rect{0, kShotHeight / 2 - 80, 160, 160};
}

}  // namespace

// Plays a level for each look, saves the screenshot, and copies a crop of it onto the sheet, which
// is written only once all looks are done. A look whose level cannot start or whose screenshot
// cannot be saved ends the run with status 1 and no sheet.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: looks_sheet OUT.png [SHOTS_DIR]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::filesystem::path work = std::filesystem::temp_directory_path() / "catchfall-looks";
  // Cleared at the start, so a save left by an earlier run cannot change which looks are in use.
  std::filesystem::remove_all(work);
  // Screenshots in a folder given by the caller outlast the run; those in the work folder go with
  // it at the end.
  const std::filesystem::path shots = argc == 3 ? std::filesystem::path(argv[2]) : work / "shots";
  std::filesystem::create_directories(shots);
  std::filesystem::create_directories(work);
  // Only a warning: without fonts the sheet comes out with its pictures and no labels.
  if (TTF_Init() != 0) std::fprintf(stderr, "looks_sheet: no fonts: %s\n", TTF_GetError());

  engine::Engine eng;
  std::unique_ptr<engine::Graphics> graphics = engine::Graphics::Offscreen(kShotWidth, kShotHeight);
  if (!graphics) return 1;
  eng.InstallGraphics(*graphics);
  const std::filesystem::path config = work / "config.json";
  // Offline: the reachability check goes to a closed port of this machine.
  std::ofstream(config) << R"({"reachability": {"address": "http://127.0.0.1:9/",
                              "timeoutSeconds": 1}})";
  content::GameStartOptions options;
  options.dataDir = (work / "save").string();
  options.configFile = config.string();
  if (engine::Status started = content::SetUpGame(eng, options); !started.ok()) {
    std::fprintf(stderr, "looks_sheet: %s\n", started.message().c_str());
    return 1;
  }
  Step(eng, 2);
  StoreController& store = *GameManager::instance()->storeController;
  LevelManager& levels = *LevelManager::instance();

  const Kind kinds[] = {{ItemType::BUCKET, "BUCKETS", LevelType::EASY},
                        {ItemType::BALL, "BALLS", LevelType::NORMAL},
                        {ItemType::WALL, "WALLS", LevelType::HARD}};
  // The row with the most looks sets the sheet's width: five columns give 16 + 5 * 216 = 1096
  // pixels. Shorter rows leave navy at their right.
  size_t columns = 0;
  for (const Kind& kind : kinds)
    columns = std::max(columns, store.itemDictionary().at(kind.type).size());
  const int width = kGap + static_cast<int>(columns) * (kTile + kGap);
  // Title, tile with label, and gap: 56 + 296 + 16 = 368, so three rows make a sheet 1120 high.
  // The 3 below has to follow the number of kinds.
  const int rowHeight = 56 + kTileHeight + kGap;
  Surface sheet(
      SDL_CreateRGBSurfaceWithFormat(0, width, kGap + 3 * rowHeight, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(sheet.s, nullptr, SDL_MapRGB(sheet.s->format, kNavy.r, kNavy.g, kNavy.b));

  // Each row changes its own kind of look only; the others stay at the free ones.
  const ItemPtr firstBucket = store.itemDictionary().at(ItemType::BUCKET).front();
  const ItemPtr firstBall = store.itemDictionary().at(ItemType::BALL).front();
  const ItemPtr firstWall = store.itemDictionary().at(ItemType::WALL).front();
  int row = 0;
  for (const Kind& kind : kinds) {
    for (const ItemPtr& first : {firstBucket, firstBall, firstWall}) store.SetUseItem(first);
    const int top = kGap + row * rowHeight;
    DrawText(sheet.s, kind.title, true, 40, kGap, top);
    // Takes the first level of the row's band, or the very first level when that band has none.
    LevelPtr level;
    for (const LevelObjectData& band : levels.normalLevelData)
      if (band.type == kind.band && !band.levelList.empty()) level = band.levelList.front();
    if (!level) level = levels.normalLevelData.front().levelList.front();
    // The colours are indexed by the band's numeric value; `at` throws when the list has no such
    // entry.
    const engine::Color bandColor = levels.levelColor.at(static_cast<size_t>(kind.band));
    int column = 0;
    for (const ItemPtr& item : store.itemDictionary().at(kind.type)) {
      // The look is put in use before the level starts, so the level is set up with it.
      store.SetUseItem(item);
      engine::Expected<content::LevelSession*> session = content::LevelSession::Start(level);
      if (!session.ok()) {
        std::fprintf(stderr, "looks_sheet: %s\n", session.message().c_str());
        return 1;
      }
      // Until a ball is out and on its way down, past the top of the screen.
      for (int i = 0; i < 900 && !FallingBall(); ++i) Step(eng, 1);
      Step(eng, 35);
      // The screenshot is what was last drawn, so the moment to be shown has to be rendered first.
      eng.render()->Render();
      const std::string file =
          (shots / (ItemTypeName(kind.type) + "-" + item->itemName + ".png")).string();
      if (engine::Status saved = graphics->SavePng(file); !saved.ok()) {
        std::fprintf(stderr, "looks_sheet: %s\n", saved.message().c_str());
        return 1;
      }
      engine::Camera* camera = engine::Scenes().mainCamera();
      const engine::RenderView view(camera->ScreenToWorldRect(), kShotWidth, kShotHeight);
      // Worked out while the level is still running, because it reads where the live ball or
      // bucket is; the session ends right after.
      SDL_Rect focus = Focus(kind.type, view);
      (*session)->End();
      Step(eng, 2);

      // The third look of the second row, for example, lies at x 16 + 2 * 216 = 448 and y 384 + 56
      // = 440.
      const int x = kGap + column * (kTile + kGap), y = top + 56;
      // Read back from the saved file, as the crop needs an SDL surface. If that fails, the tile
      // stays navy and its picture and label are still drawn.
      Surface shot(IMG_Load(file.c_str()));
      if (shot.s) {
        SDL_Rect to{x, y, kTile, kTile};
        // Stretches the crop to the tile's 200 pixels, so a ball's 64 pixels are enlarged about
        // three times and a bucket's 300 are shrunk.
        SDL_BlitScaled(shot.s, &focus, sheet.s, &to);
      }
      DrawPicture(sheet.s, eng, ItemLook::Resolve(item->icon), bandColor, x, y + kTile + 8);
      DrawText(sheet.s, item->itemName, true, 26, x + kPicture + 10, y + kTile + 12);
      DrawText(sheet.s, std::to_string(static_cast<int>(item->itemPrice)) + " COINS", false, 22,
               x + kPicture + 10, y + kTile + 48);
      ++column;
    }
    ++row;
  }
  // A bare file name has no parent folder, and the current one takes its place.
  std::filesystem::create_directories(out.parent_path().empty() ? "." : out.parent_path());
  if (IMG_SavePNG(sheet.s, out.string().c_str()) != 0) {
    std::fprintf(stderr, "looks_sheet: cannot write %s: %s\n", out.string().c_str(),
                 IMG_GetError());
    return 1;
  }
  // Reached only when the sheet has been written; a run that stops earlier leaves its folder, and
  // the next run clears it.
  std::filesystem::remove_all(work);
  std::printf("%s\n", out.string().c_str());
  return 0;
}
