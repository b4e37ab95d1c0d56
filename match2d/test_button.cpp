#include "match2d/test_button.h"

#include "common/selections.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/state_registry.h"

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
  if (!isButtonPressedOrange) {
    orangeDownSince_ = now();
    standAnswered_ = false;
  }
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

double testButton::now() const { return engine().time().gameTime(); }

bool testButton::personStandsLong() const {
  return standAnswer >= 0.0f && StringValues::isStarted && isButtonPressedOrange &&
         now() - orangeDownSince_ >= standAnswer;
}

bool testButton::answerDue() const { return !standAnswered_ && personStandsLong(); }

// A wait ends early when a long stand calls for an answer; the rest between bursts also ends
// while the stand goes on.
bool testButton::stillWaiting(double end, bool restEndsOnStand) const {
  return now() < end - 1e-9 && !answerDue() && !(restEndsOnStand && personStandsLong());
}

eng::Routine testButton::SinglePlayer(float initWait) {
  for (const double end = now() + initWait; stillWaiting(end, true);) co_await eng::nextFrame();
  if (!StringValues::isStarted) {
    startRoutine(SinglePlayer(nextBurstWait()));
    co_return;
  }
  eng::Random& random = engine().random();
  if (answerDue()) {
    standAnswered_ = true;
    OnBlueButtonPressed();
    co_await eng::wait(random.floatBetween(standBackMin, standBackMax));
  }
  const bool quick = random.intBetween(0, 9) < 3;
  const int presses = quick ? random.intBetween(2, 5) : random.intBetween(3, 14);
  for (int i = 0; i < presses; ++i) {
    OnBlueButtonPressed();
    const double held = quick ? random.floatBetween(0.098f, 0.12f) : random.floatBetween(0.25f, 0.4f);
    for (const double end = now() + held; stillWaiting(end, false);) co_await eng::nextFrame();
    if (answerDue()) break;
    OnBlueButtonReleased();
    const double gap = quick ? random.floatBetween(0.098f, 0.14f) : random.floatBetween(0.5f, 0.8f);
    for (const double end = now() + gap; stillWaiting(end, false);) co_await eng::nextFrame();
    if (answerDue()) break;
  }
  startRoutine(SinglePlayer(nextBurstWait()));
}

namespace {
const eng::StateFields kState{
    {"testButton.isButtonPressedBlue", &testButton::isButtonPressedBlue},
    {"testButton.isButtonPressedOrange", &testButton::isButtonPressedOrange},
};
}  // namespace
