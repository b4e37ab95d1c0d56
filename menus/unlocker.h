#pragma once
// The character unlock panel: a row of portraits 2 to 7, each under a lock until it is owned,
// with a buy button per character. Each buy says on the toast whether it went through.
#include "engine/object.h"

#include <array>
#include <vector>

namespace eng {
class UiImage;
}
class Achievements;

class Unlocker : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Unlocker)

  static constexpr int kFirstCharacter = 2;  // lockedCHaracters[k] covers character k + 2
  // The buy buttons' operations, one per character from kFirstCharacter on; each button is
  // named like its operation.
  static constexpr std::array<const char*, 6> kBuyOperations{"unlockAchieve.2", "unlockAchieve.3", "unlockAchieve.4",
                                                             "unlockAchieve.5", "unlockAchieve.6", "unlockAchieve.7"};

  Achievements* achieve = nullptr;
  std::vector<eng::UiImage*> lockedCHaracters;
  eng::GameObject* sPanel = nullptr;

  Unlocker();
  void update() override { check(); }
  void check();
  void unlockAchieve(int i);
  void showPanel();
};
