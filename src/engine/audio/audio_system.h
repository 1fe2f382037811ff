#pragma once
// The engine's audio: owns the sound output (SDL_mixer in window runs, silent in headless runs)
// that audio sources play through, and loads clips by resource path from the engine's assets.

#include <memory>
#include <set>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine_system.h"
#include "engine/io/assets.h"

namespace engine {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  /// Silent when the engine is headless, otherwise SDL_mixer on the default device, falling
  /// back to silent with a warning when the device does not open.
  explicit AudioSystem(Engine& engine);

  AudioBackend& backend() { return *_backend; }
  bool silent() const { return _backend->silent(); }
  /// Plays through another output from now on (tests that count what is played). Sounds of
  /// the old output are dropped with it.
  void UseBackend(std::unique_ptr<AudioBackend> backend) { _backend = std::move(backend); }

  /// Loads the clip at a resource path ("Audio/SFX/BallSpawn": the file with ".wav" or, when
  /// there is none, ".ogg" under the assets root). Returns nullptr when the path is empty,
  /// leaves the assets root ("..", absolute), names no file, or the file is not a readable
  /// (decodable, with a device open) WAV or Ogg Vorbis file; that is logged once per path,
  /// unless `report` is Quiet, when nothing is logged and the caller reports the miss. Does
  /// not cache. Main thread only.
  std::shared_ptr<AudioClip> LoadClip(const std::string& resourcePath,
                                      MissReport report = MissReport::Log);

  void LateFrame() override { _backend->Update(); }

 private:
  Engine& _engine;
  std::unique_ptr<AudioBackend> _backend;
  std::set<std::string> _unreadable;  // paths already warned about
};

}  // namespace engine
