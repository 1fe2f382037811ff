// An engine that draws only the frames something looks at: frames run without drawing, a
// screenshot or the list of drawn renderers draws the waiting frame once, and what the game
// reads of the picture (control tints, text layout and its warnings) is still settled every
// frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "log_capture.h"

namespace engine {
namespace {

constexpr int kWidth = 270, kHeight = 480;

// Tells the two halves of a frame apart: PrepareRender runs for each frame, Render only when the
// frame is really drawn. The gap between the counters is the drawing that was put off.
struct DrawCounter : EngineSystem {
  void PrepareRender() override { ++prepared; }
  void Render() override { ++drawn; }
  int prepared = 0, drawn = 0;
};

// Options shared by the tests for an engine that leaves a finished frame undrawn until something
// asks for the picture.
EngineOptions OnDemand() {
  EngineOptions options;
  options.screen = {kWidth, kHeight, 0};
  options.drawEveryFrame = false;
  return options;
}

// Creates the output directory first, so that the screenshot has somewhere to go; an existing
// directory is no error.
std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(CATCHFALL_TEST_TMP);
  return std::string(CATCHFALL_TEST_TMP) + "/" + name;
}

// Runs the same steps in both modes. On demand, three frames draw nothing, the screenshot draws
// the last one, and lastDrawn and DrawFrame find it already drawn, so the count stays at 1; one
// more frame and a look make it 2. When every frame is drawn, the looks add nothing and the counts
// are 3 and 4.
TEST(DrawOnDemandTest, FramesWaitAndTheFirstLookDrawsTheLastOneOnce) {
  for (bool everyFrame : {false, true}) {
    EngineOptions options = OnDemand();
    options.drawEveryFrame = everyFrame;
    Engine engine(options);
    auto graphics = Graphics::Offscreen(kWidth, kHeight);
    engine.InstallGraphics(*graphics);
    auto& counter = engine.AddSystem(std::make_unique<DrawCounter>(), 0);
    EXPECT_EQ(engine.drawsEveryFrame(), everyFrame);
    // Before the first frame there is nothing waiting, so an explicit draw must not reach the
    // systems.
    engine.DrawFrame();
    EXPECT_EQ(counter.drawn, 0) << "no frame ran yet";
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
    EXPECT_EQ(counter.prepared, 3);
    EXPECT_EQ(counter.drawn, everyFrame ? 3 : 0);
    ASSERT_TRUE(engine.automation().TakeScreenshot(ShotPath("on_demand.png")));
    // Called only for its side effect of drawing a waiting frame; the list it returns is not
    // needed here.
    engine.render()->lastDrawn();
    engine.DrawFrame();
    EXPECT_EQ(counter.drawn, everyFrame ? 3 : 1) << "a frame is drawn at most once";
    engine.Frame(1.0f / 60);
    engine.render()->lastDrawn();
    EXPECT_EQ(counter.drawn, everyFrame ? 4 : 2);
  }
}

TEST(DrawOnDemandTest, LastDrawnListsTheWaitingFramesRenderers) {
  Engine engine(OnDemand());
  auto graphics = Graphics::Offscreen(kWidth, kHeight);
  engine.InstallGraphics(*graphics);
  SceneObject& cameraObject = engine.scenes().CreateObject("camera");
  cameraObject.transform().SetPosition({0, 0, -10});
  cameraObject.Add<Camera>();
  SceneObject& shown = engine.scenes().CreateObject("shown");
  auto& sprite = shown.Add<SpriteRenderer>(Sprite(nullptr, {0, 0, 100, 100}, 100), Color::White());
  engine.Frame(1.0f / 60);
  // Asking for the list is what draws the waiting frame, so it describes the frame just run and
  // not an earlier picture.
  const auto& drawn = engine.render()->lastDrawn();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), &sprite), 1);
  shown.SetActive(false);
  engine.Frame(1.0f / 60);
  // The inactive sprite must be gone from the list, which shows that the second frame was drawn
  // afresh instead of the old list being returned.
  EXPECT_TRUE(engine.render()->lastDrawn().empty());
}

TEST(DrawOnDemandTest, TintsAndTextLayoutAreSettledInFramesThatAreNotDrawn) {
  // The capture starts before the engine runs a frame, so that the layout warning is among its
  // lines.
  LogCapture log;
  Engine engine(OnDemand());
  auto graphics = Graphics::Offscreen(kWidth, kHeight);
  engine.InstallGraphics(*graphics);
  SceneObject& canvas = engine.scenes().CreateObject("Canvas");
  canvas.Add<Canvas>();
  canvas.Add<CanvasScaler>();
  // Makes a child of the canvas with a given size. It returns a reference so that the caller can
  // add components to the same object.
  auto element = [&](const std::string& name, Vec2 size) -> SceneObject& {
    SceneObject& obj = engine.scenes().CreateObject(name, &canvas);
    obj.Add<RectTransform>().sizeDelta = size;
    return obj;
  };
  SceneObject& buttonObject = element("Play", {200, 80});
  auto& image = buttonObject.Add<Image>();
  auto& button = buttonObject.Add<Button>();
  button.interactable = false;
  SceneObject& label = element("Label", {20, 10});
  auto& text = label.Add<Text>();
  text.text = "far too long a line for so small a box";
  // With automatic sizing off, the long line cannot be fitted into the 20x10 box, which forces the
  // warning looked for below.
  text.autoSize = false;
  auto& counter = engine.AddSystem(std::make_unique<DrawCounter>(), 0);
  engine.Frame(1.0f / 60);
  // This must hold for the checks after it to mean anything: the tint and the warning came from a
  // frame that no one drew.
  EXPECT_EQ(counter.drawn, 0);
  EXPECT_EQ(image.stateTint(), button.disabledColor);
  auto lines = log.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("'Label' does not fit") != std::string::npos;
  })) << "the layout ran, and warned, without drawing";
  button.interactable = true;
  engine.Frame(1.0f / 60);
  // The tint follows the flag back in the next frame, so it is settled again each time and not
  // just once at the start.
  EXPECT_EQ(image.stateTint(), button.normalColor);
}

}  // namespace
}  // namespace engine
