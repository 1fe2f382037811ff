#include "audio/audio_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace {

std::unique_ptr<AudioManager>& Holder() {
  static std::unique_ptr<AudioManager> holder;
  return holder;
}

}  // namespace

AudioManager& AudioManager::Instance() {
  auto& holder = Holder();
  if (!Exists()) holder.reset(new AudioManager());
  return *holder;
}

bool AudioManager::Exists() {
  auto& holder = Holder();
  return holder && holder->_instanceObject.get() != nullptr;
}

AudioManager::AudioManager() {
  auto& scenes = engine::Scenes();
  engine::SceneObject& root = scenes.CreateObject("AudioManager");
  root.KeepAcrossScenes();
  root.Add<engine::AudioListener>();
  _instanceObject.Reset(&root);
  for (int i = 1; i <= sfx_base_count; ++i) AddSource("sfx" + std::to_string(i));
}

engine::AudioSource& AudioManager::AddSource(const std::string& name) {
  engine::SceneObject& holder = engine::Scenes().CreateObject(name, _instanceObject.get());
  holder.transform().SetLocalPosition({0, 0, 0});
  auto& source = holder.Add<engine::AudioSource>();
  sfx_audiosouces.push_back(&source);
  asrouce_transform[&source] = &holder.transform();
  return source;
}

engine::AudioSource& AudioManager::get_bgm_ausource() {
  engine::SceneObject& root = *_instanceObject;
  if (auto* source = root.Get<engine::AudioSource>()) return *source;
  return root.Add<engine::AudioSource>();
}

engine::Transform* AudioManager::get_transform_from_asrouce(engine::AudioSource* source) const {
  auto it = asrouce_transform.find(source);
  return it == asrouce_transform.end() ? nullptr : it->second;
}

engine::AudioSource& AudioManager::get_source_inbank() {
  engine::AudioSource* free = nullptr;
  for (engine::AudioSource* source : sfx_audiosouces)
    if (!source->isPlaying() || !source->object().activeInHierarchy()) free = source;
  if (free) return *free;
  // Named after the count before the addition, so the eleventh source is "sfx10" as well.
  return AddSource("sfx" + std::to_string(sfx_audiosouces.size()));
}

void AudioManager::play_sfx(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  engine::AudioSource& source = get_source_inbank();
  source.object().SetParent(_instanceObject.get(), false);
  source.transform().SetLocalPosition({0, 0, 0});
  source.SetClip(clip);
  source.SetVolume(sfx_volume);
  source.Play();
}

void AudioManager::play_sfx(const std::string& path, engine::Vec3 p, float sb) {
  play_sfx(path, p, 1, true, 1, sb);
}

void AudioManager::play_sfx(const std::string& path, engine::Vec3 p, float rvol,
                            bool connected_listner, float pitch, float sb) {
  if (!sfxOn) return;
  std::shared_ptr<engine::AudioClip> clip;
  if (auto it = clip_bank.find(path); it != clip_bank.end()) {
    clip = it->second;
  } else {
    clip = engine::AudioClips::Load(path);
    if (clip) clip_bank[path] = clip;  // a failed load is tried again next time
  }
  if (!clip) {
    engine::Log::Error(path);
    return;
  }
  engine::AudioSource& source = get_source_inbank();
  engine::SceneObject& holder = source.object();
  if (connected_listner) {
    holder.SetParent(_instanceObject.get(), false);
    holder.transform().SetLocalPosition({0, 0, 0});
  } else {
    holder.SetParent(nullptr);
    holder.transform().SetPosition(p);
  }
  source.SetPitch(pitch);
  source.SetClip(clip);
  source.SetSpatialBlend(sb);
  source.SetVolume(sfx_volume * rvol);
  source.Play();
}

void AudioManager::play_bgm(const std::string& path, bool isLoop) {
  if (!bgmOn) return;
  engine::AudioSource& music = get_bgm_ausource();
  if (path == bgm_playing) {
    if (!music.isPlaying() && music.clip()) music.Play();
    return;
  }
  if (path.empty()) return;
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClips::Load(path);
  if (!clip) return;
  music.SetClip(clip);
  music.SetLoop(isLoop);
  music.SetVolume(bgm_volume);
  music.Play();
  bgm_playing = path;
}

void AudioManager::stop_bgm() {
  get_bgm_ausource().Stop();
  bgm_playing.clear();
}

bool AudioManager::toggleBGM() {
  bool wasOn = bgmOn;
  bgmOn = !bgmOn;
  if (wasOn)
    stop_bgm();
  else
    play_bgm(bgm_playing, bgm_playing_loop);
  return bgmOn;
}

bool AudioManager::toggleSFX() {
  sfxOn = !sfxOn;
  return sfxOn;
}

void AudioManager::bgmon(bool ison) {
  bgmOn = ison;
  if (ison)
    play_bgm(bgm_playing, bgm_playing_loop);
  else
    stop_bgm();
}

const std::string* AudioManager::playingMusic() {
  engine::AudioSource& music = get_bgm_ausource();
  // After bgmon(false) and bgmon(true) the held clip plays again while bgm_playing stays none,
  // so the clip tells what is heard.
  if (!music.isPlaying() || !music.clip()) return nullptr;
  return &music.clip()->name();
}
