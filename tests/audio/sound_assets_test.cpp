// The shipped sound files, measured: no clipping, music that loops without a click, effects
// short and unlike each other, the menus' music the calmest.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Sound {
  std::string path;
  int rate = 0;
  std::vector<double> x;  // -1..1
  double seconds() const { return static_cast<double>(x.size()) / rate; }
};

// Reads a 16-bit mono WAV of the assets; an empty sound when it is anything else.
Sound Read(const std::string& path) {
  Sound sound;
  sound.path = path;
  const std::string file = std::string(CATCHFALL_ASSETS_DIR) + "/" + path + ".wav";
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) return sound;
  if (spec.format == AUDIO_S16LSB && spec.channels == 1) {
    sound.rate = spec.freq;
    const auto* samples = reinterpret_cast<const int16_t*>(buffer);
    for (Uint32 i = 0; i < bytes / 2; ++i) sound.x.push_back(samples[i] / 32768.0);
  }
  SDL_FreeWAV(buffer);
  return sound;
}

double Peak(const Sound& s) {
  double peak = 0;
  for (double v : s.x) peak = std::max(peak, std::abs(v));
  return peak;
}
double Db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// The q-quantile of |d^k x|, the k-th difference (k = 1: steps, k = 2: changes of slope).
double DifferenceQuantile(const Sound& s, int k, double q) {
  std::vector<double> d;
  for (size_t i = 2; i < s.x.size(); ++i)
    d.push_back(k == 1 ? std::abs(s.x[i] - s.x[i - 1])
                       : std::abs(s.x[i] - 2 * s.x[i - 1] + s.x[i - 2]));
  std::sort(d.begin(), d.end());
  return d[static_cast<size_t>(q * static_cast<double>(d.size() - 1))];
}

// What a player hears: energy in log-spaced bands, in each quarter of the sound, normalised.
std::vector<double> Fingerprint(const Sound& s) {
  constexpr int kBands = 18, kParts = 4;
  std::vector<double> print;
  const size_t part = s.x.size() / kParts;
  for (int p = 0; p < kParts; ++p)
    for (int b = 0; b < kBands; ++b) {
      const double hz = 120 * std::pow(2.0, b * 6.0 / kBands);  // 120 Hz to about 7.7 kHz
      const double w = 2 * std::cos(2 * kPi * hz / s.rate);
      double s1 = 0, s2 = 0;
      for (size_t i = p * part; i < (p + 1) * part; ++i) {
        const double s0 = s.x[i] + w * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      print.push_back(std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - w * s1 * s2)));
    }
  double norm = 0;
  for (double v : print) norm += v * v;
  for (double& v : print) v /= std::sqrt(norm) + 1e-12;
  return print;
}
double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double dot = 0;
  for (size_t i = 0; i < a.size(); ++i) dot += a[i] * b[i];
  return dot;
}

// How strongly the music pulses: the mean rise of its loudness from one 20 ms frame to the
// next, against its mean loudness. Drums and quick notes raise it; a soft pad keeps it low.
double Pulse(const Sound& s) {
  const size_t frame = static_cast<size_t>(s.rate / 50);
  std::vector<double> rms;
  for (size_t i = 0; i + frame <= s.x.size(); i += frame) {
    double sum = 0;
    for (size_t j = i; j < i + frame; ++j) sum += s.x[j] * s.x[j];
    rms.push_back(std::sqrt(sum / static_cast<double>(frame)));
  }
  double rise = 0, mean = 0;
  for (size_t i = 1; i < rms.size(); ++i) rise += std::max(0.0, rms[i] - rms[i - 1]);
  for (double v : rms) mean += v;
  return rise / mean;
}

struct Effect {
  const char* path;
  double maxSeconds;  // what plays in the middle of play is short; jingles may ring longer
};
const Effect kEffects[] = {
    {"Audio/SFX/BallSpawn", 0.4}, {"Audio/SFX/BallCatch", 0.4}, {"Audio/SFX/BallCollide", 0.4},
    {"Audio/SFX/CoinCatch", 0.4}, {"Audio/SFX/ArrowHit", 0.4},  {"Audio/SFX/PortalIn", 0.4},
    {"Audio/SFX/PortalOut", 0.4}, {"Audio/SFX/Click", 0.4},     {"Audio/SFX/MouseClick", 0.4},
    {"Audio/SFX/Popup", 0.4},     {"Audio/SFX/Close", 0.4},     {"Audio/SFX/Stars", 0.6},
    {"Audio/SFX/WinGO", 1.2},     {"Audio/SFX/LoseGO", 1.2}};
// The menus' music first, then the bands' in the order they get harder.
const char* const kMusic[] = {"Audio/BGM/BGM", "Audio/BGM/Easy", "Audio/BGM/Normal",
                              "Audio/BGM/Hard"};

std::vector<Sound> ReadAll(bool music) {
  std::vector<Sound> sounds;
  if (music)
    for (const char* path : kMusic) sounds.push_back(Read(path));
  else
    for (const Effect& e : kEffects) sounds.push_back(Read(e.path));
  return sounds;
}

TEST(SoundAssetsTest, EverySoundIsMonoPcmWithItsPeakUnderFullScale) {
  for (bool music : {false, true})
    for (const Sound& s : ReadAll(music)) {
      SCOPED_TRACE(s.path);
      ASSERT_GT(s.rate, 0) << "a 16-bit mono WAV";
      ASSERT_FALSE(s.x.empty());
      const double peak = Peak(s);
      EXPECT_LT(Db(peak), -0.5) << "headroom under full scale";
      EXPECT_GT(Db(peak), -6.0) << "loud enough to hear over the music";
    }
}

TEST(SoundAssetsTest, EffectsAreShortAndStartAndEndInSilence) {
  for (size_t i = 0; i < std::size(kEffects); ++i) {
    const Sound s = Read(kEffects[i].path);
    SCOPED_TRACE(s.path);
    ASSERT_FALSE(s.x.empty());
    EXPECT_LE(s.seconds(), kEffects[i].maxSeconds);
    EXPECT_LT(std::abs(s.x.front()), 0.02) << "no click at the start";
    EXPECT_LT(std::abs(s.x.back()), 0.02) << "no click at the end";
  }
}

TEST(SoundAssetsTest, NoTwoEffectsSoundAlike) {
  const std::vector<Sound> effects = ReadAll(false);
  std::vector<std::vector<double>> prints;
  for (const Sound& s : effects) {
    ASSERT_FALSE(s.x.empty()) << s.path;
    prints.push_back(Fingerprint(s));
  }
  // Alike: the same spread of pitches over their course, and about as long.
  for (size_t a = 0; a < effects.size(); ++a)
    for (size_t b = a + 1; b < effects.size(); ++b) {
      const double longer = std::max(effects[a].seconds(), effects[b].seconds());
      const double shorter = std::min(effects[a].seconds(), effects[b].seconds());
      const bool alike = Similarity(prints[a], prints[b]) > 0.9 && longer < 1.5 * shorter;
      EXPECT_FALSE(alike) << effects[a].path << " and " << effects[b].path;
    }
}

// The loop plays its last sample and then its first: that step, and the change of slope
// across it, must be no bigger than the ordinary ones inside the music, or the seam clicks.
TEST(SoundAssetsTest, MusicLoopsWithoutAClick) {
  for (const Sound& s : ReadAll(true)) {
    SCOPED_TRACE(s.path);
    ASSERT_GT(s.x.size(), 3u);
    EXPECT_GE(s.seconds(), 10.0) << "long enough not to tire";
    const size_t n = s.x.size();
    const double jump = std::abs(s.x[0] - s.x[n - 1]);
    const double bend = std::abs(s.x[0] - 2 * s.x[n - 1] + s.x[n - 2]);
    const double bendIn = std::abs(s.x[1] - 2 * s.x[0] + s.x[n - 1]);
    EXPECT_LE(jump, DifferenceQuantile(s, 1, 0.99)) << "step at the seam";
    // A cut-off note shows as a bend far out of the ordinary; the seam's must be no more than
    // nine in ten of the track's own.
    EXPECT_LE(std::max(bend, bendIn), DifferenceQuantile(s, 2, 0.9)) << "bend at the seam";
    // Not silence at the seam, which would pass the test above and still drop out audibly.
    double around = 0;
    for (size_t i = n - 400; i < n; ++i) around = std::max(around, std::abs(s.x[i]));
    EXPECT_GT(around, 0.01) << "the music plays on through the seam";
  }
}

// From the menus' music to HARD the music pulses harder at each step: the calmest in the
// menus, the most driving in the hardest band.
TEST(SoundAssetsTest, EachTrackPulsesHarderThanTheOneBefore) {
  const std::vector<Sound> music = ReadAll(true);
  std::vector<double> pulses;
  for (const Sound& s : music) {
    ASSERT_FALSE(s.x.empty()) << s.path;
    pulses.push_back(Pulse(s));
  }
  for (size_t i = 1; i < music.size(); ++i)
    EXPECT_GT(pulses[i], pulses[i - 1] * 1.1) << music[i].path << " after " << music[i - 1].path;
}

}  // namespace
