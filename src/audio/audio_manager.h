#pragma once
// Music and sound effects by resource path. A plain object, not a behaviour: its one instance
// is made on first use and builds its own scene objects ("AudioManager" with the listener and
// the music source, and a bank of sound-effect sources "sfx1".."sfx10" under it), which survive
// scene changes.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
class Transform;
}  // namespace engine

class AudioManager {
 public:
  /// The instance, made on first use. It belongs to the engine it was made on: once that
  /// engine's objects are gone (a new engine in tests), the next use makes a fresh one.
  static AudioManager& Instance();
  /// True when an instance exists on the current engine (asking never creates one).
  static bool Exists();

  float bgm_volume = 0.2f;
  float sfx_volume = 0.5f;
  std::vector<engine::AudioSource*> sfx_audiosouces;
  int sfx_base_count = 10;
  /// Path of the music last started; empty (none) after a stop.
  std::string bgm_playing;
  bool bgm_playing_loop = false;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clip_bank;
  std::map<engine::AudioSource*, engine::Transform*> asrouce_transform;
  bool bgmOn = true;
  bool sfxOn = true;

  /// The "AudioManager" scene object.
  engine::SceneObject* g_instance_parent() const { return _instanceObject.get(); }
  /// The music source on "AudioManager", added there when missing.
  engine::AudioSource& get_bgm_ausource();
  engine::Transform* get_transform_from_asrouce(engine::AudioSource* source) const;
  /// The last source in list order that is idle or whose object is inactive; when every one
  /// is busy the bank grows by one.
  engine::AudioSource& get_source_inbank();

  /// Plays a clip at the listener at the base volume (ignores the sound switch).
  void play_sfx(const std::shared_ptr<engine::AudioClip>& clip);
  /// The long form with relative volume 1, at the listener, pitch 1, spatial blend sb.
  void play_sfx(const std::string& path, engine::Vec3 p, float sb);
  /// Plays the clip at path (cached after its first load); nothing while sounds are off.
  void play_sfx(const std::string& path, engine::Vec3 p, float rvol, bool connected_listner,
                float pitch, float sb);
  /// Starts the music at path unless it is already playing; nothing while music is off.
  void play_bgm(const std::string& path, bool isLoop);
  void stop_bgm();

  bool isBGMOn() const { return bgmOn; }
  bool isSFXOn() const { return sfxOn; }
  bool toggleBGM();
  bool toggleSFX();
  void bgmon(bool ison);
  void sfxon(bool ison) { sfxOn = ison; }

  /// The music path while the music source plays, else null (for the automation report).
  const std::string* playingMusic();

 private:
  AudioManager();
  engine::AudioSource& AddSource(const std::string& name);

  engine::Weak<engine::SceneObject> _instanceObject;
};
