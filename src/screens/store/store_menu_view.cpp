/*
 * Keeps the store's page dots and page buttons in step with the scroller. Every frame the
 * scroller's current page goes to LightDot, which repaints only when that page differs from the
 * last one lit. TurnPage asks the scroller to move and touches no dot itself, so a button press
 * and a swipe reach the dots by the same path.
 */
#include "screens/store/store_menu_view.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/text.h"

namespace {

constexpr engine::Color kDotLit{1, 1, 1, 1};
constexpr engine::Color kDotDim{1, 1, 1, 0.3f};

}  // namespace

void StoreMenuView::SetPanelType(ItemType type) {
  engine::Text* text = txtStoreType.get();
  if (!text) return;
  switch (type) {
    case ItemType::BUCKET:
      text->text = "BUCKETS";
      break;
    case ItemType::BALL:
      text->text = "BALLS";
      break;
    default:
      text->text = "WALLS";
      break;
  }
}

void StoreMenuView::SetCoins(int coins) {
  if (engine::Text* text = txtCoins.get()) text->text = std::to_string(coins);
}

void StoreMenuView::OnFirstFrame() {
  // The page buttons belong to the view alone: they only move the scroller, whose own
  // page-selected event tells the screen.
  _pageButtons.Add(btnPreviousPage, [this] { TurnPage(-1); });
  _pageButtons.Add(btnNextPage, [this] { TurnPage(+1); });
}

void StoreMenuView::OnFrame() {
  if (engine::PageScroller* scroller = scrollSnap.get()) LightDot(scroller->currentPage());
}

void StoreMenuView::OnDestroy() { _pageButtons.RemoveAll(); }

void StoreMenuView::TurnPage(int step) {
  engine::PageScroller* scroller = scrollSnap.get();
  if (!scroller) return;
  // There is no wrap-around: on page 2 of 3, a step of +1 gives 3, which fails the range check and
  // leaves the scroller alone.
  const int page = scroller->currentPage() + step;
  if (page >= 0 && page < scroller->pageCount()) scroller->GoToPage(page);
}

void StoreMenuView::LightDot(int page) {
  // _litDot starts at -1, so page 0 still counts as a change on the first frame and gets painted.
  if (page == _litDot) return;
  _litDot = page;
  for (size_t i = 0; i < imgPageDots.size(); ++i)
    if (engine::Image* dot = imgPageDots[i].get())
      dot->color = static_cast<int>(i) == page ? kDotLit : kDotDim;
  // A page button with no page on its side is dimmed and takes no touch.
  const engine::PageScroller* scroller = scrollSnap.get();
  // With three pages last is 2: page 0 enables only the next button, page 1 both, page 2 only the
  // previous one.
  const int last = scroller ? scroller->pageCount() - 1 : 0;
  if (engine::Button* previous = btnPreviousPage.get()) previous->interactable = page > 0;
  if (engine::Button* next = btnNextPage.get()) next->interactable = page < last;
}
