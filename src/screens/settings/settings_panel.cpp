#include "screens/settings/settings_panel.h"

#include <array>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "screens/framework/ui_manager.h"
#include "screens/settings/settings_controller.h"
#include "screens/settings/settings_view.h"
#include "ui/custom_toggle.h"
#include "ui/ui_builder.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using namespace content::ui;

constexpr Vec2 kCardSize{880, 1136};
constexpr float kInset = 48;  // card edge to content
constexpr float kTitleY = 448;
// The close button sits on the card's top edge, pulled in from the corner so it keeps the
// screen's side margin: the same place as on the pause and popup cards.
constexpr Vec2 kCloseAt{kCardSize.x / 2 - kInset, kCardSize.y / 2};

// The two switch rows, 48 apart.
constexpr Vec2 kRowSize{kCardSize.x - 2 * kInset, 160};
constexpr float kMusicRowY = 280;
constexpr float kSoundRowY = 72;
constexpr engine::Color kRowColor{0.90f, 0.91f, 0.95f, 1};

// The switch: a pill-shaped track with a round knob 8 in from its ends.
constexpr Vec2 kTrackSize{240, 112};
constexpr float kKnobSize = 96;
constexpr float kKnobOffset = 8;
constexpr float kSwitchSeconds = 0.2f;
constexpr engine::Color kOnColor{0.30f, 0.69f, 0.31f, 1};

// The speed tiles, 48 apart in one row across the card.
constexpr float kSpeedLabelY = -72;
constexpr float kSpeedY = -208;
constexpr Vec2 kSpeedSize{160, 144};
constexpr float kSpeedPitch = kSpeedSize.x + 48;
constexpr float kSpeedTextSize = 48;
constexpr std::array<const char*, SettingsController::kSpeedCount> kSpeedCaptions{
    "1\u00d7", "1.2\u00d7", "1.4\u00d7", "1.6\u00d7"};

constexpr float kMainMenuY = -kCardSize.y / 2 + kInset + kMainButtonSize.y / 2;

// A glyph in the track's free half, shown in one state only.
SceneObject& SwitchIcon(const char* name, SceneObject& track, float x, const char* glyph) {
  SceneObject& icon = Element(name, track, {x, 0}, {kTrackSize.y, kTrackSize.y});
  Label(icon, glyph, 56, true);
  return icon;
}

// A whole row is the button; its switch sits at the row's right end and only draws the state.
engine::Button& SwitchRow(SceneObject& card, const char* name, float y, const char* caption,
                          const char* switchName, engine::Weak<CustomToggle>& widget) {
  SceneObject& row = Element(name, card, {0, y}, kRowSize);
  Fill(row, kRowColor, 24);
  auto& button = row.Add<engine::Button>();
  auto& label = Label(Element("txtLabel", row, {-kRowSize.x / 2 + 32 + 200, 0}, {400, 96}), caption,
                      kButtonTextSize, true, kDarkText);
  label.alignment = engine::TextAnchor::MiddleLeft;

  SceneObject& track =
      Element(switchName, row, {kRowSize.x / 2 - 32 - kTrackSize.x / 2, 0}, kTrackSize);
  auto& trackImage = Fill(track, kOnColor, static_cast<int>(kTrackSize.y / 2));
  SceneObject& knob = Element("Handle", track, {0, 0}, {kKnobSize, kKnobSize});
  auto& knobImage = knob.Add<engine::Image>();
  knobImage.sprite = engine::ProceduralSprites::Circle(256);
  const float iconX = kTrackSize.x / 4 - kKnobOffset / 2;
  SceneObject& onIcon = SwitchIcon("imgOn", track, -iconX, "\u2713");
  SceneObject& offIcon = SwitchIcon("imgOff", track, iconX, "\u2715");

  auto& toggle = track.Add<CustomToggle>();
  toggle.onColorBg = kOnColor;
  toggle.offColorBg = kSlate;
  toggle.toggleBgImage = &trackImage;
  toggle.toggle = track.Get<engine::RectTransform>();
  toggle.handle = &knob;
  toggle.handleOffset = kKnobOffset;
  toggle.onIcon = &onIcon;
  toggle.offIcon = &offIcon;
  toggle.speed = kSwitchSeconds;
  widget = &toggle;
  return button;
}

// A speed tile: slate while off, lit blue (its checkmark graphic) while on.
engine::Toggle& SpeedTile(SceneObject& row, int index, engine::ToggleGroup& group) {
  const float x =
      (static_cast<float>(index) - (SettingsController::kSpeedCount - 1) / 2.0f) * kSpeedPitch;
  SceneObject& tile = Element("speedToggle", row, {x, 0}, kSpeedSize);
  Fill(tile, kSlate, 24);
  auto& lit = Fill(Stretched("imgSelected", tile), kBlue, 24);
  lit.raycastTarget = false;
  Label(Element("txtSpeed", tile, {0, 0}, {kSpeedSize.x - 16, 96}),
        kSpeedCaptions[static_cast<size_t>(index)], kSpeedTextSize, true);
  auto& toggle = tile.Add<engine::Toggle>();
  toggle.graphic = &lit;
  lit.SetShown(false);
  toggle.SetGroup(&group);
  return toggle;
}

}  // namespace

SceneObject& BuildSettingsPanel(SceneObject& canvas, UIManager& registry) {
  SceneObject& panel = HiddenPanel("SettingsPanel", canvas);
  Fill(Stretched("Background", panel), kNavy);
  auto& view = panel.Add<SettingsView>();
  SceneObject& frame = Element("Card", panel, {0, 0}, kCardSize);
  Shadow(frame, {0, 0}, kCardSize, 36);
  SceneObject& card = Stretched("CardFace", frame);
  Fill(card, kCard, 36);
  Label(Element("txtTitle", card, {0, kTitleY}, {560, 120}), "SETTINGS", kPopupTitleSize, true,
        kDarkText);

  view.btnMainMenu = &RoundedButton(Element("btnMainMenu", card, {0, kMainMenuY}, kMainButtonSize),
                                    kSlate, "MAIN MENU");
  view.btnClose =
      &RoundButton(Element("btnClose", card, kCloseAt, kIconButtonSize), kRaspberry, "\u00d7");
  view.btnSFX =
      &SwitchRow(card, "btnSFX", kSoundRowY, "SOUND", "customToggleSFX", view.customToggleSFX);
  view.btnBGM =
      &SwitchRow(card, "btnBGM", kMusicRowY, "MUSIC", "customToggleBGM", view.customToggleBGM);

  Label(Element("txtGameSpeed", card, {0, kSpeedLabelY}, {kRowSize.x, 72}), "GAME SPEED",
        kBodyTextSize, true, kDarkText);
  SceneObject& speeds = Element("SpeedToggles", card, {0, kSpeedY}, {kRowSize.x, kSpeedSize.y});
  auto& group = speeds.Add<engine::ToggleGroup>();
  for (int i = 0; i < SettingsController::kSpeedCount; ++i)
    view.speedToggle.emplace_back(&SpeedTile(speeds, i, group));

  panel.Add<SettingsController>().controllerType = GameState::Settings;
  registry.SetControllerClass<SettingsController>(GameState::Settings);
  return panel;
}

}  // namespace content
