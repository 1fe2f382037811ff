#include "services/delayed_call.h"

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/routine/routine_wait.h"

namespace {

/// Hosts the delayed calls while no host is set (or it is gone or inactive).
class DelayedCallHost : public engine::Behaviour {};

engine::Weak<engine::Behaviour> gHost;

engine::Routine Wait(std::function<void()> callback, float delay) {
  co_await engine::WaitSeconds(delay);
  // Dropped before it runs, so whatever it captured is released once it returns.
  std::function<void()> once = std::move(callback);
  callback = nullptr;
  if (once) once();
}

}  // namespace

namespace Common {

void DelayedCall::SetHost(engine::Behaviour* host) { gHost.Reset(host); }

engine::Behaviour& DelayedCall::Host() {
  engine::Behaviour* host = gHost.get();
  if (host && host->isActiveAndEnabled() && !host->object().destroyed()) return *host;
  if (auto* own = engine::Scenes().FindFirst<DelayedCallHost>()) return *own;
  engine::SceneObject& holder = engine::Scenes().CreateObject("Delayed Calls");
  holder.KeepAcrossScenes();
  return holder.Add<DelayedCallHost>();
}

void DelayedCall::After(std::function<void()> callback, float delay) {
  Host().StartRoutine(Wait(std::move(callback), delay));
}

}  // namespace Common
