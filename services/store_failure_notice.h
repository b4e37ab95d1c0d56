#pragma once
// Tells the player once when the profile cannot be saved, instead of failing in silence.
#include "engine/object.h"

class StoreFailureNotice : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(StoreFailureNotice)
  void update() override;
};
