#pragma once
// `Common::Utils`, the static helpers under the one name the game's screens know them by: the
// save files (data/save_files.h), the delayed call and the reachability check
// (services/delayed_call.h, services/reachability_check.h) and the screen rectangle
// (core/screen_space.h). New code includes the helper it needs instead.

#include <functional>

#include "core/screen_space.h"
#include "data/save_files.h"
#include "services/delayed_call.h"
#include "services/reachability_check.h"

namespace Common {

class Utils : public SaveFiles {
 public:
  static void CallNextMethodOnDelay(std::function<void()> callback, float delay) {
    DelayedCall::After(std::move(callback), delay);
  }
  static void SetRoutineHost(engine::Behaviour* host) { DelayedCall::SetHost(host); }
  static void CheckInternetConnection(std::function<void(bool)> isConnected) {
    Common::CheckInternetConnection(std::move(isConnected));
  }
  static engine::Rect ScreenToWorldSpaceRect(const engine::Camera* camera = nullptr) {
    return Common::ScreenToWorldSpaceRect(camera);
  }
};

}  // namespace Common
