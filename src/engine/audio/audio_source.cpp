/*
 * Ties one backend voice to a scene object: Play stores the voice number, and deactivation,
 * detaching, destruction or a change of clip all end it through Stop.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Clips are compared by pointer, so setting the same one again leaves its sound running.
  if (clip != _clip) Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_voice) engine().audio().backend().SetVolume(_voice, _volume);
}

void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }

void AudioSource::Play() {
  // Comes before the checks, so a refused Play still ends the old sound, and its voice number is
  // not overwritten while it sounds.
  Stop();
  if (!_clip) return;
  if (!activeInHierarchy()) {
    Log::Warning("audio source on inactive object \"{}\" cannot play", object().name());
    return;
  }
  _voice = engine().audio().backend().Play(*_clip, _volume, _loop);
}

void AudioSource::Stop() {
  if (!_voice) return;
  engine().audio().backend().Stop(_voice);
  _voice = 0;
}

bool AudioSource::isPlaying() const {
  return _voice && engine().audio().backend().IsPlaying(_voice);
}

void AudioSource::OnActiveChanged(bool active) {
  if (!active) Stop();
}

void AudioSource::OnDetach() { Stop(); }

}  // namespace engine
