#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/page_scroller.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class PageScrollerTest : public UiFixture {
 protected:
  void SetUp() override {
    SceneObject& canvas = MakeCanvas();
    SceneObject& viewport = MakeElement("Pages", canvas, {0, 0}, {kWidth, 300});
    viewport.Add<Image>().color = Color::Clear();  // takes the touches between buttons
    scroller = &viewport.Add<PageScroller>();
    SceneObject& content = MakeElement("Content", viewport, {0, 0}, {0, 0});
    scroller->content = content.Get<RectTransform>();
    for (int i = 0; i < 3; ++i) {
      SceneObject& page = MakeElement("Page" + std::to_string(i), content, {0, 0}, {0, 0});
      Button& b = MakeButton("Level", page, {0, 0}, {120, 120});
      b.onClick.Add(this, [this, i] { clicked.push_back(i); });
    }
    scroller->onPageSelected.Add(this, [this](int page) { selected.push_back(page); });
  }
  /// Drags finger 0 from x0 to x1 at the screen's middle height in `frames` equal steps,
  /// holds still for `hold` frames, then lifts it.
  void Swipe(float x0, float x1, int frames, int hold = 0) {
    float y = kHeight / 2.0f;
    Down({x0, y});
    for (int i = 1; i <= frames; ++i) Move({x0 + (x1 - x0) * i / frames, y});
    for (int i = 0; i < hold; ++i) Frame();
    Up({x1, y});
  }
  void Settle() {
    for (int i = 0; i < 30; ++i) Frame();
  }
  PageScroller* scroller = nullptr;
  std::vector<int> selected, clicked;
};

TEST_F(PageScrollerTest, SlowDragSnapsToNearestPageAndRaisesEvent) {
  // 60% of a page to the left, slowly, then held: the next page is nearer.
  Swipe(230, 230 - 0.6f * kWidth, 40, 10);
  EXPECT_EQ(scroller->currentPage(), 1) << "settling on page 1 already";
  EXPECT_EQ(selected, std::vector<int>{1});
  EXPECT_TRUE(scroller->isSettling());
  Settle();
  EXPECT_FALSE(scroller->isSettling());
  EXPECT_FLOAT_EQ(scroller->pagePosition(), 1.0f);
  // The second page's button now sits in the middle of the screen.
  Tap(Center());
  EXPECT_EQ(clicked, std::vector<int>{1});
}

TEST_F(PageScrollerTest, ShortSlowDragSnapsBack) {
  Swipe(200, 200 - 0.3f * kWidth, 40, 10);
  EXPECT_EQ(scroller->currentPage(), 0);
  Settle();
  EXPECT_FLOAT_EQ(scroller->pagePosition(), 0.0f);
  EXPECT_TRUE(selected.empty()) << "no page change, no event";
}

TEST_F(PageScrollerTest, FastShortSwipeGoesToNextPage) {
  Swipe(200, 150, 2);  // 50 px in two frames: well past the fast-swipe speed
  EXPECT_EQ(scroller->currentPage(), 1);
  Settle();
  EXPECT_FLOAT_EQ(scroller->pagePosition(), 1.0f);
  Swipe(100, 150, 2);
  Settle();
  EXPECT_EQ(scroller->currentPage(), 0);
  EXPECT_EQ(selected, (std::vector<int>{1, 0}));
}

TEST_F(PageScrollerTest, FastSwipePastLastPageStaysOnIt) {
  scroller->GoToPage(2, false);
  Swipe(200, 150, 2);
  Settle();
  EXPECT_EQ(scroller->currentPage(), 2);
  EXPECT_FLOAT_EQ(scroller->pagePosition(), 2.0f);
}

TEST_F(PageScrollerTest, SwipeStartingOnAButtonDoesNotClickIt) {
  Swipe(kWidth / 2.0f, kWidth / 2.0f - 160, 8, 10);
  Settle();
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(scroller->currentPage(), 1);
}

TEST_F(PageScrollerTest, GoToPageAnimatesOnRealTimeAndClampsBadIndex) {
  Time().SetTimeScale(0);  // paused game: the pages still settle
  scroller->GoToPage(2, true);
  EXPECT_EQ(scroller->currentPage(), 2);
  Frame();
  float mid = scroller->pagePosition();
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 2.0f);
  Settle();
  EXPECT_FLOAT_EQ(scroller->pagePosition(), 2.0f);
  scroller->GoToPage(7, false);
  EXPECT_EQ(scroller->currentPage(), 2);
  scroller->GoToPage(-1, false);
  EXPECT_EQ(scroller->currentPage(), 0);
  EXPECT_EQ(selected, (std::vector<int>{2, 0}));
}

TEST_F(PageScrollerTest, PagesOutsideTheViewportAreNotHit) {
  // Page 1's button lies one page width to the right, off the viewport: not reachable.
  EXPECT_TRUE(UiSystem::Current()->RaycastAll(Center({kWidth, 0})).empty());
  scroller->GoToPage(1, false);
  Tap(Center());
  EXPECT_EQ(clicked, std::vector<int>{1});
}

}  // namespace
}  // namespace engine::test
