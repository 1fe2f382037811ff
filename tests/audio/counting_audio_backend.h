#pragma once
// The silent output of headless runs, counting how often each sound starts (by the clip's
// resource path): a restart is a second start.

#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/silent_audio_backend.h"

class CountingBackend : public engine::SilentAudioBackend {
 public:
  explicit CountingBackend(const engine::Clock& clock) : SilentAudioBackend(clock) {}
  int Play(const engine::AudioClip& clip, float volume, bool loop) override {
    ++starts[clip.name()];
    return SilentAudioBackend::Play(clip, volume, loop);
  }
  std::map<std::string, int> starts;
};
