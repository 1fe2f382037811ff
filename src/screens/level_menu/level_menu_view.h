#pragma once
// The level menu's controls: the mode as its title, the band of the page on screen, one page
// per band on a snapping page scroller (each page lays out the level buttons put under it), the
// home button, and the page marks under the pages. Main thread only.

#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/core/component.h"
#include "screens/framework/basic_view.h"

namespace engine {
class Button;
class Image;
class PageScroller;
class RectTransform;
class Text;
}  // namespace engine

class LevelMenuView : public BasicView {
 public:
  /// The play mode.
  engine::Weak<engine::Text> txtTitle;
  /// The band of the page on screen.
  engine::Weak<engine::Text> txtLevelType;
  /// One container per page; page i holds the buttons of the mode's i-th band.
  std::vector<engine::Weak<engine::RectTransform>> panels;
  /// Back to the main menu.
  engine::Weak<engine::Button> btnClose;
  /// The pages' scroller: the page it shows (or settles on) and its page-selected event.
  engine::Weak<engine::PageScroller> scrollSnap;
  /// The plate behind the band label, in the band's colour.
  engine::Weak<engine::Image> imgLevelType;
  /// One mark per page under the pages; the mark of the page on screen is lit.
  std::vector<engine::Weak<engine::Image>> imgPageMarks;

  /// Nothing to prepare: the controls come from the scene.
  void Init() {}
  /// "EASY" for EASY, "NORMAL" for NORMAL and "HARD" for any other value; the label's plate
  /// takes the band's colour.
  void SetPanelType(LevelType type);
  /// "NORMAL" for NORMAL and "REVERSE" for any other value.
  void SetLevelTitle(Mode mode);
  /// Lights the mark of that page and dims the others.
  void SetPageMark(int page);

  std::string className() const override { return "LevelMenuView"; }
};
