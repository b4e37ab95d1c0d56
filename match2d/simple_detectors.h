#pragma once
// Simpler round detectors: a leg contact or a body's position sets the round flags, without
// touching the score, the rigs or the sounds.
#include "engine/object.h"

#include <vector>

namespace eng {
class HingeJoint2D;
}

// Base of the three contact detectors: the table's hinges, one of them switched on at start.
class TableJointDetector : public eng::Behaviour {
 public:
  std::vector<eng::HingeJoint2D*> joint;

 protected:
  explicit TableJointDetector(std::size_t heldJoint) : heldJoint_(heldJoint) {}
  void takeTableJoints();
  void setJointEnabled(std::size_t index, bool enabled);

 private:
  std::size_t heldJoint_;
};

class GameEndBlues : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndBlues)
  GameEndBlues() : TableJointDetector(0) {}
  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class GameEndOrange : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndOrange)
  GameEndOrange() : TableJointDetector(1) {}
  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class GameEndGreen : public TableJointDetector {
 public:
  ENG_BEHAVIOUR(GameEndGreen)
  GameEndGreen() : TableJointDetector(0) {}
  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
};

class BluePlayerProperties : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(BluePlayerProperties)
  void update() override;
};
