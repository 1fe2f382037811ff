#include "engine/audio/audio_system.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/audio/audio_clips.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : _engine(engine) {
  if (!engine.headless()) {
    Expected<std::unique_ptr<MixerAudioBackend>> opened = MixerAudioBackend::Open();
    if (opened)
      _backend = std::move(*opened);
    else
      Log::Warning("audio device not opened ({}); sound is off", opened.message());
  }
  if (!_backend) _backend = std::make_unique<SilentAudioBackend>(engine.clock());
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& resourcePath,
                                                 MissReport report) {
  // The assets refuse paths that leave their folder and report a missing file once.
  std::optional<std::filesystem::path> file =
      _engine.assets().Resolve(resourcePath, {".wav", ".ogg"}, report);
  if (!file) return nullptr;
  // The decoder reads a whole sound into memory: a file larger than any sound the game needs
  // is damaged content, named once like a file that is no sound.
  std::error_code ec;
  if (const uintmax_t size = std::filesystem::file_size(*file, ec);
      !ec && size > Assets::kMaxSoundBytes) {
    if (_unreadable.insert(resourcePath).second)
      Log::Warning(
          "audio clip \"{}\" not loaded: {} holds more than {}, more than any sound "
          "needs",
          resourcePath, file->string(), Assets::SizeText(Assets::kMaxSoundBytes));
    return nullptr;
  }
  bool wav = file->extension() == ".wav";
  double length =
      wav ? AudioClips::WavLength(file->string()) : AudioClips::OggVorbisLength(file->string());
  if (length < 0) {
    // A file that is there but is no sound is damaged content, not a miss: it is named even
    // on a quiet load, once per path (a sound played every frame would otherwise flood the
    // log).
    if (_unreadable.insert(resourcePath).second)
      Log::Warning("audio clip \"{}\" not loaded: {} is not a readable {} file", resourcePath,
                   file->string(), wav ? "wav" : "ogg");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(resourcePath, length, file->string());
  // With a device open, decode now rather than in the middle of play.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) && !clip->Decode(report)) return nullptr;
  return clip;
}

}  // namespace engine
