// The popup: which buttons show and where, each button's callback once and then the closing,
// and the two halves of its opening and closing on their own time bases.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "screens/popup/popup_controller.h"
#include "screens/screen_fixture.h"

namespace {

using engine::Vec2;

// Opens the popup through its static calls on a running game and reads back the button states, the
// backdrop's alpha and the card's scale. Setup runs the first frame and the main menu's fade-in;
// each test then opens the popup and lets whole frames pass. The callbacks given by the fixture
// only count, so a test can tell how often each one ran. The timing tests stop or speed up game
// time to separate the steps on the real clock from those on the scaled one.
class PopupTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Frames(1);
    Seconds(0.25f);
  }
  PopupController& popup() { return *manager().popupController; }
  engine::PanelGroup& group() { return *popup().canvasGroup; }
  float cardScale() { return popup().rectPopupPanel->object().transform().localScale().x; }
  float Y(const engine::Weak<engine::Button>& button) {
    return button->object().Get<engine::RectTransform>()->anchoredPosition.y;
  }
  bool Shown(const engine::Weak<engine::Button>& button) { return button->object().activeSelf(); }
  // Only the three flags vary; the labels stay the same. The counters start at zero in each test,
  // since gtest builds a new fixture object for every one.
  void Open(bool ok, bool cancel, bool close) {
    PopupController::ShowPopup(
        "TITLE", "WORDS", "YES", "NO", ok, cancel, close, [this] { ++okClicks; },
        [this] { ++cancelClicks; }, [this] { ++closeClicks; });
  }
  /// Opens with every button and waits until the card has grown.
  void OpenFully() {
    Open(true, true, true);
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(cardScale(), 1);
  }
  int okClicks = 0, cancelClicks = 0, closeClicks = 0;
};

struct LayoutCase {
  const char* name;
  bool ok, cancel, close;
  /// Expected anchored y of OK and cancel; kUnmoved: left where it was.
  float okY, cancelY;
};
// Stands for no slot at all. The layout test parks both buttons at this y before opening, so a
// button the popup leaves alone still reads 999 afterwards.
constexpr float kUnmoved = 999;

class PopupLayoutTest : public PopupTest, public ::testing::WithParamInterface<LayoutCase> {};

// OK and cancel take one slot each when both show, while either one alone takes the lower slot.
// For OkAndClose, OK must read the lower y and cancel must still read 999.
TEST_P(PopupLayoutTest, ShownButtonsTakeTheirSlotsAndTheOthersStayPut) {
  const LayoutCase& c = GetParam();
  const float upper = popup().upperButtonYPosition, lower = popup().lowerButtonYPosition;
  ASSERT_GT(upper, lower) << "OK sits above cancel";
  for (auto* button : {&popup().okButton, &popup().cancelButton})
    (*button)->object().Get<engine::RectTransform>()->anchoredPosition = {0, kUnmoved};
  Open(c.ok, c.cancel, c.close);
  EXPECT_EQ(Shown(popup().okButton), c.ok);
  EXPECT_EQ(Shown(popup().cancelButton), c.cancel);
  EXPECT_EQ(Shown(popup().closeButton), c.close);
  // The marker is tested first because 999 is also above zero and would otherwise be taken for the
  // upper slot.
  auto slot = [&](float y) { return y == kUnmoved ? kUnmoved : (y > 0 ? upper : lower); };
  EXPECT_FLOAT_EQ(Y(popup().okButton), slot(c.okY));
  EXPECT_FLOAT_EQ(Y(popup().cancelButton), slot(c.cancelY));
}

// okY / cancelY: +1 the upper slot, -1 the lower one.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PopupLayoutTest,
    ::testing::Values(LayoutCase{"OkCancelClose", true, true, true, 1, -1},
                      LayoutCase{"OkAndCancel", true, true, false, 1, -1},
                      LayoutCase{"OkAndClose", true, false, true, -1, kUnmoved},
                      LayoutCase{"OkOnly", true, false, false, -1, kUnmoved},
                      LayoutCase{"CancelOnly", false, true, false, kUnmoved, -1},
                      LayoutCase{"CloseOnly", false, false, true, kUnmoved, kUnmoved}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, TheShortFormsLabelTheirButtonsOkAndCancel) {
  PopupController::ShowOkPopup("A", "B", nullptr);
  EXPECT_TRUE(Shown(popup().okButton));
  EXPECT_FALSE(Shown(popup().cancelButton));
  EXPECT_FALSE(Shown(popup().closeButton));
  EXPECT_FLOAT_EQ(Y(popup().okButton), popup().lowerButtonYPosition);
  EXPECT_EQ(popup().txtOk->text, "OK");
  EXPECT_EQ(popup().shownButtons(), (std::vector<std::string>{"okButton"}));
  Seconds(0.3f);
  Tap(*popup().okButton);
  Seconds(0.3f);

  PopupController::ShowCommonPopup("C", "D", nullptr, nullptr);
  EXPECT_EQ(popup().shownButtons(),
            (std::vector<std::string>{"okButton", "cancelButton", "closeButton"}));
  EXPECT_EQ(popup().txtOk->text, "OK");
  EXPECT_EQ(popup().txtCancel->text, "CANCEL");
  EXPECT_EQ(popup().txtTitle->text, "C");
  EXPECT_EQ(popup().txtDescription->text, "D");
}

TEST_F(PopupTest, OkRunsItsCallbackOnceAndASecondPressDuringTheClosingDoesNothing) {
  OpenFully();
  Tap(*popup().okButton);
  EXPECT_EQ(okClicks, 1);
  EXPECT_FALSE(popup().isOpen());
  EXPECT_EQ(popup().okButton->onClick.Count(), 0);
  EXPECT_EQ(popup().closeButton->onClick.Count(), 0);
  // Click is called directly, so this press does not depend on where the shrinking card is or on
  // whether touches get through.
  popup().okButton->Click();
  Seconds(0.3f);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(cancelClicks + closeClicks, 0);
  EXPECT_FLOAT_EQ(group().alpha, 0);
  EXPECT_FALSE(group().blocksRaycasts);
  EXPECT_FLOAT_EQ(cardScale(), 0);
}

TEST_F(PopupTest, TheCloseButtonRunsOnlyItsOwnCallback) {
  OpenFully();
  Tap(*popup().closeButton);
  Seconds(0.3f);
  EXPECT_EQ(closeClicks, 1);
  EXPECT_EQ(okClicks + cancelClicks, 0);
  EXPECT_FLOAT_EQ(group().alpha, 0);
}

TEST_F(PopupTest, AButtonWithoutACallbackStillClosesThePopup) {
  PopupController::ShowPopup("T", "D", "OK", "", true, false, true, nullptr, nullptr, nullptr);
  Seconds(0.3f);
  Tap(*popup().okButton);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(group().alpha, 0);
  EXPECT_FALSE(group().interactable);
}

TEST_F(PopupTest, OpeningPlaysThePopupSoundAndClosingPlaysNothing) {
  OpenFully();
  Seconds(1);  // the opening sound is over
  Tap(*popup().cancelButton);
  EXPECT_EQ(cancelClicks, 1);
  EXPECT_EQ(Playing("Audio/SFX/Popup") + Playing("Audio/SFX/Close") + Playing("Audio/SFX/Click"),
            0);
  Open(true, false, false);
  EXPECT_EQ(Playing("Audio/SFX/Popup"), 1);
}

TEST_F(PopupTest, APopupOpenedWhileTheLastOneClosesStaysOpen) {
  OpenFully();
  Tap(*popup().okButton);
  Open(true, false, true);  // mid-shrink: the closing must not finish the new popup off
  Seconds(0.5f);
  EXPECT_TRUE(popup().isOpen());
  EXPECT_FLOAT_EQ(group().alpha, 1);
  EXPECT_TRUE(group().blocksRaycasts);
  EXPECT_FLOAT_EQ(cardScale(), 1);
  Tap(*popup().okButton);
  // One click from the first popup and one from the second: the reopened popup has new handlers,
  // and its OK runs once per press.
  EXPECT_EQ(okClicks, 2);
}

// With game time stopped, 9 frames complete the fade, but another 60 leave the card at scale 0. It
// grows only once the clock runs again.
TEST_F(PopupTest, TheFadeInRunsInRealTimeAndTheGrowingInGameTime) {
  eng.clock().SetTimeScale(0);
  Open(true, false, false);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(group().alpha, 1);
  EXPECT_TRUE(group().blocksRaycasts);
  Seconds(1);
  EXPECT_FLOAT_EQ(cardScale(), 0) << "game time stands still";
  eng.clock().SetTimeScale(1);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(cardScale(), 1);
}

// Closing swaps the two clocks: the card shrinks though game time stands still, and the backdrop
// keeps alpha 1 until it runs. The popup must be opened fully beforehand, since the card could not
// grow at a time scale of 0.
TEST_F(PopupTest, TheShrinkingRunsInRealTimeAndTheFadeOutInGameTime) {
  OpenFully();
  eng.clock().SetTimeScale(0);
  Tap(*popup().okButton);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(cardScale(), 0);
  EXPECT_FALSE(group().blocksRaycasts) << "touches reach the screen once the card is gone";
  Seconds(1);
  EXPECT_FLOAT_EQ(group().alpha, 1) << "the backdrop's fade waits for game time";
  eng.clock().SetTimeScale(1);
  Seconds(0.15f);
  EXPECT_FLOAT_EQ(group().alpha, 0);
}

TEST_F(PopupTest, AtASpeedOfOnePointSixTheCardGrowsInATenthOverOnePointSixSeconds) {
  eng.clock().SetTimeScale(1.6f);
  Open(true, false, false);
  int fadeFrames = 0;
  while (group().alpha < 1 && fadeFrames < 60) Frames(1), ++fadeFrames;
  // Counting starts when the fade is done, as the growing follows it. Had both run side by side,
  // the card would already be full size here and the count would miss the lower bound of 4.
  int growFrames = 0;
  while (cardScale() < 1 && growFrames < 60) Frames(1), ++growFrames;
  // 0.1 s is 6 frames at any speed; 0.0625 s of real time is 4 (each animation also waits
  // for the frame after the one that made it).
  EXPECT_LE(fadeFrames, 7);
  EXPECT_GE(fadeFrames, 6);
  EXPECT_LE(growFrames, 5);
  EXPECT_GE(growFrames, 4);
}

}  // namespace
