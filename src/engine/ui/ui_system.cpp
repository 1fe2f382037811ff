/*
 * Turns the engine's touches into presses, clicks, drags and text focus for the UI, draws the
 * canvases, and tells automation which controls and texts can be reached or seen. All of this goes
 * through one ordered list of root canvases: drawing takes it back to front and hit tests take it
 * front to back, so what is drawn on top is hit first. Each finger has a record made on its press,
 * consulted on every move and erased on release. That record fixes which object gets the click or
 * drag, wherever the finger wanders afterwards. Scene objects are held weakly between frames
 * because handlers may destroy them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/automation/automation.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/pixel_origin.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"
#include "engine/ui/canvas.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Only a Behaviour can be inactive or disabled here; any other component counts as live.
bool IsLive(const Component& c) {
  const Behaviour* b = c.asBehaviour();
  return !b || b->isActiveAndEnabled();
}

/// The nearest object at or above `from` that has a live component of kind T.
template <typename T>
SceneObject* FindHandler(SceneObject* from) {
  // An object whose only handlers of this kind are disabled is passed over, so the event goes to
  // an ancestor instead of being swallowed.
  for (SceneObject* o = from; o; o = o->parent())
    for (auto& c : o->components())
      if (ComponentCast<T>(c.get()) && IsLive(*c)) return o;
  return nullptr;
}

/// Calls f on every live component of kind T on the object; safe when f changes the scene.
template <typename T, typename F>
void ForEachHandler(SceneObject* object, F&& f) {
  if (!object) return;
  // Handlers are gathered before the first call because f may add, remove or destroy components,
  // which would break a loop over the object's own list. The life token then skips a handler
  // destroyed by an earlier one. Liveness is not tested again, so a handler disabled by an earlier
  // one is still called.
  std::vector<std::pair<T*, std::weak_ptr<void>>> handlers;
  for (auto& c : object->components())
    if (auto* h = ComponentCast<T>(c.get()); h && IsLive(*c))
      handlers.emplace_back(h, c->lifeToken());
  for (auto& [h, token] : handlers)
    if (!token.expired()) f(*h);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine) {
  // The callbacks capture this, so they must not outlive this object; the destructor takes them
  // out again, which needs the engine's automation to still exist then.
  Automation& automation = engine.automation();
  automation.SetControlLocator(
      [this](const std::string& name, int k) { return LocateControl(name, k); });
  automation.AddStateContributor(
      "controls", [this](nlohmann::json& state) { state["controls"] = ControlNames(); });
  automation.AddStateContributor(
      "texts", [this](nlohmann::json& state) { state["texts"] = VisibleTexts(); });
}

UiSystem::~UiSystem() {
  Automation& automation = _engine.automation();
  automation.SetControlLocator(nullptr);
  automation.RemoveStateContributor("controls");
  automation.RemoveStateContributor("texts");
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // A canvas listed twice would be drawn and hit-tested twice.
  for (auto& c : _canvases)
    if (c.get() == &canvas) return;
  _canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Also drops entries whose canvas has since been destroyed.
  std::erase_if(_canvases, [&](const Weak<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> out;
  // Nested canvases stay registered but are left out here.
  for (auto& c : _canvases)
    if (Canvas* canvas = c.get(); canvas && canvas->isRoot()) out.push_back(canvas);
  // Stability matters: canvases with equal sortOrder keep their registration order, so the one
  // added later is drawn over the earlier one, in the same way every frame.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

std::vector<UiRaycastResult> UiSystem::RaycastAll(Vec2 screenPoint) const {
  std::vector<UiRaycastResult> hits;
  auto list = canvases();
  // Walks the back-to-front list in reverse, so hits.front() is the topmost element over all
  // canvases.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    UiRaycaster::Raycast(**it, screenPoint, hits);
  return hits;
}

bool UiSystem::IsPointOverUI(Vec2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

bool UiSystem::IsPointerOverUI(int fingerId) const {
  // A finger that the input does not currently report is over nothing.
  for (const Touch& t : _engine.input().touches())
    if (t.fingerId == fingerId) return IsPointOverUI(t.position);
  return false;
}

bool UiSystem::IsPointerOverUI() const {
  for (const Touch& t : _engine.input().touches())
    if (IsPointOverUI(t.position)) return true;
  return false;
}

void UiSystem::TypeText(const std::string& utf8) {
  // Input is dropped when no field has focus or the focused one is not interactable; focus itself
  // is left as it is.
  if (InputField* f = focusedField(); f && f->IsInteractable()) f->Append(utf8);
}

void UiSystem::Backspace() {
  if (InputField* f = focusedField(); f && f->IsInteractable()) f->Backspace();
}

void UiSystem::Focus(InputField* field) {
  InputField* old = _focused.get();
  if (old == field) return;
  // Both the focus and the fields' flags are updated before onEndEdit is raised, so a listener
  // that asks for the focused field, or moves the focus again, works from the new state.
  _focused.Reset(field);
  if (field) field->_focused = true;
  if (old) {
    old->_focused = false;
    old->onEndEdit.Raise(old->text());
  }
}

float UiSystem::dragThreshold() const {
  const ScreenInfo& s = _engine.screen();
  // 1.2% of the shorter screen side, but at least 8 pixels: 1080 x 1920 gives 12.96, while a
  // shorter side of 600 would give 7.2 and is raised to 8.
  return std::max(8.0f, 0.012f * static_cast<float>(std::min(s.width, s.height)));
}

PointerEvent UiSystem::EventFor(const Touch& touch, const Pointer& pointer) const {
  PointerEvent e;
  e.fingerId = touch.fingerId;
  e.position = touch.position;
  e.pressPosition = pointer.pressPosition;
  // Correct only while lastPosition still holds the previous event's place, which is why Move
  // updates it last.
  e.delta = touch.position - pointer.lastPosition;
  e.realTime = _engine.clock().realTime();
  return e;
}

void UiSystem::Down(const Touch& touch) {
  auto hits = RaycastAll(touch.position);
  SceneObject* top = hits.empty() ? nullptr : hits.front().object;
  Pointer p;
  // Press and drag targets are looked up separately from the same top element, so a button inside
  // a scroller can receive the press while the scroller stands ready for the drag.
  SceneObject* press = FindHandler<PointerClickHandler>(top);
  p.press.Reset(press);
  p.drag.Reset(FindHandler<DragHandler>(top));
  p.pressPosition = p.lastPosition = touch.position;
  // Pressing anything but the focused field's own object, empty space included, ends the editing.
  if (InputField* f = focusedField(); f && &f->object() != press) Focus(nullptr);
  ForEachHandler<PointerClickHandler>(
      press, [](PointerClickHandler& h) { h.OnPointerPressChanged(true); });
  _pointers[touch.fingerId] = p;
}

void UiSystem::Move(const Touch& touch) {
  auto it = _pointers.find(touch.fingerId);
  if (it == _pointers.end()) return;
  Pointer& p = it->second;
  // Distance is measured from the press point, not from the last event, so a slow drag adds up
  // until it passes the threshold.
  if (p.drag && !p.dragging && (touch.position - p.pressPosition).Length() > dragThreshold()) {
    // One finger at a time drags an object. A second finger on it keeps its press and can still
    // click; as the test is repeated on each move, it can take over the drag once the first has
    // lifted.
    bool taken = std::any_of(_pointers.begin(), _pointers.end(), [&](const auto& other) {
      return other.second.dragging && other.second.drag.get() == p.drag.get();
    });
    if (!taken) {
      p.dragging = true;
      // A swipe is not a press: the control under the finger lets go without a click.
      ForEachHandler<PointerClickHandler>(
          p.press.get(), [](PointerClickHandler& h) { h.OnPointerPressChanged(false); });
      // With the press forgotten, Up returns before its click test.
      p.press.Reset(nullptr);
      PointerEvent e = EventFor(touch, p);
      e.position = p.pressPosition;  // the drag starts where the finger went down
      ForEachHandler<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnBeginDrag(e); });
    }
  }
  // Also runs in the call that began the drag, so OnBeginDrag at the press point is followed at
  // once by OnDrag at the finger's real position, and the travel used up by the threshold is not
  // lost. Stationary touches come here too, so handlers hear OnDrag while the finger rests.
  if (p.dragging) {
    PointerEvent e = EventFor(touch, p);
    ForEachHandler<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnDrag(e); });
  }
  p.lastPosition = touch.position;
}

void UiSystem::Up(const Touch& touch, bool click) {
  auto it = _pointers.find(touch.fingerId);
  if (it == _pointers.end()) return;
  // Copied and erased first, so the handlers below run with this finger already gone from the
  // table.
  Pointer p = it->second;
  _pointers.erase(it);
  PointerEvent e = EventFor(touch, p);
  if (p.dragging)
    ForEachHandler<DragHandler>(p.drag.get(), [&](DragHandler& h) { h.OnEndDrag(e); });
  // Null when nothing took the press, when a drag replaced it, or when the object was destroyed in
  // the meantime.
  SceneObject* press = p.press.get();
  if (!press) return;
  ForEachHandler<PointerClickHandler>(
      press, [](PointerClickHandler& h) { h.OnPointerPressChanged(false); });
  if (!click) return;
  // A fresh hit test, made after the release callbacks so that it sees their changes. The
  // comparison is between handler objects, not elements: going down on a button's label and up on
  // its background is still a click.
  auto hits = RaycastAll(touch.position);
  SceneObject* over =
      FindHandler<PointerClickHandler>(hits.empty() ? nullptr : hits.front().object);
  if (over == press)
    ForEachHandler<PointerClickHandler>(press,
                                        [&](PointerClickHandler& h) { h.OnPointerClick(e); });
}

void UiSystem::UiInput() {
  // A copy, so the loop and the clean-up below see the same touches whatever the handlers do.
  std::vector<Touch> touches = _engine.input().touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        Down(t);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(t);
        break;
      case TouchPhase::Ended:
        Up(t, true);
        break;
      case TouchPhase::Cancelled:
        Up(t, false);
        break;
    }
  }
  // A finger the input no longer reports has gone without an end (the host lost it).
  std::erase_if(_pointers, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(),
                        [&](const Touch& t) { return t.fingerId == entry.first; });
  });
}

void UiSystem::PrepareRender() {
  for (Canvas* canvas : canvases()) {
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      // Comes before the opacity test, so an element that is itself fully transparent still gets
      // its state updated; its descendants are not visited. It also comes before Prepare, which
      // then sees the state's effect on this object's graphics.
      ForEachHandler<Selectable>(node.object,
                                 [&](Selectable& s) { s.UpdateVisual(node.interactable); });
      if (node.alpha <= 0) return false;  // nothing below shows
      for (auto& c : node.object->components()) {
        auto* graphic = ComponentCast<Graphic>(c.get());
        if (graphic && graphic->enabled() && graphic->shown()) graphic->Prepare(node);
      }
      return true;
    });
  }
}

void UiSystem::Render() {
  Graphics* g = _engine.graphics();
  if (!g) return;
  // Mirrors the clip last given to the surface, across elements and canvases, so SetClip is called
  // only on a change.
  bool clipped = false;
  Rect clip;
  for (Canvas* canvas : canvases()) {
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      if (node.alpha <= 0) return false;  // nothing below shows
      // The rects are compared only when the node is clipped, since clip has no meaning otherwise.
      if (node.clipped != clipped || (node.clipped && !(node.clip == clip))) {
        clipped = node.clipped;
        clip = node.clip;
        // An empty clip means "no limit" to the surface, so keep a one-pixel sliver instead.
        Rect r = FlipPixelOrigin(clip, static_cast<float>(_engine.screen().height));
        // The sliver lies outside the surface, at -10, -10, so a fully clipped element shows
        // nothing at all.
        if (clipped && (r.width < 1 || r.height < 1)) r = {-10, -10, 1, 1};
        g->SetClip(clipped ? r : Rect{});
      }
      for (auto& c : node.object->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->enabled() && graphic->shown()) graphic->Draw(*g, node);
      }
      return true;
    });
  }
  // Lifts the last clip so that it does not limit whatever is drawn next.
  if (clipped) g->SetClip({});
}

std::vector<UiSystem::Control> UiSystem::ReachableControls() const {
  std::vector<Control> out;
  const ScreenInfo& screen = _engine.screen();
  Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
  for (Canvas* canvas : canvases()) {
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      // Opacity and touch blocking pass down from the groups above, so nothing below such a node
      // could be reached either.
      if (node.alpha <= 0 || !node.blocksRaycasts) return false;
      for (auto& c : node.object->components()) {
        auto* s = ComponentCast<Selectable>(c.get());
        if (!s || !s->enabled() || !s->interactable || !node.interactable) continue;
        Vec2 center = node.toScreen.Apply(node.local.center());
        if (!screenRect.Contains(center) || (node.clipped && !node.clip.Contains(center))) continue;
        // Repeats the lookup that Down makes, at the control's centre, so a control is listed only
        // if a touch there would really press it. A hit on a child label counts, as the search
        // climbs to the control. This costs a full hit test for each candidate.
        auto hits = RaycastAll(center);
        if (FindHandler<PointerClickHandler>(hits.empty() ? nullptr : hits.front().object) !=
            node.object)
          continue;  // covered by something else, or nothing of it takes touches
        out.push_back({node.object->name(), center, node.object});
        // One entry per object, even when it carries several controls.
        break;
      }
      return true;
    });
  }
  return out;
}

std::optional<Vec2> UiSystem::LocateControl(const std::string& name, int k) const {
  if (k < 1) return std::nullopt;
  // k counts from 1 among controls of that name, since --k runs only when the name matches. With
  // Play, Shop, Play and k = 2, the first Play brings k to 1, Shop leaves it, and the second Play
  // brings it to 0 and is returned.
  for (const Control& c : ReachableControls())
    if (c.name == name && --k == 0) return c.center;
  return std::nullopt;
}

std::vector<std::string> UiSystem::ControlNames() const {
  // Duplicate names are kept, in the order LocateControl counts them.
  std::vector<std::string> names;
  for (const Control& c : ReachableControls()) names.push_back(c.name);
  return names;
}

std::vector<SceneObject*> UiSystem::ControlObjects() const {
  std::vector<SceneObject*> objects;
  for (const Control& c : ReachableControls()) objects.push_back(c.object);
  return objects;
}

nlohmann::json UiSystem::VisibleTexts() const {
  // Starts as an array so that a screen without texts yields an empty list rather than null.
  nlohmann::json list = nlohmann::json::array();
  const ScreenInfo& screen = _engine.screen();
  for (Canvas* canvas : canvases()) {
    UiTree::Walk(*canvas, [&](const UiNode& node) {
      if (node.alpha <= 0) return false;
      for (auto& c : node.object->components()) {
        auto* t = ComponentCast<Text>(c.get());
        if (!t || !t->enabled() || !t->shown() || t->text.empty() || t->color.a <= 0) continue;
        Rect b = UiTree::ScreenBounds(node);
        // Drops only texts wholly off screen; one that is partly visible stays. Being covered by
        // another element is not tested.
        if (b.xMax() < 0 || b.yMax() < 0 || b.x > screen.width || b.y > screen.height) continue;
        if (node.clipped && UiTree::Intersect(b, node.clip).width <= 0) continue;
        list.push_back({{"name", node.object->name()}, {"text", t->text}});
      }
      return true;
    });
  }
  return list;
}

}  // namespace engine
