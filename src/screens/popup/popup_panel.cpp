/*
 * Builds the message box as a hidden root with a dimming backdrop and, above it, a card holding
 * the texts and three buttons. It hands the controller references to these parts and the two
 * button heights. Texts start empty and the buttons have no handlers, since the controller
 * supplies both each time a popup is shown.
 */
#include "screens/popup/popup_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/popup/popup_controller.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kCardSize{880, 1040};
// The slots are 224 apart. The card reaches 520 below its centre, so the lower slot's centre is
// 176 above the bottom edge.
constexpr float kUpperButtonY = -120;
constexpr float kLowerButtonY = -344;
constexpr engine::Color kBackdrop{0, 0, 0, 0.55f};
// The close button sits on the card's top edge, pulled in from the corner so that it keeps
// the screen's side margin and stays clear of a long title.
constexpr Vec2 kCloseAt{kCardSize.x / 2 - 48, kCardSize.y / 2};

// Creates the button in the lower slot with an empty caption and passes that caption's text back
// through `label`, so the controller can set the wording later. The controller also moves the
// button when two are shown.
engine::Button& CardButton(SceneObject& card, const char* name, const char* labelName,
                           engine::Color color, engine::Weak<engine::Text>& label) {
  auto& button =
      RoundedButton(Element(name, card, {0, kLowerButtonY}, kMainButtonSize), color, "", labelName);
  label = Caption(button);
  return button;
}

}  // namespace

SceneObject& BuildPopupPanel(SceneObject& canvas) {
  SceneObject& root = HiddenPanel("Popup", canvas);
  Fill(Stretched("Backdrop", root), kBackdrop);
  auto& popup = root.Add<PopupController>();
  popup.canvasGroup = root.Get<engine::PanelGroup>();

  SceneObject& panel = Element("rectPopupPanel", root, {0, 0}, kCardSize);
  // Starts at the closed scale, so the first opening has something to grow from; at full size the
  // card would already appear during the fade-in.
  panel.transform().SetLocalScale({0, 0, 1});
  popup.rectPopupPanel = panel.Get<engine::RectTransform>();
  Shadow(panel, {0, 0}, kCardSize, 36);
  SceneObject& card = Stretched("Card", panel);
  Fill(card, kCard, 36);

  popup.txtTitle =
      &Label(Element("txtTitle", card, {0, 370}, {720, 120}), "", kPopupTitleSize, true, kDarkText);
  auto& description = Label(Element("txtDescription", card, {0, 150}, {752, 280}), "",
                            kBodyTextSize, false, kDarkText);
  description.lineSpacing = 1.15f;
  popup.txtDescription = &description;
  popup.okButton = &CardButton(card, "okButton", "txtOk", kBlue, popup.txtOk);
  popup.cancelButton = &CardButton(card, "cancelButton", "txtCancel", kSlate, popup.txtCancel);
  popup.closeButton =
      &RoundButton(Element("closeButton", card, kCloseAt, kIconButtonSize), kRaspberry, "\u00d7");
  // The controller places the buttons from these copies, so moving a slot means changing the
  // constants above and not the controller.
  popup.upperButtonYPosition = kUpperButtonY;
  popup.lowerButtonYPosition = kLowerButtonY;
  return root;
}

}  // namespace content
