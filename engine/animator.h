#pragma once
// A small state-machine animator: named bool and integer parameters choose a state;
// a state's clip poses the object over time and can call operations by name at set times.
#include "engine/object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Animator;

struct AnimationEvent {
  float time;             // seconds into the clip
  std::string operation;  // called on every behaviour of the object that registers it
};

struct AnimationClip {
  float length = 1.0f;
  bool loop = false;
  // Poses the object at clip time t (0..length); may be empty for a clip that only has events.
  std::function<void(GameObject&, float t)> pose;
  std::vector<AnimationEvent> events;
};

struct AnimatorState {
  std::string name;
  // The first state whose condition holds plays; with none holding, the current one goes on.
  std::function<bool(const Animator&)> when;
  AnimationClip clip;
};

class Animator : public Behaviour {
 public:
  ENG_BEHAVIOUR(Animator)
  // Plays on real time, as what is shown while the game is frozen must.
  bool unscaledTime = false;

  void setBool(const std::string& name, bool value) { bools_[name] = value; }
  bool getBool(std::string_view name) const;
  void setInteger(const std::string& name, int value) { ints_[name] = value; }
  int getInteger(std::string_view name) const;

  void addState(AnimatorState state);
  const std::string& currentState() const;
  float stateTime() const { return time_; }

  void update() override;

 private:
  void enter(int index);
  void fireEvents(float from, float to);

  // Read by name every frame by the states' conditions: found without making a string.
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::vector<AnimatorState> states_;
  int current_ = -1;
  float time_ = 0.0f;
};

}  // namespace eng
