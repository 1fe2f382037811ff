/*
 * Checks the orthographic camera's conversions between pixels and world units, its picking ray,
 * and the choice of the main camera. MakeCamera sets the engine's screen and places a camera; the
 * expected values then follow from the size, which is half the visible height, and from the
 * screen's width divided by its height. The parameterised test runs the visible rectangle through
 * several screens, and the others use one portrait screen.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
 protected:
  Camera& MakeCamera(ScreenInfo screen, Vec3 position, float size) {
    // The screen belongs to the engine, not to the camera, so a second call changes it for cameras
    // made earlier too.
    engine.screen() = screen;
    auto& object = engine.scenes().CreateObject("Main Camera");
    object.transform().SetPosition(position);
    auto& camera = object.Add<Camera>();
    camera.SetOrthographicSize(size);
    return camera;
  }
  Engine engine;
};

void ExpectRectNear(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.width, expected.width, 1e-5f);
  EXPECT_NEAR(actual.height, expected.height, 1e-5f);
}

struct RectCase {
  const char* label;
  ScreenInfo screen;
  Vec3 position;
  float size;
  Rect expected;
};
// GoogleTest finds this by argument lookup and prints the label for a failing case; without it,
// the struct would be shown as raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) { *out << c.label; }

class ScreenRectTest : public CameraTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(ScreenRectTest, CornersOfTheScreenSpanTheVisibleWorld) {
  const RectCase& c = GetParam();
  Camera& camera = MakeCamera(c.screen, c.position, c.size);
  ExpectRectNear(camera.ScreenToWorldRect(), c.expected);
  // The same rectangle, corner by corner, as the play field computes it.
  Vec3 a = camera.ScreenToWorldPoint({0, 0, 0});
  // The far corner is at the full width and height, not one pixel less, because pixel coordinates
  // here measure edges.
  Vec3 b = camera.ScreenToWorldPoint(
      {static_cast<float>(c.screen.width), static_cast<float>(c.screen.height), 0});
  ExpectRectNear({a.x, a.y, b.x - a.x, b.y - a.y}, c.expected);
}

// Half the visible width is size * width / height: 5 * 1080 / 1920 = 2.8125. In the last case both
// halves are 2, so a camera at (3, -1) sees from (1, -3) over 4 by 4 units. Labels become test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenRectTest,
    ::testing::Values(
        RectCase{"portrait1080", {1080, 1920, 0}, {0, 0, -10}, 5, {-2.8125f, -5, 5.625f, 10}},
        RectCase{"view5_6", {560, 1000, 0}, {0, 0, -10}, 5, {-2.8f, -5, 5.6f, 10}},
        RectCase{"offCentre", {1000, 1000, 0}, {3, -1, -10}, 2, {1, -3, 4, 4}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
  Camera& camera = MakeCamera({1080, 1920, 0}, {0.5f, 1, -10}, 5);
  // Pixel origin is the bottom-left corner: the screen's centre is the camera's position.
  Vec3 centre = camera.ScreenToWorldPoint({540, 960, 10});
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 1, 1e-5f);
  EXPECT_NEAR(centre.z, 0, 1e-5f);  // z is the distance in front of the camera
  Vec3 top = camera.ScreenToWorldPoint({1080, 1920, 0});
  EXPECT_NEAR(top.x, 0.5f + 2.8125f, 1e-5f);
  EXPECT_NEAR(top.y, 6, 1e-5f);

  Vec3 world{-1.25f, 3.5f, 2};
  Vec3 screen = camera.WorldToScreenPoint(world);
  // Worked out, the pixel is x = 1.0625 / 5.625 * 1080 = 204 and y = 7.5 / 10 * 1920 = 1440.
  EXPECT_NEAR(screen.x, (-1.25f - 0.5f + 2.8125f) / 5.625f * 1080, 1e-3f);
  EXPECT_NEAR(screen.y, (3.5f - 1 + 5) / 10 * 1920, 1e-3f);
  // Depth counts from the camera's plane at z = -10, so a point at z = 2 is 12 away. Passing that
  // depth back in is what lets the return conversion recover z.
  EXPECT_NEAR(screen.z, 12, 1e-5f);
  Vec3 back = camera.ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-4f);
  EXPECT_NEAR(back.y, world.y, 1e-4f);
  EXPECT_NEAR(back.z, world.z, 1e-4f);
}

TEST_F(CameraTest, RayStartsOnTheCameraPlaneAndLooksAlongPlusZ) {
  Camera& camera = MakeCamera({1080, 1920, 0}, {0, 0, -10}, 5);
  // This pixel is the bottom right corner, which would show a flipped y axis: the ray must start
  // at y = -5, not 5.
  Ray ray = camera.ScreenPointToRay({1080, 0, 0});
  EXPECT_NEAR(ray.origin.x, 2.8125f, 1e-5f);
  EXPECT_NEAR(ray.origin.y, -5, 1e-5f);
  EXPECT_NEAR(ray.origin.z, -10, 1e-5f);
  EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
  EXPECT_NEAR(ray.GetPoint(10).z, 0, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObject) {
  EXPECT_EQ(engine.scenes().mainCamera(), nullptr);
  Camera& first = MakeCamera({1080, 1920, 0}, {}, 5);
  Camera& second = MakeCamera({1080, 1920, 0}, {}, 5);
  // Both cameras qualify, so the one created first wins.
  EXPECT_EQ(engine.scenes().mainCamera(), &first);
  first.object().SetActive(false);
  EXPECT_EQ(engine.scenes().mainCamera(), &second);
  // Either condition alone rules a camera out: the first is enabled on an inactive object, the
  // second is disabled on an active one.
  second.SetEnabled(false);
  EXPECT_EQ(engine.scenes().mainCamera(), nullptr);
  first.object().SetActive(true);
  EXPECT_EQ(engine.scenes().mainCamera(), &first);
  first.object().Destroy();
  second.SetEnabled(true);
  engine.Frame(1.0f / 60);  // the destroyed camera is gone for good
  EXPECT_EQ(engine.scenes().mainCamera(), &second);
}

TEST_F(CameraTest, NonPositiveSizeIsRefused) {
  Camera& camera = MakeCamera({1080, 1920, 0}, {}, 5);
  camera.SetOrthographicSize(0);
  camera.SetOrthographicSize(-3);
  EXPECT_EQ(camera.orthographicSize(), 5);
}

}  // namespace
