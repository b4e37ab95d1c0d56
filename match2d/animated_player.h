#pragma once
// The animation-driven way to move a character: the button sets the animator's stand
// parameter, and the stand animation asks for a push once a leg has touched the ground.
#include "engine/animator.h"
#include "engine/math.h"
#include "engine/object.h"

class AnimationTransition;

class PlayerForce : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(PlayerForce)

  AnimationTransition* AnimTrans = nullptr;
  AnimationTransition* animTransBlue = nullptr;
  eng::GameObject* Table = nullptr;
  eng::GameObject* CenterOfMass = nullptr;
  eng::Vec2 ForceApply{20.0f, 100.0f};
  int Direction = 1;
  eng::GameObject* startScreen = nullptr;
  static inline bool FirstTimeReset = false;

  PlayerForce();
  void start() override;
  void ButtonDownAction();
  void ButtonUpAction();
  // Called by an event of the character's stand animation.
  void AddForceOnPlayer();

 private:
  bool isGreen() const;
  const char* standParameter() const;
  // The green side has no ground flag, so it never adds the push.
  bool* groundFlag() const;
  void push(eng::Vec2 force);
};

class AnimationTransition : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(AnimationTransition)

  bool ButtonClicked = false;
  eng::Animator* anim = nullptr;
  PlayerForce* playerforce = nullptr;

  AnimationTransition();
  void awake() override;
  void AnimateToWordStading();
  void AnimateToWordSitting();
  eng::Routine ButtonDownState(float delay);
  eng::Routine ButtonUpState(float delay);
};
