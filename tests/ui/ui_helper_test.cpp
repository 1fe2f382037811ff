/*
 * Checks the UI helper's static functions against a real engine, built anew for each test with a
 * scaled canvas and a camera. The scale tests set the screen's size and density, ask for an update
 * and read the result from the scaler. The pointer tests add a button in the middle of the screen,
 * feed raw touch events one per frame and ask whether the UI is hit, so their answers depend on
 * the order of the frames.
 */
#include "ui/ui_helper.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

class UIHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This pointer is static and outlives a test; without the reset it could still refer to the
    // scaler of an engine already destroyed.
    UIHelper::canvasScaler.Reset(nullptr);
    auto& ui = eng.scenes().CreateObject("UI");
    ui.Add<engine::RectTransform>();
    ui.Add<engine::Canvas>();
    scaler = &ui.Add<engine::CanvasScaler>();
    canvas = &ui;
    auto& cam = eng.scenes().CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    cam.Add<engine::Camera>();
  }
  void Screen(int width, int height, float dpi) {
    eng.screen().width = width;
    eng.screen().height = height;
    eng.screen().dpi = dpi;
  }

  engine::Engine eng;
  engine::CanvasScaler* scaler = nullptr;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(UIHelperTest, ScaleFollowsDensityLimitedByWidth) {
  struct Case {
    int width;
    float dpi;
    float expected;
  };
  // The expected values fit dpi / 96, raised to at least 1 and then capped at width / 670. At 1080
  // px and 480 dpi the density gives 5, so the cap of about 1.61 wins; 120 dpi gives 1.25, which
  // stays; 1 dpi is lifted to 1. The 600 px case ends near 0.9, so the cap may go below that
  // floor.
  for (Case c : {Case{1080, 480, 1080.0f / 670},
                 {720, 160, 720.0f / 670},
                 {600, 0, 600.0f / 670},
                 {1080, 120, 1.25f},
                 {1080, 1, 1.0f}}) {
    Screen(c.width, 1920, c.dpi);
    UIHelper::UpdateUIScale();
    EXPECT_NEAR(scaler->scaleFactor, c.expected, 1e-4) << c.width << " px at " << c.dpi << " dpi";
  }
}

TEST_F(UIHelperTest, WritesTheScalerOnlyWhenTheScaleChanges) {
  Screen(1080, 1920, 480);
  UIHelper::UpdateUIScale();
  scaler->scaleFactor = 42;  // a change by anyone else is not fought every frame
  UIHelper::UpdateUIScale();
  EXPECT_FLOAT_EQ(scaler->scaleFactor, 42);
  // The narrower screen moves the computed scale from about 1.61 to 1.07, so this update has to
  // write and replaces the 42.
  Screen(720, 1280, 480);
  UIHelper::UpdateUIScale();
  EXPECT_NEAR(scaler->scaleFactor, 720.0f / 670, 1e-4);
}

TEST_F(UIHelperTest, OnlyScreensWiderThanTheReferenceChangeTheReferenceResolution) {
  scaler->referenceResolution = {1080, 1920};
  Screen(1080, 2400, 420);
  UIHelper::UpdateUIScale();
  EXPECT_EQ(scaler->referenceResolution, (engine::Vec2{1080, 1920}));
  // Width over height is now 1.78 against the reference's 0.5625, so the reference becomes 1920 x
  // 1080; the 1080 x 2400 screen above, at 0.45, left it alone.
  Screen(2560, 1440, 420);
  UIHelper::UpdateUIScale();
  EXPECT_NEAR(scaler->referenceResolution.x, 2560.0f / 1440 * 1080, 1e-2);
  EXPECT_FLOAT_EQ(scaler->referenceResolution.y, 1080);
}

TEST_F(UIHelperTest, FindObjectSearchesInactiveChildrenInHierarchyOrder) {
  auto& panel = eng.scenes().CreateObject("Panel", canvas);
  panel.Add<engine::RectTransform>();
  auto& hidden = eng.scenes().CreateObject("Hidden", &panel);
  hidden.SetActive(false);
  // This match lies one level deeper than the second one but comes first when each branch is
  // followed to its end, so a level-by-level search would fail the test.
  auto& first = eng.scenes().CreateObject("MainMenu", &hidden);
  first.Add<engine::RectTransform>();
  auto& firstButton = first.Add<engine::Button>();
  auto& second = eng.scenes().CreateObject("MainMenu", &panel);
  second.Add<engine::RectTransform>();
  second.Add<engine::Button>();
  EXPECT_EQ(UIHelper::FindObject<engine::Button>(panel, "MainMenu"), &firstButton);
  EXPECT_EQ(UIHelper::FindObject<engine::Button>(panel, "mainmenu"), nullptr);
  EXPECT_EQ(UIHelper::GetObject<engine::Button>(panel).size(), 2u);
}

class UIHelperPointerTest : public UIHelperTest {
 protected:
  void SetUp() override {
    // The base has to run first, since it creates the canvas that the button is attached to.
    UIHelperTest::SetUp();
    Screen(1080, 1920, 0);
    auto& buttonObject = eng.scenes().CreateObject("Pause", canvas);
    auto& rect = buttonObject.Add<engine::RectTransform>();
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {200, 200};
    buttonObject.Add<engine::Image>();
    buttonObject.Add<engine::Button>();
  }
  void Frame(engine::Input::RawKind kind, int finger, engine::Vec2 at) {
    // The event is queued before the frame runs, so that this same frame handles it.
    eng.input().Queue(kind, finger, at);
    eng.Frame(1.0f / 60);
  }

  // The exact centre of the 1080 x 1920 screen, where the button sits; the field point is 440 px
  // to the left of it and 740 px away vertically.
  static constexpr engine::Vec2 kOnButton{540, 960};
  static constexpr engine::Vec2 kOnField{100, 1700};
};

TEST_F(UIHelperPointerTest, TouchOnAButtonIsOverTheUiAndTouchOnThePlayFieldIsNot) {
  EXPECT_FALSE(UIHelper::IsPointerOverUI()) << "no pointer yet";
  Frame(engine::Input::RawKind::Down, 0, kOnButton);
  EXPECT_TRUE(UIHelper::IsPointerOverUI());
  Frame(engine::Input::RawKind::Up, 0, kOnButton);

  Frame(engine::Input::RawKind::Down, 0, kOnField);
  EXPECT_FALSE(UIHelper::IsPointerOverUI());
}

TEST_F(UIHelperPointerTest, TheLiftedPointerStillCountsUntilTheNextEvent) {
  Frame(engine::Input::RawKind::Down, 0, kOnButton);
  Frame(engine::Input::RawKind::Up, 0, kOnButton);
  EXPECT_TRUE(UIHelper::IsPointerOverUI()) << "the frame of the lift";
  // A frame without an event empties the touch list, so the next answer can rest only on where the
  // pointer was last.
  eng.Frame(1.0f / 60);
  ASSERT_TRUE(eng.input().touches().empty());
  EXPECT_TRUE(UIHelper::IsPointerOverUI()) << "the frame after the lift, no touch left";

  Frame(engine::Input::RawKind::Down, 0, kOnField);
  Frame(engine::Input::RawKind::Up, 0, kOnField);
  eng.Frame(1.0f / 60);
  EXPECT_FALSE(UIHelper::IsPointerOverUI()) << "lifted over the play field";
}

TEST_F(UIHelperPointerTest, AnyCurrentTouchOverTheUiCountsWhenThePointerIsNot) {
  Frame(engine::Input::RawKind::Down, 1, kOnButton);
  Frame(engine::Input::RawKind::Down, 2, kOnField);  // the latest event: the pointer is here
  EXPECT_TRUE(UIHelper::IsPointerOverUI()) << "finger 1 is still held on the button";
  Frame(engine::Input::RawKind::Up, 1, kOnButton);
  // The move makes finger 2 the latest pointer again; otherwise that would be finger 1's lift on
  // the button, which still counts as over the UI.
  Frame(engine::Input::RawKind::Move, 2, kOnField + engine::Vec2{5, 0});
  EXPECT_FALSE(UIHelper::IsPointerOverUI());
}

TEST_F(UIHelperTest, DensityReportsNinetySixWhenUnknown) {
  Screen(1080, 1920, 0);
  EXPECT_FLOAT_EQ(UIHelper::dpi(), 96);
  Screen(1080, 1920, 440);
  EXPECT_FLOAT_EQ(UIHelper::dpi(), 440);
}

}  // namespace
