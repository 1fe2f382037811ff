#pragma once
// The UI's engine system: touch handling in the UI input phase (presses, clicks, drags,
// focus of input fields) and drawing of every root canvas in the render phase, after the
// world. It also answers the automation driver: where a named control is, which controls can
// be pressed, and which texts are shown.
//
// Touches: a finger going down presses the nearest object (from the element hit upwards) that
// has a PointerClickHandler; coming up over that same object clicks it. A finger that moves
// past the drag threshold over a DragHandler (page scroller) drags it instead and presses
// nothing.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

class Canvas;
class Engine;
class InputField;
class SceneObject;
struct Touch;

class UiSystem : public EngineSystem {
 public:
  /// Registers the control locator and the "controls" and "texts" state keys with the
  /// engine's automation.
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  /// Root canvases in drawing order (ascending sortOrder, then creation order).
  std::vector<Canvas*> canvases() const;

  /// Every element under the point (pixels, origin bottom-left) that receives touches, front
  /// to back across all canvases.
  std::vector<UiRaycastResult> RaycastAll(Vec2 screenPoint) const;
  /// Some element that receives touches is under the point (pixels, origin bottom-left).
  bool IsPointOverUI(Vec2 screenPoint) const;
  /// The finger's current touch (this frame) is over such an element.
  bool IsPointerOverUI(int fingerId) const;
  /// Any current touch is over such an element.
  bool IsPointerOverUI() const;

  /// Text typed by the player (UTF-8 from the host's text events) for the focused field.
  void TypeText(const std::string& utf8);
  /// The player's backspace key for the focused field.
  void Backspace();
  /// The field accepting typed text, or nullptr; the host starts the platform's text input
  /// while there is one.
  InputField* focusedField() const { return _focused.get(); }
  /// Focuses a field (nullptr: none); the one focused before ends its editing.
  void Focus(InputField* field);

  /// Centre (pixels, origin bottom-left) of the k-th (from 1, hierarchy order) control named
  /// name that a touch would reach now: active, enabled and interactable, below panel groups
  /// that are visible (opacity above 0), interactable and block touches, its centre on screen
  /// and not covered by another element.
  std::optional<Vec2> LocateControl(const std::string& name, int k) const;
  /// Names of those controls in hierarchy order.
  std::vector<std::string> ControlNames() const;
  /// The objects of those controls, in the same order.
  std::vector<SceneObject*> ControlObjects() const;
  /// {name, text} of every shown, non-empty Text on screen, in hierarchy order.
  nlohmann::json VisibleTexts() const;

  void UiInput() override;
  /// Updates every control's tint and lays out every text that would be drawn.
  void PrepareRender() override;
  void Render() override;

 private:
  struct Pointer {
    Weak<SceneObject> press;
    Weak<SceneObject> drag;
    bool dragging = false;
    Vec2 pressPosition;
    Vec2 lastPosition;
  };
  struct Control {
    std::string name;
    Vec2 center;  // pixels, origin bottom-left
    SceneObject* object = nullptr;
  };
  void Down(const Touch& touch);
  void Move(const Touch& touch);
  void Up(const Touch& touch, bool click);
  PointerEvent EventFor(const Touch& touch, const Pointer& pointer) const;
  std::vector<Control> ReachableControls() const;
  float dragThreshold() const;

  Engine& _engine;
  std::vector<Weak<Canvas>> _canvases;
  std::map<int, Pointer> _pointers;
  Weak<InputField> _focused;
};

}  // namespace engine
