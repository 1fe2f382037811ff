#pragma once
// The output of headless runs: opens no device and plays nothing, but a voice counts as playing
// for its clip's length in real time (forever when looping, until stopped), so code that waits
// for sounds to end or looks for a free source behaves as with a device.

#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/core/clock.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
 public:
  /// Voices are timed by `clock`'s real time; it must outlive the backend.
  explicit SilentAudioBackend(const Clock& clock) : _clock(clock) {}

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int /*voice*/, float /*volume*/) override {}
  void Update() override;
  int activeVoices() const override;
  bool silent() const override { return true; }

 private:
  struct Voice {
    double start;
    double length;
    bool loop;
  };
  bool Sounds(const Voice& v) const;

  const Clock& _clock;
  std::unordered_map<int, Voice> _voices;
  int _nextVoice = 1;
};

}  // namespace engine
