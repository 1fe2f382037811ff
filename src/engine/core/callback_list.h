#pragma once
// A list of callbacks raised in the order they were added, with removal of an equal entry:
// the same target object and the same operation (a member function, a free function, or a
// lambda registered under a key). Adding an entry twice keeps two entries; each removal takes
// one of them, the one added last.
//
// Raising is safe while a callback changes the list: an entry added during a raise is first
// called by the next raise, an entry removed during a raise is no longer called by it (so a
// listener that goes away mid-raise is never reached).

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class CallbackList {
 public:
  using Function = std::function<void(Args...)>;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  /// Adds target->method; removed again by Remove(target, method) or RemoveAll(target).
  /// Precondition: target outlives its entry.
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void Add(T* target, void (C::*method)(Args...)) {
    Push(MemberKey(target, method), [target, method](Args... args) { (target->*method)(args...); });
  }
  template <typename T, typename C>
  requires std::derived_from<T, C>
  void Add(const T* target, void (C::*method)(Args...) const) {
    Push(MemberKey(target, method), [target, method](Args... args) { (target->*method)(args...); });
  }
  /// Adds a free function; removed again by Remove(function).
  void Add(void (*function)(Args...)) {
    if (function) Push(OperationKey(nullptr, function), function);
  }
  /// Adds any callable under a key of the caller's choice (often `this`); removed again by
  /// Remove(key) or RemoveAll(key). An empty function is not added: nothing could call it.
  void Add(const void* key, Function function) {
    if (function) Push(Key{key, {}, nullptr}, std::move(function));
  }

  /// Removes the last added entry equal to target->method; false when there is none.
  template <typename T, typename C>
  requires std::derived_from<T, C>
  bool Remove(T* target, void (C::*method)(Args...)) { return Erase(MemberKey(target, method)); }
  template <typename T, typename C>
  requires std::derived_from<T, C>
  bool Remove(const T* target, void (C::*method)(Args...) const) {
    return Erase(MemberKey(target, method));
  }
  bool Remove(void (*function)(Args...)) { return Erase(OperationKey(nullptr, function)); }
  /// Removes the last callable added under this key.
  bool Remove(const void* key) { return Erase(Key{key, {}, nullptr}); }

  /// Removes every entry of this target (member functions and keyed callables); returns how many.
  int RemoveAll(const void* target) {
    int removed = 0;
    for (auto& entry : _entries)
      if (!entry->removed && entry->key.target == target) {
        MarkRemoved(*entry);
        ++removed;
      }
    Compact();
    return removed;
  }
  /// Removes every entry.
  void Clear() {
    for (auto& entry : _entries)
      if (!entry->removed) MarkRemoved(*entry);
    Compact();
  }

  /// Calls every entry in the order of adding. An empty list calls nothing.
  void Raise(Args... args) {
    if (_live == 0) return;
    ++_raising;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      // Hold the entry: the callback may remove it (or clear the list) while it runs.
      std::shared_ptr<Entry> entry = _entries[i];
      if (!entry->removed) entry->function(args...);
    }
    --_raising;
    Compact();
  }

  /// Number of entries.
  int Count() const { return _live; }
  bool empty() const { return _live == 0; }

 private:
  // Member function pointers have no portable ordering or conversion to void*, so an operation
  // is compared by its bytes and its type.
  using OperationBytes = std::array<unsigned char, 32>;
  struct Key {
    const void* target;
    OperationBytes operation;
    const std::type_info* operationType;
    bool operator==(const Key& o) const {
      if (target != o.target) return false;
      if (!operationType || !o.operationType) return operationType == o.operationType;
      return *operationType == *o.operationType && operation == o.operation;
    }
  };
  struct Entry {
    Key key;
    Function function;
    bool removed = false;
  };

  template <typename Op>
  static Key OperationKey(const void* target, Op op) {
    static_assert(sizeof(Op) <= sizeof(OperationBytes), "operation too large to compare");
    Key key{target, {}, &typeid(Op)};
    std::memcpy(key.operation.data(), &op, sizeof(Op));
    return key;
  }
  template <typename T, typename Method>
  static Key MemberKey(const T* target, Method method) {
    return OperationKey(static_cast<const void*>(target), method);
  }

  void Push(Key key, Function function) {
    _entries.push_back(std::make_shared<Entry>(Entry{key, std::move(function)}));
    ++_live;
  }
  bool Erase(const Key& key) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
      if (!(*it)->removed && (*it)->key == key) {
        MarkRemoved(**it);
        Compact();
        return true;
      }
    return false;
  }
  void MarkRemoved(Entry& entry) {
    entry.removed = true;
    --_live;
  }
  void Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> _entries;
  int _live = 0;
  int _raising = 0;
};

}  // namespace engine
