// A touch on the screen finds the mesh under it: camera ray through the pixel, then the physics
// ray test, as the dash arrows and the restricted area use it. The same touch also asks the UI
// what lies under it, so both kinds of hit are named here side by side.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_layers.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

// A 1080x1920 screen and a camera at (0, 0, -10) of size 5 see x -2.8125..2.8125 and y -5..5:
// 192 pixels per world unit.
constexpr float kPixelsPerUnit = 192;
Vec3 Pixel(float worldX, float worldY) {
  return {(worldX + 2.8125f) * kPixelsPerUnit, (worldY + 5) * kPixelsPerUnit, 0};
}

class ScreenRayTest : public ::testing::Test {
 protected:
  ScreenRayTest() {
    engine.screen() = ScreenInfo{1080, 1920, 0};
    auto& cameraObject = engine.scenes().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.Add<Camera>();
    camera->SetOrthographicSize(5);

    // A unit-radius target quad, and a restricted area: a strip from marker points down to the
    // bottom of the field, one quad (two triangles) per pair of neighbouring markers.
    target = &MeshObject("Target", "wall", {{-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}},
                         {0, 3, 1, 0, 2, 3});
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const std::vector<Vec2> markers{{1.5f, 2}, {2, 3}, {2.5f, 1}};
    for (size_t i = 0; i < markers.size(); ++i) {
      vertices.push_back({markers[i].x, markers[i].y, 0});
      vertices.push_back({markers[i].x, -5, 0});
      if (i == 0) continue;
      int a = static_cast<int>(2 * i - 2), b = a + 1, c = a + 2, d = a + 3;
      triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
    area = &MeshObject("RestrictedArea", "zone", vertices, triangles);
  }

  SceneObject& MeshObject(const std::string& name, const std::string& layer,
                          std::vector<Vec3> vertices, std::vector<int> triangles) {
    SceneObject& o = engine.scenes().CreateObject(name);
    o.SetLayer(Physics::Layers().LayerIndex(layer));
    EXPECT_TRUE(o.Add<MeshCollider>().SetMesh(std::move(vertices), std::move(triangles)));
    return o;
  }
  std::optional<MeshRaycastHit> Cast(Vec3 pixel) const {
    Ray ray = camera->ScreenPointToRay(pixel);
    return Physics::Raycast(ray.origin, ray.direction, 100);
  }

  Engine engine;
  Camera* camera = nullptr;
  SceneObject* target = nullptr;
  SceneObject* area = nullptr;
};

TEST_F(ScreenRayTest, PixelsOverAMeshHitItAndPixelsBesideItMiss) {
  struct Case {
    const char* where;
    Vec3 pixel;
    SceneObject* expected;
    const char* layer;
  };
  const Case cases[] = {
      {"screen centre", {540, 960, 0}, target, "wall"},
      {"inside target's top-left corner", Pixel(-0.95f, 0.95f), target, "wall"},
      {"inside target's bottom-right corner", Pixel(0.95f, -0.95f), target, "wall"},
      {"left of target", Pixel(-1.05f, 0), nullptr, ""},
      {"above target", Pixel(0, 1.05f), nullptr, ""},
      {"between target and area", Pixel(1.25f, 0), nullptr, ""},
      {"under the rising edge of the strip", Pixel(1.75f, 2.4f), area, "zone"},
      {"over the rising edge of the strip", Pixel(1.75f, 2.6f), nullptr, ""},
      {"under the peak marker", Pixel(2, 2.95f), area, "zone"},
      {"under the falling edge of the strip", Pixel(2.25f, 1.9f), area, "zone"},
      {"over the falling edge of the strip", Pixel(2.25f, 2.1f), nullptr, ""},
      {"bottom-right screen corner, right of the strip", {1070, 2, 0}, nullptr, ""},
      {"bottom of the strip", Pixel(2.4f, -4.95f), area, "zone"},
      {"right of the strip", Pixel(2.6f, 0), nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    auto hit = Cast(c.pixel);
    ASSERT_EQ(hit.has_value(), c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit->object, c.expected);
    EXPECT_EQ(hit->collider, c.expected->Get<MeshCollider>());
    EXPECT_EQ(hit->layer, Physics::Layers().FindLayer(c.layer));
    // The ray starts on the camera's plane, ten units in front of the meshes.
    EXPECT_NEAR(hit->distance, 10, 1e-4f);
    EXPECT_NEAR(hit->point.x, c.pixel.x / kPixelsPerUnit - 2.8125f, 1e-4f);
    EXPECT_NEAR(hit->point.y, c.pixel.y / kPixelsPerUnit - 5, 1e-4f);
  }
}

TEST_F(ScreenRayTest, InactiveMeshIsMissedAndFoundAgainWhenActive) {
  const Vec3 centre{540, 960, 0};
  target->SetActive(false);
  EXPECT_FALSE(Cast(centre).has_value());
  target->SetActive(true);
  ASSERT_TRUE(Cast(centre).has_value());
  EXPECT_EQ(Cast(centre)->object, target);
  // Through an inactive parent too.
  auto& holder = engine.scenes().CreateObject("Level");
  area->SetParent(&holder);
  holder.SetActive(false);
  EXPECT_FALSE(Cast(Pixel(2, 0)).has_value());
  holder.SetActive(true);
  EXPECT_TRUE(Cast(Pixel(2, 0)).has_value());
}

TEST_F(ScreenRayTest, MovingTheCameraMovesWhatAPixelFinds) {
  // Two units to the right, the screen centre looks at the strip instead of the target.
  camera->object().transform().SetPosition({2, 0, -10});
  auto hit = Cast({540, 960, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, area);
  EXPECT_NEAR(hit->point.x, 2, 1e-4f);
}

TEST_F(ScreenRayTest, OneTouchAsksTheUiAndTheWorldEachWithItsOwnHit) {
  static_assert(!std::is_same_v<MeshRaycastHit, UiRaycastResult>);
  SceneObject& canvasObject = engine.scenes().CreateObject("Canvas");
  auto& canvas = canvasObject.Add<Canvas>();
  SceneObject& panel = engine.scenes().CreateObject("Panel", &canvasObject);
  auto& rect = panel.Add<RectTransform>();
  rect.sizeDelta = {200, 200};
  panel.Add<Image>();

  const Vec3 centre{540, 960, 0};
  std::vector<UiRaycastResult> uiHits;
  UiRaycaster::Raycast(canvas, centre.xy(), uiHits);
  ASSERT_EQ(uiHits.size(), 1u);
  EXPECT_EQ(uiHits[0].object, &panel);
  EXPECT_EQ(uiHits[0].canvas, &canvas);
  std::optional<MeshRaycastHit> worldHit = Cast(centre);
  ASSERT_TRUE(worldHit.has_value());
  EXPECT_EQ(worldHit->object, target);

  uiHits.clear();
  UiRaycaster::Raycast(canvas, Pixel(2, 0).xy(), uiHits);
  EXPECT_TRUE(uiHits.empty()) << "the panel covers only the screen's middle";
}

}  // namespace
}  // namespace engine
