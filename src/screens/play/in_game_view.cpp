/*
 * Writes the in-game figures to their texts and bar: balls remaining, coins, balls collected and
 * the fill percentage. Each setter skips a control whose weak reference is empty.
 */
#include "screens/play/in_game_view.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/number_format.h"

namespace {

void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

}  // namespace

void InGameView::SetTextRemainingBall(int dropBallCount) {
  SetText(txtRemainingBall, std::to_string(dropBallCount));
}

void InGameView::SetCoins(int coins) { SetText(txtCoins, std::to_string(coins)); }

void InGameView::SetBallCollected(int collectedBall, bool animated) {
  if (engine::Text* text = txtBallCollected.get()) {
    engine::Transform& transform = text->object().transform();
    if (animated) {
      engine::PunchScale(transform, {1.2f, 1.2f, 1.2f}, kPunchSeconds, 10, 1);
    } else {
      // A punch still running would go on writing the scale after the reset, so it is stopped
      // first and the text then put back to its normal size.
      engine().tweens().KillAll(&text->object());
      transform.SetLocalScale({1, 1, 1});
    }
  }
  SetText(txtBallCollected, std::to_string(collectedBall));
}

void InGameView::SetFillBallCount(float amount) {
  // Only the colour uses the clamped value, running from red at 0 to green at 1: 0.25 gives {0.75,
  // 0.25, 0}. The percentage keeps the raw amount, so 1.2 reads 120%.
  const float t = std::clamp(amount, 0.0f, 1.0f);
  if (engine::Image* bar = imgFillBallCount.get()) {
    bar->color = {1 - t, t, 0, 1};
    bar->fillAmount = amount;
  }
  SetText(txtPercentage, FormatN0(static_cast<double>(amount) * 100) + "%");
}

void InGameView::Init() { SetBallCollected(0, false); }
