#pragma once
// Horizontal pages that a finger swipes and that snap into place. The pages are the active
// children of the content object (content, or the scroller's first child when none is set);
// the scroller lays each page over its own rect, side by side, and moves the content. A drag
// moves the content with the finger; on release it settles on the nearest page, or on the next
// page in the swipe's direction when the swipe was fast. Settling runs on real time, so it
// also works while the game is paused. Pages outside the scroller's rect are not shown or hit
// while clipPages is set.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/callback_list.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/layout_controller.h"

namespace engine {

class RectTransform;
class SceneObject;

class PageScroller : public Behaviour, public DragHandler, public LayoutController {
 public:
  /// The object whose children are the pages.
  Weak<RectTransform> content;
  /// Seconds of real time the settling takes.
  float snapDuration = 0.25f;
  /// Release speed (UI units per second) above which a swipe goes to the next page.
  float fastSwipeSpeed = 500;
  bool clipPages = true;
  /// Raised with the page's index when a different page is chosen (on release or GoToPage).
  CallbackList<int> onPageSelected;

  int pageCount() const;
  /// The page shown, or the one being settled on (the nearest one while dragging).
  int currentPage() const;
  /// Scroll position in pages (1.5 is half-way between the second and third page).
  float pagePosition() const { return _pagePos; }
  bool isDragging() const { return _dragging; }
  bool isSettling() const { return _snapping; }
  /// Goes to page index, settling over snapDuration when animate, at once otherwise. An index
  /// outside the pages is clamped to them with a warning.
  void GoToPage(int index, bool animate = true);

  void LayoutChildren(const Rect& ownRect) override;
  bool ClipsChildren() const override { return clipPages; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnFrame() override;

  std::string className() const override { return "PageScroller"; }

 private:
  struct Sample {
    double time;
    float x;
  };
  SceneObject* contentObject() const;
  std::vector<SceneObject*> pages() const;
  int Clamp(int index) const;
  void SettleOn(int index, bool animate);
  float unitsPerPixel() const;

  float _pagePos = 0;
  float _pageWidth = 0;
  bool _dragging = false;
  int _dragFinger = -1;
  float _dragStartPos = 0, _dragStartX = 0;
  int _dragStartPage = 0;
  std::vector<Sample> _samples;
  bool _snapping = false;
  float _snapFrom = 0, _snapT = 0;
  int _target = 0;
  int _announced = 0;
};

}  // namespace engine
