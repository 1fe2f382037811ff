#include "engine/audio/audio_system.h"

#include <string>

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

AudioSystem& AudioSystem::Install(Engine& engine, bool silent) {
  if (auto* existing = engine.GetSystem<AudioSystem>()) return *existing;
  std::unique_ptr<AudioBackend> backend;
  if (!silent) {
    Expected<std::unique_ptr<MixerAudioBackend>> opened = MixerAudioBackend::Open();
    if (opened) {
      backend = std::move(*opened);
    } else {
      Log::Warning("audio device not opened ({}); sound is off", opened.message());
    }
  }
  if (!backend) backend = std::make_unique<SilentAudioBackend>(engine.clock());
  return engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)),
                          SystemPriority::kAudio);
}

AudioSystem& AudioSystem::Get() {
  Engine& engine = Engine::Get();
  return Install(engine, engine.headless());
}

}  // namespace engine
