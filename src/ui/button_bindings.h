#pragma once
// The click handlers a screen (or the popup) added to its buttons, so exactly those can be
// removed again without touching handlers that others added. Main thread only.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

class ButtonBindings {
 public:
  /// Adds `handler` to the button's clicks (nothing for a missing button or empty handler).
  void Add(const engine::Weak<engine::Button>& button, std::function<void()> handler) {
    engine::Button* b = button.get();
    if (!b || !handler) return;
    _bound.emplace_back(button, b->onClick.AddListener(std::move(handler)));
  }
  /// Removes every handler added here, in the order they were added.
  void RemoveAll() {
    for (auto& [button, id] : _bound)
      if (engine::Button* b = button.get()) b->onClick.RemoveListener(id);
    _bound.clear();
  }
  bool empty() const { return _bound.empty(); }

 private:
  std::vector<std::pair<engine::Weak<engine::Button>, engine::ListenerId>> _bound;
};
