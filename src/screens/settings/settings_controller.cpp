#include "screens/settings/settings_controller.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "engine/ui/toggle.h"
#include "screens/framework/ui_manager.h"
#include "screens/settings/settings_view.h"
#include "ui/custom_toggle.h"

void SettingsController::OnCreate() {
  UIManager.Reset(UIManager::instance());
  settingsView.Reset(object().Get<SettingsView>());
}

void SettingsController::OnEnter() {
  BasicController::OnEnter();
  AddListener();
  Initialize();
}

void SettingsController::Initialize() {
  SettingsView* view = settingsView.get();
  if (view) view->Show(nullptr);
  GameManager* manager = gameManager.get();
  if (!manager) return;
  isBGMOn = manager->gameSettingsData.isBGMOn;
  isSFXOn = manager->gameSettingsData.isSFXOn;
  OnToggleBGM(isBGMOn, true);
  OnToggleSFX(isSFXOn, true);
  if (!view) return;
  const auto index = static_cast<size_t>(SpeedToggleIndex(manager->gameSettingsData.indexScale));
  if (index < view->speedToggle.size())
    if (engine::Toggle* toggle = view->speedToggle[index].get()) toggle->SetIsOn(true);
}

void SettingsController::OnExit() {
  RemoveListener();
  if (SettingsView* view = settingsView.get()) view->Hide([this] { ShowNextMenu(); });
  if (GameManager* manager = gameManager.get()) manager->SaveGameSettings();
}

void SettingsController::AddListener() {
  SettingsView* view = settingsView.get();
  if (!view) return;
  _bindings.Add(view->btnMainMenu, [this] { OnClickMainMenu(); });
  _bindings.Add(view->btnClose, [this] { OnClickClose(); });
  _bindings.Add(view->btnBGM, [this] { OnClickBGM(); });
  _bindings.Add(view->btnSFX, [this] { OnClickSFX(); });
  for (size_t i = 0; i < view->speedToggle.size(); ++i)
    view->AddToggleListener(static_cast<int>(i),
                            [this](int index, bool isOn) { OnClickToggle(index, isOn); });
}

void SettingsController::RemoveListener() {
  _bindings.RemoveAll();
  SettingsView* view = settingsView.get();
  if (!view) return;
  for (size_t i = 0; i < view->speedToggle.size(); ++i)
    view->RemoveToggleListener(static_cast<int>(i));
}

void SettingsController::OnClickToggle(int index, bool isOn) {
  if (!isOn) return;
  if (GameManager* manager = gameManager.get()) manager->SetTimeScale(index);
}

void SettingsController::OnClickClose() { OnClickDefault(GameState::MainMenu, 0.2f); }

void SettingsController::OnClickMainMenu() { OnClickDefault(GameState::MainMenu, 0.2f); }

void SettingsController::OnClickBGM() {
  isBGMOn = !isBGMOn;
  OnToggleBGM(isBGMOn, false);
  if (GameManager* manager = gameManager.get()) manager->gameSettingsData.isBGMOn = isBGMOn;
}

void SettingsController::OnClickSFX() {
  isSFXOn = !isSFXOn;
  OnToggleSFX(isSFXOn, false);
  if (GameManager* manager = gameManager.get()) manager->gameSettingsData.isSFXOn = isSFXOn;
}

void SettingsController::OnToggleBGM(bool ison, bool init, bool /*apply*/) {
  if (SettingsView* view = settingsView.get(); view && view->customToggleBGM)
    view->customToggleBGM->Toggle(ison, init);
  AudioManager& audio = AudioManager::Instance();
  audio.bgmon(ison);
  GameManager* manager = gameManager.get();
  if (ison && manager && !manager->isMainBGMPlaying) {
    audio.play_bgm(std::string(kMenuMusic), true);
    manager->isMainBGMPlaying = true;
  }
}

void SettingsController::OnToggleSFX(bool ison, bool init) {
  if (SettingsView* view = settingsView.get(); view && view->customToggleSFX)
    view->customToggleSFX->Toggle(ison, init);
  AudioManager::Instance().sfxon(ison);
}

int SettingsController::SpeedToggleIndex(int indexScale) {
  return indexScale >= 0 && indexScale < kSpeedCount ? indexScale : kSpeedCount - 1;
}
