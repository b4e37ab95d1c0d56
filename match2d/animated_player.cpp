#include "match2d/animated_player.h"

#include "common/scene_build_order.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/state_registry.h"
#include "match2d/canvas_script.h"

namespace {
constexpr int kAnimatedSceneIndex = scene_build_order::OnePlayer;  // only there the blue stand is driven directly
// "Green" is the orange side's earlier name, kept: the scene's object and animator parameters carry it.
const char* kGreenPlayer = "GreenPlayer";
}  // namespace

PlayerForce::PlayerForce() {
  expose("ButtonDownAction", [this] { ButtonDownAction(); });
  expose("ButtonUpAction", [this] { ButtonUpAction(); });
  expose("AddForceOnPlayer", [this] { AddForceOnPlayer(); });
}

bool PlayerForce::isGreen() const { return gameObject().name() == kGreenPlayer; }

const char* PlayerForce::standParameter() const { return isGreen() ? "GreenStand" : "BlueStand"; }

bool* PlayerForce::groundFlag() const { return isGreen() ? nullptr : &StringValues::blueOnGround; }

void PlayerForce::start() {
  engine().time().setTimeScale(1.0f);
  FirstTimeReset = true;
  AnimTrans->ButtonClicked = false;
  ForceApply.x *= static_cast<float>(Direction);
}

void PlayerForce::ButtonDownAction() {
  if (startScreen && startScreen->activeSelf()) startScreen->setActive(false);
  if (StringValues::GameEnd) return;
  if (FirstTimeReset) {
    Table->get<eng::Rigidbody2D>()->setKinematic(false);
    CanvasScript::StarAdded = false;
    FirstTimeReset = false;
    StringValues::BlueWin = false;
    if (engine().activeSceneIndex() == kAnimatedSceneIndex) animTransBlue->anim->setBool("BlueStand", true);
  }
  StringValues::ContinueGame = true;
  AnimTrans->ButtonClicked = true;
  AnimTrans->anim->setBool(standParameter(), true);
  push(ForceApply * 4.0f);
}

void PlayerForce::ButtonUpAction() {
  if (!StringValues::GameEnd) AnimTrans->anim->setBool(standParameter(), false);
}

void PlayerForce::AddForceOnPlayer() { push(ForceApply); }

void PlayerForce::push(eng::Vec2 force) {
  bool* onGround = groundFlag();
  if (!onGround || !*onGround) return;
  gameObject().get<eng::Rigidbody2D>()->addForceAtPosition(force, CenterOfMass->position());
  *onGround = false;
}

AnimationTransition::AnimationTransition() {
  expose("AnimateToWordStading", [this] { AnimateToWordStading(); });
  expose("AnimateToWordSitting", [this] { AnimateToWordSitting(); });
}

void AnimationTransition::awake() {
  anim = gameObject().get<eng::Animator>();
  StringValues::ContinueGame = false;
}

void AnimationTransition::AnimateToWordStading() {
  if (engine().activeSceneIndex() != kAnimatedSceneIndex) return;
  if (gameObject().name() == kGreenPlayer) {
    if (!ButtonClicked || StringValues::GameEnd) anim->setBool("GreenStand", true);
    return;
  }
  if (StringValues::ContinueGame && !StringValues::GameEnd) {
    startRoutine(ButtonDownState(engine().random().floatBetween(0.001f, 0.005f)));
  } else {
    anim->setBool("BlueStand", true);
  }
}

void AnimationTransition::AnimateToWordSitting() {
  const std::string& name = gameObject().name();
  if (name == kGreenPlayer) {
    if (!ButtonClicked || StringValues::GameEnd) anim->setBool("GreenStand", false);
  } else if (name == "BluePlayer") {
    if (StringValues::ContinueGame && StringValues::GameEnd) {
      startRoutine(ButtonUpState(0.01f));
    } else {
      anim->setBool("BlueStand", false);
    }
  }
}

eng::Routine AnimationTransition::ButtonDownState(float delay) {
  // Dropping and raising the stand parameter restarts the stand animation.
  playerforce->ButtonUpAction();
  co_await eng::wait(delay);
  ButtonClicked = true;
  playerforce->ButtonDownAction();
}

eng::Routine AnimationTransition::ButtonUpState(float delay) {
  co_await eng::wait(delay);
  ButtonClicked = false;
  playerforce->ButtonUpAction();
}

namespace {
const eng::StateFields kState{{"PlayerForce.FirstTimeReset", &PlayerForce::FirstTimeReset}};
}  // namespace
