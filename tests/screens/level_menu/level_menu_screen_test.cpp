// The level menu on the whole game: a page of level buttons per band of the chosen mode, built
// afresh from the pool at every entry; the band label, title and background follow the page;
// a locked level only says so; an unlocked one becomes current and is entered under the
// transition overlay, which takes every further touch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_constants.h"
#include "core/pool_manager.h"
#include "data/level_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "log_capture.h"
#include "screens/level_menu/level_menu_controller.h"
#include "screens/level_menu/level_menu_view.h"
#include "screens/level_menu/level_select_view.h"
#include "screens/loading/loading_controller.h"
#include "screens/popup/popup_controller.h"
#include "screens/screen_fixture.h"

namespace {

namespace fs = std::filesystem;

// Walks the running game into the level menu by real taps, lets time pass, then compares the
// widgets on the pages with the level data held by the LevelManager singleton. That data is shared
// between test and game, so a test that wants other progress changes it before it enters, when the
// buttons are filled. The helpers use one index for both bands and pages: page 0 shows band 0, and
// the buttons on it stand in the order of that band's level list.
class LevelMenuScreenTest : public ScreenFixture {
 protected:
  LevelMenuController& menu() { return *manager().levelMenuController; }
  LevelMenuView& view() { return *menu().levelMenuView; }
  LevelManager& levels() { return *LevelManager::instance(); }
  engine::PageScroller& scroller() { return *view().scrollSnap; }
  std::string Title() { return view().txtTitle->text; }
  std::string BandLabel() { return view().txtLevelType->text; }
  engine::Color Background() { return eng.scenes().mainCamera()->backgroundColor(); }

  /// From the main menu to the level menu of a mode, faded in and taking touches.
  void EnterFromMainMenu(const char* modeButton) {
    // Half a second covers the fade out of the main menu and the fade in of this one. A failed
    // ASSERT leaves this helper only, so the calling test would run on from the wrong screen.
    Tap(ButtonOf(GameState::MainMenu, modeButton));
    Seconds(0.5f);
    ASSERT_EQ(state(), GameState::LevelMenu);
  }
  /// Home to the main menu, faded in and taking touches.
  void Home() {
    Tap(*view().btnClose);
    Seconds(0.5f);
    ASSERT_EQ(state(), GameState::MainMenu);
  }

  /// The level buttons laid out on page i, in sibling order.
  std::vector<LevelSelectView*> ButtonsOn(size_t page) {
    std::vector<LevelSelectView*> out;
    // Inactive children are passed over, so a button that is switched off but still parented to
    // the page does not count as laid out.
    for (engine::SceneObject* child : view().panels.at(page)->object().children())
      if (auto* button = child->Get<LevelSelectView>(); button && child->activeSelf())
        out.push_back(button);
    return out;
  }
  /// The level button showing this level, on the page of its band.
  LevelSelectView& TileOf(const LevelPtr& level) {
    // The search goes by position: the level's place in its band's list is taken as the place of
    // its button among the active ones on that page. Levels are compared as pointers, so a copy
    // with the same number or id is not a match.
    const auto& bands =
        level->mode == Mode::NORMAL ? levels().normalLevelData : levels().reverseLevelData;
    for (size_t page = 0; page < bands.size(); ++page)
      for (size_t i = 0; i < bands[page].levelList.size(); ++i)
        if (bands[page].levelList[i] == level) return *ButtonsOn(page).at(i);
    // A reference has to be returned even after the failure is recorded, so the first button of
    // the first page serves. With an empty first page at(0) throws instead.
    ADD_FAILURE() << "no button for level " << level->id;
    return *ButtonsOn(0).at(0);
  }
  LevelPtr NormalLevel(size_t band, size_t i) {
    return levels().normalLevelData.at(band).levelList.at(i);
  }
  static int LitStars(const LevelSelectView& button) {
    int lit = 0;
    // Each comparison adds 0 or 1. The sum says how many stars are lit but not which ones; their
    // order is checked in the test of SetStars.
    for (const auto& star : button.stars) lit += star->color == GameConstants::COLOR_YELLOW;
    return lit;
  }

  /// A swipe from right to left (to the next page) or back across the middle of the pages.
  void Swipe(bool toNext) {
    // The path is taken from the scroller's rectangle on screen, so it holds at any window size.
    // On pages 500 wide starting at 0, a swipe to the next page goes down at 400 and up at 100.
    engine::Rect pages = scroller().object().Get<engine::RectTransform>()->GetScreenRect();
    const float y = pages.y + pages.height / 2;
    const float from = pages.x + pages.width * (toNext ? 0.8f : 0.2f);
    const float to = pages.x + pages.width * (toNext ? 0.2f : 0.8f);
    eng.input().Queue(engine::Input::RawKind::Down, 0, {from, y});
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      // One move is queued per frame, so the scroller sees a drag spread over time and not a
      // single jump. From 400 to 100 the steps are 50 wide: 350, 300 and so on, with the sixth
      // landing exactly on the release point.
      eng.input().Queue(engine::Input::RawKind::Move, 0, {from + (to - from) * i / 6, y});
      Frames(1);
    }
    eng.input().Queue(engine::Input::RawKind::Up, 0, {to, y});
    Frames(1);
    // Gives the pages time to come to rest before a caller reads the current page or the label.
    Seconds(0.4f);
  }

  /// Every file of the save folder with its bytes and time of writing.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> SaveFolder() {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(SaveFile(""))) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // The time of writing is kept beside the bytes so that a file rewritten with the same
      // content can still show up as a difference.
      files[entry.path().string()] = {bytes, entry.last_write_time()};
    }
    return files;
  }

  void SetUp() override {
    // The base setup comes first; the frame and the quarter second after it bring the main menu to
    // the point where it takes the first tap.
    ScreenFixture::SetUp();
    Frames(1);
    Seconds(0.25f);
  }
};

TEST_F(LevelMenuScreenTest, EachModeListsOnlyItsOwnLevelsOnePagePerBandUnderItsTitle) {
  struct Case {
    const char* modeButton;
    Mode mode;
    const char* title;
  };
  // Two modes are visited in one session on purpose. Buttons of the reverse levels left over from
  // the first visit would show up as extra children or wrong numbers on the second.
  for (Case c : {Case{"btnHardMode", Mode::REVERSE, "REVERSE"},
                 Case{"btnNormalMode", Mode::NORMAL, "NORMAL"}}) {
    EnterFromMainMenu(c.modeButton);
    EXPECT_EQ(Title(), c.title);
    const auto& bands =
        c.mode == Mode::NORMAL ? levels().normalLevelData : levels().reverseLevelData;
    size_t total = 0;
    for (size_t page = 0; page < bands.size(); ++page) {
      std::vector<LevelSelectView*> shown = ButtonsOn(page);
      // This has to stop the test on a mismatch, because the loop below uses the count of buttons
      // as an index into the level list.
      ASSERT_EQ(shown.size(), bands[page].levelList.size()) << c.title << " page " << page;
      for (size_t i = 0; i < shown.size(); ++i) {
        const LevelPtr& level = bands[page].levelList[i];
        EXPECT_EQ(level->mode, c.mode);
        // The label carries the level's own number, not its id, which the log line of a chosen
        // level uses.
        EXPECT_EQ(shown[i]->txtLevel->text, std::to_string(level->level));
        EXPECT_EQ(shown[i]->imgLevel->color, levels().levelColor.at(page)) << c.title;
      }
      total += shown.size();
    }
    // A list that was added to without being cleared would hold the buttons of both modes by the
    // second visit, and so be larger than this total.
    EXPECT_EQ(menu().viewList.size(), total) << "the buttons of this entry only";
    Home();
  }
}

TEST_F(LevelMenuScreenTest, EveryButtonShowsItsLevelsLockAndEarnedStars) {
  // Progress as a played game leaves it: level 1 won with 3 stars, level 2 unlocked with 1.
  NormalLevel(0, 0)->levelData = {1, false, 3};
  NormalLevel(0, 1)->levelData = {2, false, 1};
  NormalLevel(1, 0)->levelData = {3, true, 0};
  EnterFromMainMenu("btnNormalMode");
  for (const auto& band : levels().normalLevelData)
    for (const LevelPtr& level : band.levelList) {
      LevelSelectView& button = TileOf(level);
      EXPECT_EQ(button.goLock->activeSelf(), level->levelData.locked) << level->id;
      EXPECT_EQ(LitStars(button), level->levelData.stars) << level->id;
    }
  // The loop above compares buttons with whatever the data holds by now. These three lines pin the
  // values set at the start, so the test also fails if entering the menu had reset the progress.
  EXPECT_EQ(LitStars(TileOf(NormalLevel(0, 0))), 3);
  EXPECT_FALSE(TileOf(NormalLevel(0, 1)).goLock->activeSelf());
  EXPECT_TRUE(TileOf(NormalLevel(1, 0)).goLock->activeSelf());
}

TEST_F(LevelMenuScreenTest, StarsAreYellowUpToTheCountAndGreyBeyondIt) {
  EnterFromMainMenu("btnNormalMode");
  LevelSelectView& button = *ButtonsOn(0).at(0);
  // The loop below reads stars 0 to 2 without a bounds check, hence the hard stop here.
  ASSERT_EQ(button.stars.size(), 3u);
  struct Case {
    int count;
    int yellow;
  };
  // Star i is yellow when i is less than the count. Count 2 lights stars 0 and 1 and greys star 2;
  // 7 lights the three there are, and -1 lights none. The counts run on one button, so the last
  // case also proves that lit stars go grey again.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
    button.SetStars(c.count);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(button.stars[static_cast<size_t>(i)]->color,
                i < c.yellow ? GameConstants::COLOR_YELLOW : GameConstants::DISABLE_COLOR)
          << "count " << c.count << ", star " << i;
  }
}

TEST_F(LevelMenuScreenTest, ProgressEarnedSinceTheLastVisitShowsOnTheNextEntry) {
  EnterFromMainMenu("btnNormalMode");
  // Fixes the starting point: the second level is locked at first, so the open lock further down
  // can come only from the change made between the visits.
  EXPECT_TRUE(TileOf(NormalLevel(0, 1)).goLock->activeSelf());
  Home();
  // The data is changed in memory while the menu is closed, with nothing told to the view. The
  // next entry has to read it again for the change to show.
  NormalLevel(0, 0)->levelData.stars = 2;
  NormalLevel(0, 1)->levelData.locked = false;
  EnterFromMainMenu("btnNormalMode");
  EXPECT_EQ(LitStars(TileOf(NormalLevel(0, 0))), 2);
  EXPECT_FALSE(TileOf(NormalLevel(0, 1)).goLock->activeSelf());
}

TEST_F(LevelMenuScreenTest, NoButtonEverHoldsTwoClickListeners) {
  EnterFromMainMenu("btnNormalMode");
  Home();
  EnterFromMainMenu("btnHardMode");
  // The menu is already the current screen here, so its way out, where listeners are removed, has
  // not run. Entry itself must cope with buttons that are still bound, or one tap would act twice.
  registry().Show(GameState::LevelMenu);  // entered again without having been left
  Seconds(0.3f);
  // The pool is walked instead of the pages because it also holds the copies not in use. A
  // listener left on one of those would go along when the copy is reused for another level.
  auto* pool = PoolManager::instance()->GetObjectPool(GameConstants::UI_LEVEL_SELECT);
  ASSERT_NE(pool, nullptr);
  int onPages = 0;
  for (auto& copy : *pool) {
    auto* button = copy->Get<LevelSelectView>();
    const bool shown = copy->activeSelf();
    EXPECT_EQ(button->btnLevelSelect->onClick.Count(), shown ? 1 : 0) << copy->name();
    onPages += shown;
  }
  // The active copies in the pool and the controller's list must agree; a surplus would mean a
  // button from the earlier entry still on a page.
  EXPECT_EQ(static_cast<size_t>(onPages), menu().viewList.size());
  Home();
  for (auto& copy : *pool)
    EXPECT_EQ(copy->Get<LevelSelectView>()->btnLevelSelect->onClick.Count(), 0)
        << "every listener goes on the way out";
}

TEST_F(LevelMenuScreenTest, ALockedLevelShowsTheLockedPopupAndChangesNothing) {
  EnterFromMainMenu("btnNormalMode");
  const LevelPtr locked = NormalLevel(0, 1);
  ASSERT_TRUE(locked->levelData.locked);
  // Taken after the menu has been entered and right before the tap, so that the comparison at the
  // end covers nothing but the tap and the popup.
  const auto before = SaveFolder();
  Tap(*TileOf(locked).btnLevelSelect);
  Seconds(0.5f);
  PopupController& popup = *manager().popupController;
  EXPECT_TRUE(popup.isOpen());
  EXPECT_EQ(popup.txtTitle->text, "LEVEL LOCKED");
  EXPECT_EQ(popup.txtDescription->text, "THIS LEVEL IS LOCKED! ");
  EXPECT_EQ(popup.txtOk->text, "OK");
  EXPECT_EQ(popup.shownButtons(), (std::vector<std::string>{"okButton", "closeButton"}));
  // No level has been chosen in this test yet, so the current one must still be null after the
  // tap.
  EXPECT_EQ(levels().currentLevel(), nullptr);
  EXPECT_EQ(levels().currentLevelType(), LevelType::EASY);
  EXPECT_FALSE(manager().loadingController->hasShow);
  Tap(ButtonOf(*engine::Scenes().FindObject("Popup"), "okButton"));
  Seconds(0.5f);
  EXPECT_FALSE(popup.isOpen());
  EXPECT_EQ(state(), GameState::LevelMenu);
  // The popup lies over the menu without being a state of its own. Opening and closing it must
  // leave both the current and the previous state alone, or the way back from the menu would
  // change.
  EXPECT_EQ(manager().previousState(), GameState::MainMenu);
  EXPECT_TRUE(locked->levelData.locked);
  EXPECT_EQ(SaveFolder(), before) << "no file written";
}

TEST_F(LevelMenuScreenTest, AnUnlockedLevelBecomesCurrentAndIsEnteredOnceTheOverlayCovers) {
  // Started on a later page, so the level's band is not the one the menu started on.
  NormalLevel(2, 0)->levelData.locked = false;
  EnterFromMainMenu("btnNormalMode");
  // The button can be tapped only while its page is on screen, so the menu is brought to the third
  // page first.
  scroller().GoToPage(2, false);
  LogCapture log;
  // Level -1 lets the debug line of the tap through to the capture, which must already exist by
  // then. The level goes back to 0 straight after, keeping later frames out of the debug log.
  engine::Log::SetLevel(-1);
  Tap(*TileOf(NormalLevel(2, 0)).btnLevelSelect);
  engine::Log::SetLevel(0);
  EXPECT_EQ(levels().currentLevel(), NormalLevel(2, 0)) << "set before the overlay grows";
  EXPECT_EQ(levels().currentLevelType(), LevelType::HARD);
  EXPECT_TRUE(manager().loadingController->hasShow);
  EXPECT_EQ(state(), GameState::LevelMenu);
  const std::vector<std::string> lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[debug] index " + std::to_string(NormalLevel(2, 0)->id)),
            lines.end());
  // The state changes from the overlay's callback, not from the tap. After 0.3 seconds the disc
  // has not covered the screen yet; by 0.7 seconds it has, and the level has been entered.
  Seconds(0.3f);
  EXPECT_EQ(state(), GameState::LevelMenu) << "the overlay is still growing";
  Seconds(0.4f);
  EXPECT_EQ(state(), GameState::InGame);
  EXPECT_EQ(manager().previousState(), GameState::LevelMenu);
  Seconds(1);
  EXPECT_EQ(manager().popupController->txtTitle->text, "LEVEL GOAL");
  EXPECT_TRUE(manager().popupController->isOpen());
}

TEST_F(LevelMenuScreenTest, TapsDuringTheHandOverToALevelDoNothing) {
  NormalLevel(0, 1)->levelData.locked = false;
  EnterFromMainMenu("btnNormalMode");
  const LevelPtr first = NormalLevel(0, 0);
  // The first tap decides. The ones after it aim at another level, the same level and the close
  // button, and each would leave a trace below: a different current level, or the main menu as a
  // state.
  Tap(*TileOf(first).btnLevelSelect);
  // Another level, the same one again and home, while the overlay grows and covers.
  Tap(*TileOf(NormalLevel(0, 1)).btnLevelSelect);
  Tap(*TileOf(first).btnLevelSelect);
  Tap(*view().btnClose);
  Seconds(0.3f);
  // A late tap, with the disc near its full size. The overlay has to hold back touches for the
  // whole time it grows, not just in its first frames.
  Tap(*TileOf(NormalLevel(0, 1)).btnLevelSelect);
  Seconds(1.2f);
  EXPECT_EQ(state(), GameState::InGame);
  EXPECT_EQ(manager().previousState(), GameState::LevelMenu);
  EXPECT_EQ(levels().currentLevel(), first);
}

TEST_F(LevelMenuScreenTest, SwipesTurnThePagesAndTheBandLabelAndBackgroundFollow) {
  EnterFromMainMenu("btnHardMode");
  ASSERT_EQ(scroller().pageCount(), 3);
  EXPECT_EQ(BandLabel(), "EASY");
  EXPECT_EQ(Background(), levels().levelColor[0]);
  struct Step {
    bool toNext;
    int page;
    const char* label;
  };
  // The third step swipes onward from the last page and stays on page 2, so the pages do not wrap
  // round. The way back then passes page 1 and ends on page 0.
  for (Step s : {Step{true, 1, "NORMAL"}, Step{true, 2, "HARD"}, Step{true, 2, "HARD"},
                 Step{false, 1, "NORMAL"}, Step{false, 0, "EASY"}}) {
    Swipe(s.toNext);
    EXPECT_EQ(scroller().currentPage(), s.page);
    EXPECT_EQ(BandLabel(), s.label);
    EXPECT_EQ(view().imgLevelType->color, levels().levelColor[static_cast<size_t>(s.page)]);
    EXPECT_EQ(Background(), levels().levelColor[static_cast<size_t>(s.page)]) << s.label;
    EXPECT_EQ(Title(), "REVERSE");
    // Both sides are truth values, so a mark passes when it is fully opaque and current, or
    // neither. On page 1 that means mark 1 has alpha 1 and the others something else.
    for (size_t i = 0; i < view().imgPageMarks.size(); ++i)
      EXPECT_EQ(view().imgPageMarks[i]->color.a == 1, static_cast<int>(i) == s.page) << i;
  }
  EXPECT_EQ(levels().currentLevelType(), LevelType::EASY) << "turning pages chooses no band";
}

TEST_F(LevelMenuScreenTest, ThePageOnScreenStaysBetweenVisits) {
  EnterFromMainMenu("btnNormalMode");
  Swipe(true);
  Swipe(true);
  // The close button is used with the third page on screen. The scroller keeps that page, so the
  // entry in the other mode has to set the label and background for page 2 although no page is
  // turned.
  Home();
  EnterFromMainMenu("btnHardMode");
  EXPECT_EQ(scroller().currentPage(), 2);
  EXPECT_EQ(BandLabel(), "HARD");
  EXPECT_EQ(Title(), "REVERSE");
  EXPECT_EQ(Background(), levels().levelColor[2]);
}

TEST_F(LevelMenuScreenTest, UpToTenLevelsFitAPageInRowsOfThreeClearOfEachOtherAndTheMarks) {
  // The first pass leaves the easy band with two levels, and the second fills it up from there
  // with eight more. The order matters little, as the list is cut or grown to the count either
  // way.
  for (int count : {2, 10}) {
    auto& easy = levels().normalLevelData.at(0).levelList;
    if (static_cast<int>(easy.size()) > count) easy.resize(static_cast<size_t>(count));
    while (static_cast<int>(easy.size()) < count) {
      // A full copy of the last level with the next number, so a list ending in level 2 goes on
      // with 3, 4 and so on. It must be a new object: changing the shared one would renumber the
      // level already in the list.
      auto level = std::make_shared<Level>(*easy.back());
      level->level += 1;
      easy.push_back(level);
    }
    EnterFromMainMenu("btnNormalMode");
    std::vector<LevelSelectView*> shown = ButtonsOn(0);
    ASSERT_EQ(static_cast<int>(shown.size()), count);
    const engine::Rect pages = scroller().object().Get<engine::RectTransform>()->GetScreenRect();
    const engine::Rect marks =
        view().imgPageMarks.at(0)->object().Get<engine::RectTransform>()->GetScreenRect();
    std::vector<engine::Rect> tiles;
    for (LevelSelectView* button : shown)
      tiles.push_back(button->object().Get<engine::RectTransform>()->GetScreenRect());
    for (size_t i = 0; i < tiles.size(); ++i) {
      const engine::Rect& t = tiles[i];
      EXPECT_TRUE(t.x >= pages.x && t.xMax() <= pages.xMax() && t.y >= pages.y &&
                  t.yMax() <= pages.yMax())
          << "tile " << i << " of " << count << " is inside the pages";
      EXPECT_GT(t.y, marks.yMax()) << "above the page marks";
      // i - i % 3 is the first tile of the row. Tile 7 is compared with tile 6, and the tenth
      // tile, index 9, starts a fourth row and is compared with itself.
      EXPECT_FLOAT_EQ(t.y, tiles[i - i % 3].y) << "rows of three, tile " << i;
      // Each pair is looked at once. The comparisons are strict, so tiles that merely touch at an
      // edge do not count as overlapping.
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(t.x < tiles[j].xMax() && tiles[j].x < t.xMax() && t.y < tiles[j].yMax() &&
                     tiles[j].y < t.yMax())
            << "tiles " << j << " and " << i << " of " << count << " overlap";
    }
    Home();
  }
}

TEST_F(LevelMenuScreenTest, TheGameManagerHoldsTheLevelMenuController) {
  EXPECT_NE(manager().levelMenuController, nullptr);
  // Both ways to the controller must lead to the same object; otherwise a test or screen going
  // through the manager would act on a menu that is not the one shown.
  EXPECT_EQ(manager().levelMenuController,
            registry().GetContoller<LevelMenuController>(GameState::LevelMenu));
}

TEST_F(LevelMenuScreenTest, TheBandLabelNamesEveryOtherValueHard) {
  EnterFromMainMenu("btnNormalMode");
  struct Case {
    int value;
    const char* label;
  };
  // The label is set directly, without turning a page. Values 0 and 1 have their own names and
  // whatever else comes in, such as 7, reads HARD.
  for (Case c : {Case{0, "EASY"}, Case{1, "NORMAL"}, Case{2, "HARD"}, Case{7, "HARD"}}) {
    view().SetPanelType(static_cast<LevelType>(c.value));
    EXPECT_EQ(BandLabel(), c.label) << c.value;
  }
  // The title works the same way: a value that is not NORMAL gets the title of the reverse mode.
  view().SetLevelTitle(static_cast<Mode>(5));
  EXPECT_EQ(Title(), "REVERSE");
}

}  // namespace
