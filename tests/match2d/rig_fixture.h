#pragma once
// One rig on a tiny headless scene, without the match around it: a character root holding the
// body (with the rig and its rigid body), a leg and a boot. The leg hangs from a static anchor
// rather than from the body, so a force on the body can be read back exactly from its velocity.
// No gravity, and no part touches another.
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/time.h"
#include "match2d/player_rig.h"
#include "match2d/test_button.h"

#include <ostream>
#include <string>

namespace test::rig {

enum class Side { Blue, Orange };

inline const char* sideName(Side side) { return side == Side::Blue ? "Blue" : "Orange"; }
inline void PrintTo(Side side, std::ostream* os) { *os << sideName(side); }

constexpr float kForce = 200.0f;  // degrees per second: the leg runs at 100, the boot at 200
constexpr double kFrame = 1.0 / 60.0;

class RigScene {
 public:
  explicit RigScene(Side side) : side_(side) {
    e.physics2d().setGravity({0.0f, 0.0f});
    anchor = &part(nullptr, "Anchor", {3.0f, 0.0f}, {0.2f, 0.2f}, eng::BodyType2D::Static);
    character = &e.createObject(sideName(side));
    body = &part(character, std::string(sideName(side)) + "Body", {0.0f, 2.0f}, {1.0f, 1.0f});
    body->get<eng::Rigidbody2D>()->setMass(1.0f);
    leg = &part(character, "Leg", {3.0f, -0.5f}, {0.2f, 1.0f});
    boot = &part(character, "Boot", {3.0f, -1.3f}, {0.2f, 0.6f});
    legHinge = &hinge(*leg, *anchor, {0.0f, 0.5f});
    bootHinge = &hinge(*boot, *leg, {0.0f, 0.3f});
    if (side == Side::Blue)
      rig = &body->add<LeftPlayer>();
    else
      rig = &body->add<RightPlayer>();
    rig->LegHJ = legHinge;
    rig->BootHJ = bootHinge;
    rig->force = kForce;
  }

  // The side's command flag, the one this rig reads.
  bool& command() const {
    return side_ == Side::Blue ? testButton::isButtonPressedBlue : testButton::isButtonPressedOrange;
  }
  bool& otherCommand() const {
    return side_ == Side::Blue ? testButton::isButtonPressedOrange : testButton::isButtonPressedBlue;
  }

  // The hinges read these angles in the build pose; call before the first step.
  void setAngles(float legDegrees, float bootDegrees) {
    legHinge->setReferenceAngle(-legDegrees);
    bootHinge->setReferenceAngle(-bootDegrees);
  }

  // One frame holding exactly one physics step, at the current time scale (not 0).
  void step() { e.frame(eng::Time::kFixedStep / e.time().timeScale()); }

  eng::Rigidbody2D& bodyRb() const { return *body->get<eng::Rigidbody2D>(); }

  eng::Engine e;
  eng::GameObject* anchor = nullptr;
  eng::GameObject* character = nullptr;
  eng::GameObject* body = nullptr;
  eng::GameObject* leg = nullptr;
  eng::GameObject* boot = nullptr;
  eng::HingeJoint2D* legHinge = nullptr;
  eng::HingeJoint2D* bootHinge = nullptr;
  PlayerRig* rig = nullptr;

 private:
  eng::GameObject& part(eng::GameObject* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                        eng::BodyType2D type = eng::BodyType2D::Dynamic) {
    eng::GameObject& o = e.createObject(name, parent);
    o.setPosition(position);
    o.add<eng::Rigidbody2D>().setBodyType(type);
    o.add<eng::BoxCollider2D>(size).setFilter({0x0001, 0xFFFF, -1});
    return o;
  }

  static eng::HingeJoint2D& hinge(eng::GameObject& own, eng::GameObject& connected, eng::Vec2 anchorOnOwn) {
    auto& h = own.add<eng::HingeJoint2D>();
    h.connectedBody = connected.get<eng::Rigidbody2D>();
    h.anchor = anchorOnOwn;
    return h;
  }

  Side side_;
};

}  // namespace test::rig
