#pragma once
// A real scene run headless in a test's own engine: frames of 1/60 s, objects found and read by
// name, taps at on-screen objects, and the game's log lines collected while it lives.
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "support/log_capture.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace test {

constexpr double kFrame = 1.0 / 60.0;

class SceneRun {
 public:
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double realSeconds) { frame(static_cast<int>(std::lround(realSeconds / kFrame))); }

  eng::GameObject* find(const std::string& name) const { return engine.find(name); }
  bool shown(const std::string& name) const {
    const eng::GameObject* o = find(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& name) const { return textOf(find(name), name); }

  // A finger on the middle of the object, lifted in the same frame, as a player taps.
  void tap(const std::string& name) {
    const eng::GameObject* o = find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
    const eng::Vec2 p = eng::canvasRect(*o).centre();
    engine.input().pointerDown(eng::kMousePointer, p);
    engine.input().pointerUp(eng::kMousePointer, p);
    frame();
  }

  // A key pressed and let go a frame later, as a person types.
  void typeKey(SDL_Keycode key) {
    engine.input().keyDown(key);
    frame();
    engine.input().keyUp(key);
    frame();
  }

  // The message of the toast's timed show (its first child) while it is up; empty otherwise.
  std::string toastShown() const {
    const eng::GameObject* toast = find("Toast");
    if (!toast || !toast->get<eng::Animator>()->getBool("On")) return "";
    return textOf(toast->child(0), "ToastTimed");
  }

  // Made before the engine and gone after it, so it hears every line the engine logs.
  LogCapture log;
  eng::Engine engine;

 protected:
  explicit SceneRun(std::uint64_t seed = 1) : engine(seed) {}

  // Loads the scene now and runs the frame that wakes it.
  void enter(const std::string& scene) {
    engine.loadSceneNow(scene);
    frame();
  }

 private:
  static std::string textOf(const eng::GameObject* o, const std::string& name) {
    const eng::UiText* t = o ? o->get<eng::UiText>() : nullptr;
    return t ? t->text() : "<no text " + name + ">";
  }
};

}  // namespace test
