#include "screens/level_menu/level_menu_panel.h"

#include <string>

#include "core/game_constants.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/framework/menu_parts.h"
#include "screens/framework/ui_manager.h"
#include "screens/level_menu/level_menu_controller.h"
#include "screens/level_menu/level_menu_view.h"
#include "screens/level_menu/level_select_view.h"
#include "setup/game_textures.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

// Rows from the top edge: the title row (96 margin, 160 tall controls) and the band label. The
// page marks sit 96 above the bottom edge and the pages fill the height between (1200 on the
// 1920 reference, more on a taller screen).
constexpr float kBandRow = -344;
constexpr Vec2 kBandPlate{400, 112};
constexpr float kPagesTop = 432;
constexpr float kPagesBottom = 288;
constexpr float kMarksRow = 96 + 24;
constexpr Vec2 kBottom{0.5f, 0};
constexpr float kMarkSize = 28;
constexpr float kMarkPitch = 64;
constexpr int kPages = 3;

// The grid of a page: three columns of 240 x 240 buttons, so ten levels take four rows.
constexpr float kTile = 240;
constexpr Vec2 kTileSpacing{72, 56};
constexpr int kColumns = 3;
constexpr float kGridTopPadding = 24;

constexpr engine::Color kHomeButton{0.09f, 0.11f, 0.20f, 0.6f};
constexpr engine::Color kLockVeil{0, 0, 0, 0.38f};
constexpr float kStarSize = 56;
constexpr float kStarPitch = 60;
constexpr float kStarsY = -70;
constexpr engine::Color kStarSlot{0, 0, 0, 0.2f};

void BandLabel(SceneObject& panel, LevelMenuView& view) {
  SceneObject& plate = Anchored("LevelType", panel, kTop, {0, kBandRow}, kBandPlate);
  view.imgLevelType = &Decoration(plate, kBlue, static_cast<int>(kBandPlate.y / 2));
  view.txtLevelType = &Label(Stretched("txtLevelType", plate), "", kButtonTextSize, true);
}

void Pages(SceneObject& panel, LevelMenuView& view) {
  SceneObject& viewport = Stretched("scrollSnap", panel);
  viewport.Get<engine::RectTransform>()->Stretch(0, kPagesBottom, 0, kPagesTop);
  // Clear, but it takes the touches between the buttons, so a swipe works anywhere on a page.
  Fill(viewport, engine::Color::Clear());
  auto& scroller = viewport.Add<engine::PageScroller>();
  SceneObject& content = Stretched("Content", viewport);
  scroller.content = content.Get<engine::RectTransform>();
  for (int i = 0; i < kPages; ++i) {
    SceneObject& page = Stretched("panels" + std::to_string(i), content);
    auto& grid = page.Add<engine::GridLayout>();
    grid.cellSize = {kTile, kTile};
    grid.spacing = kTileSpacing;
    grid.columns = kColumns;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    grid.padding.top = kGridTopPadding;
    view.panels.emplace_back(page.Get<engine::RectTransform>());
  }
  view.scrollSnap = &scroller;
}

void PageMarks(SceneObject& panel, LevelMenuView& view) {
  SceneObject& row =
      Anchored("PageMarks", panel, kBottom, {0, kMarksRow}, {kPages * kMarkPitch, 48});
  for (int i = 0; i < kPages; ++i) {
    const float x = (static_cast<float>(i) - (kPages - 1) / 2.0f) * kMarkPitch;
    engine::Image& mark = Decoration(Element("imgPageMark", row, {x, 0}, {kMarkSize, kMarkSize}),
                                     engine::Color::White());
    mark.sprite = engine::ProceduralSprites::Circle(64);
    view.imgPageMarks.emplace_back(&mark);
  }
}

void LockMark(SceneObject& face, LevelSelectView& view) {
  SceneObject& lock = Stretched("goLock", face);
  Decoration(lock, kLockVeil, 24);
  // In the corner, clear of a two-digit number.
  SceneObject& badge = Element("imgLockBadge", lock, {82, 82}, {72, 72});
  Decoration(badge, kNavy).sprite = engine::ProceduralSprites::Circle(128);
  Picture(Element("imgLock", badge, {0, 2}, {50, 50}), kLockTexture, engine::Color::White());
  view.goLock = &lock;
}

}  // namespace

void BuildLevelSelectTile(SceneObject& root) {
  root.Add<engine::RectTransform>().sizeDelta = {kTile, kTile};
  auto& view = root.Add<LevelSelectView>();
  Shadow(root, {0, 0}, {kTile, kTile}, 24);
  SceneObject& face = Stretched("btnLevelSelect", root);
  view.imgLevel = &Fill(face, kBlue, 24);
  view.btnLevelSelect = &face.Add<engine::Button>();
  view.txtLevel = &Label(Element("txtLevel", face, {0, 16}, {200, 112}), "", 72, true);
  // The stars sit in a darker slot, so the grey of a star not earned reads as empty.
  Decoration(Element("StarSlot", face, {0, kStarsY}, {3 * kStarPitch + 16, kStarSize + 12}),
             kStarSlot, static_cast<int>(kStarSize / 2) + 6);
  for (int i = 0; i < 3; ++i) {
    SceneObject& star =
        Element("imgStars", face, {(i - 1) * kStarPitch, kStarsY}, {kStarSize, kStarSize});
    view.stars.emplace_back(&Picture(star, "star", GameConstants::DISABLE_COLOR));
  }
  LockMark(face, view);
}

SceneObject& BuildLevelMenuPanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("LevelMenuPanel", canvas);
  auto& view = panel.Add<LevelMenuView>();
  view.btnClose = &HomeButton(panel, "btnClose", kHomeButton);
  view.txtTitle =
      &Label(Anchored("txtTitle", panel, kTop, {0, kMenuTopRow}, {560, 140}), "", kTitleSize, true);
  BandLabel(panel, view);
  Pages(panel, view);
  PageMarks(panel, view);
  panel.Add<LevelMenuController>().controllerType = GameState::LevelMenu;
  registry.SetControllerClass<LevelMenuController>(GameState::LevelMenu);
  return panel;
}

}  // namespace content
