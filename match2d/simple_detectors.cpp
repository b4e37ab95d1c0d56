#include "match2d/simple_detectors.h"

#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "profile/global_values.h"

namespace {

constexpr float kSlowMotion = 0.4f;

bool isLeg(const std::string& name, const char* left, const char* right) { return name == left || name == right; }

}  // namespace

void TableJointDetector::start() {
  eng::GameObject* table = engine().find("Table");
  joint = table ? table->getAll<eng::HingeJoint2D>() : std::vector<eng::HingeJoint2D*>{};
  setJointEnabled(heldJoint_, true);
  if (!clearsFlags_) return;
  StringValues::OrangeWin = false;
  StringValues::BlueWin = false;
}

// A table with fewer hinges than the detector names is logged, not indexed past its end.
void TableJointDetector::setJointEnabled(std::size_t index, bool enabled) {
  if (index < joint.size()) {
    joint[index]->setEnabled(enabled);
  } else {
    eng::log::error("{}: the table has no hinge {}", className(), index);
  }
}

void GameEndBlues::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isLeg(other.gameObject().name(), "BLegL_GEO", "BLegR_GEO")) return;
  // A trace line, word for word at debug level (see eng::log::debug).
  eng::log::debug("Orange Wins");
  setJointEnabled(0, false);
  StringValues::OrangeWin = true;
  StringValues::BlueWin = false;
  engine().time().setTimeScale(kSlowMotion);
}

void GameEndOrange::onTriggerEnter2D(eng::Collider2D& other) {
  if (!isLeg(other.gameObject().name(), "OLegL_GEO", "OLegR_GEO")) return;
  eng::log::debug("Blue Wins");
  StringValues::OrangeWin = false;
  StringValues::BlueWin = true;
  engine().time().setTimeScale(kSlowMotion);
}

// The name is read through the box collider; an object that enters without one is ignored.
void GameEndGreen::onTriggerEnter2D(eng::Collider2D& other) {
  const auto* box = other.gameObject().get<eng::BoxCollider2D>();
  if (!box || box->gameObject().name().find("Blue") == std::string::npos) return;
  setJointEnabled(0, false);
  StringValues::BlueWin = false;
  engine().time().setTimeScale(kSlowMotion);
}

void BluePlayerProperties::update() {
  if (gameObject().position().x < -static_cast<float>(GlobalValues::maxPlayerLimit)) StringValues::BlueWin = true;
}
