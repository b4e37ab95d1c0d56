#pragma once
// Timed routines: C++20 coroutines resumed by the scheduler once their wait is over.
//
//   eng::Routine Blink(float t) { co_await eng::wait(t); ... co_await eng::nextFrame(); }
//   startRoutine(Blink(0.5f));
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Scheduler;

enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame };

struct WaitRequest {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest request;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // The scheduler takes the coroutine frame over.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().request = request; }
  void await_resume() const noexcept {}
};

// Waits on game time, which follows the time scale (and stands still at scale 0).
inline WaitAwaiter wait(double seconds) { return {{WaitKind::GameTime, seconds}}; }
// Waits on real time, whatever the time scale.
inline WaitAwaiter waitRealtime(double seconds) { return {{WaitKind::RealTime, seconds}}; }
inline WaitAwaiter nextFrame() { return {{WaitKind::NextFrame, 0.0}}; }
// After everything of this frame, drawing included, has run.
inline WaitAwaiter endOfFrame() { return {{WaitKind::EndOfFrame, 0.0}}; }

}  // namespace eng
