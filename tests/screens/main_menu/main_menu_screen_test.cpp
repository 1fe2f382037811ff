// The main menu: the title music once until a level's music replaces it, the mode buttons and
// the ways to the store, the settings and the coin menu through the standard hand-over, the
// links that leave the menu where it is, and the hidden Facebook button with its popup.

#include <gtest/gtest.h>

#include <string>

#include "audio/audio_manager.h"
#include "data/level_manager.h"
#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/platform/link_opener.h"
#include "screens/main_menu/main_menu_controller.h"
#include "screens/main_menu/main_menu_view.h"
#include "screens/menu_screen_fixture.h"

namespace {

using MainMenuTest = MenuScreenFixture;

// Serves both as the key for counting starts and as the name the audio manager reports as playing,
// so it must match the path the menu asks for.
constexpr const char* kTitleMusic = "Audio/BGM/BGM";

MainMenuController& Menu(GameManager& manager) { return *manager.mainMenuController; }

TEST_F(MainMenuTest, TheTitleMusicStartsOnTheFirstEntryAndNotOnReEntry) {
  EXPECT_FALSE(manager().isMainBGMPlaying);
  EnterMainMenu();
  EXPECT_EQ(Starts(kTitleMusic), 1);
  EXPECT_TRUE(manager().isMainBGMPlaying);
  EXPECT_EQ(AudioManager::Instance().musicPlaying(), kTitleMusic);

  // Out to the coin menu and back, twice: the music goes on, never started again.
  for (int i = 0; i < 2; ++i) {
    // Leaving for the coin menu and coming back runs the main menu's entry again, which is where
    // the music is decided. The states are asserted on the way because the next tap needs its
    // screen to be up.
    TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
    ASSERT_EQ(state(), GameState::BuyCoin);
    TapAndSettle(ButtonOf(GameState::BuyCoin, "btnBack"));
    ASSERT_EQ(state(), GameState::MainMenu);
  }
  EXPECT_EQ(Starts(kTitleMusic), 1);
  EXPECT_EQ(AudioManager::Instance().musicPlaying(), kTitleMusic);

  // The flag alone decides: with the music stopped behind the menu's back, re-entry leaves it
  // silent.
  AudioManager::Instance().stop_bgm();
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
  TapAndSettle(ButtonOf(GameState::BuyCoin, "btnBack"));
  ASSERT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(Starts(kTitleMusic), 1);
  EXPECT_EQ(AudioManager::Instance().musicPlaying(), std::nullopt);

  // A level's music took over and cleared the flag: the next entry starts the title again.
  AudioManager::Instance().play_bgm("Audio/BGM/Easy", true);
  // Cleared by hand here, since no level is entered in this test. From now on the next entry
  // counts as a first one again.
  manager().isMainBGMPlaying = false;
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
  TapAndSettle(ButtonOf(GameState::BuyCoin, "btnBack"));
  EXPECT_EQ(Starts(kTitleMusic), 2);
  EXPECT_EQ(AudioManager::Instance().musicPlaying(), kTitleMusic);
  EXPECT_TRUE(manager().isMainBGMPlaying);
}

TEST_F(MainMenuTest, WithMusicOffTheFirstEntryStartsNothingAndALaterEntryWithMusicOnDoes) {
  // The saved setting and the audio manager's own switch are two separate things, so they are
  // changed together, here and again below.
  manager().gameSettingsData.isBGMOn = false;
  AudioManager::Instance().bgmon(false);
  EnterMainMenu();
  EXPECT_EQ(Starts(kTitleMusic), 0);
  // The flag must stay false when nothing was started. Were it set anyway, the later entry with
  // music on would take the title for already playing and stay silent.
  EXPECT_FALSE(manager().isMainBGMPlaying);

  manager().gameSettingsData.isBGMOn = true;
  AudioManager::Instance().bgmon(true);
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
  TapAndSettle(ButtonOf(GameState::BuyCoin, "btnBack"));
  EXPECT_EQ(Starts(kTitleMusic), 1);
  EXPECT_TRUE(manager().isMainBGMPlaying);
}

// The mode set beforehand is the opposite of the one expected, so a button that set nothing would
// be found out.
struct ModeCase {
  const char* button;
  Mode mode;
  Mode before;
};

class MainMenuModeTest : public MenuScreenFixture,
                         public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MainMenuModeTest, AModeButtonSetsItsModeEveryTimeAndLeadsToTheLevelMenu) {
  const ModeCase& c = GetParam();
  LevelManager::instance()->SetMode(c.before);
  EnterMainMenu();
  Tap(ButtonOf(GameState::MainMenu, c.button));
  // Checked before any fade time is run: the level menu reads the mode when it is entered, so it
  // has to be in place by then.
  EXPECT_EQ(LevelManager::instance()->currentMode(), c.mode) << "set before the hand-over";
  EXPECT_EQ(state(), GameState::MainMenu) << "the state changes when the level menu is entered";
  Seconds(0.3f);
  EXPECT_EQ(state(), GameState::LevelMenu);
  EXPECT_EQ(manager().previousState(), GameState::MainMenu);
  EXPECT_EQ(Starts("Audio/SFX/Click"), 1);
}

// The button's name becomes part of the test's name, which googletest wants unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, MainMenuModeTest,
                         ::testing::Values(ModeCase{"btnNormalMode", Mode::NORMAL, Mode::REVERSE},
                                           ModeCase{"btnHardMode", Mode::REVERSE, Mode::NORMAL}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainMenuTest, ASecondTapDuringTheHandOverDoesNothing) {
  EnterMainMenu();
  engine::Button& reverse = ButtonOf(GameState::MainMenu, "btnHardMode");
  Tap(reverse);
  for (const char* other : {"btnNormalMode", "btnStore", "btnSettings", "btnCoin", "btnRate",
                            "btnMoreGames", "btnHardMode"}) {
    engine::Button& button = ButtonOf(GameState::MainMenu, other);
    // The count shows the listener gone, and the tap after it shows that nothing else answers. The
    // list includes the button tapped first, so a double tap is covered as well.
    EXPECT_EQ(button.onClick.Count(), 0) << other << ": unbound before the fade-out";
    Tap(button);
  }
  Seconds(0.4f);
  EXPECT_EQ(LevelManager::instance()->currentMode(), Mode::REVERSE);
  EXPECT_EQ(state(), GameState::LevelMenu);
  EXPECT_EQ(Starts("Audio/SFX/Click"), 1);
  // The rate and more games buttons would have opened a link, so an empty last link shows that
  // they stayed silent too.
  EXPECT_FALSE(eng.links().lastLink().has_value());
}

struct WayCase {
  const char* button;
  GameState to;
};

class MainMenuWayTest : public MenuScreenFixture, public ::testing::WithParamInterface<WayCase> {};

TEST_P(MainMenuWayTest, TheButtonHandsOverToItsScreenAfterTheFadeOut) {
  EnterMainMenu();
  Tap(ButtonOf(GameState::MainMenu, GetParam().button));
  EXPECT_FALSE(Group(GameState::MainMenu).interactable);
  EXPECT_EQ(Starts("Audio/SFX/Click"), 1);
  // The fade out ends between 0.15 and 0.25 seconds. Until then the main menu is still the state,
  // although its group already takes no input; 0.2 seconds later the next screen has faded in.
  Seconds(0.15f);
  EXPECT_EQ(state(), GameState::MainMenu);
  Seconds(0.1f);
  EXPECT_EQ(state(), GetParam().to);
  EXPECT_EQ(manager().previousState(), GameState::MainMenu);
  Seconds(0.2f);
  EXPECT_TRUE(Group(GetParam().to).blocksRaycasts) << "the next screen has faded in";
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainMenuWayTest,
                         ::testing::Values(WayCase{"btnStore", GameState::Store},
                                           WayCase{"btnSettings", GameState::Settings},
                                           WayCase{"btnCoin", GameState::BuyCoin}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainMenuTest, ReturningToTheMenuBindsEachButtonOnce) {
  EnterMainMenu();
  // One entry and three returns bind the buttons four times in all. If leaving did not unbind
  // them, the counts below would read 4 and not 1.
  for (int i = 0; i < 3; ++i) {
    TapAndSettle(ButtonOf(GameState::MainMenu, "btnStore"));
    standIn(GameState::Store).Leave(GameState::MainMenu);
    Seconds(0.5f);
    ASSERT_EQ(state(), GameState::MainMenu);
  }
  // The Facebook button is in the list although entry hides it: it is bound like the others.
  for (const char* name : {"btnNormalMode", "btnHardMode", "btnSettings", "btnStore", "btnRate",
                           "btnFacebook", "btnCoin", "btnMoreGames"})
    EXPECT_EQ(ButtonOf(GameState::MainMenu, name).onClick.Count(), 1) << name;
}

TEST_F(MainMenuTest, RateAndMoreGamesOpenTheirLinksAgainAndAgainAndLeaveTheMenuWhereItIs) {
  EnterMainMenu();
  const MainMenuController& menu = Menu(manager());
  EXPECT_EQ(menu.storePageLink, "https://example.com/catchfall/store");
  EXPECT_EQ(menu.developerPageLink, "https://example.com/catchfall/developer");
  // The second round shows that a link button stays bound after use, unlike the buttons that hand
  // over to another screen.
  for (int i = 1; i <= 2; ++i) {
    Tap(ButtonOf(GameState::MainMenu, "btnRate"));
    EXPECT_EQ(eng.links().lastLink(), menu.storePageLink);
    EXPECT_EQ(Starts("Audio/SFX/MouseClick"), i);
    Tap(ButtonOf(GameState::MainMenu, "btnMoreGames"));
    EXPECT_EQ(eng.links().lastLink(), menu.developerPageLink);
    // The count is still i after the second link, so the one sound of this round came from the
    // rate button: 1 after the first round, 2 after the second.
    EXPECT_EQ(Starts("Audio/SFX/MouseClick"), i) << "more games makes no sound";
  }
  Seconds(0.5f);
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_TRUE(Group(GameState::MainMenu).interactable);
  EXPECT_FLOAT_EQ(Group(GameState::MainMenu).alpha, 1);
  EXPECT_EQ(Starts("Audio/SFX/Click"), 0);
}

TEST_F(MainMenuTest, EveryEntryHidesTheFacebookButtonAndShowsRateAndMoreGames) {
  EnterMainMenu();
  MainMenuView& view = *Menu(manager()).mainMenuView;
  EXPECT_FALSE(view.btnFacebook->object().activeSelf());
  // The three buttons are turned to the opposite of what entry should leave. Otherwise the checks
  // after the return could pass on the state of the first visit.
  view.btnFacebook->object().SetActive(true);
  view.btnRate->object().SetActive(false);
  view.btnMoreGames->object().SetActive(false);
  TapAndSettle(ButtonOf(GameState::MainMenu, "btnSettings"));
  standIn(GameState::Settings).Leave(GameState::MainMenu);
  Seconds(0.5f);
  ASSERT_EQ(state(), GameState::MainMenu);
  EXPECT_FALSE(view.btnFacebook->object().activeSelf());
  EXPECT_TRUE(view.btnRate->object().activeSelf());
  EXPECT_TRUE(view.btnMoreGames->object().activeSelf());
}

TEST_F(MainMenuTest, TheFacebookButtonOffersTheLoginPopupWhichOnlyCloses) {
  EnterMainMenu();
  // Called on the controller because the button is hidden and cannot be tapped.
  Menu(manager()).OnClickFacebook();
  Seconds(0.3f);
  ASSERT_TRUE(popup().isOpen());
  EXPECT_EQ(PopupText(popup().txtTitle), "FB LOGIN");
  EXPECT_EQ(PopupText(popup().txtDescription), "LOGIN TO FACEBOOK TO GET 50 COIN REWARD");
  EXPECT_EQ(PopupText(popup().txtOk), "LOG IN");
  EXPECT_EQ(popup().shownButtons(), (std::vector<std::string>{"okButton", "closeButton"}));
  // A copy of the number taken while the popup is open, so that a reward paid by the OK button
  // would show as a difference.
  const int coins = manager().playerController->playerData()->coins;

  TapAndSettle(PopupButton("okButton"));
  EXPECT_FALSE(popup().isOpen());
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().playerController->playerData()->coins, coins) << "OK gives nothing";

  // Opened a second time to leave by the other button; both ways must close the popup and give the
  // menu back its touches.
  Menu(manager()).OnClickFacebook();
  Seconds(0.3f);
  TapAndSettle(PopupButton("closeButton"));
  EXPECT_FALSE(popup().isOpen());
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_TRUE(Group(GameState::MainMenu).interactable);
}

TEST_F(MainMenuTest, APlayerLoggedInToFacebookGetsNoPopup) {
  EnterMainMenu();
  // Set after the menu has been entered, so the handler has to look at the player's data at the
  // moment of the click.
  manager().playerController->playerData()->isLoggedInToFB = true;
  Menu(manager()).OnClickFacebook();
  Seconds(0.3f);
  EXPECT_FALSE(popup().isOpen());
}

}  // namespace
