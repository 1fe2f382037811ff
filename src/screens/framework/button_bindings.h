#pragma once
// The click handlers a screen (or the popup) added to its buttons, so exactly those can be
// removed again without touching handlers that others added. Main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

class ButtonBindings {
 public:
  ButtonBindings() = default;
  // The handlers are filed under this object's address: a copy could not remove them.
  ButtonBindings(const ButtonBindings&) = delete;
  ButtonBindings& operator=(const ButtonBindings&) = delete;

  /// Adds `handler` to the button's clicks (nothing for a missing button or empty handler).
  void Add(const engine::Weak<engine::Button>& button, std::function<void()> handler) {
    engine::Button* b = button.get();
    if (!b || !handler) return;
    b->onClick.Add(this, std::move(handler));
    _bound.push_back(button);
  }
  /// Removes every handler added here.
  void RemoveAll() {
    for (auto& button : _bound)
      if (engine::Button* b = button.get()) b->onClick.RemoveAll(this);
    _bound.clear();
  }
  bool empty() const { return _bound.empty(); }

 private:
  std::vector<engine::Weak<engine::Button>> _bound;
};
