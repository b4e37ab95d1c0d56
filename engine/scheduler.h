#pragma once
// Calls by name after a delay or repeatedly, and the timed routines, both on game time
// unless a routine asks for real time.
#include "engine/routine.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Behaviour;
class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void invoke(Behaviour& owner, std::string operation, double delay, double repeatRate = -1.0);
  void cancelInvoke(const Behaviour& owner, const std::string& operation);
  bool isInvoking(const Behaviour& owner, const std::string& operation) const;
  void start(Behaviour& owner, Routine routine);
  // Drops every call and routine of a behaviour that goes away.
  void forget(const Behaviour& owner);

  // Due calls in due-time order (ties in the order they were asked for), then due routines.
  void runDue();
  void runEndOfFrame();

  std::size_t pendingCalls() const { return calls_.size(); }
  std::size_t runningRoutines() const { return routines_.size(); }

 private:
  struct Call {
    Behaviour* owner;
    std::string operation;
    double repeatRate;
  };
  struct Running {
    Behaviour* owner;
    Routine::Handle handle;
    long suspendedFrame;
    double startedAt;  // on the clock the wait uses
    bool alive = true;
  };
  using CallKey = std::pair<double, std::uint64_t>;

  void resume(Running& r);
  bool isDue(const Running& r, bool endOfFrame) const;
  void sweep();

  const Time& time_;
  std::map<CallKey, Call> calls_;
  std::uint64_t nextSequence_ = 0;
  std::vector<Running> routines_;
  bool running_ = false;
};

}  // namespace eng
