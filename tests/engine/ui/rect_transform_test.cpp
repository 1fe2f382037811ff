/*
 * Checks where UI rectangles end up on screen, comparing them with pixel values worked out by
 * hand. The chain under test runs from the canvas scaler, which turns the screen size into pixels
 * per UI unit, through anchors, pivot, position and size, to the screen rectangle; the grid and
 * line layouts then place children within a parent. The fixture begins at half a pixel per unit,
 * and the layout tests switch to constant pixel size so that their numbers can be read as pixels.
 * Rectangles are read straight after a change, without running a frame between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/linear_layout.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// Compares the lower-left corner and the size within a thousandth of a pixel. The checks do not
// stop at the first mismatch, so a failure shows every field that is off.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Position and size are in UI units, the expected rectangle in pixels. The size is added to the
// span between the anchors, so it is the full size when they coincide and a negative inset when
// they are apart.
struct PlacementCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  float scale;
  Rect expectedPixels;  // origin bottom-left
};

class RectTransformTest : public UiFixture {
 protected:
  void SetUp() override {
    canvas = &MakeCanvas();
    auto* scaler = canvas->Get<CanvasScaler>();
    // A 540x960 design on the 270x480 screen: half a pixel per UI unit.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Width and height both give a ratio of 0.5, so the width or height match setting makes no
    // difference to these tests.
    scaler->referenceResolution = {540, 960};
  }
  SceneObject* canvas = nullptr;
};

// Take the top-left case: the anchor is at (0, 960) units and the offset (20, -30) puts the pivot
// at (20, 930). The pivot is the element's top-left corner, so its bottom is at 880, and halving
// gives x 10, y 440, 50 by 25 pixels. In the inset case, 540 - 40 and 960 - 100 give 500 by 860
// units, or 250 by 430 pixels.
TEST_F(RectTransformTest, AnchorsAndPivotsPlaceElementsUnderTheScaler) {
  const PlacementCase cases[] = {
      {"centred point",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       1,
       {110, 227.5f, 50, 25}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, 1, {10, 440, 50, 25}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -100},
       1,
       {10, 25, 250, 430}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 60}, 1, {235, 5, 30, 30}},
      {"stretched across", {0, .5f}, {1, .5f}, {.5f, 0}, {0, 100}, {0, 80}, 1, {0, 290, 270, 40}},
      {"scaled about its pivot",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       2,
       {85, 215, 100, 50}},
      {"scaled about a corner pivot",
       {0, 0},
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       2,
       {0, 0, 100, 50}},
  };
  EXPECT_FLOAT_EQ(canvas->Get<Canvas>()->scaleFactor(), 0.5f);
  // The canvas size is in UI units: 270 / 0.5 by 480 / 0.5.
  EXPECT_EQ(canvas->Get<Canvas>()->size(), (Vec2{540, 960}));
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& obj = MakeElement(c.what, *canvas, {0, 0}, {0, 0});
    auto* rt = obj.Get<RectTransform>();
    rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    // Local scale grows the rectangle around its pivot: doubling the centred 100x50 units gives
    // 100x50 pixels around (135, 240), so the corner moves to (85, 215).
    obj.transform().SetLocalScale({c.scale, c.scale, 1});
    ExpectRect(rt->GetScreenRect(), c.expectedPixels);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentRect) {
  SceneObject& panel = MakeElement("Panel", *canvas, {0, 0}, {0, 0});
  panel.Get<RectTransform>()->Stretch(20, 50, 20, 50);  // units 20..520 x 50..910
  SceneObject& child = MakeElement("Badge", panel, {0, 0}, {40, 40});
  auto* rt = child.Get<RectTransform>();
  rt->Set({1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});
  // The panel's top-right corner is at (520, 910) units. The badge hangs from it by its own
  // top-right corner, so it starts at (480, 870) units, which is (240, 435) in pixels.
  ExpectRect(rt->GetScreenRect(), {240, 435, 20, 20});
  EXPECT_EQ(rt->size(), (Vec2{40, 40}));
  // The pivot (top-right corner), where a coin flight would aim.
  EXPECT_EQ(rt->GetScreenPosition(), (Vec2{260, 455}));
  EXPECT_EQ(rt->GetScreenCenter(), (Vec2{250, 445}));
  // Rotating the parent by 90 degrees about its centre swings the child around it.
  panel.transform().SetLocalRotation(90);
  // The badge's centre lies (115, 205) from the panel's centre at (135, 240). A counter-clockwise
  // quarter turn makes that (-205, 115), so it lands at (-70, 355); being off screen does not
  // matter here.
  Vec2 c = rt->GetScreenCenter();
  EXPECT_NEAR(c.x, 135 - (445 - 240), 1e-3f);
  EXPECT_NEAR(c.y, 240 + (250 - 135), 1e-3f);
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors) {
  SceneObject& obj = MakeElement("Bar", *canvas, {0, 0}, {0, 0});
  auto* rt = obj.Get<RectTransform>();
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  // The anchors span the full 540 units across, so a width of 500 is stored as -40. Vertically
  // they coincide, and the height of 30 is stored as it is.
  rt->SetSize({500, 30});
  EXPECT_EQ(rt->sizeDelta, (Vec2{-40, 30}));
  EXPECT_EQ(rt->size(), (Vec2{500, 30}));
}

// The factor counts only in constant pixel mode; the scaled cases with a factor of 7 would show it
// if it leaked into their result.
struct ScalerCase {
  const char* what;
  CanvasScaler::ScaleMode mode;
  float factor;
  Vec2 reference, screen;
  float match, expected;
};

TEST_F(RectTransformTest, ScalerModesGiveTheirScale) {
  using Mode = CanvasScaler::ScaleMode;
  // On the wide screen the width ratio is 2160 / 1080 = 2 and the height ratio 1080 / 1920 =
  // 0.5625. A match of 0 takes the first and 1 the second. Half-way gives their geometric mean,
  // about 1.06, where a plain average would give 1.28. A match of 3 counts as 1.
  const ScalerCase cases[] = {
      {"constant", Mode::ConstantPixelSize, 1.5f, {1080, 1920}, {540, 960}, 0, 1.5f},
      {"half-size screen", Mode::ScaleWithScreenSize, 7, {1080, 1920}, {540, 960}, 0, 0.5f},
      {"reference screen", Mode::ScaleWithScreenSize, 7, {1080, 1920}, {1080, 1920}, 1, 1},
      {"wide, match width", Mode::ScaleWithScreenSize, 1, {1080, 1920}, {2160, 1080}, 0, 2},
      {"wide, match height", Mode::ScaleWithScreenSize, 1, {1080, 1920}, {2160, 1080}, 1, 0.5625f},
      {"wide, half-way",
       Mode::ScaleWithScreenSize,
       1,
       {1080, 1920},
       {2160, 1080},
       0.5f,
       std::sqrt(2 * 0.5625f)},
      {"match clamped", Mode::ScaleWithScreenSize, 1, {1080, 1920}, {2160, 1080}, 3, 0.5625f},
  };
  CanvasScaler& scaler = *canvas->Get<CanvasScaler>();
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(c.what);
    scaler.uiScaleMode = c.mode;
    scaler.scaleFactor = c.factor;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    // The screen size is passed in, so these cases do not depend on the fixture's own 270x480
    // screen.
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
  }
}

TEST_F(RectTransformTest, InvalidScaleFallsBackToOneWithAWarning) {
  CanvasScaler& scaler = *canvas->Get<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 0;
  // The warning count is compared with its value before the call, since earlier warnings may
  // already be in it.
  int before = Log::GetCounts().warning;
  EXPECT_FLOAT_EQ(canvas->Get<Canvas>()->scaleFactor(), 1);
  EXPECT_GT(Log::GetCounts().warning, before);
}

TEST_F(RectTransformTest, GridLaysOutRowsFromTheStartCorner) {
  canvas->Get<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  SceneObject& page = MakeElement("Grid", *canvas, {0, 0}, {270, 300});  // x 0..270, y 90..390
  auto& grid = page.Add<GridLayout>();
  grid.cellSize = {50, 40};
  grid.spacing = {10, 20};
  grid.columns = 4;
  grid.padding = {5, 5, 10, 10};
  grid.childAlignment = TextAnchor::UpperCenter;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 6; ++i)
    cells.push_back(MakeElement("Cell", page, {0, 0}, {1, 1}).Get<RectTransform>());
  // Block width 4*50 + 3*10 = 230, centred in 260 padded width: starts at x 20.
  ExpectRect(cells[0]->GetScreenRect(), {20, 340, 50, 40});
  // Cells are 50 + 10 apart, so the fourth starts at 20 + 3 * 60 = 200. The first row's bottom is
  // 390 - 10 - 40 = 340, and the next is 60 lower at 280, where the fifth cell wraps back to x 20.
  ExpectRect(cells[3]->GetScreenRect(), {200, 340, 50, 40});
  ExpectRect(cells[4]->GetScreenRect(), {20, 280, 50, 40});
  // Changing the corner only reverses the order of filling; the block of two rows stays where the
  // alignment put it.
  grid.startCorner = GridLayout::Corner::LowerRight;
  // Two rows from the bottom-right: child 0 at the bottom row's right end.
  ExpectRect(cells[0]->GetScreenRect(), {200, 280, 50, 40});
  ExpectRect(cells[4]->GetScreenRect(), {200, 340, 50, 40});
  // With the second cell inactive, the third moves up into its place, at 20 + 60 = 80.
  cells[1]->object().SetActive(false);
  grid.startCorner = GridLayout::Corner::UpperLeft;
  // Inactive children take no cell.
  ExpectRect(cells[2]->GetScreenRect(), {80, 340, 50, 40});
}

TEST_F(RectTransformTest, RowsAndColumnsStackChildrenWithSpacing) {
  canvas->Get<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  SceneObject& row = MakeElement("Row", *canvas, {0, 0}, {270, 100});  // y 190..290
  auto& h = row.Add<LinearLayout>();
  h.spacing = 10;
  h.childAlignment = TextAnchor::MiddleCenter;
  auto* a = MakeElement("A", row, {0, 0}, {50, 20}).Get<RectTransform>();
  auto* b = MakeElement("B", row, {0, 0}, {30, 40}).Get<RectTransform>();
  // Total 90 wide, centred: 90..140 and 150..180.
  ExpectRect(a->GetScreenRect(), {90, 230, 50, 20});
  // Across the row, children are centred on y 240, so heights of 20 and 40 start at 230 and 220.
  ExpectRect(b->GetScreenRect(), {150, 220, 30, 40});

  SceneObject& column =
      MakeElement("Column", *canvas, {0, 0}, {100, 200});  // x 85..185, y 140..340
  auto& v = column.Add<LinearLayout>();
  v.axis = LinearLayout::Axis::Vertical;
  v.spacing = 5;
  v.padding.top = 10;
  v.expandAcross = true;
  auto* c = MakeElement("C", column, {0, 0}, {20, 30}).Get<RectTransform>();
  auto* d = MakeElement("D", column, {0, 0}, {20, 30}).Get<RectTransform>();
  // The column's top is 340, less 10 of padding, so the first child spans 300 to 330. A gap of 5
  // puts the second at 265. Expansion replaces their width of 20 with the column's 100.
  ExpectRect(c->GetScreenRect(), {85, 300, 100, 30});
  ExpectRect(d->GetScreenRect(), {85, 265, 100, 30});
}

TEST_F(RectTransformTest, ALineAlignsItsBlockAcrossAndAlongTheAxis) {
  canvas->Get<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  SceneObject& box = MakeElement("Box", *canvas, {0, 0}, {200, 100});  // x 35..235, y 190..290
  auto& line = box.Add<LinearLayout>();
  line.spacing = 10;
  line.padding = {5, 5, 10, 10};  // padded: x 40..230, y 200..280
  auto* a = MakeElement("A", box, {0, 0}, {50, 20}).Get<RectTransform>();
  auto* b = MakeElement("B", box, {0, 0}, {30, 40}).Get<RectTransform>();
  struct Case {
    LinearLayout::Axis axis;
    TextAnchor alignment;
    bool expand;
    Rect a, b;
  };
  const Case cases[] = {
      // A row of 90 at the lower right: 140..190 and 200..230, bottoms on the padding.
      {LinearLayout::Axis::Horizontal,
       TextAnchor::LowerRight,
       false,
       {140, 200, 50, 20},
       {200, 200, 30, 40}},
      // Expanded, both take the padded height of 80.
      {LinearLayout::Axis::Horizontal,
       TextAnchor::UpperLeft,
       true,
       {40, 200, 50, 80},
       {100, 200, 30, 80}},
      // A column of 70 in the middle: top at 275, each centred across.
      {LinearLayout::Axis::Vertical,
       TextAnchor::MiddleCenter,
       false,
       {110, 255, 50, 20},
       {120, 205, 30, 40}},
      // A column at the lower right, expanded to the padded width of 190.
      {LinearLayout::Axis::Vertical,
       TextAnchor::LowerRight,
       true,
       {40, 250, 190, 20},
       {40, 200, 190, 40}},
  };
  for (const Case& c : cases) {
    // Axis and alignment together differ in each case, so this number is enough to tell which one
    // failed.
    SCOPED_TRACE(static_cast<int>(c.axis) * 100 + static_cast<int>(c.alignment));
    line.axis = c.axis;
    line.childAlignment = c.alignment;
    line.expandAcross = c.expand;
    // A layout only sets sizes: each case starts from the children's own.
    a->sizeDelta = {50, 20};
    b->sizeDelta = {30, 40};
    // In the expanded column at the lower right, B stands on the padding at y 200 and is 40 high,
    // so after the gap of 10 A starts at 250. The first child stays on top even when the block is
    // aligned to the bottom.
    ExpectRect(a->GetScreenRect(), c.a);
    ExpectRect(b->GetScreenRect(), c.b);
  }
}

}  // namespace
}  // namespace engine::test
