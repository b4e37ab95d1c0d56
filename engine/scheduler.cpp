#include "engine/scheduler.h"

#include "engine/object.h"
#include "engine/time.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

void Scheduler::invoke(Behaviour& owner, std::string operation, double delay, double repeatRate) {
  calls_.emplace(CallKey{time_.gameTime() + delay, nextSequence_++}, Call{&owner, std::move(operation), repeatRate});
}

void Scheduler::cancelInvoke(const Behaviour& owner, const std::string& operation) {
  std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &owner && kv.second.operation == operation; });
}

bool Scheduler::isInvoking(const Behaviour& owner, const std::string& operation) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& kv) { return kv.second.owner == &owner && kv.second.operation == operation; });
}

void Scheduler::start(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  routines_.push_back({&owner, h, time_.frame(), 0.0});
  // Runs to its first wait at once, like any call would.
  resume(routines_.back());
}

void Scheduler::forget(const Behaviour& owner) {
  std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &owner; });
  for (auto& r : routines_) {
    if (r.owner != &owner || !r.alive) continue;
    r.alive = false;
    // A routine that is running right now destroys its frame once it suspends.
    if (!running_ && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
  if (!running_) sweep();
}

void Scheduler::resume(Running& r) {
  // The vector may grow while the routine runs (it can start others), so work on copies.
  Routine::Handle h = r.handle;
  bool wasRunning = running_;
  running_ = true;
  h.resume();
  running_ = wasRunning;
  auto it = std::find_if(routines_.begin(), routines_.end(), [&](const Running& x) { return x.handle == h; });
  if (it == routines_.end()) return;
  if (h.done() || !it->alive) {
    h.destroy();
    it->handle = {};
    it->alive = false;
    return;
  }
  it->suspendedFrame = time_.frame();
  it->startedAt = h.promise().request.kind == WaitKind::RealTime ? time_.realTime() : time_.gameTime();
}

bool Scheduler::isDue(const Running& r, bool endOfFrame) const {
  if (!r.alive || !r.handle) return false;
  if (!r.owner->gameObject().activeInHierarchy()) return false;
  const WaitRequest& w = r.handle.promise().request;
  if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
  if (w.kind == WaitKind::EndOfFrame || time_.frame() <= r.suspendedFrame) return false;
  switch (w.kind) {
    case WaitKind::GameTime: return time_.gameTime() + 1e-9 >= r.startedAt + w.seconds;
    case WaitKind::RealTime: return time_.realTime() + 1e-9 >= r.startedAt + w.seconds;
    default: return true;
  }
}

void Scheduler::runDue() {
  const double now = time_.gameTime();
  // Calls asked for while running (a delay of 0, the next repeat) wait for the next frame.
  const std::uint64_t firstNew = nextSequence_;
  auto it = calls_.begin();
  while (it != calls_.end() && it->first.first <= now + 1e-9) {
    // A hidden object's calls wait until it shows again.
    if (it->first.second >= firstNew || !it->second.owner->gameObject().activeInHierarchy()) {
      ++it;
      continue;
    }
    // The entry itself is moved or taken out, never copied: a due call allocates nothing.
    auto entry = calls_.extract(it);
    Behaviour& owner = *entry.mapped().owner;
    if (const double rate = entry.mapped().repeatRate; rate >= 0.0) {
      entry.key() = {entry.key().first + std::max(rate, 1e-4), nextSequence_++};
      const std::string& operation = calls_.insert(std::move(entry)).position->second.operation;
      // Read only to find the operation, before it runs and perhaps cancels its own repeat.
      owner.call(operation);
    } else {
      owner.call(entry.mapped().operation);
    }
    it = calls_.begin();  // the call may have added or cancelled others
  }

  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (isDue(routines_[i], false)) resume(routines_[i]);
  sweep();
}

void Scheduler::runEndOfFrame() {
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (isDue(routines_[i], true)) resume(routines_[i]);
  sweep();
}

void Scheduler::sweep() {
  std::erase_if(routines_, [](const Running& r) { return !r.alive || !r.handle; });
}

}  // namespace eng
