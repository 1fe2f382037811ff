#pragma once
// The UI's own list of listeners (button clicks, toggle changes, page changes). Each added
// listener gets an id by which it alone can be removed again; raising calls them in the order
// they were added.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Identifies one listener of a ListenerList; 0 is never used.
using ListenerId = int;

template <typename... Args>
class ListenerList {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener at the end of the list; answers the id that removes it (0 for an empty
  /// function, which is not added).
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    auto entry = std::make_shared<Entry>();
    entry->id = ++_lastId;
    entry->listener = std::move(listener);
    _entries.push_back(std::move(entry));
    return _lastId;
  }
  /// Removes the listener of that id; false when no such listener is in the list.
  bool RemoveListener(ListenerId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if ((*it)->id == id) {
        (*it)->removed = true;
        _entries.erase(it);
        return true;
      }
    return false;
  }
  /// Removes every listener.
  void RemoveAllListeners() {
    for (auto& e : _entries) e->removed = true;
    _entries.clear();
  }
  int count() const { return static_cast<int>(_entries.size()); }

  /// Calls every listener in order. A listener removed by an earlier one during the same call
  /// is skipped; one added during the call runs from the next call on.
  void Invoke(Args... args) const {
    if (_entries.empty()) return;
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (auto& e : snapshot)
      if (!e->removed) e->listener(args...);
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener listener;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  ListenerId _lastId = 0;
};

}  // namespace engine
