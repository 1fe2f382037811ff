/*
 * Imitates playback by bookkeeping: Play records a start time, length and loop flag, and Sounds
 * checks them against the clock for the queries and for Update's cleanup.
 */
#include "engine/audio/silent_audio_backend.h"

#include <algorithm>

namespace engine {

int SilentAudioBackend::Play(const AudioClip& clip, float /*volume*/, bool loop) {
  int voice = _nextVoice++;
  _voices[voice] = Voice{_clock.realTime(), clip.length(), loop};
  return voice;
}

void SilentAudioBackend::Stop(int voice) { _voices.erase(voice); }

bool SilentAudioBackend::Sounds(const Voice& v) const {
  // A 2.5 second clip started at 10.0 sounds until just before 12.5; one of zero length sounds
  // only when looping.
  return v.loop || _clock.realTime() - v.start < v.length;
}

bool SilentAudioBackend::IsPlaying(int voice) const {
  auto it = _voices.find(voice);
  return it != _voices.end() && Sounds(it->second);
}

void SilentAudioBackend::Update() {
  std::erase_if(_voices, [this](const auto& entry) { return !Sounds(entry.second); });
}

int SilentAudioBackend::activeVoices() const {
  return static_cast<int>(std::count_if(
      _voices.begin(), _voices.end(), [this](const auto& entry) { return Sounds(entry.second); }));
}

}  // namespace engine
