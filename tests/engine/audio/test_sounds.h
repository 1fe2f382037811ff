#pragma once
// Small sound files written by the audio tests into a temporary assets folder.

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clips.h"
#include "engine/core/engine.h"
#include "engine/io/assets.h"

namespace test_sounds {

inline void PutLE(std::vector<unsigned char>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void WriteFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

/// A 16-bit mono PCM WAV of a 440 Hz sine, `seconds` long at 16 kHz.
inline void WriteSineWav(const std::filesystem::path& file, double seconds) {
  const int rate = 16000;
  const auto frames = static_cast<uint32_t>(seconds * rate);
  std::vector<unsigned char> out = {'R', 'I', 'F', 'F'};
  PutLE(out, 36 + frames * 2, 4);
  for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
  PutLE(out, 16, 4);        // fmt chunk size
  PutLE(out, 1, 2);         // PCM
  PutLE(out, 1, 2);         // mono
  PutLE(out, rate, 4);      // frames per second
  PutLE(out, rate * 2, 4);  // bytes per second
  PutLE(out, 2, 2);         // bytes per frame
  PutLE(out, 16, 2);        // bits per sample
  for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
  PutLE(out, frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) {
    auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    PutLE(out, static_cast<uint16_t>(sample), 2);
  }
  WriteFile(file, out);
}

/// An Ogg page header (checksum not filled in) followed by its one packet.
inline void PutOggPage(std::vector<unsigned char>& out, uint64_t granule, int type,
                       const std::vector<unsigned char>& packet) {
  for (char c : std::string("OggS")) out.push_back(static_cast<unsigned char>(c));
  out.push_back(0);  // version
  out.push_back(static_cast<unsigned char>(type));
  PutLE(out, granule, 8);
  PutLE(out, 0x1234, 4);  // stream serial
  PutLE(out, 0, 4);       // page sequence
  PutLE(out, 0, 4);       // checksum
  out.push_back(1);
  out.push_back(static_cast<unsigned char>(packet.size()));
  out.insert(out.end(), packet.begin(), packet.end());
}

/// The headers of an Ogg Vorbis stream of `samples` samples per channel at `rate` Hz: an
/// identification page, filler pages, the last audio page, and a trailing page with no
/// finished packet (granule -1).
inline void WriteOggVorbisHeaders(const std::filesystem::path& file, uint32_t rate,
                                  uint64_t samples) {
  std::vector<unsigned char> ident = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
  PutLE(ident, rate, 4);
  ident.resize(30, 0);
  std::vector<unsigned char> out;
  PutOggPage(out, 0, 2, ident);
  for (int i = 1; i <= 3; ++i)
    PutOggPage(out, samples * i / 4, 0, std::vector<unsigned char>(200, 7));
  PutOggPage(out, samples, 0, std::vector<unsigned char>(100, 9));
  PutOggPage(out, ~0ull, 4, std::vector<unsigned char>(50, 3));
  WriteFile(file, out);
}

/// A fresh folder of its own (tests run in parallel processes) for the life of the object; when
/// given an engine, that engine's assets are read from it.
class ScopedAssetsRoot {
 public:
  explicit ScopedAssetsRoot(const std::string& name, engine::Engine* engine = nullptr)
      : _dir(std::filesystem::path(CATCHFALL_TEST_TMP) /
             ("audio_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    if (engine) engine->assets().SetRoot(_dir);
  }
  ~ScopedAssetsRoot() {
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  const std::filesystem::path& dir() const { return _dir; }

 private:
  std::filesystem::path _dir;
};

}  // namespace test_sounds
