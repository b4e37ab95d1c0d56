#pragma once
// The two scoring zones: a foot of one side entering the zone that watches for it gives the
// other side a point and tells the match controller.
#include "engine/object.h"

class PlayerControl;

// Watches for the orange character's right foot; blue scores.
class General : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(General)
  PlayerControl* player = nullptr;
  void onTriggerEnter3D(eng::Collider3D& other) override;
};

// Watches for the blue character's left foot; orange scores.
class GeneralScript2 : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(GeneralScript2)
  PlayerControl* player = nullptr;
  void onTriggerEnter3D(eng::Collider3D& other) override;
};
