/*
 * Sends touches to one button and counts its clicks, covering press and release, listener removal,
 * panel groups, overlays and stacked canvases. A touch first goes through the raycast, which
 * decides what lies in front; the button then clicks only if the press and the release both land
 * on it. Most tests read the fixture's click counter, so an extra or missing call shows up as a
 * wrong count.
 */
#include <gtest/gtest.h>

#include "engine/ui/panel_group.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

class ButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    canvas = &MakeCanvas();
    button = &MakeButton("Play", *canvas, {0, 0}, {100, 60});
    // The first argument is the key by which a listener is later removed; tests that add their own
    // use a different address, so they can drop theirs and leave this one.
    button->onClick.Add(this, [this] { ++clicks; });
  }
  SceneObject* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOncePerPressAcrossFrames) {
  Down(Center());
  EXPECT_EQ(clicks, 0) << "a press alone is no click";
  EXPECT_TRUE(button->pressed());
  Frame();
  Frame();
  EXPECT_EQ(clicks, 0);
  // The release may drift from the press point: (10, 5) is still within the button's 50 by 30 half
  // size.
  Up(Center({10, 5}));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
  Frame();
  EXPECT_EQ(clicks, 1) << "the release frame is counted once";
  Tap(Center());
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, RemovedListenersAreNotCalled) {
  int other = 0;
  button->onClick.Add(&other, [&] { ++other; });
  Tap(Center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(button->onClick.Remove(&other));
  // Remove reports whether it found a listener, so a second call with the same key returns false.
  EXPECT_FALSE(button->onClick.Remove(&other));
  Tap(Center());
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(other, 1);
  // Clear also drops the fixture's own listener, so the next tap leaves both counters as they
  // were.
  button->onClick.Clear();
  Tap(Center());
  EXPECT_EQ(clicks, 2);
}

// Two screens share a close button; each binds and unbinds its own handler.
struct Screen {
  int closes = 0;
  void OnClickClose() { ++closes; }
};

// Both screens bind the same member function, so only the object pointer tells the two handlers
// apart. After the first tap each has one close; removing the pause handler lets only gameOver
// reach two.
TEST_F(ButtonTest, AScreenRemovesOnlyTheHandlerItBound) {
  Screen pause, gameOver;
  button->onClick.Add(&pause, &Screen::OnClickClose);
  button->onClick.Add(&gameOver, &Screen::OnClickClose);
  Tap(Center());
  EXPECT_TRUE(button->onClick.Remove(&pause, &Screen::OnClickClose));
  Tap(Center());
  EXPECT_EQ(pause.closes, 1);
  EXPECT_EQ(gameOver.closes, 2);
  EXPECT_EQ(clicks, 2);
}

// Listeners run in the order they were added, so the remover has its turn before the one it
// removes. That one must be skipped within the same click, even though it was still bound when the
// click began.
TEST_F(ButtonTest, ListenerRemovedDuringClickDoesNotRunLater) {
  int secondRuns = 0;
  button->onClick.Add(&clicks, [&] { button->onClick.Remove(&secondRuns); });
  button->onClick.Add(&secondRuns, [&] { ++secondRuns; });
  Tap(Center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(secondRuns, 0);
}

TEST_F(ButtonTest, ReleaseOutsideDoesNotClick) {
  Down(Center());
  // The button reaches 30 units above the centre, so a point 100 above it is well outside.
  Move(Center({0, 100}));
  Up(Center({0, 100}));
  EXPECT_EQ(clicks, 0);
  // Pressed elsewhere and released over the button is no click either.
  Down(Center({0, 100}));
  Up(Center());
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ReleaseOverAnotherButtonClicksNeither) {
  Button& other = MakeButton("Other", *canvas, {0, 100}, {100, 60});
  int otherClicks = 0;
  other.onClick.Add(&otherClicks, [&] { ++otherClicks; });
  Down(Center());
  Up(Center({0, 100}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);
}

TEST_F(ButtonTest, NotInteractableOrInactiveDoesNotClick) {
  button->interactable = false;
  Tap(Center());
  EXPECT_EQ(clicks, 0);
  button->interactable = true;
  button->object().SetActive(false);
  Tap(Center());
  EXPECT_EQ(clicks, 0);
  button->object().SetActive(true);
  Tap(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PanelGroupFlagsGateTouchesAndInteraction) {
  SceneObject& panel = MakeElement("Panel", *canvas, {0, 0}, {270, 480});
  auto& group = panel.Add<PanelGroup>();
  // The panel is centred on the canvas, so the button stays at the screen centre under its new
  // parent and the same taps still aim at it.
  button->object().SetParent(&panel, false);

  group.interactable = false;
  Tap(Center());
  EXPECT_EQ(clicks, 0) << "interactable false disables the controls below";
  EXPECT_TRUE(UiSystem::Current()->IsPointOverUI(Center())) << "but they still take touches";

  group.interactable = true;
  group.blocksRaycasts = false;
  // The panel has no image of its own, so the button was the only thing here that a touch could
  // hit.
  EXPECT_FALSE(UiSystem::Current()->IsPointOverUI(Center()));
  Tap(Center());
  EXPECT_EQ(clicks, 0) << "touches pass through a group that does not block them";

  group.blocksRaycasts = true;
  Tap(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TouchPassesThroughNonBlockingOverlayToTheButtonBelow) {
  SceneObject& overlay = MakeElement("Overlay", *canvas, {0, 0}, {270, 480});
  overlay.Add<Image>();
  auto& group = overlay.Add<PanelGroup>();
  Tap(Center());
  EXPECT_EQ(clicks, 0) << "a blocking overlay in front takes the touch";
  group.blocksRaycasts = false;
  Tap(Center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, RaycastTellsButtonFromEmptyScreen) {
  UiSystem& ui = *UiSystem::Current();
  auto hits = ui.RaycastAll(Center({40, 0}));
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, &button->object());
  // The button is 100 wide, so 40 from the centre is inside it and 60 is outside.
  EXPECT_TRUE(ui.RaycastAll(Center({60, 0})).empty());

  Down(Center());
  EXPECT_TRUE(ui.IsPointerOverUI(0));
  EXPECT_TRUE(ui.IsPointerOverUI());
  Up(Center());
  Down(Center({0, 150}), 1);
  EXPECT_FALSE(ui.IsPointerOverUI(1));
  EXPECT_FALSE(ui.IsPointerOverUI());
  EXPECT_FALSE(ui.IsPointerOverUI(0)) << "finger 0 is up";
}

TEST_F(ButtonTest, RaycastIsFrontToBackAcrossCanvases) {
  SceneObject& top = MakeCanvas(1, "Top");
  // The higher sort order puts this canvas in front of the fixture's; within one canvas, a child
  // comes before its parent.
  top.Get<Canvas>()->sortOrder = 5;
  Button& front = MakeButton("Front", top, {0, 0}, {50, 50});
  int frontClicks = 0;
  front.onClick.Add(&frontClicks, [&] { ++frontClicks; });
  SceneObject& child = MakeElement("Label", button->object(), {0, 0}, {20, 20});
  child.Add<Image>();
  auto hits = UiSystem::Current()->RaycastAll(Center());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, &front.object());
  EXPECT_EQ(hits[1].object, &child);
  EXPECT_EQ(hits[2].object, &button->object());
  Tap(Center());
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(clicks, 0);
  // With the top canvas gone, a tap on the button's child (an image, no control) reaches the
  // button.
  top.SetActive(false);
  Tap(Center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(ButtonTest, PressDarkensTheButtonWhileHeld) {
  Image* image = button->object().Get<Image>();
  Frame();
  EXPECT_EQ(image->stateTint(), button->normalColor);
  Down(Center());
  EXPECT_EQ(image->stateTint(), button->pressedColor);
  // Without this check, a pressed colour that left the image at full brightness would pass the
  // comparison above.
  EXPECT_LT(image->stateTint().r, 1.0f);
  Up(Center());
  EXPECT_EQ(image->stateTint(), button->normalColor);
  button->interactable = false;
  Frame();
  EXPECT_EQ(image->stateTint(), button->disabledColor);
}

}  // namespace
}  // namespace engine::test
