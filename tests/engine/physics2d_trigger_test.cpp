// Trigger contacts: delivered once per begin and end to the behaviours of both objects, after
// the world step, and never for hidden, destroyed or solid contacts.
#include "engine/physics2d.h"
#include "physics2d_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using test::physics2d::runSteps;
using test::physics2d::TriggerLog;
using Events = std::vector<std::string>;

// A thin static sensor across the origin and a ball above it.
struct TriggerScene {
  explicit TriggerScene(Vec2 ballAt = {0.0f, 2.0f}) {
    zone = &e.createObject("Zone");
    zone->add<eng::BoxCollider2D>(Vec2{4.0f, 0.5f}).setTrigger(true);
    zoneLog = &zone->add<TriggerLog>();
    ball = &e.createObject("Ball");
    ball->setPosition(ballAt);
    ball->add<eng::Rigidbody2D>();
    ball->add<eng::CircleCollider2D>(0.25f);
    ballLog = &ball->add<TriggerLog>();
  }

  eng::Engine e;
  eng::GameObject* zone = nullptr;
  eng::GameObject* ball = nullptr;
  TriggerLog* zoneLog = nullptr;
  TriggerLog* ballLog = nullptr;
};

TEST(Physics2DTrigger, FallingThroughASensorTellsBothObjectsOneEnterAndOneExit) {
  TriggerScene s;
  auto& secondZoneLog = s.zone->add<TriggerLog>();
  auto& switchedOff = s.zone->add<TriggerLog>();
  switchedOff.setEnabled(false);
  runSteps(s.e, 100);

  ASSERT_LT(s.ball->position().y, -1.0f) << "the ball fell through the sensor";
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(secondZoneLog.events, (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(s.ballLog->events, (Events{"enter Zone", "exit Zone"}));
  EXPECT_TRUE(switchedOff.events.empty());
}

TEST(Physics2DTrigger, SolidContactsSendNoTriggerMessages) {
  TriggerScene s;
  s.zone->get<eng::BoxCollider2D>()->setTrigger(false);
  runSteps(s.e, 100);
  EXPECT_NEAR(s.ball->position().y, 0.5f, 0.03f) << "the ball rests on the solid box";
  EXPECT_TRUE(s.zoneLog->events.empty());
  EXPECT_TRUE(s.ballLog->events.empty());
}

TEST(Physics2DTrigger, AHiddenObjectTakesPartInNoContact) {
  TriggerScene s({0.0f, 0.0f});  // inside the sensor from the start
  s.ball->setActive(false);
  runSteps(s.e, 20);
  EXPECT_TRUE(s.zoneLog->events.empty());
  EXPECT_EQ(s.ball->position(), (Vec2{0.0f, 0.0f}));

  s.ball->setActive(true);
  runSteps(s.e, 1);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball"}));

  // Hiding drops the contact outside the step: nobody is told.
  s.ball->setActive(false);
  runSteps(s.e, 20);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball"}));
  EXPECT_EQ(s.ballLog->events, (Events{"enter Zone"}));
}

TEST(Physics2DTrigger, ContactsOfADestroyedObjectOrColliderAreDropped) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object destroyed" : "collider destroyed");
    TriggerScene s({0.0f, 0.0f});
    if (wholeObject)
      s.e.destroy(*s.ball);
    else
      s.e.destroy(*s.ball->get<eng::CircleCollider2D>());
    runSteps(s.e, 1);  // the contact begins in this step, before the end-of-frame removal
    runSteps(s.e, 5);
    EXPECT_TRUE(s.zoneLog->events.empty());
    if (!wholeObject) {
      EXPECT_TRUE(s.ballLog->events.empty());
    }
  }
}

TEST(Physics2DTrigger, RebuildingAShapeOrRetypingABodyInsideDoesNotEnterAgain) {
  TriggerScene s({0.0f, 0.0f});
  s.ball->get<eng::Rigidbody2D>()->setGravityScale(0.0f);
  runSteps(s.e, 2);
  ASSERT_EQ(s.zoneLog->events, (Events{"enter Ball"}));

  s.ball->get<eng::CircleCollider2D>()->setRadius(0.3f);  // a new fixture, same collider
  runSteps(s.e, 2);
  auto& body = *s.ball->get<eng::Rigidbody2D>();
  body.setKinematic(true);
  body.setKinematic(false);
  runSteps(s.e, 2);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball"}));

  body.setVelocity({0.0f, -5.0f});
  runSteps(s.e, 25);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball", "exit Ball"}));
  EXPECT_EQ(s.ballLog->events, (Events{"enter Zone", "exit Zone"}));
}

TEST(Physics2DTrigger, AContactLostOutsideTheStepThatStaysLostEndsSilently) {
  TriggerScene s({0.0f, 0.0f});
  s.ball->get<eng::Rigidbody2D>()->setGravityScale(0.0f);
  runSteps(s.e, 1);
  auto& body = *s.ball->get<eng::Rigidbody2D>();
  body.setKinematic(true);  // kinematic against static: Box2D keeps no contact
  runSteps(s.e, 5);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball"}));

  body.setKinematic(false);  // back in contact: a fresh enter
  runSteps(s.e, 2);
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball", "enter Ball"}));
}

class TriggerHook : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(TriggerHook)
  void onTriggerEnter2D(eng::Collider2D& other) override { onEnter(other); }
  std::function<void(eng::Collider2D&)> onEnter;
};

TEST(Physics2DTrigger, MessagesComeAfterTheStepSoHandlersMayChangeTheWorld) {
  TriggerScene s;
  auto& hook = s.zone->add<TriggerHook>();
  Vec2 seenAt;
  Vec2 bodyAt;
  hook.onEnter = [&](eng::Collider2D& other) {
    seenAt = other.gameObject().position();
    bodyAt = other.attachedRigidbody()->position();
    other.gameObject().setActive(false);  // switches the body off: needs an unlocked world
  };
  runSteps(s.e, 100);

  EXPECT_EQ(seenAt, bodyAt) << "poses are copied before the messages";
  EXPECT_EQ(s.ball->position(), seenAt) << "hidden in the handler, the ball stopped there";
  EXPECT_EQ(s.zoneLog->events, (Events{"enter Ball"})) << "hidden inside, it never exits";
}

}  // namespace
