/*
 * Builds two object trees under the canvas and wires them in different ways. The help overlay
 * carries a TutorialUIController on its root, and the card builders write the panels, buttons,
 * texts and hands they make straight into its fields. The tutorial screen gives its view no
 * pointers; it names the button with the view's own constant and registers the controller class
 * for the Tutorial state. Both begin as hidden panels.
 */
#include "screens/tutorial/tutorial_panels.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/framework/ui_manager.h"
#include "screens/tutorial/tutorial_controller.h"
#include "screens/tutorial/tutorial_ui_controller.h"
#include "screens/tutorial/tutorial_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kCardSize{880, 1120};
// A small picture of the play field at the top of each card, where the hand shows the move.
constexpr Vec2 kFieldSize{720, 360};
constexpr float kFieldY = 272;
constexpr Vec2 kHandSize{200, 200};
constexpr float kHandGlyphSize = 150;
constexpr float kHelpTextSize = 56;
constexpr float kTextY = -96;
constexpr float kButtonY = -408;
constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};
constexpr engine::Color kFaint{1, 1, 1, 0.35f};

// A help card: the picture of the field, the help text and the close button.
SceneObject& HelpCard(SceneObject& root, const char* name, const char* buttonName,
                      const char* textName, engine::Weak<engine::Button>& button,
                      engine::Weak<engine::Text>& text) {
  // The last two parameters are outputs: they refer to fields of the TutorialUIController, which
  // binds the button and writes the text on its first frame. Both must be filled by then, or that
  // card has no working close button or no words.
  SceneObject& card = Element(name, root, {0, 0}, kCardSize);
  Shadow(card, {0, 0}, kCardSize, 36);
  Fill(Stretched("CardFace", card), kCard, 36);
  // Left empty here because the wording comes from the controller's SetText methods.
  auto& label =
      Label(Element(textName, card, {0, kTextY}, {752, 320}), "", kHelpTextSize, true, kDarkText);
  label.lineSpacing = 1.15f;
  text = &label;
  button = &RoundedButton(Element(buttonName, card, {0, kButtonY}, kMainButtonSize), kBlue, "OK");
  return card;
}

SceneObject& Field(SceneObject& card) {
  SceneObject& field = Element("Field", card, {0, kFieldY}, kFieldSize);
  Fill(field, kNavy, 24);
  return field;
}

// A hand in a holder: the hand's own position is what its animation moves.
engine::RectTransform& Hand(SceneObject& holder, const char* name, Vec2 at) {
  SceneObject& hand = Element(name, holder, at, kHandSize);
  Label(hand, "\u261d", kHandGlyphSize, false);
  return *hand.Get<engine::RectTransform>();
}

void NormalCard(SceneObject& root, TutorialUIController& help) {
  SceneObject& card = HelpCard(root, "rectNormal", "btnNormalTutorial", "txtNormalTutorial",
                               help.btnNormalTutorial, help.txtNormalTutorial);
  help.rectNormal = card.Get<engine::RectTransform>();
  SceneObject& field = Field(card);
  // The track the finger follows, and a bucket at its foot that it moves.
  Fill(Element("Track", field, {0, -40}, {560, 8}), kFaint, 4);
  // An open-topped box of three bars. Each bar is offset by 8, half its thickness of 16, so its
  // outer edge lies flush with the 160 by 88 box.
  SceneObject& bucket = Element("BucketPicture", field, {0, -120}, {160, 88});
  Fill(Anchored("Left", bucket, {0, 0.5f}, {8, 0}, {16, 88}), kBlue, 8);
  Fill(Anchored("Right", bucket, {1, 0.5f}, {-8, 0}, {16, 88}), kBlue, 8);
  Fill(Anchored("Bottom", bucket, {0.5f, 0}, {0, 8}, {160, 16}), kBlue, 8);
  SceneObject& holder = Element("SwipeHolder", field, {0, 40}, {0, 0});
  // The hand starts at the mirror image of its target: kSwipeToX is -220, so it is placed at 220
  // and the sweep covers 440 units, inside the 560 of the track. Changing the constant moves both
  // ends together.
  help.swipeTransform = &Hand(holder, "swipeTransform", {-TutorialUIController::kSwipeToX, 0});
}

void ReverseCard(SceneObject& root, TutorialUIController& help) {
  SceneObject& card = HelpCard(root, "rectReverse", "btnReverseTutorial", "txtReverseTutorial",
                               help.btnReverseTutorial, help.txtReverseTutorial);
  help.rectReverse = card.Get<engine::RectTransform>();
  // The nine dashes below are 72 apart and centred by the -4: the first is at x -288, the last at
  // 288. At 40 wide they leave gaps of 32 and stay within the field's 720.
  SceneObject& field = Field(card);
  // The white line of the play field; the hand taps above it.
  for (int i = 0; i < 9; ++i)
    Fill(Element("Dash", field, {(static_cast<float>(i) - 4) * 72, -96}, {40, 8}),
         engine::Color::White(), 4);
  SceneObject& holder = Element("TapHolder", field, {0, 40}, {0, 0});
  // Mirrored like the swipe hand, but in y: from 30 down to -30. With the holder at 40, that is 70
  // to 10 in the field, above the dashes at -96.
  help.tapTransform = &Hand(holder, "tapTransform", {0, -TutorialUIController::kTapToY});
  // Both cards take the same place on the root, so one has to start inactive; ShowPanel switches
  // between them later.
  card.SetActive(false);
}

}  // namespace

SceneObject& BuildTutorialOverlay(SceneObject& canvas) {
  SceneObject& root = HiddenPanel("TutorialOverlay", canvas);
  Fill(Stretched("Backdrop", root), kBackdrop);
  auto& help = root.Add<TutorialUIController>();
  // Nothing here adds a PanelGroup, so this relies on HiddenPanel having put one on the root.
  // Without it the controller could neither fade the overlay nor reach the close callback.
  help.canvasGroup = root.Get<engine::PanelGroup>();
  NormalCard(root, help);
  ReverseCard(root, help);
  return root;
}

SceneObject& BuildTutorialScreen(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("TutorialPanel", canvas);
  Fill(Stretched("Background", panel), kNavy);
  // The view goes on the same object as the controller added below, whose OnCreate looks it up
  // there.
  panel.Add<TutorialView>();
  Label(Element("txtTitle", panel, {0, 560}, {952, 140}), "HOW TO PLAY", kTitleSize, true);
  Label(Element("txtNormal", panel, {0, 240}, {880, 280}),
        "NORMAL: SWIPE TO MOVE THE BUCKET AND CATCH THE FALLING BALLS.", kBodyTextSize, false);
  Label(Element("txtReverse", panel, {0, -40}, {880, 280}),
        "REVERSE: TAP ABOVE THE WHITE LINE TO DROP EACH BALL INTO THE MOVING BUCKET.",
        kBodyTextSize, false);
  // The object's name is the link to the view, which finds its button itself; a different name
  // here would leave the main-menu button unbound.
  RoundedButton(Element(TutorialView::BUTTON_MAINMENU, panel, {0, -560}, kMainButtonSize), kSlate,
                "MAIN MENU");
  panel.Add<TutorialController>().controllerType = GameState::Tutorial;
  registry.SetControllerClass<TutorialController>(GameState::Tutorial);
  return panel;
}

}  // namespace content
