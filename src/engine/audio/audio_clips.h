#pragma once
// Loads audio clips by resource path: "Audio/SFX/BallSpawn" is the file
// "<assets root>/Audio/SFX/BallSpawn.wav" or, when there is none, "....ogg" (Ogg Vorbis).
// The loader does not cache; whoever keeps clips (the game's audio manager) caches them.

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/io/assets.h"

namespace engine {

class AudioClips {
 public:
  /// Loads the clip at a resource path. Returns nullptr when the path is empty, leaves the
  /// assets root ("..", absolute), names no file, or the file is not a readable (decodable,
  /// with a device open) WAV or Ogg Vorbis file; that is logged once per path, unless `report`
  /// is Quiet, when nothing is logged and the caller reports the miss. Main thread only.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath,
                                         MissReport report = MissReport::Log);

  /// The folder resource paths are resolved under: the shared assets root (default: the
  /// build's assets folder). Setting it here sets it for every asset.
  static void SetRoot(std::string root);
  static std::string root();

  /// Length in seconds of an Ogg Vorbis file, read from its headers and its last page;
  /// negative when the file is not one.
  static double OggVorbisLength(const std::string& file);
  /// Length in seconds of a WAV file; negative when the file is not a readable WAV.
  static double WavLength(const std::string& file);
};

}  // namespace engine
