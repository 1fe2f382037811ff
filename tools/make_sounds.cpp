// Synthesises every sound effect and music loop of the game into assets/Audio as 16-bit mono
// WAV files, so the game ships real sound without outside recordings.
//   make_sounds ASSETS_DIR          writes the files
//   make_sounds --check ASSETS_DIR  exits 1 unless every file holds exactly what would be written
//   make_sounds --report ASSETS_DIR prints each file's length, peak and (music) loop seam
// The output is deterministic: the same program writes the same bytes (no clock, no shared
// random state: each sound draws its noise from a generator of its own, seeded by its name).
//
// Music is mixed on a ring as long as the loop: a note that rings past the loop's end sounds
// on at its start, so the last sample leads into the first as smoothly as any two samples
// inside, and the loop plays without a click.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
/// Every file is scaled so that its loudest sample lies this far under full scale.
constexpr double kPeakDb = -1.0;

using Buffer = std::vector<float>;

/// Xorshift noise; one generator per sound so that sounds never depend on each other's order.
class Noise {
 public:
  explicit Noise(const std::string& seedText) {
    for (char c : seedText) _state = (_state ^ static_cast<uint8_t>(c)) * 16777619u;
    if (_state == 0) _state = 1;
  }
  float Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t _state = 2166136261u;
};

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// Attack-decay envelope: rises over `attack` seconds, then falls exponentially.
float Envelope(double t, double attack, double decay) {
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

enum class Wave { Sine, Square, Triangle, Saw };

// The correction that takes the alias out of a jump of 2 in a waveform at phase 0 (PolyBLEP):
// `t` is the phase (0..1), `dt` the phase step of one sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

/// One sample of a waveform at `phase` (cycles), `dt` cycles a sample; the square and the saw
/// are band-limited, so high notes do not fold back as a harsh hiss.
float Osc(Wave wave, double phase, double dt) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2 * kPi * p));
    case Wave::Square: {
      const double half = p + 0.5 - std::floor(p + 0.5);
      const double v = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(half, dt);
      return static_cast<float>(0.6 * v);
    }
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Wave::Saw:
      return static_cast<float>((2 * p - 1 - PolyBlep(p, dt)) * 0.5);
  }
  return 0;
}

/// Where sounds are mixed: a plain buffer that grows to hold them (effects), or a ring of fixed
/// length on which a sound that runs past the end carries on from the start (music loops).
class Mix {
 public:
  static Mix Open() { return Mix(0); }
  static Mix Ring(double seconds) { return Mix(static_cast<size_t>(std::lround(seconds * kRate))); }

  void Add(size_t index, float value) {
    if (_ring > 0) {
      _samples[index % _ring] += value;
      return;
    }
    if (_samples.size() <= index) _samples.resize(index + 1, 0.0f);
    _samples[index] += value;
  }
  Buffer Take() { return std::move(_samples); }

 private:
  explicit Mix(size_t ring) : _samples(ring, 0.0f), _ring(ring) {}
  Buffer _samples;
  size_t _ring;
};

/// Fades the last samples of a sound to silence, so that cutting it off never clicks.
float Tail(size_t i, size_t count) {
  constexpr size_t kFade = 64;
  return i + kFade > count ? static_cast<float>(count - i) / kFade : 1.0f;
}

struct Tone {
  double start, length, f0, f1;
  float gain;
  Wave wave;
  double attack = 0.005, decay = 0.1;
  /// Depth (in semitones) and rate (Hz) of a gentle vibrato.
  double vibrato = 0, vibratoHz = 5;
};

/// Adds a tone whose frequency glides from f0 to f1 over its length.
void AddTone(Mix& out, const Tone& tone) {
  const size_t first = static_cast<size_t>(std::lround(tone.start * kRate));
  const size_t count = static_cast<size_t>(tone.length * kRate);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double f = tone.f0 + (tone.f1 - tone.f0) * (t / tone.length);
    if (tone.vibrato > 0)
      f *= std::pow(2.0, tone.vibrato / 12 * std::sin(2 * kPi * tone.vibratoHz * t));
    phase += f / kRate;
    out.Add(first + i, tone.gain * Envelope(t, tone.attack, tone.decay) * Tail(i, count) *
                           Osc(tone.wave, phase, f / kRate));
  }
}

void AddTone(Mix& out, double start, double length, double f0, double f1, float gain, Wave wave,
             double attack = 0.005, double decay = 0.1) {
  AddTone(out, Tone{start, length, f0, f1, gain, wave, attack, decay});
}

/// Adds filtered noise (a one-pole low-pass whose cutoff moves from c0 to c1, 0..1).
void AddNoise(Mix& out, Noise& noise, double start, double length, float gain, double c0, double c1,
              double decay) {
  const size_t first = static_cast<size_t>(std::lround(start * kRate));
  const size_t count = static_cast<size_t>(length * kRate);
  float low = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float c = static_cast<float>(c0 + (c1 - c0) * (t / length));
    low += c * (noise.Next() - low);
    out.Add(first + i, gain * Envelope(t, 0.002, decay) * Tail(i, count) * low);
  }
}

/// Scales a sound so its peak lies at kPeakDb and encodes it as a 16-bit mono WAV file.
std::vector<uint8_t> EncodeWav(const Buffer& samples) {
  std::vector<uint8_t> out;
  auto bytes = [&](const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  bytes("RIFF", 4);
  u32(36 + dataBytes);
  bytes("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  bytes("data", 4);
  u32(dataBytes);
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  const double target = std::pow(10.0, kPeakDb / 20);
  const double scale = peak > 0 ? target / peak : 1.0;
  for (float s : samples) {
    const long v = std::lround(s * scale * 32767.0);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32767L, 32767L))));
  }
  return out;
}

// ---- Sound effects: each under half a second but the jingles, each of its own shape ----

Buffer BallSpawn() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.12, 320, 760, 0.7f, Wave::Sine, 0.004, 0.05);
  return b.Take();
}
Buffer BallCatch() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.18, NoteHz(81), NoteHz(81), 0.5f, Wave::Triangle, 0.003, 0.06);
  AddTone(b, 0.06, 0.25, NoteHz(88), NoteHz(88), 0.45f, Wave::Triangle, 0.003, 0.08);
  return b.Take();
}
Buffer BallCollide() {
  Mix b = Mix::Open();
  Noise noise("BallCollide");
  AddNoise(b, noise, 0, 0.07, 0.8f, 0.5, 0.1, 0.02);
  AddTone(b, 0, 0.09, 240, 140, 0.5f, Wave::Sine, 0.001, 0.03);
  return b.Take();
}
Buffer CoinCatch() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.08, NoteHz(83), NoteHz(83), 0.35f, Wave::Square, 0.002, 0.2);
  AddTone(b, 0.07, 0.3, NoteHz(88), NoteHz(88), 0.35f, Wave::Square, 0.002, 0.12);
  return b.Take();
}
Buffer ArrowHit() {
  Mix b = Mix::Open();
  Noise noise("ArrowHit");
  AddNoise(b, noise, 0, 0.22, 0.9f, 0.05, 0.6, 0.12);
  AddTone(b, 0, 0.2, 500, 1100, 0.2f, Wave::Sine, 0.01, 0.08);
  return b.Take();
}
Buffer PortalIn() {
  Mix b = Mix::Open();
  AddTone(b, Tone{0, 0.32, 950, 280, 0.5f, Wave::Sine, 0.01, 0.15, 0.6, 18});
  AddTone(b, 0, 0.32, 1900, 560, 0.15f, Wave::Triangle, 0.01, 0.1);
  return b.Take();
}
Buffer PortalOut() {
  Mix b = Mix::Open();
  AddTone(b, Tone{0, 0.32, 280, 950, 0.5f, Wave::Sine, 0.01, 0.15, 0.6, 18});
  AddTone(b, 0, 0.32, 560, 1900, 0.15f, Wave::Triangle, 0.01, 0.1);
  return b.Take();
}
Buffer Click() {
  Mix b = Mix::Open();
  Noise noise("Click");
  AddTone(b, 0, 0.04, 1500, 1200, 0.6f, Wave::Sine, 0.001, 0.012);
  AddNoise(b, noise, 0, 0.02, 0.3f, 0.8, 0.8, 0.005);
  return b.Take();
}
Buffer MouseClick() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.05, 700, 600, 0.6f, Wave::Triangle, 0.001, 0.015);
  AddTone(b, 0.05, 0.04, 1100, 1000, 0.35f, Wave::Triangle, 0.001, 0.012);
  return b.Take();
}
Buffer Popup() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.08, NoteHz(74), NoteHz(74), 0.4f, Wave::Triangle, 0.003, 0.05);
  AddTone(b, 0.06, 0.14, NoteHz(81), NoteHz(81), 0.4f, Wave::Triangle, 0.003, 0.06);
  return b.Take();
}
Buffer Close() {
  Mix b = Mix::Open();
  AddTone(b, 0, 0.08, NoteHz(81), NoteHz(81), 0.4f, Wave::Triangle, 0.003, 0.05);
  AddTone(b, 0.06, 0.14, NoteHz(74), NoteHz(74), 0.4f, Wave::Triangle, 0.003, 0.06);
  return b.Take();
}
Buffer Stars() {
  Mix b = Mix::Open();
  for (int h = 1; h <= 3; ++h)
    AddTone(b, 0, 0.5, NoteHz(91) * h, NoteHz(91) * h, 0.35f / static_cast<float>(h), Wave::Sine,
            0.002, 0.18);
  return b.Take();
}
Buffer WinGO() {
  Mix b = Mix::Open();
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(b, i * 0.12, i == 3 ? 0.6 : 0.2, NoteHz(notes[i]), NoteHz(notes[i]), 0.35f,
            Wave::Square, 0.003, i == 3 ? 0.3 : 0.1);
  return b.Take();
}
Buffer LoseGO() {
  Mix b = Mix::Open();
  const int notes[] = {67, 63, 60};
  for (int i = 0; i < 3; ++i)
    AddTone(b, i * 0.2, i == 2 ? 0.7 : 0.25, NoteHz(notes[i]), NoteHz(notes[i]) * 0.98, 0.35f,
            Wave::Triangle, 0.005, i == 2 ? 0.35 : 0.12);
  return b.Take();
}

// ---- Music loops ----

struct Song {
  /// Name; seeds the song's noise.
  const char* name;
  /// MIDI note of the key.
  int root;
  double bpm;
  /// Each bar's chord: its root as semitones above the key, and whether it is minor.
  std::vector<int> chords;
  std::vector<bool> minor;
  /// Sound of the arpeggio and how many notes a beat it plays (1, 2 or 4).
  Wave arpWave;
  int arpPerBeat;
  float arpGain;
  /// Melody: per beat an offset into the chord's tones (0 root, 1 third, 2 fifth, 3 octave),
  /// or -1 for a rest; it repeats every so many beats.
  std::vector<int> melody;
  Wave melodyWave;
  /// 0 no drums, 1 kick and shaker, 2 kick, snare and hats, 3 the same with a double kick.
  int drums;
  /// Bass notes a bar (2 long ones or 8 pulsing eighths).
  int bassPerBar;
  /// How many times the chord sequence plays in the loop.
  int repeats;
};

int ChordTone(int chordRoot, bool minor, int step) {
  const int tones[] = {0, minor ? 3 : 4, 7, 12};
  return chordRoot + tones[std::clamp(step, 0, 3)];
}

void AddDrums(Mix& b, Noise& noise, int style, double t0, double beat) {
  for (int k = 0; k < 4; ++k) {
    const double t = t0 + k * beat;
    const bool kick = k % 2 == 0 || style == 3;
    if (kick) AddTone(b, t, 0.14, 150, 48, 0.5f, Wave::Sine, 0.001, 0.06);
    if (style == 3 && k == 3)
      AddTone(b, t + beat / 2, 0.12, 150, 48, 0.4f, Wave::Sine, 0.001, 0.05);
    // Off-beat shaker or hat.
    AddNoise(b, noise, t + beat / 2, 0.05, style == 1 ? 0.08f : 0.12f, 0.9, 0.9, 0.015);
    if (style >= 2 && k % 2 == 1) AddNoise(b, noise, t, 0.14, 0.32f, 0.45, 0.3, 0.05);
  }
}

Buffer MakeSong(const Song& s) {
  const double beat = 60.0 / s.bpm;
  const double bar = beat * 4;
  const size_t bars = s.chords.size() * static_cast<size_t>(s.repeats);
  Mix b = Mix::Ring(bar * static_cast<double>(bars));
  Noise noise(s.name);
  for (size_t i = 0; i < bars; ++i) {
    const double t0 = bar * static_cast<double>(i);
    const int chordRoot = s.root + s.chords[i % s.chords.size()];
    const bool minor = s.minor[i % s.minor.size()];
    const int third = minor ? 3 : 4;
    // Every note rings on past the next one's start and dies away by itself, so nothing is cut
    // off short; notes of the last bar ring on over the loop's start.
    // Bass: two long notes a bar, or a pulse of eighths.
    const int bassNotes = s.bassPerBar;
    const double bassStep = bar / bassNotes;
    const double bassDecay = bassNotes > 2 ? 0.12 : 0.5;
    for (int k = 0; k < bassNotes; ++k)
      AddTone(b, t0 + k * bassStep, std::max(bassStep * 1.5, 4.5 * bassDecay),
              NoteHz(chordRoot - 12), NoteHz(chordRoot - 12), bassNotes > 2 ? 0.22f : 0.32f,
              Wave::Triangle, 0.01, bassDecay);
    // Arpeggio over the chord.
    const int arp[] = {0, third, 7, 12, 7, third, 12, 7};
    const int arpNotes = 4 * s.arpPerBeat;
    for (int k = 0; k < arpNotes; ++k) {
      const int note = chordRoot + 12 + arp[k % 8];
      const double decay = 0.1 + 0.1 / s.arpPerBeat;
      AddTone(b, t0 + k * beat / s.arpPerBeat, 4.5 * decay, NoteHz(note), NoteHz(note), s.arpGain,
              s.arpWave, 0.004, decay);
    }
    // Soft pad, fading into the next bar's.
    for (int n : {0, third, 7})
      AddTone(b, t0, bar * 1.75, NoteHz(chordRoot + n), NoteHz(chordRoot + n), 0.05f, Wave::Sine,
              0.3, bar * 0.45);
    // Melody, an octave over the arpeggio's root.
    for (int k = 0; k < 4; ++k) {
      const size_t beatIndex = i * 4 + static_cast<size_t>(k);
      const int step = s.melody[beatIndex % s.melody.size()];
      if (step < 0) continue;
      const int note = ChordTone(chordRoot + 24, minor, step);
      AddTone(b, Tone{t0 + k * beat, beat * 2.5, NoteHz(note), NoteHz(note), 0.1f, s.melodyWave,
                      0.01, beat * 0.55, 0.15, 5.5});
    }
    if (s.drums > 0) AddDrums(b, noise, s.drums, t0, beat);
  }
  return b.Take();
}

// The menus' music: slow and soft, a bell-like tune over a quiet pad, no drums.
const Song kTitleSong{"BGM",
                      60,
                      76,
                      {0, 9, 5, 7},
                      {false, true, false, false},
                      Wave::Sine,
                      1,
                      0.14f,
                      {2, -1, 1, -1, 0, -1, 1, 2, 3, -1, 2, -1, 1, -1, -1, -1},
                      Wave::Sine,
                      0,
                      2,
                      2};
// EASY: bright and bouncy, in a major key with a light shaker.
const Song kEasySong{"Easy",
                     62,
                     100,
                     {0, 7, 9, 5},
                     {false, false, true, false},
                     Wave::Triangle,
                     2,
                     0.12f,
                     {0, 1, 2, 1, 3, 2, 1, -1},
                     Wave::Triangle,
                     1,
                     2,
                     2};
// NORMAL: steady and driving, minor, with snare and hats.
const Song kNormalSong{"Normal",
                       57,
                       118,
                       {0, 5, 3, 7},
                       {true, true, false, false},
                       Wave::Square,
                       2,
                       0.1f,
                       {0, -1, 2, 1, 0, 2, 3, -1},
                       Wave::Triangle,
                       2,
                       8,
                       2};
// HARD: fast and tense, minor with a dark flat second, sixteenth arpeggios and a double kick.
const Song kHardSong{"Hard",
                     52,
                     132,
                     {0, 1, 0, 10},
                     {true, false, true, false},
                     Wave::Saw,
                     4,
                     0.1f,
                     {3, 2, 3, 1, 2, 0, 1, -1},
                     Wave::Square,
                     3,
                     8,
                     2};

struct Sound {
  const char* path;
  std::function<Buffer()> make;
  bool loops;
};

std::vector<Sound> Sounds() {
  return {
      {"Audio/SFX/BallSpawn", BallSpawn, false},
      {"Audio/SFX/BallCatch", BallCatch, false},
      {"Audio/SFX/BallCollide", BallCollide, false},
      {"Audio/SFX/CoinCatch", CoinCatch, false},
      {"Audio/SFX/ArrowHit", ArrowHit, false},
      {"Audio/SFX/PortalIn", PortalIn, false},
      {"Audio/SFX/PortalOut", PortalOut, false},
      {"Audio/SFX/Click", Click, false},
      {"Audio/SFX/MouseClick", MouseClick, false},
      {"Audio/SFX/Popup", Popup, false},
      {"Audio/SFX/Close", Close, false},
      {"Audio/SFX/Stars", Stars, false},
      {"Audio/SFX/WinGO", WinGO, false},
      {"Audio/SFX/LoseGO", LoseGO, false},
      {"Audio/BGM/BGM", [] { return MakeSong(kTitleSong); }, true},
      {"Audio/BGM/Easy", [] { return MakeSong(kEasySong); }, true},
      {"Audio/BGM/Normal", [] { return MakeSong(kNormalSong); }, true},
      {"Audio/BGM/Hard", [] { return MakeSong(kHardSong); }, true},
  };
}

std::filesystem::path FileOf(const std::filesystem::path& root, const Sound& sound) {
  return root / (std::string(sound.path) + ".wav");
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- Measuring what was written ----

/// The samples of one of our own files (16-bit mono PCM after a 44-byte header), -1..1.
Buffer DecodeOwnWav(const std::vector<uint8_t>& bytes) {
  Buffer out;
  for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    out.push_back(static_cast<float>(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8))) /
                  32768.0f);
  return out;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -999; }

// How much the loudness rises from one 20 ms frame to the next, on average, against the mean
// loudness: drums and quick notes pulse, a soft pad does not.
double Pulse(const Buffer& x) {
  constexpr size_t kFrame = kRate / 50;
  double previous = -1, rises = 0, total = 0;
  for (size_t start = 0; start + kFrame <= x.size(); start += kFrame) {
    double energy = 0;
    for (size_t i = start; i < start + kFrame; ++i) energy += static_cast<double>(x[i]) * x[i];
    const double rms = std::sqrt(energy / kFrame);
    if (previous >= 0) rises += std::max(0.0, rms - previous);
    total += rms;
    previous = rms;
  }
  return total > 0 ? rises / total : 0;
}

int Report(const std::filesystem::path& root) {
  std::printf("%-20s %8s %9s %11s %11s %11s %11s %7s\n", "file", "seconds", "peak dBFS",
              "seam step", "p99 step", "seam bend", "p90 bend", "pulse");
  for (const Sound& sound : Sounds()) {
    const Buffer x = DecodeOwnWav(ReadAll(FileOf(root, sound)));
    if (x.size() < 3) {
      std::printf("%-20s unreadable\n", sound.path);
      return 1;
    }
    double peak = 0;
    std::vector<double> steps, bends;
    for (size_t i = 0; i < x.size(); ++i) {
      peak = std::max(peak, static_cast<double>(std::fabs(x[i])));
      if (i > 0) steps.push_back(std::fabs(x[i] - x[i - 1]));
      if (i > 1) bends.push_back(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]));
    }
    std::sort(steps.begin(), steps.end());
    std::sort(bends.begin(), bends.end());
    const size_t n = x.size();
    std::printf("%-20s %8.3f %9.2f", sound.path, static_cast<double>(n) / kRate, Db(peak));
    if (sound.loops) {
      // The loop plays x[n-1] then x[0]: the step between them and the bend on either side.
      const double step = std::fabs(x[0] - x[n - 1]);
      const double bend = std::max(std::fabs(x[0] - 2 * x[n - 1] + x[n - 2]),
                                   std::fabs(x[1] - 2 * x[0] + x[n - 1]));
      std::printf(" %11.5f %11.5f %11.5f %11.5f %7.3f", step, steps[steps.size() * 99 / 100], bend,
                  bends[bends.size() * 90 / 100], Pulse(x));
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (argc != 2 && !(argc == 3 && (mode == "--check" || mode == "--report"))) {
    std::fprintf(stderr, "usage: make_sounds [--check|--report] ASSETS_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[argc - 1];
  if (mode == "--report") return Report(root);
  int differing = 0;
  for (const Sound& sound : Sounds()) {
    const std::filesystem::path out = FileOf(root, sound);
    const std::vector<uint8_t> bytes = EncodeWav(sound.make());
    if (mode == "--check") {
      if (ReadAll(out) != bytes) {
        std::fprintf(stderr, "make_sounds: %s differs from what make_sounds writes\n",
                     out.string().c_str());
        ++differing;
      }
      continue;
    }
    std::filesystem::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", out.string().c_str());
      return 1;
    }
    std::printf("%s\n", out.string().c_str());
  }
  if (differing > 0) {
    std::fprintf(stderr, "make_sounds: %d file(s) out of date; run make_sounds %s\n", differing,
                 root.string().c_str());
    return 1;
  }
  return 0;
}
