#pragma once
// The floor's trigger: notes when a blue leg touches down, for the animated push.
#include "engine/object.h"

class TriggerGround : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(TriggerGround)
  void onTriggerEnter2D(eng::Collider2D& other) override;
};
