/*
 * Maps linear progress to eased progress and translates curve names to enum values and back.
 * EvaluateEase settles both ends itself, so the formulas only have to hold strictly between 0 and
 * 1. In and out versions mirror each other: in(t) is 1 - out(1 - t). Both name lookups walk the
 * same table, so a new curve needs an enum value, a case in the switch and a row in the table.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;         // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

struct NamedEase {
  Ease ease;
  std::string_view name;
};
// The size must match the rows: missing ones would be filled in as Linear with a blank name, which
// a blank input to ParseEase would then match.
constexpr std::array<NamedEase, 19> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InQuad, "in-quad"},
    {Ease::OutQuad, "out-quad"},
    {Ease::InOutQuad, "in-out-quad"},
    {Ease::InCubic, "in-cubic"},
    {Ease::OutCubic, "out-cubic"},
    {Ease::InOutCubic, "in-out-cubic"},
    {Ease::InSine, "in-sine"},
    {Ease::OutSine, "out-sine"},
    {Ease::InOutSine, "in-out-sine"},
    {Ease::InBack, "in-back"},
    {Ease::OutBack, "out-back"},
    {Ease::InOutBack, "in-out-back"},
    {Ease::InElastic, "in-elastic"},
    {Ease::OutElastic, "out-elastic"},
    {Ease::InOutElastic, "in-out-elastic"},
    {Ease::InBounce, "in-bounce"},
    {Ease::OutBounce, "out-bounce"},
    {Ease::InOutBounce, "in-out-bounce"},
}};

// A ball dropped on the floor: a fall and three ever smaller hops, each a parabola.
float OutBounce(float t) {
  // k is d squared, so the fall reaches 1 at t = 1 / d. The offset of each later hop likewise
  // makes it start and end at 1: 0.25 + 0.75 for the first.
  constexpr float k = 7.5625f, d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}

// At t = 1 this formula gives about 1.0005; the early return in EvaluateEase supplies the exact 1.
float OutElastic(float t) {
  return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}

float InOutElastic(float t) {
  const float c = 2 * kPi / 4.5f;
  if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
  return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

// Both halves give 0.5 at t = 0.5, where u is 1 and v is -1, so the curve joins without a jump.
float InOutBack(float t) {
  const float u = 2 * t;
  if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  const float v = u - 2;
  return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}

std::string Normalised(std::string_view name) {
  std::string out;
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char c : name)
    if (c != '-' && c != '_' && c != ' ')
      out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  const float r = 1 - t;  // time left
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - r * r;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * r * r;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - r * r * r;
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * r * r * r;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: return 1 - r * r * ((kBack + 1) * r - kBack);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return 1 - OutElastic(r);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return 1 - OutBounce(r);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a whole bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about
    // 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  const std::string wanted = Normalised(name);
  for (const NamedEase& n : kNames)
    if (Normalised(n.name) == wanted) return n.ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const NamedEase& n : kNames)
    if (n.ease == ease) return n.name;
  return "linear";
}

}  // namespace engine
