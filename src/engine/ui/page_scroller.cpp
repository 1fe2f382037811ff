/*
 * Turns finger movement and page requests into one scroll position, _pagePos, counted in pages,
 * from which LayoutChildren places the content. OnBeginDrag records the start, OnDrag moves the
 * position and collects samples, and OnEndDrag picks a page from the position and the release
 * speed. Both OnEndDrag and GoToPage finish in SettleOn, which either jumps or starts the settling
 * that OnFrame carries on. Drags move nothing until LayoutChildren has stored a page width above
 * zero.
 */
#include "engine/ui/page_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {
constexpr double kVelocityWindow = 0.1;  // seconds of drag that set the release speed
constexpr float kOverscroll = 0.35f;     // share of the finger's movement past the ends
}  // namespace

SceneObject* PageScroller::contentObject() const {
  if (RectTransform* c = content.get()) return &c->object();
  const auto& children = object().children();
  return children.empty() ? nullptr : children.front();
}

std::vector<SceneObject*> PageScroller::pages() const {
  std::vector<SceneObject*> out;
  if (SceneObject* c = contentObject())
    for (SceneObject* page : c->children())
      if (page->activeSelf() && !page->destroyed()) out.push_back(page);
  return out;
}

int PageScroller::pageCount() const { return static_cast<int>(pages().size()); }

int PageScroller::Clamp(int index) const {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; without pages the answer is 0.
  return std::clamp(index, 0, std::max(0, pageCount() - 1));
}

int PageScroller::currentPage() const {
  if (_snapping) return _target;
  return Clamp(static_cast<int>(std::lround(_pagePos)));
}

void PageScroller::GoToPage(int index, bool animate) {
  int n = pageCount();
  if (n == 0) {
    Log::Warning("PageScroller '{}': GoToPage({}) without pages", object().name(), index);
    return;
  }
  if (index < 0 || index >= n)
    Log::Warning("PageScroller '{}': page {} is outside 0..{}; clamped", object().name(), index,
                 n - 1);
  SettleOn(Clamp(index), animate);
}

void PageScroller::SettleOn(int index, bool animate) {
  _target = index;
  if (animate && snapDuration > 0 && std::abs(_pagePos - index) > 1e-4f) {
    _snapping = true;
    _snapFrom = _pagePos;
    _snapT = 0;
  } else {
    _snapping = false;
    _pagePos = static_cast<float>(index);
  }
  // _announced starts at 0, so settling on page 0 first raises nothing. The event comes when the
  // page is chosen, not when the movement ends, and last, so a listener that calls GoToPage finds
  // the state complete.
  if (index != _announced) {
    _announced = index;
    onPageSelected.Raise(index);
  }
}

void PageScroller::OnFrame() {
  if (!_snapping) return;
  _snapT += Time().unscaledDeltaTime() / snapDuration;
  if (_snapT >= 1) {
    _snapping = false;
    _pagePos = static_cast<float>(_target);
    return;
  }
  // Half-way through the time, 1 - 0.5^3 = 0.875 of the distance is already covered.
  float eased = 1 - std::pow(1 - _snapT, 3.0f);  // out-cubic: quick start, soft landing
  _pagePos = Lerp(_snapFrom, static_cast<float>(_target), eased);
}

void PageScroller::LayoutChildren(const Rect& ownRect) {
  _pageWidth = ownRect.width;
  SceneObject* c = contentObject();
  if (!c) return;
  std::vector<SceneObject*> list = pages();
  // Clamped only at rest, for when pages have gone away; a drag or a settling may still be past
  // the ends.
  if (!_dragging && !_snapping && !list.empty())
    _pagePos = std::clamp(_pagePos, 0.0f, static_cast<float>(list.size() - 1));
  // Position 1.5 with pages 400 wide puts the content at -600, so page 1 starts at -200 and page 2
  // at 200.
  if (RectTransform* rt = c->Get<RectTransform>())
    rt->Set({0, 0}, {1, 1}, {0, 0}, {-_pagePos * _pageWidth, 0}, {0, 0});
  for (size_t i = 0; i < list.size(); ++i)
    if (RectTransform* rt = list[i]->Get<RectTransform>())
      rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {static_cast<float>(i) * _pageWidth, 0}, {0, 0});
}

float PageScroller::unitsPerPixel() const {
  RectTransform* rt = object().Get<RectTransform>();
  float scale = rt ? rt->canvasScale() : 1.0f;
  return scale > 0 ? 1 / scale : 1;
}

void PageScroller::OnBeginDrag(const PointerEvent& event) {
  if (_dragging || pageCount() == 0) return;
  _dragging = true;
  // Cleared before currentPage() is asked, so that it answers the page nearest to where the finger
  // caught the content, not the old target.
  _snapping = false;
  _dragFinger = event.fingerId;
  _dragStartPos = _pagePos;
  _dragStartX = event.position.x;
  _dragStartPage = currentPage();
  _samples = {{event.realTime, event.position.x}};
}

void PageScroller::OnDrag(const PointerEvent& event) {
  if (!_dragging || event.fingerId != _dragFinger || _pageWidth <= 0) return;
  float moved = (event.position.x - _dragStartX) * unitsPerPixel() / _pageWidth;
  // A finger moving left lowers x and raises the position: 100 units left on a 400 wide page adds
  // 0.25.
  float pos = _dragStartPos - moved;
  float last = static_cast<float>(std::max(0, pageCount() - 1));
  // Past the first or last page the content follows the finger only partly.
  if (pos < 0) pos *= kOverscroll;
  // With last = 2, a position of 2.4 becomes 2 + 0.4 * 0.35 = 2.14.
  if (pos > last) pos = last + (pos - last) * kOverscroll;
  _pagePos = pos;
  _samples.push_back({event.realTime, event.position.x});
  // The oldest sample goes once the next one is old enough to span the window. Two always stay, so
  // a finger that rested before lifting is measured over its rest and gives a low speed.
  while (_samples.size() > 2 && event.realTime - _samples[1].time >= kVelocityWindow)
    _samples.erase(_samples.begin());
}

void PageScroller::OnEndDrag(const PointerEvent& event) {
  if (!_dragging || event.fingerId != _dragFinger) return;
  // Takes in the release position as the last sample; must come before _dragging is cleared, or
  // OnDrag would return at once.
  OnDrag(event);
  _dragging = false;
  float speed = 0;  // UI units per second, positive to the right
  if (_samples.size() >= 2) {
    const Sample& a = _samples.front();
    const Sample& b = _samples.back();
    if (b.time > a.time)
      speed = static_cast<float>((b.x - a.x) / (b.time - a.time)) * unitsPerPixel();
  }
  int target = Clamp(static_cast<int>(std::lround(_pagePos)));
  // A fast swipe goes at least one page on from where the drag began.
  if (speed < -fastSwipeSpeed) target = Clamp(std::max(target, _dragStartPage + 1));
  if (speed > fastSwipeSpeed) target = Clamp(std::min(target, _dragStartPage - 1));
  SettleOn(target, true);
}

}  // namespace engine
