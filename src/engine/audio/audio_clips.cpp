#include "engine/audio/audio_clips.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Warn once per path: a sound played every frame would otherwise flood the log.
void WarnOnce(const std::string& resourcePath, const std::string& why) {
  static std::set<std::string> warned;
  if (warned.insert(resourcePath).second)
    Log::Warning("audio clip \"{}\" not loaded: {}", resourcePath, why);
}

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

}  // namespace

void AudioClips::SetRoot(std::string root) { Assets::Shared().SetRoot(std::move(root)); }
std::string AudioClips::root() { return Assets::Shared().root().string(); }

double AudioClips::WavLength(const std::string& file) {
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

std::shared_ptr<AudioClip> AudioClips::Load(const std::string& resourcePath, MissReport report) {
  const bool quiet = report == MissReport::Quiet;
  // The assets refuse paths that leave their folder and report a missing file once.
  std::optional<fs::path> file = Assets::Shared().Resolve(resourcePath, {".wav", ".ogg"}, report);
  if (!file) return nullptr;
  bool wav = file->extension() == ".wav";
  double length = wav ? WavLength(file->string()) : OggVorbisLength(file->string());
  if (length < 0) {
    if (!quiet)
      WarnOnce(resourcePath,
               file->string() + " is not a readable " + (wav ? "wav" : "ogg") + " file");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(resourcePath, length, file->string());
  // With a device open, decode now rather than in the middle of play.
  if (Mix_QuerySpec(nullptr, nullptr, nullptr) && !clip->Decode(report)) return nullptr;
  return clip;
}

}  // namespace engine
