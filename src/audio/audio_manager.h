#pragma once
// The game's music and sound effects. A plain object, not a behaviour: its single instance is
// made on first use and builds its own scene objects ("AudioManager" with the listener and the
// music source, and the sound-effect sources "sfx1".."sfx10" under it), all kept across scene
// loads. It caches sound-effect clips by resource path and holds the music and sound-effect
// switches that the player's settings drive.
//
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

class AudioManager {
 public:
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  /// The single instance, built on first use. The instance belongs to the engine it was built
  /// on: once its "AudioManager" object is gone (the engine shut down, or the object was
  /// destroyed) the next call builds a fresh one, with default switches, on the current engine.
  /// Precondition: an engine exists.
  static AudioManager& Instance();
  /// True when an instance lives on the current engine; asking never builds one.
  static bool Exists();

  /// The scene object "AudioManager": listener, music source, parent of the effect sources.
  engine::SceneObject& g_instance_parent() const { return *instance_gameObject; }
  /// The music source: the audio source on the "AudioManager" object, added when missing.
  engine::AudioSource& get_bgm_ausource();
  /// The transform of an effect source's object; nullptr for a source not in the bank.
  engine::Transform* get_transform_from_asrouce(const engine::AudioSource* source) const;
  /// A free effect source: the last one in list order that is not playing or whose object is
  /// inactive. When all are busy the bank grows by one (it never shrinks).
  engine::AudioSource& get_source_inbank();

  /// Plays a clip at the listener with volume sfx_volume, whatever sfxOn says; pitch and spatial
  /// blend stay as the source had them. Nothing for a null clip.
  void play_sfx(std::shared_ptr<engine::AudioClip> clip);
  /// The long form with relative volume 1, at the listener, pitch 1 and spatial blend `sb`
  /// (0 flat .. 1 positional); `p` therefore has no effect.
  void play_sfx(const std::string& path, engine::Vec3 p, float sb);
  /// Plays the sound effect at resource `path` unless sfxOn is false. The clip is loaded once
  /// and cached; a path that does not load logs one error whose text is the path itself (the
  /// assets layer adds nothing), plays nothing and is tried again next time. With
  /// `connected_listner` the sound sits at the listener, otherwise at world position `p`. Volume is
  /// sfx_volume * `rvol`; `pitch` is a speed factor (1 normal).
  void play_sfx(const std::string& path, engine::Vec3 p, float rvol, bool connected_listner,
                float pitch, float sb);

  /// Starts the music at resource `path` from its beginning, looping with `isLoop`, unless bgmOn
  /// is false. Asking for the path already playing changes nothing; asking for it while it is
  /// stopped restarts the clip the music source holds. Music is not cached; a path that loads
  /// nothing (or none) is ignored silently: no log line at all.
  void play_bgm(const std::optional<std::string>& path, bool isLoop);
  /// Stops the music; bgm_playing becomes none.
  void stop_bgm();

  bool isBGMOn() const { return bgmOn; }
  bool isSFXOn() const { return sfxOn; }
  /// Flips the music switch (stopping or restarting the music); returns the new value.
  bool toggleBGM();
  /// Flips the sound-effect switch; returns the new value. Sounds already playing go on.
  bool toggleSFX();
  /// Sets the music switch: on restarts the last music (play_bgm(bgm_playing,
  /// bgm_playing_loop)), off stops it.
  void bgmon(bool ison);
  /// Sets the sound-effect switch; sounds already playing go on.
  void sfxon(bool ison);

  /// The resource path of the music heard now, or none when the music source is silent. After
  /// music is switched back on, bgm_playing is none while the held clip sounds again; the
  /// clip's own path is answered then.
  std::optional<std::string> musicPlaying() const;

  engine::Weak<engine::SceneObject> instance_gameObject;
  /// Music volume, 0..1.
  float bgm_volume = 0.2f;
  /// Base volume of sound effects, 0..1.
  float sfx_volume = 0.5f;
  /// Effect sources in creation order.
  std::vector<engine::AudioSource*> sfx_audiosouces;
  /// Effect sources made at construction.
  int sfx_base_count = 10;
  /// Resource path of the music last started; none after a stop.
  std::optional<std::string> bgm_playing = std::string();
  /// The loop flag that bgmon and toggleBGM pass to play_bgm.
  bool bgm_playing_loop = false;
  /// Sound-effect clips loaded so far, by resource path.
  std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> clip_bank;
  /// Transform of each effect source's object.
  std::map<const engine::AudioSource*, engine::Transform*> asrouce_transform;
  bool bgmOn = true;
  bool sfxOn = true;

 private:
  AudioManager();
  engine::AudioSource& AddSource(const std::string& name);
  void AttachToListener(engine::AudioSource& source);

  static std::unique_ptr<AudioManager> instance;
};
