/*
 * Writes the values handed to it into the HUD's texts, fill bar and pass mark, skipping a control
 * whose weak handle is empty. An animated coin change only records where the roll starts and ends;
 * OnFrame then works out the number to show from the time elapsed. ShowCoins keeps the shown
 * number in step with the text, which lets a later roll start from it.
 */
#include "screens/in_game/in_game_view.h"

#include <algorithm>
#include <cmath>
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

void InGameView::SetCoins(int coins, bool animated) {
  _coinsTarget = coins;
  if (!animated) {
    // Marks the roll as finished, so OnFrame returns early and an earlier roll cannot overwrite
    // this number.
    _coinsRolled = kCoinRollSeconds;
    ShowCoins(coins);
    return;
  }
  // From the number on screen now, so a second catch mid-roll never jumps back.
  _coinsFrom = _coinsShown;
  _coinsRolled = 0;
}

void InGameView::ShowCoins(int coins) {
  _coinsShown = coins;
  SetText(txtCoins, std::to_string(coins));
}

void InGameView::OnFrame() {
  if (_coinsRolled >= kCoinRollSeconds) return;
  _coinsRolled += engine().clock().unscaledDeltaTime();
  // The last step shows the target itself, so a long frame cannot overshoot it.
  if (_coinsRolled >= kCoinRollSeconds) return ShowCoins(_coinsTarget);
  // Eased out: quick at first, settling on the new value.
  const float t = _coinsRolled / kCoinRollSeconds;
  // Halfway through, t is 0.5 and eased is 0.75, so a roll from 100 to 200 shows 175.
  const float eased = 1 - (1 - t) * (1 - t);
  // Subtracted as double, because the difference of two ints can overflow.
  const double span = static_cast<double>(_coinsTarget) - _coinsFrom;
  ShowCoins(_coinsFrom + static_cast<int>(std::lround(span * static_cast<double>(eased))));
}

void InGameView::SetBallCollected(int collectedBall, bool animated) {
  if (engine::Text* text = txtBallCollected.get()) {
    engine::Transform& transform = text->object().transform();
    if (animated) {
      engine::PunchScale(transform, {1.2f, 1.2f, 1.2f}, kPunchSeconds, 10, 1);
    } else {
      // Killed before the reset, since a punch still running would write its own scale over it.
      engine().tweens().KillAll(&text->object());
      transform.SetLocalScale({1, 1, 1});
    }
  }
  SetText(txtBallCollected, std::to_string(collectedBall));
}

void InGameView::SetFillBallCount(float amount) {
  const float t = std::clamp(amount, 0.0f, 1.0f);
  if (engine::Image* bar = imgFillBallCount.get()) {
    bar->color = {1 - t, t, 0, 1};
    bar->fillAmount = amount;
  }
  SetText(txtPercentage, FormatN0(static_cast<double>(amount) * 100) + "%");
}

void InGameView::SetPassMark(float share) {
  engine::RectTransform* mark = rectPassMark.get();
  if (!mark) return;
  const float t = std::clamp(share, 0.0f, 1.0f);
  mark->anchorMin = {t, 0.5f};
  mark->anchorMax = {t, 0.5f};
}

void InGameView::Init() { SetBallCollected(0, false); }
