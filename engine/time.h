#pragma once

namespace eng {

// Game time runs at real time times the time scale; physics steps are fixed slices of game time.
class Time {
 public:
  static constexpr double kFixedStep = 0.02;
  // Long stalls (a debugger, a dragged window) must not turn into a burst of catch-up steps.
  static constexpr double kMaxFrameGameTime = 1.0 / 3.0;

  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // While held (something outside the game covers it, as a phone does with an app behind a
  // full-screen ad), game time stands still whatever the time scale; the scale itself is kept.
  bool held() const { return held_; }
  void setHeld(bool held) { held_ = held; }

  // Duration of the current frame in game time; inside a physics step, the step itself.
  float deltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : frameDelta_; }
  float unscaledDeltaTime() const { return realDelta_; }
  double gameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
  double realTime() const { return realTime_; }
  long frame() const { return frame_; }

  // Engine side: advance by one frame of real time; returns how many physics steps are due.
  int beginFrame(double realDelta) {
    ++frame_;
    realDelta_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    double scaled = held_ ? 0.0 : realDelta * timeScale_;
    if (scaled > kMaxFrameGameTime) scaled = kMaxFrameGameTime;
    frameDelta_ = static_cast<float>(scaled);
    gameTime_ += scaled;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
    int steps = 0;
    for (double t = fixedTime_; t + kFixedStep <= gameTime_ + 1e-9; t += kFixedStep) ++steps;
    return steps;
  }
  void beginFixedStep() {
    fixedTime_ += kFixedStep;
    inFixedStep_ = true;
  }
  void endFixedStep() { inFixedStep_ = false; }

 private:
  float timeScale_ = 1.0f;
  float frameDelta_ = 0.0f;
  float realDelta_ = 0.0f;
  double gameTime_ = 0.0;
  double fixedTime_ = 0.0;
  double realTime_ = 0.0;
  long frame_ = 0;
  bool inFixedStep_ = false;
  bool held_ = false;
};

}  // namespace eng
