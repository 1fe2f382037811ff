#pragma once
// What the audio system asks of a sound output: start a clip as a voice, stop it, ask whether it
// still sounds. Voices are numbered from 1; 0 means "nothing is playing".

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` at `volume` (0..1), once or looping until stopped. Returns the voice, or 0
  /// when nothing could start.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  /// Stops a voice; unknown or finished voices are ignored.
  virtual void Stop(int voice) = 0;
  /// True while the voice sounds (a looping voice until it is stopped).
  virtual bool IsPlaying(int voice) const = 0;
  /// Changes the volume (0..1) of a sounding voice.
  virtual void SetVolume(int voice, float volume) = 0;
  /// Forgets voices that have ended; called once per frame.
  virtual void Update() {}
  /// Voices started and not yet ended or stopped.
  virtual int activeVoices() const = 0;
  /// True for the backend that opens no device.
  virtual bool silent() const = 0;
};

}  // namespace engine
