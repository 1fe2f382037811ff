// The aspect ratio fitter gives each child the largest rect of its aspect inside the frame,
// centred, whatever the frame's own shape.

#include "engine/ui/aspect_ratio_fitter.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine::test {
namespace {

class AspectRatioFitterTest : public UiFixture {};

TEST_F(AspectRatioFitterTest, ChildrenGetTheLargestCentredRectOfTheAspect) {
  struct Case {
    Vec2 frame;
    float aspect;
    Vec2 child;
  };
  for (Case c : {Case{{200, 100}, 1, {100, 100}},     // wide frame: full height
                 Case{{100, 200}, 1, {100, 100}},     // tall frame: full width
                 Case{{200, 100}, 4, {200, 50}},      // wider than the frame
                 Case{{120, 240}, 0.025f, {6, 240}},  // a slender wall picture
                 Case{{200, 100}, 0, {200, 100}}}) {  // no aspect: the whole frame
    SceneObject& canvas = MakeCanvas();
    SceneObject& frame = MakeElement("Frame", canvas, {10, -20}, c.frame);
    frame.Add<AspectRatioFitter>().aspectRatio = c.aspect;
    SceneObject& child = MakeElement("Picture", frame, {0, 0}, {1, 1});
    // A hidden sibling is left as it is.
    SceneObject& hidden = MakeElement("Hidden", frame, {0, 0}, {7, 7});
    hidden.SetActive(false);
    Frame();
    const Rect screen = child.Get<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(screen.width, c.child.x, 0.01f) << c.aspect;
    EXPECT_NEAR(screen.height, c.child.y, 0.01f) << c.aspect;
    const Vec2 centre = frame.Get<RectTransform>()->GetScreenCenter();
    EXPECT_NEAR(screen.center().x, centre.x, 0.01f) << c.aspect;
    EXPECT_NEAR(screen.center().y, centre.y, 0.01f) << c.aspect;
    EXPECT_EQ(hidden.Get<RectTransform>()->sizeDelta, (Vec2{7, 7}));
    canvas.Destroy();
    Frame();
  }
}

}  // namespace
}  // namespace engine::test
