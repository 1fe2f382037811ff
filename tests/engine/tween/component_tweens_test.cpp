// The colour, opacity and anchored-position animations that sprites and UI elements use.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

using namespace engine;

class ComponentTweensTest : public ::testing::Test {
 protected:
  // Each frame is 1/60 s of real time; how much game time passes depends on the clock's scale.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.Frame(1.0f / 60);
  }
  Engine eng;
};

TEST_F(ComponentTweensTest, SpriteFadesAndChangesColourOnGameTime) {
  auto& sprite = eng.scenes().CreateObject("s").Add<SpriteRenderer>();
  sprite.SetColor({1, 0, 0, 1});
  FadeTo(sprite, 0.0f, 1.0f);
  // 31 frames are 0.517 s of a 1 s fade, so alpha is about 0.483, within the tolerance around 0.5.
  Frames(31);
  EXPECT_NEAR(sprite.color().a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(sprite.color().r, 1) << "a fade leaves the hue alone";
  // Makes 61 frames in total, one more than the fade needs.
  Frames(30);
  EXPECT_FLOAT_EQ(sprite.color().a, 0);
  ColorTo(sprite, {0, 0, 1, 1}, 0.5f);
  // Paused before the first frame of the colour change, so blue must stay at exactly 0.
  eng.clock().SetTimeScale(0);
  Frames(60);
  EXPECT_FLOAT_EQ(sprite.color().b, 0) << "game-time colour holds still while paused";
  eng.clock().SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(sprite.color(), (Color{0, 0, 1, 1}));
}

TEST_F(ComponentTweensTest, PanelFadesOnRealTimeWhilePausedAndImageColours) {
  auto& panel = eng.scenes().CreateObject("panel");
  panel.Add<RectTransform>();
  auto& group = panel.Add<PanelGroup>();
  auto& image = panel.Add<Image>();
  eng.clock().SetTimeScale(0);
  FadeTo(group, 0.0f, 0.2f).SetRealTime();
  ColorTo(image, {0, 1, 0, 0.5f}, 0.2f).SetRealTime();
  // 0.2 s is 12 frames; the thirteenth is a spare. The time scale is still 0, so only SetRealTime
  // lets these two finish.
  Frames(13);
  EXPECT_FLOAT_EQ(group.alpha, 0);
  EXPECT_EQ(image.color, (Color{0, 1, 0, 0.5f}));
  FadeTo(image, 1.0f, 0.2f).SetRealTime();
  Frames(13);
  EXPECT_FLOAT_EQ(image.color.a, 1);
}

TEST_F(ComponentTweensTest, StoppingTheElementStopsItsMoveAndPunchWithoutCompleting) {
  auto& element = eng.scenes().CreateObject("coinText");
  auto& rect = element.Add<RectTransform>();
  rect.anchoredPosition = {0, 0};
  int completed = 0;
  MoveAnchoredTo(rect, {100, 50}, 1.0f).OnComplete([&] { ++completed; });
  PunchScale(element.transform(), {0.3f, 0.3f, 0}, 1.0f);
  Frames(16);
  Vec2 halfway = rect.anchoredPosition;
  EXPECT_GT(halfway.x, 0);
  // One animation was started on the rect and the other on the transform, yet both are found
  // through the object that owns them. No completion is asked for, so the position stays where it
  // was and the callback is skipped.
  EXPECT_EQ(eng.tweens().KillAll(TweenTarget(&element)), 2);
  Frames(60);
  EXPECT_EQ(rect.anchoredPosition, halfway);
  EXPECT_EQ(completed, 0);
}

TEST_F(ComponentTweensTest, DestroyedSpriteDropsItsFadeQuietly) {
  auto& object = eng.scenes().CreateObject("s");
  FadeTo(object.Add<SpriteRenderer>(), 0.0f, 1.0f);
  Frames(5);
  object.Destroy();
  // Runs past the fade's full 60 frames, so a fade that outlived its sprite would have had time to
  // write to it.
  Frames(70);
  EXPECT_EQ(eng.tweens().activeCount(), 0);
}

}  // namespace
