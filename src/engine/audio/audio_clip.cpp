/*
 * Decodes a clip's file at most once, on demand, and keeps either the samples or the failure for
 * later calls.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::string file)
    : _name(std::move(name)), _length(lengthSeconds), _file(std::move(file)) {}

Mix_Chunk* AudioClip::Decode(MissReport report) const {
  if (_chunk || _decodeFailed || _file.empty()) return _chunk.get();
  // Returns without setting the failure flag, so a clip first asked for with no device can still
  // decode once one is open.
  if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) return nullptr;  // no device to decode for
  Mix_Chunk* decoded = Mix_LoadWAV(_file.c_str());
  if (!decoded) {
    _decodeFailed = true;
    if (report == MissReport::Log)
      Log::Warning("audio clip {} cannot be decoded: {}", _name, Mix_GetError());
    return nullptr;
  }
  _chunk.reset(decoded, Mix_FreeChunk);
  return decoded;
}

}  // namespace engine
