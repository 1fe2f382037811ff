#pragma once
// A headless engine with a 270x480 screen and helpers that build UI trees and drive fingers
// through the engine's input queue, one frame per event.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270, kHeight = 480;

  UiFixture() : engine(EngineOptions{true, ScreenInfo{kWidth, kHeight, 0}}) {}

  /// A canvas at constant pixel size with the given scale factor.
  SceneObject& MakeCanvas(float scaleFactor = 1, const std::string& name = "Canvas") {
    SceneObject& obj = engine.scenes().CreateObject(name);
    obj.Add<Canvas>();
    auto& scaler = obj.Add<CanvasScaler>();
    scaler.scaleFactor = scaleFactor;
    return obj;
  }
  /// A fixed-size element centred on its parent's centre plus offset (UI units).
  SceneObject& MakeElement(const std::string& name, SceneObject& parent, Vec2 offset, Vec2 size) {
    SceneObject& obj = engine.scenes().CreateObject(name, &parent);
    auto& rt = obj.Add<RectTransform>();
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return obj;
  }
  /// An element with an image and a button.
  Button& MakeButton(const std::string& name, SceneObject& parent, Vec2 offset, Vec2 size) {
    SceneObject& obj = MakeElement(name, parent, offset, size);
    obj.Add<Image>();
    return obj.Add<Button>();
  }

  void Frame() { engine.Frame(1.0f / 60); }
  void Down(Vec2 p, int finger = 0) { Send(Input::RawKind::Down, p, finger); }
  void Move(Vec2 p, int finger = 0) { Send(Input::RawKind::Move, p, finger); }
  void Up(Vec2 p, int finger = 0) { Send(Input::RawKind::Up, p, finger); }
  void Tap(Vec2 p, int finger = 0) {
    Down(p, finger);
    Up(p, finger);
  }
  void Send(Input::RawKind kind, Vec2 p, int finger) {
    engine.input().Queue(kind, finger, p);
    Frame();
  }
  /// Screen point (pixels, origin bottom-left) of the screen's centre plus offset.
  static Vec2 Center(Vec2 offset = {0, 0}) { return Vec2{kWidth / 2.0f, kHeight / 2.0f} + offset; }

  Engine engine;
};

}  // namespace engine::test
