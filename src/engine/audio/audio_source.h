#pragma once
// Plays an audio clip from its scene object. The sound follows the object's life: it stops when
// the object becomes inactive or is destroyed, and survives scene changes with an object kept
// across scenes.
//
// Pitch and spatial blend are kept for callers to read back but not applied: SDL_mixer has no
// pitch control and sounds are mixed flat. A sound's playing time is always its clip's length.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return _clip; }
  /// Sets the clip; a sound of another clip that is playing stops.
  void SetClip(std::shared_ptr<AudioClip> clip);

  /// Volume from 0 (silent) to 1 (full); applies at once to a playing sound.
  float volume() const { return _volume; }
  void SetVolume(float volume);
  /// Playback speed factor (1 normal); stored only.
  float pitch() const { return _pitch; }
  void SetPitch(float pitch) { _pitch = pitch; }
  /// Whether the next Play loops until stopped.
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  /// 0 flat, 1 fully positional; stored only.
  float spatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);

  /// Plays the clip from its start (a sound already playing restarts). Nothing plays without a
  /// clip or while the object is inactive (the latter logs a warning).
  void Play();
  /// Stops the sound; nothing happens when none plays.
  void Stop();
  /// True while the sound plays (a looping sound until stopped).
  bool isPlaying() const;

 protected:
  void OnActiveChanged(bool active) override;
  void OnDetach() override;

 private:
  std::shared_ptr<AudioClip> _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  float _spatialBlend = 0;
  int _voice = 0;
};

}  // namespace engine
