#pragma once
// The character unlock panel: a row of portraits 2 to 7, each under a lock until it is owned,
// with a buy button per character. Each buy says on the toast whether it went through.
#include "engine/object.h"

#include <vector>

namespace eng {
class UiImage;
}
class Achievements;

class Unlocker : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Unlocker)

  static constexpr int kFirstCharacter = 2;  // lockedCHaracters[k] covers character k + 2

  Achievements* achieve = nullptr;
  std::vector<eng::UiImage*> lockedCHaracters;
  eng::GameObject* sPanel = nullptr;

  Unlocker();
  void update() override { check(); }
  void check();
  void unlockAchieve(int i);
  void showPanel();
};
