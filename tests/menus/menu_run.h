#pragma once
// A menu scene run headless with a fresh in-memory profile and the test ad network set up.
#include "engine/settings_store.h"
#include "platform/ad_network.h"
#include "support/scene_run.h"

#include <gtest/gtest.h>

#include <string>

namespace menu_test {

using test::kFrame;
constexpr float kAdLength = 1.0f;
constexpr float kLoadDelay = 0.2f;

class MenuRun : public test::SceneRun {
 public:
  using Mode = platform::AdNetworkSettings::Mode;

  explicit MenuRun(const std::string& scene, Mode ads = Mode::Ready) {
    platform::adNetworkSettings() = {ads, kAdLength, kLoadDelay};
    enter(scene);
  }

  int setting(const std::string& key) { return engine.settings().getInt(key, 0); }

  // Waits for the test network's video, plays it to its end and closes it.
  void watchVideo() {
    runFor(kAdLength + 0.1);
    tap("AdClose");
  }
  // Closes the video before its reward, answering its question.
  void skipVideo() {
    tap("AdClose");
    tap("AdSkip");
  }
};

}  // namespace menu_test
