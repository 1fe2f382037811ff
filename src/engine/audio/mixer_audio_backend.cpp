/*
 * Plays voices on SDL_mixer channels and keeps two tables in step, channel to voice and voice to
 * channel. Play fills both, Stop and Update clear both, and the calls that take a voice look up
 * its channel first, ignoring a number that has no entry. Voice numbers count up while channels
 * are reused, so an old number does not reach a newer sound.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {
constexpr int kInitialChannels = 16;

int MixVolume(float volume) {
  // Adding a half makes the cast round to nearest: with a maximum of 128, a volume of 0.7 gives
  // 89.6 + 0.5, which is cut to 90.
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

Expected<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Status::Failure(SDL_GetError());
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Status failure = Status::Failure(Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  Mix_AllocateChannels(kInitialChannels);
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  backend->_channelVoice.assign(kInitialChannels, 0);
  return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = clip.chunk();
  if (!chunk) return 0;
  int loops = loop ? -1 : 0;
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    // Every channel sounds: double them rather than drop the sound.
    int count = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(count * 2);
    // The table must grow with the mixer, since it is indexed by channel: 16 entries become 32,
    // the new ones 0 for no voice.
    _channelVoice.resize(static_cast<size_t>(count) * 2, 0);
    channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) return 0;
  }
  Mix_Volume(channel, MixVolume(volume));
  int voice = _nextVoice++;
  // The mixer may reuse a channel whose sound ended before Update noticed. Without this erase the
  // old voice would seem to play for as long as the new one.
  if (int old = _channelVoice[channel]) _voiceChannel.erase(old);
  _channelVoice[channel] = voice;
  _voiceChannel[voice] = channel;
  return voice;
}

int MixerAudioBackend::ChannelOf(int voice) const {
  auto it = _voiceChannel.find(voice);
  return it == _voiceChannel.end() ? -1 : it->second;
}

void MixerAudioBackend::Stop(int voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (Mix_Playing(channel)) Mix_HaltChannel(channel);
  _channelVoice[channel] = 0;
  _voiceChannel.erase(voice);
}

bool MixerAudioBackend::IsPlaying(int voice) const {
  int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(int voice, float volume) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void MixerAudioBackend::Update() {
  for (size_t channel = 0; channel < _channelVoice.size(); ++channel) {
    int voice = _channelVoice[channel];
    if (voice && !Mix_Playing(static_cast<int>(channel))) {
      _voiceChannel.erase(voice);
      _channelVoice[channel] = 0;
    }
  }
}

int MixerAudioBackend::activeVoices() const {
  int count = 0;
  // The mixer is asked because voices that ended since the last Update are still in the map.
  for (const auto& [voice, channel] : _voiceChannel) count += Mix_Playing(channel) != 0;
  return count;
}

}  // namespace engine
