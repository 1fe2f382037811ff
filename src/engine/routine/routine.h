#pragma once
// A timed routine: a C++20 coroutine that runs across frames on the main thread.
//
//   Routine Ball::CoinCollection() {
//     co_await WaitSeconds(1.0f);   // game time: holds still while the game is paused
//     co_await FlyToCounter();      // another routine, run to its end
//   }
//   StartRoutine(CoinCollection());
//
// A Routine value owns the coroutine until it is started (Behaviour::StartRoutine, or
// RoutineScheduler::Start) or awaited by another routine. A routine that is never started is
// destroyed unrun. Stopping a routine destroys its frame, so its locals are destroyed too.

#include <coroutine>
#include <memory>

namespace engine {

class Behaviour;
class RoutineScheduler;
class RoutineWait;

namespace detail {
/// The shared state of one started routine and of every routine it awaits.
struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  Behaviour* host = nullptr;
  std::coroutine_handle<> root;
  /// The innermost awaiting coroutine and what it waits for; null while it runs.
  std::coroutine_handle<> leaf;
  RoutineWait* wait = nullptr;
  bool running = false;
  bool finished = false;
  bool stopped = false;
  bool over() const { return finished || stopped; }
};
}  // namespace detail

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    detail::RoutineState* state = nullptr;
    /// The routine that awaits this one; empty for a started (outermost) routine.
    std::coroutine_handle<> continuation;
  };

  /// Awaits another routine from inside a routine: it runs at once up to its first wait, and
  /// the awaiting routine goes on after it has run to its end.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// True while this value holds a coroutine (not yet started, moved or empty).
  bool valid() const { return static_cast<bool>(_handle); }

  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{_handle}; }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : _handle(handle) {}
  /// Gives up ownership of the coroutine (the scheduler takes it over).
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

  Handle _handle;
};

}  // namespace engine
