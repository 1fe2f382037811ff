#pragma once
// The engine's audio: owns the sound output (SDL_mixer in window runs, silent in headless runs)
// that audio sources play through.

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine_system.h"

namespace engine {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend) : _backend(std::move(backend)) {}

  /// Installs the audio system on `engine` at SystemPriority::kAudio: silent when `silent` is
  /// set, otherwise SDL_mixer on the default device, falling back to silent with a warning when
  /// the device does not open. A system already installed is returned unchanged.
  static AudioSystem& Install(Engine& engine, bool silent);
  /// The current engine's audio system, installed on first use (silent when headless).
  static AudioSystem& Get();

  AudioBackend& backend() { return *_backend; }
  bool silent() const { return _backend->silent(); }

  void LateFrame() override { _backend->Update(); }

 private:
  std::unique_ptr<AudioBackend> _backend;
};

}  // namespace engine
