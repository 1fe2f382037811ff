// The driver's `press` and `state` against the real UI toolkit: the UI system locates the
// controls, the driver taps them through the engine's input, and buttons count their clicks.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "driver.h"
#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace catchfall {
namespace {

using engine::Vec2;

// A 1080x1920 menu: the first Play button low on the screen, Store in the middle, the second
// Play high up, so hierarchy order differs from screen order.
class DriverUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Automation::Reset();
    engine.screen() = engine::ScreenInfo{1080, 1920, 0};
    engine.SetHeadless(true);
    canvas = &engine.scenes().CreateObject("Canvas");
    canvas->Add<engine::Canvas>();
    canvas->Add<engine::CanvasScaler>();
    ASSERT_NE(engine::UiSystem::Current(), nullptr);
    Element("Title", *canvas, {0, 700}, {800, 150}).Add<engine::Text>().text = "CATCHFALL";
    playLow = &Button("Play", *canvas, {0, -600}, playLowClicks);
    store = &Button("Store", *canvas, {0, 0}, storeClicks);
    Element("Label", store->object(), {0, 0}, {400, 150}).Add<engine::Text>().text = "STORE";
    playHigh = &Button("Play", *canvas, {0, 400}, playHighClicks);
  }
  void TearDown() override { engine::Automation::Reset(); }

  engine::SceneObject& Element(const std::string& name, engine::SceneObject& parent, Vec2 at,
                               Vec2 size) {
    auto& object = engine.scenes().CreateObject(name, &parent);
    auto& rect = object.Add<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
  }
  engine::Button& Button(const std::string& name, engine::SceneObject& parent, Vec2 at,
                         int& clicks) {
    auto& object = Element(name, parent, at, {400, 150});
    object.Add<engine::Image>();
    auto& button = object.Add<engine::Button>();
    button.onClick.Add(&clicks, [&clicks] { ++clicks; });
    return button;
  }

  int Run(const std::string& script) {
    out.str("");
    err.str("");
    Driver driver(
        engine,
        [this](float delta) {
          engine.Frame(delta);
          return true;
        },
        out, err);
    std::istringstream in(script);
    return driver.Run(in);
  }
  std::vector<int> Clicks() const { return {playLowClicks, storeClicks, playHighClicks}; }

  engine::Engine engine;
  engine::SceneObject* canvas = nullptr;
  engine::Button *playLow = nullptr, *store = nullptr, *playHigh = nullptr;
  int playLowClicks = 0, storeClicks = 0, playHighClicks = 0;
  std::ostringstream out, err;
};

TEST_F(DriverUiTest, PressClicksTheKthControlOfThatNameInHierarchyOrder) {
  EXPECT_EQ(Run("press Play"), 0) << err.str();
  EXPECT_EQ(Clicks(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(Run("press Play#2\npress Play#2\npress Store"), 0) << err.str();
  EXPECT_EQ(Clicks(), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(engine.clock().frameCount(), 8);  // each press: down in one frame, up in the next
  EXPECT_EQ(err.str(), "");
}

TEST_F(DriverUiTest, MissingControlStopsTheScriptWithAnErrorLine) {
  EXPECT_EQ(Run("press Store\npress Missing\npress Store"), Driver::kScriptError);
  EXPECT_EQ(err.str(), "error: line 2: no visible interactable control named Missing\n");
  EXPECT_EQ(Clicks(), (std::vector<int>{0, 1, 0}));  // the line after the error never ran
  EXPECT_EQ(Run("press Play#3"), Driver::kScriptError);
  EXPECT_EQ(err.str(), "error: line 1: no visible interactable control named Play#3\n");
}

TEST_F(DriverUiTest, ControlsThatATouchCannotUseAreNotPressable) {
  store->interactable = false;
  EXPECT_EQ(Run("press Store"), Driver::kScriptError);
  EXPECT_EQ(err.str(), "error: line 1: no visible interactable control named Store\n");
  // A popup group that is not interactable takes the low Play button out: the high one is the
  // only Play left, so it is Play#1.
  auto& popup = Element("Popup", *canvas, {0, -600}, {600, 300});
  popup.Add<engine::PanelGroup>().interactable = false;
  playLow->object().SetParent(&popup, false);
  playLow->object().Get<engine::RectTransform>()->anchoredPosition = {0, 0};
  EXPECT_EQ(Run("press Play#2"), Driver::kScriptError);
  EXPECT_EQ(Run("press Play"), 0) << err.str();
  EXPECT_EQ(Clicks(), (std::vector<int>{0, 0, 1}));
}

TEST_F(DriverUiTest, StateListsReachableControlsAndShownTexts) {
  auto State = [this] {
    EXPECT_EQ(Run("state"), 0) << err.str();
    return nlohmann::json::parse(out.str());
  };
  nlohmann::json state = State();
  EXPECT_EQ(state["controls"], nlohmann::json({"Play", "Store", "Play"}));
  EXPECT_EQ(state["texts"], nlohmann::json::parse(R"([{"name": "Title", "text": "CATCHFALL"},
                                                      {"name": "Label", "text": "STORE"}])"));
  store->interactable = false;
  store->object().Get<engine::Image>()->color = engine::Color::Clear();
  playHigh->object().SetActive(false);
  state = State();
  EXPECT_EQ(state["controls"], nlohmann::json({"Play"}));
  store->object().SetActive(false);
  state = State();
  EXPECT_EQ(state["texts"], nlohmann::json::parse(R"([{"name": "Title", "text": "CATCHFALL"}])"));
}

}  // namespace
}  // namespace catchfall
