#pragma once
// What the audio files hold: the length of a WAV or Ogg Vorbis file, read without decoding it.
// Clips are loaded by resource path through the engine's audio (AudioSystem::LoadClip).

#include <string>

namespace engine {

class AudioClips {
 public:
  /// Length in seconds of an Ogg Vorbis file, read from its headers and its last page;
  /// negative when the file is not one.
  static double OggVorbisLength(const std::string& file);
  /// Length in seconds of a WAV file; negative when the file is not a readable WAV.
  static double WavLength(const std::string& file);
};

}  // namespace engine
