// 3D bodies and contacts: pushes, centre of mass, poses copied back, contact begins from the
// manifolds, triggers on compound bodies, layers, sphere queries and hidden objects.
#include "engine/physics3d.h"
#include "physics3d_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using test::physics3d::boxBody;
using test::physics3d::ContactLog;
using test::physics3d::runSteps;

TEST(Physics3DBody, PushesChangeVelocityByTheirKind) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  auto& object = boxBody(e, "Crate", glm::vec3(0.0f));
  auto& body = *object.get<eng::Rigidbody3D>();
  body.setMass(2.0f);
  runSteps(e, 1);

  body.addImpulse({1.0f, 0.0f, 0.0f});  // at once: impulse / mass
  EXPECT_NEAR(body.velocity().x, 0.5f, 1e-5f);
  body.addForce({0.0f, 10.0f, 0.0f});  // over one step: force / mass * step
  runSteps(e, 1);
  EXPECT_NEAR(body.velocity().y, 0.1f, 1e-4f);
  runSteps(e, 1);  // a force lasts one step only
  EXPECT_NEAR(body.velocity().y, 0.1f, 1e-4f);

  // A unit cube of 2 kg has inertia 2/6 about each axis.
  body.addTorqueImpulse({0.0f, 0.0f, 1.0f});
  EXPECT_NEAR(body.angularVelocity().z, 3.0f * eng::kRadToDeg, 0.2f);
  body.setVelocity({0.0f, 0.0f, -4.0f});
  EXPECT_EQ(body.velocity(), (glm::vec3{0.0f, 0.0f, -4.0f}));
}

TEST(Physics3DBody, CentreOfMassIsTheCentreOfTheColliderVolumesAndTheObjectKeepsItsOrigin) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  auto& object = e.createObject("Dumbbell");
  object.setPosition3D({5.0f, 0.0f, 0.0f});
  auto& body = object.add<eng::Rigidbody3D>();
  object.add<eng::BoxCollider3D>(glm::vec3(1.0f));
  auto& far = object.addChild("Far");
  far.setPosition3D({7.0f, 0.0f, 0.0f});
  far.add<eng::BoxCollider3D>(glm::vec3(1.0f));
  runSteps(e, 1);
  EXPECT_NEAR(body.centerOfMass().x, 1.0f, 1e-5f);
  EXPECT_NEAR(body.worldCenterOfMass().x, 6.0f, 1e-5f);

  // Spinning about the centre of mass swings the object's origin around it.
  body.setAngularVelocity({0.0f, 90.0f / 0.4f, 0.0f});
  runSteps(e, 20);  // a quarter turn about +y
  EXPECT_NEAR(object.position3D().x, 6.0f, 0.05f);
  EXPECT_NEAR(object.position3D().z, 1.0f, 0.05f);
  EXPECT_NEAR(far.position3D().z, -1.0f, 0.05f);  // the child goes with its parent's pose

  body.setCenterOfMass(glm::vec3(0.0f));
  EXPECT_NEAR(glm::distance(body.worldCenterOfMass(), object.position3D()), 0.0f, 1e-4f);
}

TEST(Physics3DBody, PushesOnABodyNotInPlayAreIgnored) {
  eng::Engine e;
  auto& ground = boxBody(e, "Ground", glm::vec3(0.0f), glm::vec3(1.0f), eng::BodyType3D::Static);
  runSteps(e, 1);
  ground.get<eng::Rigidbody3D>()->addImpulse({0.0f, 100.0f, 0.0f});
  runSteps(e, 5);
  EXPECT_EQ(ground.position3D(), glm::vec3(0.0f));
  // And on a body that was never shown.
  auto& hidden = boxBody(e, "Hidden", {0.0f, 5.0f, 0.0f});
  hidden.setActive(false);
  hidden.get<eng::Rigidbody3D>()->addForce({0.0f, 100.0f, 0.0f});
  runSteps(e, 5);
  EXPECT_EQ(hidden.position3D(), (glm::vec3{0.0f, 5.0f, 0.0f}));
}

// A 1 m ball dropped from 1.8 m above a static slab whose top is at y = 0.
struct Drop {
  Drop() {
    ground = &boxBody(e, "Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, eng::BodyType3D::Static);
    groundLog = &ground->add<ContactLog>();
    ball = &e.createObject("Ball");
    ball->setPosition3D({0.0f, 2.3f, 0.0f});
    ball->add<eng::Rigidbody3D>();
    ball->add<eng::SphereCollider3D>(0.5f);
    ballLog = &ball->add<ContactLog>();
  }
  eng::Engine e;
  eng::GameObject* ground;
  eng::GameObject* ball;
  ContactLog* groundLog;
  ContactLog* ballLog;
};

TEST(Physics3DContacts, ALandingBeginsOncePerSideWithTheImpactVelocity) {
  Drop d;
  runSteps(d.e, 60);
  ASSERT_EQ(d.ballLog->events, std::vector<std::string>{"enter Ground"});
  ASSERT_EQ(d.groundLog->events, std::vector<std::string>{"enter Ball"});
  // About sqrt(2 g h) = 5.9 m/s downwards, from the velocities before the landing step.
  const eng::Collision3D& onBall = d.ballLog->collisions.front();
  EXPECT_NEAR(onBall.relativeVelocity.y, 5.9f, 0.3f);  // the ground rises towards the ball
  EXPECT_NEAR(d.groundLog->collisions.front().relativeVelocity.y, -5.9f, 0.3f);
  EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
  EXPECT_EQ(onBall.otherBody, d.ground->get<eng::Rigidbody3D>());

  // Lifted clear it ends once, and a second landing begins again.
  d.ball->get<eng::Rigidbody3D>()->setPosition({0.0f, 3.0f, 0.0f});
  d.ball->get<eng::Rigidbody3D>()->setVelocity(glm::vec3(0.0f));
  runSteps(d.e, 2);
  EXPECT_EQ(d.ballLog->events, (std::vector<std::string>{"enter Ground", "exit Ground"}));
  runSteps(d.e, 60);
  EXPECT_EQ(d.ballLog->events.back(), "enter Ground");
}

TEST(Physics3DContacts, LayersThatDoNotCollideLetBodiesPassThrough) {
  Drop d;
  d.ground->setLayer(2);
  d.ball->setLayer(5);
  d.e.physics3d().setLayersCollide(5, 2, false);
  EXPECT_FALSE(d.e.physics3d().layersCollide(2, 5));
  runSteps(d.e, 60);
  EXPECT_TRUE(d.ballLog->events.empty());
  EXPECT_LT(d.ball->position3D().y, -1.0f);
}

TEST(Physics3DContacts, AHiddenBodyTakesNoStepAndTouchesNothing) {
  Drop d;
  d.ball->setActive(false);
  runSteps(d.e, 60);
  EXPECT_EQ(d.ball->position3D().y, 2.3f);
  d.ground->setActive(false);
  d.ball->setActive(true);
  runSteps(d.e, 60);
  EXPECT_TRUE(d.ballLog->events.empty());
  EXPECT_TRUE(d.groundLog->events.empty());
}

// A foot body whose two colliders sit on children of one object, and a trigger zone below it.
struct FootAndZone {
  FootAndZone() {
    zone = &e.createObject("Zone");
    zone->setPosition3D({0.0f, -1.0f, 0.0f});
    zone->add<eng::BoxCollider3D>(glm::vec3(4.0f, 1.0f, 4.0f)).setTrigger(true);
    zoneLog = &zone->add<ContactLog>();
    foot = &e.createObject("Foot");
    foot->setPosition3D({0.0f, 1.0f, 0.0f});
    foot->add<eng::Rigidbody3D>();
    footLog = &foot->add<ContactLog>();
    sole = &foot->addChild("rightFootO");
    for (float x : {-0.5f, 0.5f}) {
      auto& part = sole->addChild(x < 0 ? "Heel" : "Toe");
      part.transform().localPosition = {x, 0.0f, 0.0f};
      part.add<eng::BoxCollider3D>(glm::vec3(0.4f));
    }
  }
  eng::Engine e;
  eng::GameObject* zone;
  eng::GameObject* foot;
  eng::GameObject* sole;
  ContactLog* zoneLog;
  ContactLog* footLog;
};

TEST(Physics3DContacts, TwoCollidersOfOneBodyEnteringATriggerTogetherBeginTwice) {
  FootAndZone f;
  runSteps(f.e, 35);  // inside the zone
  auto sorted = [](std::vector<std::string> events) {
    std::sort(events.begin(), events.end());
    return events;
  };
  EXPECT_EQ(sorted(f.zoneLog->events), (std::vector<std::string>{"trigger Heel", "trigger Toe"}));
  // The body's object hears its children's contacts too.
  EXPECT_EQ(sorted(f.footLog->events), (std::vector<std::string>{"trigger Zone", "trigger Zone"}));
  // The trigger pushes nothing: the foot falls through and out.
  runSteps(f.e, 30);
  EXPECT_EQ(sorted(f.zoneLog->events),
            (std::vector<std::string>{"trigger Heel", "trigger Toe", "untrigger Heel", "untrigger Toe"}));
}

TEST(Physics3DContacts, AHiddenTriggerReportsNothing) {
  FootAndZone f;
  f.zone->setActive(false);
  runSteps(f.e, 60);
  EXPECT_TRUE(f.zoneLog->events.empty());
  EXPECT_TRUE(f.footLog->events.empty());
}

TEST(Physics3DQueries, OverlapSphereFindsCollidersOnTheMaskedLayersOnly) {
  eng::Engine e;
  e.physics3d().setGravity(glm::vec3(0.0f));
  auto& near = boxBody(e, "Near", {1.0f, 0.0f, 0.0f});
  near.setLayer(3);
  auto& wall = e.createObject("Wall");  // a collider of its own
  wall.setPosition3D({-1.0f, 0.0f, 0.0f});
  wall.setLayer(4);
  wall.add<eng::BoxCollider3D>(glm::vec3(1.0f));
  auto& far = boxBody(e, "Far", {6.0f, 0.0f, 0.0f});
  far.setLayer(3);
  runSteps(e, 1);

  auto names = [](const std::vector<eng::Collider3D*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  auto& physics = e.physics3d();
  EXPECT_EQ(names(physics.overlapSphere(glm::vec3(0.0f), 2.0f, 1u << 3)), std::vector<std::string>{"Near"});
  EXPECT_EQ(names(physics.overlapSphere(glm::vec3(0.0f), 2.0f, (1u << 3) | (1u << 4))),
            (std::vector<std::string>{"Near", "Wall"}));
  EXPECT_FALSE(physics.checkSphere(glm::vec3(0.0f), 2.0f, 1u << 0));
  near.setActive(false);
  EXPECT_FALSE(physics.checkSphere(glm::vec3(0.0f), 2.0f, 1u << 3));
}

}  // namespace
