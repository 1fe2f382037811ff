// The on/off switch: where its knob rests, that a state set at once is shown at once (also
// before the switch's first frame), that an animated change ends in the state asked for, and
// that the last of several quick calls wins.

#include "ui/custom_toggle.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Builds a switch by hand under a bare canvas, drives it through Toggle and steps the engine to
// see what is on show. Make wires a fresh switch and points the fixture at its parts; ExpectShows
// compares those parts with the two colours here and the switch's own restingX, which a separate
// test checks against plain numbers. The colours differ in red, green and blue alike, so an
// unfinished blend fails.
constexpr engine::Color kOn{0.2f, 0.8f, 0.3f, 1};
constexpr engine::Color kOff{0.5f, 0.5f, 0.6f, 1};
constexpr float kSpeed = 0.25f;

// Widths along the slide. The knob rests (trackWidth - knobWidth) / 2 - offset from the track's
// centre: 200, 80 and 10 give 60 - 10 = 50.
struct Geometry {
  float trackWidth;
  float knobWidth;
  float offset;
};

class CustomToggleTest : public ::testing::Test {
 protected:
  CustomToggleTest() : eng(engine::EngineOptions{true, engine::ScreenInfo{270, 480, 0}}) {
    canvas = &eng.scenes().CreateObject("Canvas");
    canvas->Add<engine::RectTransform>();
    canvas->Add<engine::Canvas>();
  }

  /// A switch as a scene builds it: every field set before it wakes.
  CustomToggle& Make(Geometry g = {200, 80, 10}) {
    eng.scenes().BeginBuild();
    engine::SceneObject& track = Element("Switch", *canvas, {g.trackWidth, 100});
    track_ = &track.Add<engine::Image>();
    engine::SceneObject& knob = Element("Handle", track, {g.knobWidth, g.knobWidth});
    knob.Add<engine::Image>();
    knob_ = knob.Get<engine::RectTransform>();
    // The knob starts 7 units off the axis, so a later y of 0 shows that the switch itself moved
    // it.
    knob_->anchoredPosition = {0, 7};
    onIcon = &Element("OnIcon", track, {40, 40});
    offIcon = &Element("OffIcon", track, {40, 40});
    auto& widget = track.Add<CustomToggle>();
    widget.onColorBg = kOn;
    widget.offColorBg = kOff;
    widget.toggleBgImage = track_;
    widget.toggle = track.Get<engine::RectTransform>();
    widget.handle = &knob;
    widget.handleOffset = g.offset;
    widget.onIcon = onIcon;
    widget.offIcon = offIcon;
    widget.speed = kSpeed;
    eng.scenes().EndBuild();
    return widget;
  }
  engine::SceneObject& Element(const char* name, engine::SceneObject& parent, engine::Vec2 size) {
    engine::SceneObject& object = eng.scenes().CreateObject(name, &parent);
    object.Add<engine::RectTransform>().sizeDelta = size;
    return object;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  /// Enough frames for any animation of the switch to have ended.
  void Settle() { Frames(static_cast<int>(kSpeed * 60) + 3); }

  /// The switch shows `on` exactly: colour, knob at its resting x, one icon.
  void ExpectShows(const CustomToggle& widget, bool on) {
    const engine::Color want = on ? kOn : kOff;
    EXPECT_FLOAT_EQ(track_->color.r, want.r);
    EXPECT_FLOAT_EQ(track_->color.g, want.g);
    EXPECT_FLOAT_EQ(track_->color.b, want.b);
    EXPECT_FLOAT_EQ(knob_->anchoredPosition.x, widget.restingX(on));
    EXPECT_EQ(onIcon->activeSelf(), on);
    EXPECT_EQ(offIcon->activeSelf(), !on);
  }

  // The pointers below refer to objects created through this engine. Make overwrites all but
  // canvas, so after a second call they describe the newest switch only.
  engine::Engine eng;
  engine::SceneObject* canvas = nullptr;
  engine::Image* track_ = nullptr;
  engine::RectTransform* knob_ = nullptr;
  engine::SceneObject* onIcon = nullptr;
  engine::SceneObject* offIcon = nullptr;
};

TEST_F(CustomToggleTest, TheKnobRestsItsOffsetInFromEitherEndOfTheTrack) {
  struct Case {
    Geometry geometry;
    float onX;
  };
  // (240 - 96) / 2 - 8 = 64, and a knob as wide as its track has no room to move, so both ends
  // fall at 0. No frame runs before the checks.
  for (Case c : {Case{{200, 80, 10}, 50}, {{240, 96, 8}, 64}, {{100, 100, 0}, 0}}) {
    CustomToggle& widget = Make(c.geometry);
    EXPECT_FLOAT_EQ(widget.handleWidth(), c.geometry.knobWidth);
    EXPECT_FLOAT_EQ(widget.restingX(true), c.onX) << c.geometry.trackWidth;
    EXPECT_FLOAT_EQ(widget.restingX(false), -c.onX) << c.geometry.trackWidth;
  }
}

TEST_F(CustomToggleTest, ASwitchNobodySetsShowsOnFromItsFirstFrame) {
  CustomToggle& widget = Make();
  Frames(1);
  ExpectShows(widget, true);
  EXPECT_FLOAT_EQ(knob_->anchoredPosition.y, 0) << "an immediate state puts the knob on the axis";
}

TEST_F(CustomToggleTest, AStateSetAtOnceIsShownAtOnceAndKeptPastTheFirstFrame) {
  CustomToggle& widget = Make();
  // Called before any frame. An untouched switch comes up on, so the two frames below would reveal
  // a start-up step that overwrote this choice.
  widget.Toggle(false, true);
  ExpectShows(widget, false);
  Frames(2);
  ExpectShows(widget, false);
  widget.Toggle(true, true);
  ExpectShows(widget, true);
}

TEST_F(CustomToggleTest, AnAnimatedChangeSwitchesTheIconsAtOnceAndSlidesTheKnobThere) {
  CustomToggle& widget = Make();
  Frames(1);
  widget.Toggle(false, false);
  EXPECT_FALSE(onIcon->activeSelf());
  EXPECT_TRUE(offIcon->activeSelf());
  // Five frames are a third of the 15 the slide needs, so the knob must lie strictly between 50
  // and -50.
  Frames(5);
  EXPECT_LT(knob_->anchoredPosition.x, widget.restingX(true)) << "on its way";
  EXPECT_GT(knob_->anchoredPosition.x, widget.restingX(false)) << "not there yet";
  EXPECT_FLOAT_EQ(knob_->anchoredPosition.y, 0) << "the knob keeps its height while it slides";
  Settle();
  ExpectShows(widget, false);
}

TEST_F(CustomToggleTest, TheLastOfQuickCallsWins) {
  struct Case {
    const char* name;
    int framesBetween;
    bool secondInit;
  };
  // Against a slide of 15 frames, the gaps put the second call before the first animation has
  // moved, partway through it, or close to its end.
  for (Case c : {Case{"same frame", 0, false},
                 {"a few frames apart", 4, false},
                 {"nearly finished first", 13, false},
                 {"animated, then at once", 3, true}}) {
    SCOPED_TRACE(c.name);
    CustomToggle& widget = Make();
    Frames(1);
    widget.Toggle(false, false);
    Frames(c.framesBetween);
    widget.Toggle(true, c.secondInit);
    // Runs past the end of both animations: a first one left alive would by now have written its
    // own end state over the later request.
    Settle();
    ExpectShows(widget, true);
    widget.Toggle(false, false);
    Frames(c.framesBetween);
    widget.Toggle(true, false);
    // No frame separates this from the call before it, so on and off arrive together and the off
    // must stand.
    widget.Toggle(false, c.secondInit);
    Settle();
    ExpectShows(widget, false);
  }
}

TEST_F(CustomToggleTest, TheSlideRunsOnGameTime) {
  CustomToggle& widget = Make();
  Frames(1);
  eng.clock().SetTimeScale(0);
  widget.Toggle(false, false);
  // These 18 frames would be enough for the whole slide if it counted real time.
  Settle();
  EXPECT_FLOAT_EQ(knob_->anchoredPosition.x, widget.restingX(true))
      << "held while the game stands still";
  eng.clock().SetTimeScale(1);
  Settle();
  ExpectShows(widget, false);
}

}  // namespace
