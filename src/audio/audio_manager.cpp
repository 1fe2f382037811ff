/*
 * Plays sound effects through a pool of sources that grows on demand, and music through one source
 * on the root object. An effect asked for by path passes the sfxOn switch and the clip cache, then
 * takes a source from the pool, which is placed, configured and started. Music goes through
 * play_bgm, which compares the request with bgm_playing to choose between the clip already held
 * and a fresh load. The music switches feed bgm_playing back into play_bgm, so what that field
 * holds after a stop matters.
 */
#include "audio/audio_manager.h"

#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

std::unique_ptr<AudioManager> AudioManager::instance;

bool AudioManager::Exists() {
  // The pointer alone is not enough: it stays set after the root object has been destroyed, and
  // Instance() relies on this answer to rebuild.
  return instance && instance->instance_gameObject && !instance->instance_gameObject->destroyed();
}

AudioManager& AudioManager::Instance() {
  // Tests and hosts may replace the engine: the old instance's objects died with it.
  if (!Exists()) instance.reset(new AudioManager());
  return *instance;
}

AudioManager::AudioManager() {
  engine::SceneObject& root = engine::Scenes().CreateObject("AudioManager");
  root.KeepAcrossScenes();
  root.Add<engine::AudioListener>();
  // Must come before the sources are added: AddSource and get_bgm_ausource both reach the root
  // through this reference.
  instance_gameObject.Reset(&root);
  for (int i = 1; i <= sfx_base_count; ++i) AddSource("sfx" + std::to_string(i));
  get_bgm_ausource();
}

engine::AudioSource& AudioManager::AddSource(const std::string& name) {
  engine::SceneObject& holder = engine::Scenes().CreateObject(name);
  auto& source = holder.Add<engine::AudioSource>();
  holder.KeepAcrossScenes();
  AttachToListener(source);
  // The list and the map hold plain pointers, so the holder has to outlive scene changes;
  // KeepAcrossScenes above sees to that.
  sfx_audiosouces.push_back(&source);
  asrouce_transform[&source] = &holder.transform();
  return source;
}

void AudioManager::AttachToListener(engine::AudioSource& source) {
  source.object().SetParent(&g_instance_parent(), false);
  // Clears any world position that an earlier positional play_sfx left on this source.
  source.transform().SetLocalPosition({0, 0, 0});
}

engine::AudioSource& AudioManager::get_bgm_ausource() {
  engine::SceneObject& root = g_instance_parent();
  if (auto* music = root.Get<engine::AudioSource>()) return *music;
  return root.Add<engine::AudioSource>();
}

engine::Transform* AudioManager::get_transform_from_asrouce(
    const engine::AudioSource* source) const {
  auto found = asrouce_transform.find(source);
  return found == asrouce_transform.end() ? nullptr : found->second;
}

engine::AudioSource& AudioManager::get_source_inbank() {
  engine::AudioSource* free = nullptr;
  // There is no early exit, so a later idle source replaces an earlier one: with only sfx2 and
  // sfx5 idle, sfx5 is returned.
  for (engine::AudioSource* source : sfx_audiosouces)
    if (!source->isPlaying() || !source->object().activeInHierarchy()) free = source;
  if (free) return *free;
  // Numbered by the count before the addition, so the eleventh source is "sfx10" again.
  return AddSource("sfx" + std::to_string(sfx_audiosouces.size()));
}

void AudioManager::play_sfx(std::shared_ptr<engine::AudioClip> clip) {
  if (!clip) return;
  engine::AudioSource& source = get_source_inbank();
  AttachToListener(source);
  source.SetClip(std::move(clip));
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
  if (auto cached = clip_bank.find(path); cached != clip_bank.end()) {
    clip = cached->second;
  } else if ((clip = engine::AudioClips::Load(path, engine::MissReport::Quiet))) {
    clip_bank[path] = clip;
  }
  if (!clip) {
    // The line is the path and nothing more: a missing sound is found by the name asked for.
    engine::Log::Error(std::string_view(path));
    return;
  }
  // Taken only once the clip is known, so a missing sound neither grows the bank nor interrupts
  // the setup of a source.
  engine::AudioSource& source = get_source_inbank();
  if (connected_listner) {
    AttachToListener(source);
  } else {
    // Without a parent the sound stays at its world position when the root moves. The source
    // remains in the bank and is placed again on its next use.
    source.object().SetParent(nullptr);
    source.transform().SetPosition(p);
  }
  source.SetPitch(pitch);
  source.SetClip(std::move(clip));
  source.SetSpatialBlend(sb);
  // With the default sfx_volume of 0.5, an rvol of 0.5 gives a source volume of 0.25.
  source.SetVolume(sfx_volume * rvol);
  source.Play();
}

void AudioManager::play_bgm(const std::optional<std::string>& path, bool isLoop) {
  if (!bgmOn) return;
  engine::AudioSource& music = get_bgm_ausource();
  // Also true when both are none, which is how switching the music on after stop_bgm restarts the
  // held clip. isLoop is not applied on this branch.
  if (path == bgm_playing) {
    if (!music.isPlaying()) music.Play();
    return;
  }
  // A track that is not there leaves the music as it was, without a word in the log.
  std::shared_ptr<engine::AudioClip> clip =
      path ? engine::AudioClips::Load(*path, engine::MissReport::Quiet) : nullptr;
  if (!clip) return;
  music.SetClip(std::move(clip));
  music.SetLoop(isLoop);
  music.SetVolume(bgm_volume);
  music.Play();
  // Set last, so a track that fails to load leaves the name of the current music in place.
  bgm_playing = path;
}

void AudioManager::stop_bgm() {
  get_bgm_ausource().Stop();
  bgm_playing.reset();
}

bool AudioManager::toggleBGM() {
  // Flipped before play_bgm is called, since that returns at once while bgmOn is false.
  bgmOn = !bgmOn;
  if (bgmOn)
    play_bgm(bgm_playing, bgm_playing_loop);
  else
    stop_bgm();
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

void AudioManager::sfxon(bool ison) { sfxOn = ison; }

std::optional<std::string> AudioManager::musicPlaying() const {
  // Looked up directly because get_bgm_ausource would add a missing source, and this query must
  // change nothing.
  const engine::AudioSource* music = g_instance_parent().Get<engine::AudioSource>();
  if (!music || !music->isPlaying()) return std::nullopt;
  if (bgm_playing) return bgm_playing;
  return music->clip() ? std::optional<std::string>(music->clip()->name()) : std::nullopt;
}
