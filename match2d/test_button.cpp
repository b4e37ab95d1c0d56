#include "match2d/test_button.h"

#include "engine/engine.h"
#include "engine/state_registry.h"
#include "common/string_values.h"
#include "common/selections.h"

testButton::testButton() {
  expose("OnOrangeButtonPressed", [this] { OnOrangeButtonPressed(); });
  expose("OnOrangeButtonReleased", [this] { OnOrangeButtonReleased(); });
  expose("OnBlueButtonPressed", [this] { OnBlueButtonPressed(); });
  expose("OnBlueButtonReleased", [this] { OnBlueButtonReleased(); });
}

void testButton::start() {
  isButtonPressedBlue = false;
  isButtonPressedOrange = false;
  engine().time().setTimeScale(1.0f);
  if (engine().activeSceneName().find("One") != std::string::npos) startRoutine(SinglePlayer(0.2f));
}

void testButton::OnOrangeButtonPressed() {
  isButtonPressedOrange = true;
  // The computer answers the person's move with the opposite one a moment later.
  if (PlayerOneFlowScript::playerOne) invoke("OnBlueButtonReleased", mirrorDelay());
}

void testButton::OnOrangeButtonReleased() {
  isButtonPressedOrange = false;
  if (PlayerOneFlowScript::playerOne) invoke("OnBlueButtonPressed", mirrorDelay());
}

void testButton::OnBlueButtonPressed() { isButtonPressedBlue = true; }

void testButton::OnBlueButtonReleased() { isButtonPressedBlue = false; }

float testButton::mirrorDelay() { return engine().random().floatBetween(answerMin, answerMax); }

float testButton::nextBurstWait() { return engine().random().floatBetween(restMin, restMax); }

eng::Routine testButton::SinglePlayer(float initWait) {
  co_await eng::wait(initWait);
  if (!StringValues::isStarted) {
    startRoutine(SinglePlayer(nextBurstWait()));
    co_return;
  }
  eng::Random& random = engine().random();
  const bool quick = random.intBetween(0, 9) < 3;
  const int presses = quick ? random.intBetween(2, 5) : random.intBetween(3, 14);
  for (int i = 0; i < presses; ++i) {
    OnBlueButtonPressed();
    co_await eng::wait(quick ? random.floatBetween(0.098f, 0.12f) : random.floatBetween(0.25f, 0.4f));
    OnBlueButtonReleased();
    co_await eng::wait(quick ? random.floatBetween(0.098f, 0.14f) : random.floatBetween(0.5f, 0.8f));
  }
  startRoutine(SinglePlayer(nextBurstWait()));
}

namespace {
const eng::StateFields kState{
    {"testButton.isButtonPressedBlue", &testButton::isButtonPressedBlue},
    {"testButton.isButtonPressedOrange", &testButton::isButtonPressedOrange},
};
}  // namespace
