#pragma once
#include "engine/platform/Coroutine.h"
#include <cstdint>
#include <utility>

#include "engine/GameTime.h"

// A timed sequence written as a C++20 coroutine:
//   Sequence Blink() { for (;;) { Hide(); co_await Wait(0.5f); Show(); co_await Wait(0.5f); } }
// Started by Component::StartSequence; it may co_await another Sequence and resumes after it ends.
class Sequence {
 public:
  enum class WaitKind { None, Seconds, Frame, Child };
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float seconds = 0;
    Clock clock = Clock::Game;
    std::coroutine_handle<promise_type> child;
    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // co_await a nested sequence: it runs to its end before the outer one goes on.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> outer) {
    outer.promise().wait = WaitKind::Child;
    outer.promise().child = Release();
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Waits on the game clock (stands still at time scale 0) or the real clock.
struct Wait {
  // Spelled out so that Wait(0.5f) builds where aggregates cannot be made with parentheses yet.
  explicit Wait(float s, Clock c = Clock::Game) : seconds(s), clock(c) {}
  float seconds;
  Clock clock = Clock::Game;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = Sequence::WaitKind::Seconds;
    h.promise().seconds = seconds;
    h.promise().clock = clock;
  }
  void await_resume() const noexcept {}
};
inline Wait WaitReal(float seconds) { return Wait{seconds, Clock::Real}; }

// Waits until the next frame's sequence pass.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = Sequence::WaitKind::Frame; }
  void await_resume() const noexcept {}
};
