// The coin menu: offline its watch button only warns, every time; online a coin ad watched to
// its end offers 5 coins that its popup's OK grants, and one closed early gives nothing; back
// and close lead to the main menu whichever screen opened it, with one handler each however
// often it was opened.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/io/config.h"
#include "engine/net/loopback_server.h"
#include "engine/ui/text.h"
#include "screens/coin_menu/buy_coin_menu_controller.h"
#include "screens/framework/coin_balance.h"
#include "screens/menu_screen_fixture.h"
#include "services/ad_manager.h"

namespace {

class CoinMenuTest : public MenuScreenFixture {
 protected:
  /// The main menu, then the coin menu faded in.
  void OpenCoinMenu() {
    EnterMainMenu();
    TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
    ASSERT_EQ(state(), GameState::BuyCoin);
  }
  int Coins() { return manager().playerController->playerData()->coins; }
  AdManager& ads() { return *AdManager::instance(); }
  /// Waits (up to about five seconds of real time) for the reachability check, answered on the
  /// HTTP client's thread, to say `connected`.
  void AwaitConnection(bool connected) {
    for (int i = 0; i < 1000 && manager().IsConnectedToInternet() != connected; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(manager().IsConnectedToInternet(), connected);
  }
  engine::Button& CloseAdButton() {
    engine::SceneObject* close = engine::Scenes().FindObject("btnCloseAd");
    EXPECT_NE(close, nullptr) << "the ad is on screen";
    return *close->Get<engine::Button>();
  }
};

TEST_F(CoinMenuTest, OfflineTheWatchButtonWarnsEveryTimeAndAsksForNoAd) {
  OpenCoinMenu();
  AwaitConnection(false);  // the fixture's check goes to a closed port
  for (int i = 0; i < 3; ++i) {
    Tap(ButtonOf(GameState::BuyCoin, "btnWatchAds"));
    Seconds(0.3f);
    ASSERT_TRUE(popup().isOpen()) << "press " << i;
    EXPECT_EQ(PopupText(popup().txtTitle), "WARNING!");
    EXPECT_EQ(PopupText(popup().txtDescription), "YOU ARE NOT CONNECTED TO THE INTERNET.");
    EXPECT_EQ(popup().shownButtons(), std::vector<std::string>{"okButton"});
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_FALSE(ads().OnCompleteRewardedVideoAd) << "no ad was asked for";
    TapAndSettle(PopupButton("okButton"));
    EXPECT_FALSE(popup().isOpen());
  }
  EXPECT_EQ(state(), GameState::BuyCoin);
  EXPECT_EQ(Coins(), 0);
}

class OnlineCoinMenuTest : public CoinMenuTest {
 protected:
  void BeforeStart() override {
    CoinMenuTest::BeforeStart();
    server.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("up", "text/plain");
    });
    server.Start();
  }
  void SetUp() override {
    CoinMenuTest::SetUp();
    // Over the fixture's configuration: a page that answers, and short ads.
    auto online = engine::Config::Parse(R"({"reachability": {"address": ")" + server.Url("/") +
                                            R"("}, "ads": {"simulation": {"loadSeconds": 0.2,
                                            "adSeconds": 1}}})",
                                        "test");
    ASSERT_TRUE(online.ok());
    eng.config().Merge(*online);
    manager().SetIsConnectedToInternet();
  }
  /// Online, with the coin ad loaded, on the coin menu.
  void OpenOnline() {
    OpenCoinMenu();
    AwaitConnection(true);
    for (int i = 0; i < 120 && !ads().IsAdLoaded(2); ++i) Frames(1);
    ASSERT_TRUE(ads().IsAdLoaded(2));
  }
  testnet::LoopbackServer server;
};

TEST_F(OnlineCoinMenuTest, AnAdWatchedToItsEndOffersFiveCoinsThatOnlyThePopupsOkGrants) {
  OpenOnline();
  Tap(ButtonOf(GameState::BuyCoin, "btnWatchAds"));
  Frames(2);
  ASSERT_TRUE(ads().IsShowing());
  Seconds(1.2f);  // past the countdown
  Tap(CloseAdButton());
  Seconds(0.3f);
  ASSERT_TRUE(popup().isOpen());
  EXPECT_EQ(PopupText(popup().txtTitle), "HOORAY!");
  EXPECT_EQ(PopupText(popup().txtDescription), "YOU NOW HAVE 5 COINS.");
  EXPECT_EQ(PopupText(popup().txtOk), "OK");
  EXPECT_EQ(popup().shownButtons(), std::vector<std::string>{"okButton"});
  EXPECT_EQ(Coins(), 0) << "nothing before OK";
  TapAndSettle(PopupButton("okButton"));
  EXPECT_EQ(Coins(), BuyCoinMenuController::WATCH_ADS_COINS);
  EXPECT_EQ(state(), GameState::BuyCoin) << "the menu stays open";
  EXPECT_TRUE(Group(GameState::BuyCoin).interactable);
}

TEST_F(OnlineCoinMenuTest, AnAdClosedBeforeItsEndGivesNoPopupAndNoCoins) {
  OpenOnline();
  Tap(ButtonOf(GameState::BuyCoin, "btnWatchAds"));
  Seconds(0.3f);
  Tap(CloseAdButton());
  Seconds(0.5f);
  EXPECT_FALSE(ads().IsShowing());
  EXPECT_FALSE(popup().isOpen());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(state(), GameState::BuyCoin);
}

TEST_F(CoinMenuTest, BackAndCloseLeadToTheMainMenu) {
  EnterMainMenu();
  for (const char* button : {"btnBack", "btnClose"}) {
    TapAndSettle(ButtonOf(GameState::MainMenu, "btnCoin"));
    ASSERT_EQ(state(), GameState::BuyCoin) << button;
    TapAndSettle(ButtonOf(GameState::BuyCoin, button));
    EXPECT_EQ(state(), GameState::MainMenu) << button;
    EXPECT_EQ(manager().previousState(), GameState::BuyCoin) << button;
  }
}

TEST_F(CoinMenuTest, OpenedFromTheStoreItsBackButtonLeadsToTheMainMenuWithOneHandOver) {
  EnterMainMenu();
  for (int i = 0; i < 3; ++i) {
    TapAndSettle(ButtonOf(GameState::MainMenu, "btnStore"));
    ASSERT_EQ(state(), GameState::Store);
    standIn(GameState::Store).Leave(GameState::BuyCoin);
    Seconds(0.5f);
    ASSERT_EQ(state(), GameState::BuyCoin);
    if (i < 2) {
      TapAndSettle(ButtonOf(GameState::BuyCoin, "btnClose"));
      ASSERT_EQ(state(), GameState::MainMenu);
    }
  }
  for (const char* name : {"btnWatchAds", "btnBack", "btnClose"})
    EXPECT_EQ(ButtonOf(GameState::BuyCoin, name).onClick.Count(), 1) << name;
  const int clicks = Starts("Audio/SFX/Click");
  TapAndSettle(ButtonOf(GameState::BuyCoin, "btnBack"));
  EXPECT_EQ(Starts("Audio/SFX/Click"), clicks + 1) << "one click sound";
  EXPECT_EQ(state(), GameState::MainMenu);
  EXPECT_EQ(manager().previousState(), GameState::BuyCoin) << "one hand-over, not two";
}

TEST_F(CoinMenuTest, TheBalanceShowsAtOnceOnEntryAndRollsToANewValue) {
  manager().playerController->AddCoin(1234);
  OpenCoinMenu();
  const engine::Text& balance =
      *UIHelper::FindObject<CoinBalance>(Panel(GameState::BuyCoin), "CoinBalance")->txtCoins;
  EXPECT_EQ(balance.text, "1,234") << "no roll from zero on entry";
  manager().playerController->AddCoin(100);
  Seconds(CoinBalance::kRollSeconds / 2);
  EXPECT_NE(balance.text, "1,234");
  EXPECT_NE(balance.text, "1,334") << "still rolling";
  eng.clock().SetTimeScale(0);  // the roll runs in real time
  Seconds(CoinBalance::kRollSeconds);
  EXPECT_EQ(balance.text, "1,334");
}

}  // namespace
