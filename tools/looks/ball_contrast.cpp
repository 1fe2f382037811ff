/*
 * Measures the contrast of each ball look on frames the game has really drawn, first in play and
 * then in the store. Both passes work the same way: they draw, read the frame back into Pixels,
 * work out where a ball lies in pixels and how large it is, and hand that to EdgeContrast. Their
 * results go into one list, which MeasureBalls returns only if both passes succeed. The passes
 * share the running game, and their order matters: the store pass leaves the main menu for the
 * store and does not return.
 */
#include "looks/ball_contrast.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "data/item.h"
#include "data/item_look.h"
#include "data/level_manager.h"
#include "data/store_controller.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/render/render_view.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/ball.h"
#include "gameplay/level_looks.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/store/store_item_view.h"
#include "screens/store/store_menu_view.h"
#include "setup/ball_templates.h"

namespace looks {
namespace {

using engine::Color;
using engine::Vec2;

// Each sector spans 11.25 degrees.
constexpr int kSectors = 32;
constexpr float kPi = 3.14159265f;
// The drawn edge of a ball: its pictures reach 63 of their 64 pixels of radius.
constexpr float kDrawnEdge = 63.0f / 64;

// These strings are keys as well as labels: contrast_main finds its table columns by them, so a
// name changed here has to change there too.
const char* BandName(LevelType type) {
  switch (type) {
    case LevelType::EASY:
      return "EASY";
    case LevelType::NORMAL:
      return "NORMAL";
    case LevelType::HARD:
      return "HARD";
  }
  return "?";
}

// Runs the game at a fixed 60 frames a second, so waits are counted in game time: 30 frames are
// half a second.
void Frames(engine::Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
}

struct Placed {
  engine::SceneObject* ball;
  Vec2 world;
};

// The places a ball is measured at: the middle of the field and near three corners, where
// the vignette is darkest (the top one below the HUD).
std::vector<Vec2> Places(const engine::Rect& view) {
  return {{view.center().x, view.center().y},
          {view.xMin() + 0.45f, view.yMin() + 1.0f},
          {view.xMax() - 0.45f, view.yMin() + 1.0f},
          {view.xMax() - 0.45f, view.yMax() - 2.4f}};
}

// The least figure of a look over the band's places.
float InPlay(engine::Engine& engine, engine::Graphics& graphics, const char* templateName,
             const ItemLook* look, LevelType band) {
  // All the places are filled and drawn in one frame, so a look costs a single render and a single
  // read-back. The same camera rectangle serves to place the balls and to map them to pixels.
  engine::Camera* camera = engine::Scenes().mainCamera();
  const engine::Rect view = camera->ScreenToWorldRect();
  std::vector<Placed> placed;
  for (Vec2 at : Places(view)) {
    engine::SceneObject* ball = engine.templates().Instantiate(engine.scenes(), templateName);
    if (!ball) continue;
    // The coin ball comes without a look and keeps what its template gives it.
    if (look) ball->Get<Ball>()->SetBallProperty(*look, band);
    ball->transform().SetPosition({at.x, at.y, 0});
    placed.push_back({ball, at});
  }
  // Only the drawing runs, with no game frame before it, so the balls have not moved from the
  // places stored beside them.
  engine.render()->Render();
  const Pixels pixels = Pixels::Read(graphics);
  const engine::RenderView map(view, graphics.width(), graphics.height());
  float least = std::numeric_limits<float>::max();
  for (const Placed& p : placed) {
    // Half the ball's width in world units, turned into pixels and cut back to the drawn edge. A
    // ball 64 pixels wide gives 32 * 63 / 64 = 31.5.
    const float radius = p.ball->transform().lossyScale().x * Ball::kBaseDiameter / 2 *
                         map.pixelsPerUnitX() * kDrawnEdge;
    least = std::min(least, EdgeContrast(pixels, map.ToPixels(p.world), radius));
    // Switched off at once so the next look's frame does not show it, whenever the object itself
    // goes away.
    p.ball->SetActive(false);
    p.ball->Destroy();
  }
  // Without a single ball `least` would still be the largest float and pass for a perfect
  // contrast, so 0 is returned.
  return placed.empty() ? 0 : least;
}

// Goes through the bands one at a time and leaves the level manager on the last of them, HARD.
engine::Status MeasureInPlay(engine::Engine& engine, engine::Graphics& graphics,
                             std::vector<Measure>& out) {
  LevelManager* levels = LevelManager::instance();
  StoreController* store = GameManager::instance()->storeController.get();
  engine::Camera* camera = engine::Scenes().mainCamera();
  if (!levels || !store || !camera) return engine::Status::Failure("the game has no levels");
  // In play, as the player sees it: the menus' dimmer is off (the world is drawn alone).
  engine::SceneObject* dimmer = engine.scenes().FindObject("PlayFieldDimmer");
  if (dimmer) dimmer->SetActive(false);
  for (LevelType band : {LevelType::EASY, LevelType::NORMAL, LevelType::HARD}) {
    // The band is set before the backdrop is spawned, so the field belongs to the band being
    // measured.
    levels->SetLevelType(band);
    levels->SetCameraBackground(band);
    gameplay::SpawnFieldBackdrop();
    engine::SceneObject* backdrop = engine.scenes().FindObject("FieldBackdrop");
    if (!backdrop) return engine::Status::Failure("the field has no backdrop");
    for (const ItemPtr& item : store->ballItems) {
      const ItemLook look = ItemLook::Resolve(item->icon);
      out.push_back({item->itemName, BandName(band), graphics.width(), graphics.height(),
                     InPlay(engine, graphics, content::kBallTemplate, &look, band)});
    }
    out.push_back({"Coin", BandName(band), graphics.width(), graphics.height(),
                   InPlay(engine, graphics, content::kCoinTemplate, nullptr, band)});
    // Each band spawns its own backdrop; the old one has to go first, or two fields would lie over
    // each other.
    backdrop->SetActive(false);
    backdrop->Destroy();
  }
  if (dimmer) dimmer->SetActive(true);
  return {};
}

engine::Status MeasureStore(engine::Engine& engine, engine::Graphics& graphics,
                            std::vector<Measure>& out) {
  StoreController* store = GameManager::instance()->storeController.get();
  // The way a player goes: the main menu's store button.
  auto* menu = engine::Scenes().FindFirst<MainMenuController>();
  if (!menu) return engine::Status::Failure("the game has no main menu");
  Frames(engine, 30);
  menu->OnClickStore();
  Frames(engine, 90);
  auto* view = engine::Scenes().FindFirst<StoreMenuView>();
  if (!view || !view->scrollSnap.get()) return engine::Status::Failure("the store has no pages");
  // The page number is the item type's numeric value, so the store's pages have to keep the order
  // of ItemType.
  view->scrollSnap->GoToPage(static_cast<int>(ItemType::BALL), false);
  Frames(engine, 30);
  // Draws every system, where InPlay draws the render system alone, because the tiles are part of
  // the interface.
  engine.ForEachSystem([](engine::EngineSystem& system) { system.Render(); });
  const Pixels pixels = Pixels::Read(graphics);
  for (const ItemPtr& item : store->ballItems) {
    StoreItemView* shown = nullptr;
    engine::Scenes().Visit([&](engine::SceneObject& o) {
      if (!o.activeInHierarchy()) return false;
      auto* tile = o.Get<StoreItemView>();
      const auto* box = o.Get<engine::RectTransform>();
      if (!tile || tile->id != item->id || !tile->imgIcon.get() || !box) return true;
      // The ball page's tile (each page holds tiles of its own kind; ids repeat across kinds).
      const engine::Rect on = box->GetScreenRect();
      // Tells the open page from its neighbours by its place across the screen: at a width of 540,
      // a tile from x 600 to 760 lies on another page and is passed over.
      if (on.xMin() >= 0 && on.xMax() <= static_cast<float>(graphics.width())) shown = tile;
      return true;
    });
    if (!shown) return engine::Status::Failure("no store tile shows " + item->itemName);
    const auto* icon = shown->imgIcon->object().Get<engine::RectTransform>();
    const engine::Rect rect = icon->GetScreenRect();  // origin bottom-left
    // Turns the bottom-left origin into the top-left one of Pixels: on a picture 960 high, y 700
    // becomes 260.
    const Vec2 centre{rect.center().x, static_cast<float>(graphics.height()) - rect.center().y};
    const float radius = std::min(rect.width, rect.height) / 2 * kDrawnEdge;
    out.push_back({item->itemName, "store tile", graphics.width(), graphics.height(),
                   EdgeContrast(pixels, centre, radius)});
  }
  return {};
}

}  // namespace

// Undoes the display curve of each channel before weighting them, so a mid grey of 0.5 gives about
// 0.21 and not 0.5. Alpha plays no part.
float Luminance(Color c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The order of the two does not matter. The result runs from 1 for equal luminances to 21 for
// white on black, 1.05 / 0.05.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

Pixels Pixels::Read(engine::Graphics& graphics) {
  Pixels p;
  p.width = graphics.width();
  p.height = graphics.height();
  std::vector<uint32_t> raw(static_cast<size_t>(p.width) * p.height);
  SDL_RenderReadPixels(graphics.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, raw.data(),
                       p.width * 4);
  p.colors.reserve(raw.size());
  // Red is the first byte in memory and so the lowest one on a little-endian machine: 0xFF0080FF
  // reads as red 1, green 0.5, blue 0. Alpha is set to 1, as the picture is already blended.
  for (uint32_t v : raw)
    p.colors.push_back(
        {(v & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, 1});
  return p;
}

// Taking the best pixel within a sector lets a thin rim count for it, while taking the least over
// the sectors lets one weak spot decide: 31 sectors at 6 and one at 1.4 give 1.4.
float EdgeContrast(const Pixels& pixels, Vec2 centre, float radius) {
  float least = std::numeric_limits<float>::max();
  bool any = false;
  for (int s = 0; s < kSectors; ++s) {
    float around = 0, edge[64];
    int outside = 0, inside = 0;
    bool clipped = false;
    // Rays through the sector; the pixels they cross.
    for (int ray = 0; ray < 3 && !clipped; ++ray) {
      // Places three rays evenly inside the sector, clear of its borders: sector 0 has them at
      // 1.875, 5.625 and 9.375 degrees.
      const float a =
          2 * kPi * (static_cast<float>(s) + (static_cast<float>(ray) + 0.5f) / 3) / kSectors;
      const Vec2 dir{std::cos(a), std::sin(a)};
      auto at = [&](float d, Color& c) {
        // Floor and not a plain cast, which would round -0.5 up to 0 and take a point left of the
        // picture for its first column.
        const int x = static_cast<int>(std::floor(centre.x + dir.x * d));
        const int y = static_cast<int>(std::floor(centre.y + dir.y * d));
        if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return false;
        c = pixels.At(x, y);
        return true;
      };
      Color c;
      for (float d = radius + 1.5f; d <= radius + 3.5f; d += 0.5f) {
        if (!at(d, c)) {
          clipped = true;
          break;
        }
        around += Luminance(c);
        ++outside;
      }
      // For a radius of 20 this samples from 16 to 19, seven points a ray. The bound of 64 keeps
      // the writes inside `edge`. Below a radius of 3.75 the range is empty, so each sector is
      // left out and the result is 0.
      for (float d = radius * 0.8f; d <= radius - 0.75f && inside < 64; d += 0.5f)
        if (at(d, c)) edge[inside++] = Luminance(c);
    }
    if (clipped || outside == 0 || inside == 0) continue;
    const float surround = around / static_cast<float>(outside);
    float best = 0;
    for (int i = 0; i < inside; ++i) best = std::max(best, Contrast(edge[i], surround));
    least = std::min(least, best);
    any = true;
  }
  return any ? least : 0;
}

engine::Expected<std::vector<Measure>> MeasureBalls(engine::Engine& engine,
                                                    engine::Graphics& graphics) {
  std::vector<Measure> out;
  // The first failure is returned as it is, and the measures already taken are dropped.
  if (engine::Status played = MeasureInPlay(engine, graphics, out); !played) return played;
  if (engine::Status stored = MeasureStore(engine, graphics, out); !stored) return stored;
  return out;
}

}  // namespace looks
