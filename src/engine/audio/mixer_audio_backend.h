#pragma once
// Sound through SDL_mixer: one mixer channel per sounding voice, more channels allocated when
// all are busy. Music is an ordinary looping voice on a channel (clips are fully decoded).
// SDL_mixer cannot change pitch, so pitch is not applied here.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/status.h"

namespace engine {

class MixerAudioBackend : public AudioBackend {
 public:
  /// Opens the default audio device; a failure carries SDL's reason.
  static Expected<std::unique_ptr<MixerAudioBackend>> Open();
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void Update() override;
  int activeVoices() const override;
  bool silent() const override { return false; }

 private:
  MixerAudioBackend() = default;
  int ChannelOf(int voice) const;

  // Which voice last started on each channel; a channel that has gone quiet or been taken by
  // another voice no longer sounds for the old one.
  std::vector<int> _channelVoice;
  std::unordered_map<int, int> _voiceChannel;
  int _nextVoice = 1;
};

}  // namespace engine
