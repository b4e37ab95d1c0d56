#pragma once
// Simpler round detectors: a leg contact or a body's position sets the round flags, without
// touching the score, the rigs or the sounds.
#include "engine/object.h"

#include <vector>

namespace eng {
class HingeJoint2D;
}

// Base of the three contact detectors: at start, the table's hinges with one of them switched
// on, and (for two of them) both round flags cleared.
class TableJointDetector : public eng::Behaviour {
 public:
  std::vector<eng::HingeJoint2D*> joint;
  void start() override;

 protected:
  TableJointDetector(std::size_t heldJoint, bool clearsFlags) : heldJoint_(heldJoint), clearsFlags_(clearsFlags) {}
  void setJointEnabled(std::size_t index, bool enabled);

 private:
  std::size_t heldJoint_;
  bool clearsFlags_;
};

class GameEndBlues : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndBlues)
  GameEndBlues() : TableJointDetector(0, true) {}
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class GameEndOrange : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndOrange)
  GameEndOrange() : TableJointDetector(1, true) {}
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

// "Green" is the orange side's earlier name; the class keeps it, as the game's logs name behaviours by class.
class GameEndGreen : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndGreen)
  GameEndGreen() : TableJointDetector(0, false) {}
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class BluePlayerProperties : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(BluePlayerProperties)
  void update() override;
};
