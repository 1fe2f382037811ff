#pragma once
// Easing curves of the animations: how the progress of an animation (0 at its start, 1 at its
// end) is bent over its time. Linear is the default.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The eased progress for t in [0, 1]: exactly 0 at t <= 0 and exactly 1 at t >= 1. Back and
/// elastic curves leave [0, 1] in between.
float EvaluateEase(Ease ease, float t);

/// The curve named in words, e.g. "out-bounce", "InOutBounce", "in out bounce" (case, blanks,
/// hyphens and underscores do not matter); nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

/// The canonical name in words, e.g. "in-out-bounce".
std::string_view EaseName(Ease ease);

}  // namespace engine
