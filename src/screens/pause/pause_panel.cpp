#include "screens/pause/pause_panel.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "screens/framework/ui_manager.h"
#include "screens/pause/pause_controller.h"
#include "screens/pause/pause_view.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kCardSize{880, 1040};
// Title at the top, then the three main buttons 48 apart, the first (resume) the one the
// thumb finds first.
constexpr float kTitleY = 360;
constexpr float kFirstButtonY = 144;
constexpr float kButtonPitch = kMainButtonSize.y + 48;
// The close button sits on the card's top edge, pulled in from the corner so it keeps the
// screen's side margin: the same place as on the popup card.
constexpr Vec2 kCloseAt{kCardSize.x / 2 - 48, kCardSize.y / 2};

engine::Button& CardButton(SceneObject& card, const char* name, int row, engine::Color color,
                           const char* caption) {
  const float y = kFirstButtonY - static_cast<float>(row) * kButtonPitch;
  return RoundedButton(Element(name, card, {0, y}, kMainButtonSize), color, caption);
}

}  // namespace

SceneObject& BuildPausePanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("PausePanel", canvas);
  auto& view = panel.Add<PauseView>();
  SceneObject& frame = Element("Card", panel, {0, 0}, kCardSize);
  Shadow(frame, {0, 0}, kCardSize, 36);
  SceneObject& card = Stretched("CardFace", frame);
  Fill(card, kCard, 36);
  Label(Element("txtTitle", card, {0, kTitleY}, {720, 120}), "PAUSED", kPopupTitleSize, true,
        kDarkText);
  // Declaration order of the view; placed top to bottom as resume, level menu, main menu.
  view.btnMainMenu = &CardButton(card, "btnMainMenu", 2, kSlate, "MAIN MENU");
  view.btnResume = &CardButton(card, "btnResume", 0, kBlue, "RESUME");
  view.btnLevel = &CardButton(card, "btnLevel", 1, kSlate, "LEVEL MENU");
  view.btnClose =
      &RoundButton(Element("btnClose", card, kCloseAt, kIconButtonSize), kRaspberry, "\u00d7");
  panel.Add<PauseController>().controllerType = GameState::Pause;
  registry.SetControllerClass<PauseController>(GameState::Pause);
  return panel;
}

}  // namespace content
