#include "engine/audio/audio_clips.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {
namespace {

uint64_t ReadLittleEndian(const unsigned char* at, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

std::vector<unsigned char> ReadRange(std::ifstream& in, std::streamoff from, std::streamoff size) {
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  in.seekg(from);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The length of plain PCM or float samples from the file's chunks alone, without reading (and
// decoding) its sound: frames of the data chunk (as far as the file holds them) over the rate.
// Below 0 for anything else (compressed formats, damaged headers), which SDL then reads.
double PlainWavLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  const std::streamoff size = in.tellg();
  const std::vector<unsigned char> riff = ReadRange(in, 0, 12);
  if (riff.size() < 12 || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
    return -1;
  uint64_t format = 0, channels = 0, rate = 0, blockAlign = 0, bits = 0;
  for (std::streamoff at = 12; at + 8 <= size;) {
    const std::vector<unsigned char> head = ReadRange(in, at, 8);
    if (head.size() < 8) return -1;
    const uint64_t chunk = ReadLittleEndian(head.data() + 4, 4);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      const std::vector<unsigned char> fmt = ReadRange(in, at + 8, std::min<uint64_t>(chunk, 40));
      if (fmt.size() < 16) return -1;
      format = ReadLittleEndian(fmt.data(), 2);
      channels = ReadLittleEndian(fmt.data() + 2, 2);
      rate = ReadLittleEndian(fmt.data() + 4, 4);
      blockAlign = ReadLittleEndian(fmt.data() + 12, 2);
      bits = ReadLittleEndian(fmt.data() + 14, 2);
      // WAVE_FORMAT_EXTENSIBLE names its own format in the first bytes of its sub-format.
      if (format == 0xFFFE && fmt.size() >= 26) format = ReadLittleEndian(fmt.data() + 24, 2);
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      constexpr uint64_t kPcm = 1, kFloat = 3;
      const bool plain =
          (format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
          (format == kFloat && bits == 32);
      if (!plain || channels == 0 || rate == 0 || blockAlign != channels * bits / 8) return -1;
      const uint64_t held = std::min<uint64_t>(chunk, static_cast<uint64_t>(size - at - 8));
      return static_cast<double>(held / blockAlign) / static_cast<double>(rate);
    }
    at += 8 + static_cast<std::streamoff>(chunk + (chunk & 1));  // chunks are padded to even
  }
  return -1;
}

}  // namespace

double AudioClips::WavLength(const std::string& file) {
  if (const double plain = PlainWavLength(file); plain >= 0) return plain;
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) return -1;
  SDL_FreeWAV(buffer);
  double frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8.0 * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) return -1;
  return bytes / frameBytes / wav.freq;
}

double AudioClips::OggVorbisLength(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  std::streamoff size = in.tellg();
  // The identification header is the first packet: "\x01vorbis", version, channels, rate.
  auto head = ReadRange(in, 0, std::min<std::streamoff>(size, 4096));
  static const unsigned char kIdent[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
  if (head.size() < 28 || std::memcmp(head.data(), "OggS", 4) != 0) return -1;
  auto ident = std::search(head.begin(), head.end(), std::begin(kIdent), std::end(kIdent));
  if (ident == head.end() || head.end() - ident < 16) return -1;
  uint64_t rate = ReadLittleEndian(&*ident + 12, 4);
  if (rate == 0) return -1;
  // The granule position of the last page is the number of samples per channel.
  std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
  auto tail = ReadRange(in, size - tailSize, tailSize);
  constexpr size_t kPageHeader = 27;
  if (tail.size() < kPageHeader) return -1;
  for (size_t i = tail.size() - kPageHeader + 1; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    // -1 marks a page on which no packet ends; an earlier page then holds the count.
    auto granule = static_cast<int64_t>(ReadLittleEndian(&tail[i + 6], 8));
    if (granule >= 0) return static_cast<double>(granule) / static_cast<double>(rate);
  }
  return -1;
}

}  // namespace engine
