#pragma once
// The store's controls: the close button, the label naming the page, one page of tiles per
// kind of look (buckets, balls, walls, in that order) on a snapping page scroller with a dot per
// page and a button to each side of the dots, and the coin balance. Main thread only.

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "screens/framework/basic_view.h"
#include "screens/framework/button_bindings.h"

namespace engine {
class Button;
class Image;
class PageScroller;
class Text;
class Transform;
}  // namespace engine

class StoreMenuView : public BasicView {
 public:
  engine::Weak<engine::Button> btnClose;
  /// Names the page on screen.
  engine::Weak<engine::Text> txtStoreType;
  /// The pages' containers: page k holds the tiles of ItemType k.
  std::vector<engine::Weak<engine::Transform>> panels;
  engine::Weak<engine::PageScroller> scrollSnap;
  engine::Weak<engine::Text> txtCoins;
  /// One dot per page; the shown page's is lit.
  std::vector<engine::Weak<engine::Image>> imgPageDots;
  /// Turn to the page before and after the one shown.
  engine::Weak<engine::Button> btnPreviousPage;
  engine::Weak<engine::Button> btnNextPage;

  /// "BUCKETS" for BUCKET, "BALLS" for BALL, "WALLS" for any other value.
  void SetPanelType(ItemType type);
  /// "{0}" of the balance.
  void SetCoins(int coins);
  /// Nothing.
  void Init() {}

  /// Binds the page buttons; each frame the dot of the page the scroller shows or settles on is
  /// lit, and a page button with no page on its side is dimmed and takes no touch.
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroy() override;

  std::string className() const override { return "StoreMenuView"; }

 private:
  void TurnPage(int step);
  void LightDot(int page);

  ButtonBindings _pageButtons;
  int _litDot = -1;
};
