#include "engine/core/pixel_origin.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 1080x1920 screen: a tap 100 pixels below the top edge is 1820 above the bottom one.
TEST(PixelOriginTest, PointsFlipAcrossTheScreenHeightAndBack) {
  EXPECT_EQ(FlipPixelOrigin(Vec2{30, 100}, 1920), (Vec2{30, 1820}));
  EXPECT_EQ(FlipPixelOrigin(FlipPixelOrigin(Vec2{30, 100}, 1920), 1920), (Vec2{30, 100}));
  EXPECT_EQ(FlipPixelOrigin(Vec2{0, 0}, 1920), (Vec2{0, 1920}));
}

TEST(PixelOriginTest, ARectKeepsItsSizeAndItsBottomEdgeBecomesItsTop) {
  // 40 high from y 20 up, on a screen 100 high: from the top it starts 40 down.
  const Rect fromBottom{10, 20, 30, 40};
  EXPECT_EQ(FlipPixelOrigin(fromBottom, 100), (Rect{10, 40, 30, 40}));
  EXPECT_EQ(FlipPixelOrigin(FlipPixelOrigin(fromBottom, 100), 100), fromBottom);
}

}  // namespace
}  // namespace engine
