#pragma once
// The rule of the match on one screen, over the start banner of the first match a profile
// plays: any key or tap puts it away for good (the profile remembers it was seen).
#include "engine/object.h"

class HowToPlay : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(HowToPlay)

  static constexpr const char* kSeenKey = "howto";  // 1 once the how-to has been put away

  eng::GameObject* panel = nullptr;

  HowToPlay();
  void start() override;
  void onDestroy() override;
  void Dismiss();

 private:
  bool grabbing_ = false;
};
