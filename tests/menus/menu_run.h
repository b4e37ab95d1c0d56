#pragma once
// A menu scene run headless in a test's own engine, with a fresh in-memory profile: frames of
// 1/60 s, taps at on-screen objects by name, and the toast's message read back.
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/settings_store.h"
#include "engine/ui.h"
#include "platform/ad_network.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace menu_test {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kAdLength = 1.0f;
constexpr float kLoadDelay = 0.2f;

class MenuRun {
 public:
  using Mode = platform::AdNetworkSettings::Mode;

  explicit MenuRun(const std::string& scene, Mode ads = Mode::Ready) {
    platform::adNetworkSettings() = {ads, kAdLength, kLoadDelay};
    engine.loadSceneNow(scene);
    frame();
  }

  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void runFor(double realSeconds) { frame(static_cast<int>(std::lround(realSeconds / kFrame))); }

  eng::GameObject* find(const std::string& name) const { return engine.find(name); }
  bool shown(const std::string& name) const {
    const eng::GameObject* o = find(name);
    return o && o->activeInHierarchy();
  }
  std::string text(const std::string& name) const {
    const eng::GameObject* o = find(name);
    const eng::UiText* t = o ? o->get<eng::UiText>() : nullptr;
    return t ? t->text() : "<no text " + name + ">";
  }
  int setting(const std::string& key) { return engine.settings().getInt(key, 0); }

  // A finger on the middle of the object, lifted in the same frame, as a player taps.
  void tap(const std::string& name) {
    const eng::GameObject* o = find(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << name << " is not on screen";
    const eng::Vec2 p = eng::canvasRect(*o).centre();
    engine.input().pointerDown(eng::kMousePointer, p);
    engine.input().pointerUp(eng::kMousePointer, p);
    frame();
  }

  // The message of the toast's timed show while it is up; empty otherwise.
  std::string toastShown() const {
    const eng::GameObject* toast = find("Toast");
    if (!toast || !toast->get<eng::Animator>()->getBool("On")) return "";
    return toast->child(0)->get<eng::UiText>()->text();
  }

  // Waits for the test network's video, plays it to its end and closes it.
  void watchVideo() {
    runFor(kAdLength + 0.1);
    tap("AdClose");
  }

  test::LogCapture log;
  eng::Engine engine;
};

}  // namespace menu_test
