#include "screens/store/store_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/procedural_textures.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/linear_layout.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/framework/menu_parts.h"
#include "screens/framework/ui_manager.h"
#include "screens/store/store_item_view.h"
#include "screens/store/store_menu_controller.h"
#include "screens/store/store_menu_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kBottom{0.5f, 0};
constexpr float kTitleY = -352;
/// The pages fill the width between the title and the page buttons.
constexpr float kPagesTop = 448;
constexpr float kPagesBottom = 288;
constexpr float kSideMargin = 64;
/// Tiles: three to a row, 48 apart (a finger never finds two); as tall as the page lets them be, at
/// most kMaxTileHeight.
constexpr int kTileColumns = 3;
constexpr float kTileSpacing = 48;
constexpr float kMaxTileHeight = 400;
constexpr float kMinTileHeight = 200;
constexpr int kTileRadius = 24;
/// The page buttons and dots, centred on this line above the bottom edge.
constexpr float kPagerY = 96 + 80;
constexpr float kDotSize = 32;
constexpr float kDotPitch = 64;
constexpr float kPageButtonX = 224;
constexpr float kPriceCoin = 40;
constexpr float kPriceGap = 8;
/// The padlock's width over its height.
constexpr float kPadlockAspect = 96.0f / 112;
constexpr Color kIconBack{1, 1, 1, 0.22f};
// A ball's outline and rim, as in play.
constexpr Color kOverlayTint{0.97f, 0.98f, 1.0f, 1};
constexpr Color kLockShade{0.05f, 0.06f, 0.10f, 0.35f};
constexpr Color kLockBadge{0.09f, 0.11f, 0.20f, 1};
/// The picture's field: inset from the tile's sides and bottom (its name and price below it).
constexpr Vec2 kFieldInset{16, 124};
constexpr Color kUsedGreen{0.18f, 0.62f, 0.24f, 1};

/// The store's page grid: tiles three to a row, their height shared out so that every tile of
/// the page fits (up to four rows at full width, more rows on shorter tiles).
class StoreGrid : public engine::GridLayout {
 public:
  void LayoutChildren(const engine::Rect& ownRect) override {
    const int tiles = static_cast<int>(LaidOutChildren().size());
    const int rows = std::max(1, (tiles + kTileColumns - 1) / kTileColumns);
    const float height = ownRect.height - padding.top - padding.bottom;
    const float share =
        (height - static_cast<float>(rows - 1) * spacing.y) / static_cast<float>(rows);
    cellSize.y = std::clamp(share, kMinTileHeight, kMaxTileHeight);
    engine::GridLayout::LayoutChildren(ownRect);
  }
  std::string className() const override { return "StoreGrid"; }
};

/// An element stretched over its parent with insets (left, bottom, right, top).
SceneObject& Inset(const char* name, SceneObject& parent, float left, float bottom, float right,
                   float top) {
  SceneObject& element = Stretched(name, parent);
  element.Get<engine::RectTransform>()->Stretch(left, bottom, right, top);
  return element;
}

/// A band of the tile's width at a height above its bottom edge.
SceneObject& TileRow(const char* name, SceneObject& tile, float y, float height) {
  SceneObject& row = engine::Scenes().CreateObject(name, &tile);
  row.Add<engine::RectTransform>().Set({0, 0}, {1, 0}, {0.5f, 0.5f}, {0, y}, {-32, height});
  return row;
}

/// A part of an element by fractions of it (anchors from min to max, no size of its own).
SceneObject& Part(const char* name, SceneObject& parent, Vec2 min, Vec2 max) {
  SceneObject& part = engine::Scenes().CreateObject(name, &parent);
  part.Add<engine::RectTransform>().Set(min, max, {0.5f, 0.5f}, {0, 0}, {0, 0});
  return part;
}

/// A padlock filling the element: the shackle (a ring) behind a rounded body.
void Padlock(SceneObject& element, Color keyhole) {
  element.Add<engine::AspectRatioFitter>().aspectRatio = kPadlockAspect;
  SceneObject& lock = Stretched("Lock", element);
  Picture(Part("Shackle", lock, {0.17f, 0.43f}, {0.83f, 1}), "ring", Color::White());
  Decoration(Part("Body", lock, {0.04f, 0}, {0.96f, 0.6f}), Color::White(), 8);
  Decoration(Part("Keyhole", lock, {0.42f, 0.16f}, {0.58f, 0.42f}), keyhole, 4);
}

/// The lock mark: the picture a little dimmed, so the look still shows, and a dark badge with a
/// padlock at the tile's top-right corner (where the in-use mark of an owned look sits).
void LockMark(SceneObject& tile, StoreItemView& view) {
  SceneObject& locked = Stretched("goLocked", tile);
  SceneObject& shade = Inset("Shade", locked, kFieldInset.x, kFieldInset.y, kFieldInset.x, 16);
  Decoration(shade, kLockShade, 16);
  SceneObject& badge = Anchored("Badge", locked, kTopRight, {-40, -40}, {64, 64});
  engine::Image& disc = Decoration(badge, kLockBadge);
  disc.sprite = engine::ProceduralSprites::Circle(128);
  Padlock(Element("Padlock", badge, {0, 1}, {34, 40}), kLockBadge);
  view.goLocked = &locked;
}

/// The in-use mark: a white badge with a green tick at the tile's top-right corner.
void UsedBadge(SceneObject& parent) {
  SceneObject& badge = Anchored("Badge", parent, kTopRight, {-40, -40}, {64, 64});
  engine::Image& disc = Decoration(badge, Color::White());
  disc.sprite = engine::ProceduralSprites::Circle(128);
  Label(Stretched("Tick", badge), "\u2714", 40, true, kUsedGreen);
}

SceneObject& Page(SceneObject& content, const char* name) {
  SceneObject& page = Stretched(name, content);
  auto& grid = page.Add<StoreGrid>();
  grid.columns = kTileColumns;
  grid.spacing = {kTileSpacing, kTileSpacing};
  grid.cellSize = {(1080 - 2 * kSideMargin - (kTileColumns - 1) * kTileSpacing) / kTileColumns,
                   kMaxTileHeight};
  grid.padding = {kSideMargin, kSideMargin, 16, 16};
  grid.childAlignment = engine::TextAnchor::UpperCenter;
  return page;
}

void Pages(SceneObject& panel, StoreMenuView& view) {
  SceneObject& area = Inset("scrollSnap", panel, 0, kPagesBottom, 0, kPagesTop);
  // Clear, but it takes the touches between the tiles, so a swipe anywhere on the pages turns
  // them.
  Fill(area, {0, 0, 0, 0});
  auto& scroller = area.Add<engine::PageScroller>();
  SceneObject& content = Stretched("Pages", area);
  scroller.content = content.Get<engine::RectTransform>();
  // Page k holds the tiles of ItemType k.
  for (const char* name : {"BucketPage", "BallPage", "WallPage"})
    view.panels.emplace_back(&Page(content, name).transform());
  view.scrollSnap = &scroller;
}

void Pager(SceneObject& panel, StoreMenuView& view) {
  const int pages = static_cast<int>(view.panels.size());
  for (int i = 0; i < pages; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(pages - 1) / 2) * kDotPitch;
    SceneObject& dot = Anchored("imgPageDot", panel, kBottom, {x, kPagerY}, {kDotSize, kDotSize});
    engine::Image& image = Decoration(dot, Color::White());
    image.sprite = engine::ProceduralSprites::Circle(64);
    view.imgPageDots.emplace_back(&image);
  }
  view.btnPreviousPage = &RoundButton(
      Anchored("btnPreviousPage", panel, kBottom, {-kPageButtonX, kPagerY}, kIconButtonSize),
      kMenuSurface, "\u25c0");
  view.btnNextPage = &RoundButton(
      Anchored("btnNextPage", panel, kBottom, {kPageButtonX, kPagerY}, kIconButtonSize),
      kMenuSurface, "\u25b6");
}

}  // namespace

SceneObject& BuildStorePanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("StorePanel", canvas);
  Fill(Stretched("Background", panel), kNavy);
  auto& view = panel.Add<StoreMenuView>();
  view.btnClose = &HomeButton(panel, "btnClose");
  // The balance shows on entry and rolls to a new value after a purchase.
  view.txtCoins = &CoinBalancePill(panel);
  // Before any page is chosen the label names the first page.
  view.txtStoreType = &Label(Anchored("txtStoreType", panel, kTop, {0, kTitleY}, {952, 140}),
                             "BUCKETS", kTitleSize, true);
  Pages(panel, view);
  Pager(panel, view);
  panel.Add<StoreMenuController>().controllerType = GameState::Store;
  registry.SetControllerClass<StoreMenuController>(GameState::Store);
  return panel;
}

void BuildStoreItemTile(SceneObject& root) {
  auto& rect = root.Add<engine::RectTransform>();
  rect.sizeDelta = {296, kMaxTileHeight};
  auto& view = root.Add<StoreItemView>();

  SceneObject& tile = Stretched("btnItem", root);
  view.imgRect = &Fill(tile, Color::White(), kTileRadius);
  view.btnItem = &tile.Add<engine::Button>();

  // The picture on a lighter field in the upper part, the name and the price below it.
  SceneObject& field = Inset("IconField", tile, kFieldInset.x, kFieldInset.y, kFieldInset.x, 16);
  Decoration(field, kIconBack, 16);
  SceneObject& frame = Inset("arfIcon", field, 16, 16, 16, 16);
  view.arfIcon = &frame.Add<engine::AspectRatioFitter>();
  view.imgIcon = &Decoration(Stretched("imgIcon", frame), Color::White());
  view.imgIconOverlay = &Decoration(Stretched("imgIconOverlay", frame), kOverlayTint);

  LockMark(tile, view);

  engine::Text& name = Label(TileRow("txtName", tile, 92, 48), "", 40, true);
  name.wrap = false;
  view.txtName = &name;
  // The coin and the number side by side, centred together under the name.
  SceneObject& price = TileRow("Price", tile, 38, 48);
  auto& row = price.Add<engine::LinearLayout>();
  row.spacing = kPriceGap;
  row.childAlignment = engine::TextAnchor::MiddleCenter;
  Picture(Element("imgCoin", price, {0, 0}, {kPriceCoin, kPriceCoin}), "coin", kCoinGold);
  engine::Text& amount = Label(Element("txtPrice", price, {0, 0}, {136, 48}), "", 40, true);
  amount.alignment = engine::TextAnchor::MiddleLeft;
  amount.wrap = false;
  view.txtPrice = &amount;
  view.priceRowReserve = kPriceCoin + kPriceGap;

  SceneObject& used = Stretched("goUsed", tile);
  UsedBadge(used);
  view.goUsed = &used;
}

}  // namespace content
