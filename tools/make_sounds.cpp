// Synthesises every sound effect and music loop of the game into assets/Audio as 16-bit mono
// WAV files, so the game ships real sound without outside recordings.
//   make_sounds ASSETS_DIR
// The output is deterministic: the same program writes the same bytes.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

uint32_t gNoiseState = 0x12345678u;
float Noise() {
  gNoiseState ^= gNoiseState << 13;
  gNoiseState ^= gNoiseState >> 17;
  gNoiseState ^= gNoiseState << 5;
  return static_cast<float>(gNoiseState) / 2147483648.0f - 1.0f;
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// Attack-decay envelope: rises over `attack` seconds, then falls exponentially.
float Envelope(double t, double attack, double decay) {
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

enum class Wave { Sine, Square, Triangle, Saw };

float Osc(Wave wave, double phase) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * kPi * p));
    case Wave::Square:
      return p < 0.5 ? 0.6f : -0.6f;
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
      return static_cast<float>(2 * p - 1) * 0.5f;
  }
  return 0;
}

/// Adds a tone whose frequency glides from f0 to f1 over its length.
void AddTone(Buffer& out, double start, double length, double f0, double f1, float gain, Wave wave,
             double attack = 0.005, double decay = 0.1) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = f0 + (f1 - f0) * (t / length);
    phase += f / kRate;
    float tail = i + 64 > count ? static_cast<float>(count - i) / 64.0f : 1.0f;  // no click
    out[first + i] += gain * Envelope(t, attack, decay) * tail * Osc(wave, phase);
  }
}

/// Adds filtered noise (a one-pole low-pass whose cutoff moves from c0 to c1, 0..1).
void AddNoise(Buffer& out, double start, double length, float gain, double c0, double c1,
              double decay) {
  size_t first = static_cast<size_t>(start * kRate);
  size_t count = static_cast<size_t>(length * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / kRate;
    float c = static_cast<float>(c0 + (c1 - c0) * (t / length));
    low += c * (Noise() - low);
    float tail = i + 64 > count ? static_cast<float>(count - i) / 64.0f : 1.0f;
    out[first + i] += gain * Envelope(t, 0.002, decay) * tail * low;
  }
}

bool WriteWav(const std::filesystem::path& path, const Buffer& samples) {
  std::filesystem::create_directories(path.parent_path());
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
  auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(dataBytes);
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  float scale = peak > 0.95f ? 0.95f / peak : 1.0f;
  for (float s : samples) {
    auto v = static_cast<int16_t>(std::lround(s * scale * 32767.0f));
    std::fwrite(&v, 2, 1, f);
  }
  return std::fclose(f) == 0;
}

// ---- Sound effects ----

Buffer BallSpawn() {
  Buffer b;
  AddTone(b, 0, 0.14, 320, 760, 0.7f, Wave::Sine, 0.004, 0.05);
  return b;
}
Buffer BallCatch() {
  Buffer b;
  AddTone(b, 0, 0.18, NoteHz(81), NoteHz(81), 0.5f, Wave::Triangle, 0.003, 0.06);
  AddTone(b, 0.06, 0.25, NoteHz(88), NoteHz(88), 0.45f, Wave::Triangle, 0.003, 0.08);
  return b;
}
Buffer BallCollide() {
  Buffer b;
  AddNoise(b, 0, 0.07, 0.8f, 0.5, 0.1, 0.02);
  AddTone(b, 0, 0.09, 240, 140, 0.5f, Wave::Sine, 0.001, 0.03);
  return b;
}
Buffer CoinCatch() {
  Buffer b;
  AddTone(b, 0, 0.08, NoteHz(83), NoteHz(83), 0.35f, Wave::Square, 0.002, 0.2);
  AddTone(b, 0.07, 0.3, NoteHz(88), NoteHz(88), 0.35f, Wave::Square, 0.002, 0.12);
  return b;
}
Buffer ArrowHit() {
  Buffer b;
  AddNoise(b, 0, 0.22, 0.9f, 0.05, 0.6, 0.12);
  AddTone(b, 0, 0.2, 500, 1100, 0.2f, Wave::Sine, 0.01, 0.08);
  return b;
}
Buffer PortalIn() {
  Buffer b;
  AddTone(b, 0, 0.32, 950, 280, 0.5f, Wave::Sine, 0.01, 0.15);
  AddTone(b, 0, 0.32, 1900, 560, 0.15f, Wave::Triangle, 0.01, 0.1);
  return b;
}
Buffer PortalOut() {
  Buffer b;
  AddTone(b, 0, 0.32, 280, 950, 0.5f, Wave::Sine, 0.01, 0.15);
  AddTone(b, 0, 0.32, 560, 1900, 0.15f, Wave::Triangle, 0.01, 0.1);
  return b;
}
Buffer Click() {
  Buffer b;
  AddTone(b, 0, 0.04, 1500, 1200, 0.6f, Wave::Sine, 0.001, 0.012);
  AddNoise(b, 0, 0.02, 0.3f, 0.8, 0.8, 0.005);
  return b;
}
Buffer MouseClick() {
  Buffer b;
  AddTone(b, 0, 0.05, 1000, 900, 0.6f, Wave::Triangle, 0.001, 0.015);
  return b;
}
Buffer Popup() {
  Buffer b;
  AddTone(b, 0, 0.08, NoteHz(74), NoteHz(74), 0.4f, Wave::Triangle, 0.003, 0.05);
  AddTone(b, 0.06, 0.14, NoteHz(81), NoteHz(81), 0.4f, Wave::Triangle, 0.003, 0.06);
  return b;
}
Buffer Close() {
  Buffer b;
  AddTone(b, 0, 0.08, NoteHz(81), NoteHz(81), 0.4f, Wave::Triangle, 0.003, 0.05);
  AddTone(b, 0.06, 0.14, NoteHz(74), NoteHz(74), 0.4f, Wave::Triangle, 0.003, 0.06);
  return b;
}
Buffer Stars() {
  Buffer b;
  for (int h = 1; h <= 3; ++h)
    AddTone(b, 0, 0.5, NoteHz(91) * h, NoteHz(91) * h, 0.35f / static_cast<float>(h), Wave::Sine,
            0.002, 0.18);
  return b;
}
Buffer WinGO() {
  Buffer b;
  int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, i * 0.12, i == 3 ? 0.6 : 0.2, NoteHz(notes[i]), NoteHz(notes[i]), 0.35f,
            Wave::Square, 0.003, i == 3 ? 0.3 : 0.1);
  return b;
}
Buffer LoseGO() {
  Buffer b;
  int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i)
    AddTone(b, i * 0.2, i == 2 ? 0.7 : 0.25, NoteHz(notes[i]), NoteHz(notes[i]) * 0.98, 0.35f,
            Wave::Triangle, 0.005, i == 2 ? 0.35 : 0.12);
  return b;
}

// ---- Music loops ----

struct Song {
  int root;  // MIDI note of the key
  double bpm;
  std::vector<int> chords;  // scale degrees as semitone offsets of each bar's chord root
  std::vector<bool> minor;  // minor chord per bar
  Wave lead;
  bool drums;
};

Buffer MakeSong(const Song& s, int repeats) {
  Buffer b;
  double beat = 60.0 / s.bpm;
  double bar = beat * 4;
  size_t bars = s.chords.size() * static_cast<size_t>(repeats);
  b.resize(static_cast<size_t>(bar * static_cast<double>(bars) * kRate), 0.0f);
  for (size_t i = 0; i < bars; ++i) {
    double t0 = bar * static_cast<double>(i);
    int chordRoot = s.root + s.chords[i % s.chords.size()];
    bool minor = s.minor[i % s.minor.size()];
    int third = minor ? 3 : 4;
    // Bass on beats one and three.
    for (int k = 0; k < 2; ++k)
      AddTone(b, t0 + k * 2 * beat, beat * 1.8, NoteHz(chordRoot - 12), NoteHz(chordRoot - 12),
              0.32f, Wave::Triangle, 0.01, 0.5);
    // Eighth-note arpeggio over the chord.
    int arp[] = {0, third, 7, 12, 7, third, 0, 7};
    for (int k = 0; k < 8; ++k)
      AddTone(b, t0 + k * beat / 2, beat / 2, NoteHz(chordRoot + 12 + arp[k]),
              NoteHz(chordRoot + 12 + arp[k]), 0.12f, s.lead, 0.004, 0.12);
    // Soft pad.
    for (int n : {0, third, 7})
      AddTone(b, t0, bar, NoteHz(chordRoot + n), NoteHz(chordRoot + n), 0.05f, Wave::Sine, 0.3,
              2.0);
    if (s.drums)
      for (int k = 0; k < 4; ++k) {
        AddTone(b, t0 + k * beat, 0.12, 140, 50, k % 2 == 0 ? 0.45f : 0.0f, Wave::Sine, 0.001,
                0.05);
        AddNoise(b, t0 + k * beat + beat / 2, 0.05, 0.12f, 0.9, 0.9, 0.015);
        if (k % 2 == 1) AddNoise(b, t0 + k * beat, 0.12, 0.3f, 0.4, 0.3, 0.05);
      }
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds ASSETS_DIR\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  struct Item {
    const char* path;
    std::function<Buffer()> make;
  };
  const std::vector<Item> items = {
      {"Audio/SFX/BallSpawn", BallSpawn},
      {"Audio/SFX/BallCatch", BallCatch},
      {"Audio/SFX/BallCollide", BallCollide},
      {"Audio/SFX/CoinCatch", CoinCatch},
      {"Audio/SFX/ArrowHit", ArrowHit},
      {"Audio/SFX/PortalIn", PortalIn},
      {"Audio/SFX/PortalOut", PortalOut},
      {"Audio/SFX/Click", Click},
      {"Audio/SFX/MouseClick", MouseClick},
      {"Audio/SFX/Popup", Popup},
      {"Audio/SFX/Close", Close},
      {"Audio/SFX/Stars", Stars},
      {"Audio/SFX/WinGO", WinGO},
      {"Audio/SFX/LoseGO", LoseGO},
      {"Audio/BGM/BGM",
       [] {
         return MakeSong({60, 96, {0, 9, 5, 7}, {false, true, false, false}, Wave::Triangle, false},
                         2);
       }},
      {"Audio/BGM/Easy",
       [] {
         return MakeSong({62, 104, {0, 7, 9, 5}, {false, false, true, false}, Wave::Sine, true}, 2);
       }},
      {"Audio/BGM/Normal",
       [] {
         return MakeSong({57, 116, {0, 5, 3, 7}, {true, true, false, false}, Wave::Square, true},
                         2);
       }},
      {"Audio/BGM/Hard",
       [] {
         return MakeSong({52, 132, {0, 8, 3, 10}, {true, false, false, false}, Wave::Saw, true}, 2);
       }},
  };
  for (const Item& item : items) {
    std::filesystem::path out = root / (std::string(item.path) + ".wav");
    if (!WriteWav(out, item.make())) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", out.string().c_str());
      return 1;
    }
    std::printf("%s\n", out.string().c_str());
  }
  return 0;
}
