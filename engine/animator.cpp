#include "engine/animator.h"

#include "engine/engine.h"
#include "engine/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool Animator::getBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::getInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

void Animator::addState(AnimatorState state) { states_.push_back(std::move(state)); }

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ < 0 ? none : states_[static_cast<std::size_t>(current_)].name;
}

void Animator::enter(int index) {
  current_ = index;
  time_ = 0.0f;
  fireEvents(-1.0f, 0.0f);
}

void Animator::update() {
  for (int i = 0; i < static_cast<int>(states_.size()); ++i) {
    const auto& when = states_[static_cast<std::size_t>(i)].when;
    if (!when || when(*this)) {
      if (i != current_) enter(i);
      break;
    }
  }
  if (current_ < 0) return;
  const AnimationClip& clip = states_[static_cast<std::size_t>(current_)].clip;
  float from = time_;
  float to = time_ + (unscaledTime ? engine().time().unscaledDeltaTime() : engine().time().deltaTime());
  if (clip.loop && clip.length > 0.0f && to >= clip.length) {
    fireEvents(from, clip.length);
    to = std::fmod(to, clip.length);
    fireEvents(-1.0f, to);
  } else {
    if (to > clip.length) to = clip.length;
    fireEvents(from, to);
  }
  time_ = to;
  if (clip.pose) clip.pose(gameObject(), time_);
}

void Animator::fireEvents(float from, float to) {
  if (current_ < 0) return;
  const auto due = [&](const AnimationEvent& e) { return e.time > from && e.time <= to; };
  const auto& clipEvents = states_[static_cast<std::size_t>(current_)].clip.events;
  if (std::none_of(clipEvents.begin(), clipEvents.end(), due)) return;
  // Copy: an event may change the state list's current entry.
  auto events = clipEvents;
  for (const AnimationEvent& e : events) {
    if (!due(e)) continue;
    bool handled = false;
    for (Behaviour* b : gameObject().getAll<Behaviour>())
      if (b != this && b->hasOperation(e.operation)) {
        b->call(e.operation);
        handled = true;
      }
    if (!handled) log::error("animation event \"{}\" on \"{}\" has no receiver", e.operation, gameObject().name());
  }
}

}  // namespace eng
