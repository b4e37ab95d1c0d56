// Bodies and colliders: poses written back to the objects, forces, mass, body types, the
// per-step caps, hidden objects, collider sizes and collision filters.
#include "engine/physics2d.h"
#include "physics2d_scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using eng::BodyType2D;
using eng::Vec2;
using test::physics2d::boxBody;
using test::physics2d::kStep;
using test::physics2d::runSteps;

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

TEST(Physics2DWorld, DefaultsAreBox2DsAndGravityIsSettable) {
  eng::Engine e;
  eng::Physics2D& physics = e.physics2d();
  EXPECT_EQ(physics.gravity(), (Vec2{0.0f, -9.81f}));
  EXPECT_EQ(physics.velocityIterations(), 8);
  EXPECT_EQ(physics.positionIterations(), 3);
  EXPECT_FLOAT_EQ(physics.maxTranslationPerStep(), b2_maxTranslation);
  EXPECT_FLOAT_EQ(physics.maxRotationPerStep(), 90.0f);

  physics.setGravity({3.0f, 0.0f});
  auto& box = boxBody(e, "Box", {0.0f, 0.0f});
  runSteps(e, 50);
  auto& body = *box.get<eng::Rigidbody2D>();
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
}

TEST(Physics2DBody, StepWritesTheBodyPoseToTheObject) {
  eng::Engine e;
  auto& parent = e.createObject("Parent");
  parent.setPosition({5.0f, 1.0f});
  parent.setRotation(90.0f);
  auto& child = parent.addChild("Child");
  child.add<eng::Rigidbody2D>().setAngularVelocity(45.0f);
  child.add<eng::CircleCollider2D>(0.5f);
  runSteps(e, 50);  // one second

  auto& body = *child.get<eng::Rigidbody2D>();
  const float expectedFall = 0.5f * 9.81f * 1.0f;  // semi-implicit Euler overshoots slightly
  EXPECT_NEAR(body.position().y, 1.0f - expectedFall, 0.15f);
  EXPECT_NEAR(body.position().x, 5.0f, 1e-4f);
  EXPECT_NEAR(body.rotation(), 90.0f + 45.0f, 0.01f);
  // The child's world pose is the body's, under a rotated parent.
  EXPECT_NEAR(distance(child.position(), body.position()), 0.0f, 1e-4f);
  EXPECT_NEAR(child.rotation(), body.rotation(), 1e-3f);
}

TEST(Physics2DBody, NestedBodiesEachEndWhereTheirBodyIs) {
  eng::Engine e;
  auto& cart = boxBody(e, "Cart", {0.0f, 0.0f}, {1.0f, 1.0f}, BodyType2D::Kinematic);
  cart.get<eng::Rigidbody2D>()->setVelocity({2.0f, 0.0f});
  cart.get<eng::Rigidbody2D>()->setAngularVelocity(30.0f);
  auto& rider = cart.addChild("Rider");
  rider.transform().localPosition = {0.0f, 3.0f, 0.0f};
  rider.add<eng::Rigidbody2D>();
  rider.add<eng::CircleCollider2D>(0.25f);
  for (int i = 0; i < 20; ++i) {
    runSteps(e, 1);
    auto& body = *rider.get<eng::Rigidbody2D>();
    ASSERT_NEAR(distance(rider.position(), body.position()), 0.0f, 1e-4f) << "step " << i;
    ASSERT_NEAR(rider.rotation(), body.rotation(), 1e-3f);
  }
}

TEST(Physics2DBody, AForceForOneStepChangesVelocityByForceOverMassTimesDt) {
  struct Case {
    const char* name;
    float density;
    float setMass;  // 0: from density
    float expectedMass;
  };
  for (const Case& c : {Case{"from density", 3.0f, 0.0f, 3.0f}, Case{"set mass", 1.0f, 2.0f, 2.0f}}) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    e.physics2d().setGravity({0.0f, 0.0f});
    auto& box = boxBody(e, "Box", {0.0f, 0.0f});
    box.get<eng::BoxCollider2D>()->setDensity(c.density);
    auto& body = *box.get<eng::Rigidbody2D>();
    if (c.setMass > 0.0f) body.setMass(c.setMass);
    runSteps(e, 1);
    ASSERT_FLOAT_EQ(body.mass(), c.expectedMass);

    const Vec2 force{12.0f, -6.0f};
    body.addForce(force);
    runSteps(e, 1);
    EXPECT_NEAR(body.velocity().x, force.x / c.expectedMass * kStep, 1e-5f);
    EXPECT_NEAR(body.velocity().y, force.y / c.expectedMass * kStep, 1e-5f);
    // The force lasted one step only.
    const Vec2 after = body.velocity();
    runSteps(e, 3);
    EXPECT_EQ(body.velocity(), after);
  }
}

TEST(Physics2DBody, AForceAtAPointAlsoTurnsTheBody) {
  eng::Engine e;
  e.physics2d().setGravity({0.0f, 0.0f});
  auto& box = boxBody(e, "Box", {2.0f, 0.0f});  // 1 x 1, density 1: mass 1, inertia 1/6
  runSteps(e, 1);
  auto& body = *box.get<eng::Rigidbody2D>();
  body.addForceAtPosition({0.0f, 3.0f}, {2.5f, 0.0f});  // lever 0.5 -> torque 1.5
  runSteps(e, 1);
  EXPECT_NEAR(body.velocity().y, 3.0f * kStep, 1e-5f);
  EXPECT_NEAR(body.angularVelocity(), 1.5f / (1.0f / 6.0f) * kStep * eng::kRadToDeg, 1e-3f);
}

TEST(Physics2DBody, SetMassKeepsTheDistributionAndSurvivesColliderChanges) {
  eng::Engine e;
  auto& box = boxBody(e, "Box", {0.0f, 0.0f}, {2.0f, 1.0f});
  box.get<eng::BoxCollider2D>()->setOffset({1.0f, 0.0f});
  runSteps(e, 1);
  auto& body = *box.get<eng::Rigidbody2D>();
  b2MassData before;
  body.body()->GetMassData(&before);
  ASSERT_FLOAT_EQ(before.mass, 2.0f);

  body.setMass(6.0f);
  b2MassData after;
  body.body()->GetMassData(&after);
  EXPECT_FLOAT_EQ(after.mass, 6.0f);
  EXPECT_FLOAT_EQ(after.center.x, before.center.x);
  EXPECT_NEAR(after.I, before.I * 3.0f, 1e-4f);

  box.add<eng::CircleCollider2D>(1.0f);
  e.frame(eng::Time::kFixedStep);
  EXPECT_FLOAT_EQ(body.mass(), 6.0f);
  box.get<eng::BoxCollider2D>()->setDensity(10.0f);
  EXPECT_FLOAT_EQ(body.mass(), 6.0f);

  body.setMass(0.0f);
  EXPECT_NEAR(body.mass(), 2.0f * 10.0f + eng::kPi, 1e-3f);
}

TEST(Physics2DBody, FreezeRotationHoldsTheAngle) {
  for (bool freeze : {true, false}) {
    SCOPED_TRACE(freeze ? "frozen" : "free");
    eng::Engine e;
    e.physics2d().setGravity({0.0f, 0.0f});
    auto& box = boxBody(e, "Box", {0.0f, 0.0f});
    auto& body = *box.get<eng::Rigidbody2D>();
    body.setRotation(20.0f);
    body.setFreezeRotation(freeze);
    runSteps(e, 1);
    for (int i = 0; i < 25; ++i) {
      body.addForceAtPosition({0.0f, 5.0f}, body.position() + Vec2{0.5f, 0.0f});
      runSteps(e, 1);
    }
    if (freeze) {
      EXPECT_NEAR(body.rotation(), 20.0f, 1e-4f);
      EXPECT_NEAR(box.rotation(), 20.0f, 1e-4f);
    } else {
      EXPECT_GT(body.rotation(), 40.0f);
    }
    EXPECT_GT(body.velocity().y, 1.0f);  // the push itself still moves it
  }
}

TEST(Physics2DBody, KinematicBodiesIgnoreGravityAndBecomeDynamicAtRuntime) {
  eng::Engine e;
  auto& box = boxBody(e, "Table", {0.0f, 4.0f}, {1.0f, 1.0f}, BodyType2D::Kinematic);
  auto& body = *box.get<eng::Rigidbody2D>();
  body.setVelocity({1.0f, 0.0f});
  runSteps(e, 50);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_NEAR(box.position().x, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(box.position().y, 4.0f);

  body.setKinematic(false);
  EXPECT_EQ(body.bodyType(), BodyType2D::Dynamic);
  EXPECT_FALSE(body.isKinematic());
  runSteps(e, 25);
  EXPECT_LT(body.velocity().y, -4.0f);
  EXPECT_LT(box.position().y, 3.0f);
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);  // from its collider now that it is dynamic
}

TEST(Physics2DBody, SettingsGivenBeforeAwakeAreAppliedAtCreation) {
  eng::Engine e;
  auto& object = e.createObject("Early");
  object.setPosition({1.0f, 2.0f});
  object.setRotation(30.0f);
  auto& body = object.add<eng::Rigidbody2D>();
  body.setBodyType(BodyType2D::Kinematic);
  body.setGravityScale(0.5f);
  body.setLinearDamping(0.25f);
  body.setAngularDamping(0.75f);
  body.setVelocity({2.0f, -1.0f});
  body.setAngularVelocity(90.0f);
  auto& frozen = e.createObject("Frozen").add<eng::Rigidbody2D>();
  frozen.setMass(4.0f);
  frozen.setAngularVelocity(90.0f);
  frozen.setFreezeRotation(true);
  EXPECT_EQ(body.body(), nullptr);
  e.frame(0.0);  // wakes without stepping

  b2Body* b = body.body();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetType(), b2_kinematicBody);
  EXPECT_FLOAT_EQ(b->GetGravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(b->GetLinearDamping(), 0.25f);
  EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.75f);
  EXPECT_FLOAT_EQ(b->GetLinearVelocity().x, 2.0f);
  EXPECT_FLOAT_EQ(b->GetLinearVelocity().y, -1.0f);
  EXPECT_NEAR(body.angularVelocity(), 90.0f, 1e-4f);
  EXPECT_FLOAT_EQ(b->GetPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(b->GetPosition().y, 2.0f);
  EXPECT_NEAR(body.rotation(), 30.0f, 1e-4f);

  ASSERT_NE(frozen.body(), nullptr);
  EXPECT_TRUE(frozen.body()->IsFixedRotation());
  EXPECT_FLOAT_EQ(frozen.mass(), 4.0f);
  EXPECT_FLOAT_EQ(frozen.angularVelocity(), 0.0f);
}

TEST(Physics2DBody, TeleportsMoveBodyAndObjectAtOnce) {
  eng::Engine e;
  auto& box = boxBody(e, "Box", {0.0f, 0.0f});
  runSteps(e, 5);
  auto& body = *box.get<eng::Rigidbody2D>();
  body.setPosition({7.0f, 3.0f});
  body.setRotation(-45.0f);
  EXPECT_EQ(box.position(), (Vec2{7.0f, 3.0f}));
  EXPECT_FLOAT_EQ(box.rotation(), -45.0f);
  EXPECT_FLOAT_EQ(body.body()->GetPosition().x, 7.0f);
  EXPECT_NEAR(body.rotation(), -45.0f, 1e-4f);
  runSteps(e, 1);
  EXPECT_NEAR(box.position().x, 7.0f, 1e-5f);
  EXPECT_LT(box.position().y, 3.0f);
}

TEST(Physics2DBody, HiddenObjectsDoNotMoveUntilShownAgain) {
  eng::Engine e;
  auto& box = boxBody(e, "Box", {0.0f, 10.0f});
  runSteps(e, 10);
  auto& body = *box.get<eng::Rigidbody2D>();
  const Vec2 where = box.position();
  const Vec2 speed = body.velocity();
  box.setActive(false);
  EXPECT_FALSE(body.body()->IsEnabled());
  runSteps(e, 30);
  EXPECT_EQ(box.position(), where);
  EXPECT_EQ(body.velocity(), speed);

  box.setActive(true);
  runSteps(e, 1);
  EXPECT_LT(box.position().y, where.y);
  EXPECT_LT(body.velocity().y, speed.y);
}

// ---------------------------------------------------------------------------------------------
// Caps

struct CapCase {
  const char* name;
  BodyType2D type;
  Vec2 velocity;      // given before the run
  Vec2 forcePerStep;  // pushed before every step
  float angularVelocity;
  float torqueLever;  // forcePerStep applied this far right of the centre, turning the body
};

class Physics2DCaps : public ::testing::TestWithParam<CapCase> {};

TEST_P(Physics2DCaps, EachBodyMovesAndTurnsAtMostTheCapPerStep) {
  const CapCase& c = GetParam();
  constexpr float kMaxMove = 0.1f;
  constexpr float kMaxTurn = 2.0f;
  eng::Engine e;
  e.physics2d().setGravity({0.0f, 0.0f});
  e.physics2d().setMaxTranslationPerStep(kMaxMove);
  e.physics2d().setMaxRotationPerStep(kMaxTurn);
  std::vector<eng::Rigidbody2D*> bodies;
  for (int i = 0; i < 2; ++i) {
    auto& box = boxBody(e, "Box" + std::to_string(i), {i * 50.0f, 0.0f}, {1.0f, 1.0f}, c.type);
    auto& body = *box.get<eng::Rigidbody2D>();
    body.setVelocity(c.velocity * static_cast<float>(i + 1));
    body.setAngularVelocity(c.angularVelocity * static_cast<float>(i + 1));
    bodies.push_back(&body);
  }
  runSteps(e, 1);
  float largestMove = 0.0f;
  for (int step = 0; step < 40; ++step) {
    std::vector<Vec2> positions;
    std::vector<float> angles;
    for (auto* body : bodies) {
      positions.push_back(body->gameObject().position());
      angles.push_back(body->rotation());
      const b2Vec2 c0 = body->body()->GetWorldCenter();
      const Vec2 centre{c0.x, c0.y};
      body->addForceAtPosition(c.forcePerStep, centre + Vec2{c.torqueLever, 0.0f});
    }
    runSteps(e, 1);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const Vec2 moved = bodies[i]->gameObject().position() - positions[i];
      largestMove = std::max(largestMove, moved.length());
      ASSERT_LE(moved.length(), kMaxMove * 1.0001f) << "body " << i << " step " << step;
      ASSERT_LE(std::abs(bodies[i]->rotation() - angles[i]), kMaxTurn * 1.0001f) << "body " << i;
      ASSERT_LE(bodies[i]->velocity().length() * kStep, kMaxMove * 1.0001f);
      ASSERT_LE(std::abs(bodies[i]->angularVelocity()) * kStep, kMaxTurn * 1.0001f);
    }
  }
  EXPECT_NEAR(largestMove, kMaxMove, 1e-3f) << "the case should hit the cap";
}

INSTANTIATE_TEST_SUITE_P(
    HugeMotion, Physics2DCaps,
    ::testing::Values(CapCase{"HugeVelocity", BodyType2D::Dynamic, {300.0f, -400.0f}, {}, 0.0f, 0.0f},
                      CapCase{"HugeForce", BodyType2D::Dynamic, {}, {1e5f, 0.0f}, 0.0f, 0.0f},
                      CapCase{"HugeSpin", BodyType2D::Dynamic, {10.0f, 0.0f}, {}, 1e5f, 0.0f},
                      CapCase{"HugeTorque", BodyType2D::Dynamic, {}, {0.0f, 1e5f}, 0.0f, 0.5f},
                      CapCase{"KinematicVelocity", BodyType2D::Kinematic, {0.0f, 250.0f}, {}, -5e4f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Physics2DCapsMotion, ACappedMoveKeepsItsDirection) {
  eng::Engine e;
  e.physics2d().setGravity({0.0f, 0.0f});
  e.physics2d().setMaxTranslationPerStep(0.05f);
  auto& box = boxBody(e, "Box", {0.0f, 0.0f});
  box.get<eng::Rigidbody2D>()->setVelocity({30.0f, 40.0f});
  runSteps(e, 10);
  EXPECT_NEAR(box.position().x, 10 * 0.05f * 0.6f, 1e-4f);
  EXPECT_NEAR(box.position().y, 10 * 0.05f * 0.8f, 1e-4f);
  const Vec2 v = box.get<eng::Rigidbody2D>()->velocity();
  EXPECT_NEAR(v.x, 0.05f / kStep * 0.6f, 1e-3f);
  EXPECT_NEAR(v.y, 0.05f / kStep * 0.8f, 1e-3f);
}

// A tumbling box landing on the ground: contacts, spin and fall.
std::vector<std::pair<Vec2, float>> tumble(bool withCapsAboveTheMotion) {
  eng::Engine e;
  if (withCapsAboveTheMotion) {
    e.physics2d().setMaxTranslationPerStep(0.5f);
    e.physics2d().setMaxRotationPerStep(20.0f);
  }
  auto& ground = e.createObject("Ground");
  ground.add<eng::BoxCollider2D>(Vec2{20.0f, 1.0f});
  auto& box = boxBody(e, "Box", {0.0f, 3.0f});
  box.get<eng::Rigidbody2D>()->setAngularVelocity(200.0f);
  box.get<eng::BoxCollider2D>()->setRestitution(0.3f);
  std::vector<std::pair<Vec2, float>> poses;
  for (int i = 0; i < 150; ++i) {
    runSteps(e, 1);
    poses.emplace_back(box.position(), box.rotation());
  }
  return poses;
}

TEST(Physics2DCapsMotion, MotionBelowTheCapsIsUntouched) {
  const auto capped = tumble(true);
  const auto free = tumble(false);
  ASSERT_EQ(capped.size(), free.size());
  for (std::size_t i = 0; i < capped.size(); ++i) {
    ASSERT_EQ(capped[i].first, free[i].first) << "step " << i;
    ASSERT_EQ(capped[i].second, free[i].second) << "step " << i;
  }
  EXPECT_LT(free.back().first.y, 1.5f) << "the box should have landed";
}

// ---------------------------------------------------------------------------------------------
// Colliders

// World bounds of a polygon's corners (the AABB would add Box2D's skin).
b2AABB boundsOf(const eng::Collider2D& collider) {
  const auto& polygon = *static_cast<const b2PolygonShape*>(collider.fixture()->GetShape());
  const b2Transform& frame = collider.fixture()->GetBody()->GetTransform();
  b2AABB box{b2Mul(frame, polygon.m_vertices[0]), b2Mul(frame, polygon.m_vertices[0])};
  for (int i = 1; i < polygon.m_count; ++i) {
    box.lowerBound = b2Min(box.lowerBound, b2Mul(frame, polygon.m_vertices[i]));
    box.upperBound = b2Max(box.upperBound, b2Mul(frame, polygon.m_vertices[i]));
  }
  return box;
}

TEST(Physics2DCollider, ShapesFollowTheLossyScaleAtCreation) {
  eng::Engine e;
  auto& parent = e.createObject("Parent");
  parent.transform().localScale = {2.0f, 2.0f};
  auto& boxObject = parent.addChild("Box");
  boxObject.transform().localScale = {1.0f, 3.0f};
  auto& box = boxObject.add<eng::BoxCollider2D>(Vec2{1.0f, 1.0f});
  box.setOffset({0.5f, 0.0f});
  auto& circleObject = parent.addChild("Circle");
  circleObject.transform().localScale = {0.5f, -1.5f};
  circleObject.transform().localPosition = {10.0f, 0.0f};
  auto& circle = circleObject.add<eng::CircleCollider2D>(1.0f);
  auto& polygonObject = parent.addChild("Polygon");
  polygonObject.transform().localScale = {-1.0f, 1.0f};
  polygonObject.transform().localPosition = {-10.0f, 0.0f};
  auto& polygon = polygonObject.add<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 2}});
  e.frame(0.0);

  const b2AABB b = boundsOf(box);  // 2 x 6 around the offset point (1, 0)
  EXPECT_NEAR(b.lowerBound.x, 0.0f, 1e-4f);
  EXPECT_NEAR(b.upperBound.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.upperBound.y - b.lowerBound.y, 6.0f, 1e-4f);
  EXPECT_NEAR(circle.fixture()->GetShape()->m_radius, 3.0f, 1e-5f);  // larger axis: 2 * 1.5
  const b2AABB p = boundsOf(polygon);  // mirrored: x from -2 to 0 around the object at -20
  EXPECT_NEAR(p.lowerBound.x, -22.0f, 1e-3f);
  EXPECT_NEAR(p.upperBound.x, -20.0f, 1e-3f);
  EXPECT_NEAR(p.upperBound.y, 4.0f, 1e-3f);
}

TEST(Physics2DCollider, WithoutARigidbodyAColliderIsAStaticShapeAtTheObjectsPose) {
  eng::Engine e;
  auto& ground = e.createObject("Ground");
  ground.setPosition({0.0f, -1.0f});
  auto& shape = ground.add<eng::BoxCollider2D>(Vec2{20.0f, 1.0f});
  auto& box = boxBody(e, "Box", {0.0f, 2.0f});
  runSteps(e, 150);

  EXPECT_EQ(shape.attachedRigidbody(), nullptr);
  EXPECT_EQ(shape.fixture()->GetBody()->GetType(), b2_staticBody);
  EXPECT_EQ(box.get<eng::BoxCollider2D>()->attachedRigidbody(), box.get<eng::Rigidbody2D>());
  EXPECT_NEAR(box.position().y, -0.5f + 0.5f, 0.03f);  // resting on the ground's top face
}

TEST(Physics2DCollider, ARigidbodyAddedLaterTakesTheCollidersAndGivesThemBackWhenRemoved) {
  eng::Engine e;
  auto& object = e.createObject("Thing");
  object.setPosition({0.0f, 5.0f});
  auto& shape = object.add<eng::CircleCollider2D>(0.5f);
  e.frame(0.0);
  ASSERT_EQ(shape.attachedRigidbody(), nullptr);

  auto& body = object.add<eng::Rigidbody2D>();
  e.frame(0.0);
  EXPECT_EQ(shape.attachedRigidbody(), &body);
  EXPECT_FLOAT_EQ(body.mass(), eng::kPi * 0.25f);
  runSteps(e, 10);
  EXPECT_LT(object.position().y, 5.0f);

  e.destroy(body);
  runSteps(e, 1);
  ASSERT_NE(shape.fixture(), nullptr);
  EXPECT_EQ(shape.attachedRigidbody(), nullptr);
  EXPECT_EQ(shape.fixture()->GetBody()->GetType(), b2_staticBody);
}

TEST(Physics2DCollider, AFlatOrOversizedPolygonIsRefusedWithALogLine) {
  test::LogCapture log;
  eng::Engine e;
  auto& flat = e.createObject("Flat").add<eng::PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}});
  std::vector<Vec2> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(Vec2{1.0f, 0.0f}.rotated(i * 40.0f));
  auto& big = e.createObject("Big").add<eng::PolygonCollider2D>(nine);
  e.frame(0.0);
  EXPECT_EQ(flat.fixture(), nullptr);
  EXPECT_EQ(big.fixture(), nullptr);
  EXPECT_EQ(log.count("error|PolygonCollider2D on \"Flat\" needs 3 to 8 points around an area"), 1);
  EXPECT_EQ(log.count("error|PolygonCollider2D on \"Big\" needs 3 to 8 points around an area"), 1);
}

struct FilterCase {
  const char* name;
  eng::CollisionFilter2D ground;
  eng::CollisionFilter2D box;
  bool lands;
};

class Physics2DFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Physics2DFilter, DecidesWhetherTwoShapesCollide) {
  const FilterCase& c = GetParam();
  eng::Engine e;
  auto& ground = e.createObject("Ground");
  ground.add<eng::BoxCollider2D>(Vec2{20.0f, 1.0f}).setFilter(c.ground);
  auto& box = boxBody(e, "Box", {0.0f, 2.0f});
  box.get<eng::BoxCollider2D>()->setFilter(c.box);
  runSteps(e, 100);
  if (c.lands)
    EXPECT_NEAR(box.position().y, 1.0f, 0.03f);
  else
    EXPECT_LT(box.position().y, -5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Physics2DFilter,
    ::testing::Values(FilterCase{"Default", {}, {}, true},
                      FilterCase{"SharedNegativeGroup", {1, 0xFFFF, -3}, {1, 0xFFFF, -3}, false},
                      FilterCase{"DifferentNegativeGroups", {1, 0xFFFF, -3}, {1, 0xFFFF, -4}, true},
                      FilterCase{"SharedPositiveGroupBeatsMask", {2, 0x0000, 5}, {4, 0x0000, 5}, true},
                      FilterCase{"MaskLeavesTheCategoryOut", {2, 0xFFFF, 0}, {1, 0xFFFD, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
