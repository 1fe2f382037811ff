/*
 * Keeps a coin text in step with the player's balance: OnFrame polls the balance, and a change
 * starts a linear roll from the number on show to the new one. Until a profile exists it shows 0
 * and tries again on each frame.
 */
#include "screens/framework/coin_balance.h"

#include <algorithm>

#include "data/player_controller.h"
#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "ui/number_format.h"

std::optional<double> CoinBalance::Balance() {
  if (!_player) _player.Reset(engine().scenes().FindFirst<PlayerController>());
  PlayerController* player = _player.get();
  if (!player || !player->playerData()) return std::nullopt;
  return player->playerData()->coins;
}

void CoinBalance::Write(double value) {
  _shown = value;
  if (engine::Text* text = txtCoins.get()) text->text = FormatN0(value);
}

void CoinBalance::Jump() {
  std::optional<double> balance = Balance();
  _known = balance.has_value();
  _from = _target = balance.value_or(0);
  _rolled = kRollSeconds;
  Write(_target);
}

void CoinBalance::OnActivated() { Jump(); }

void CoinBalance::OnFrame() {
  if (!_known) return Jump();
  const double balance = Balance().value_or(_target);
  if (balance != _target) {
    // Starting from the number on show keeps a change in mid-roll free of jumps; a roll from 100
    // to 160 shows 130 after 0.15 s.
    _from = _shown;
    _target = balance;
    _rolled = 0;
  }
  if (_rolled >= kRollSeconds) return;
  _rolled = std::min(kRollSeconds, _rolled + engine().clock().unscaledDeltaTime());
  Write(_from + (_target - _from) * (_rolled / kRollSeconds));
}
