// The animation-driven way to move a character: the ground trigger, the stand-up and its push,
// and the press and release switches, on two small animated characters and a table.
#include "match2d/animated_player.h"
#include "common/string_values.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/scene.h"
#include "match2d/canvas_script.h"
#include "match2d/trigger_ground.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kStepFrame = eng::Time::kFixedStep;  // a frame holding one physics step
constexpr float kStep = static_cast<float>(eng::Time::kFixedStep);
constexpr float kStandEventTime = 0.1f;

// Build position 1 belongs to the one-player match scene, which is where the animated
// characters take the direct stand-up; any other position is represented by this empty scene.
const char* const kElsewhere = "AnimatedTest";
const char* const kAtPositionOne = "OnePlayer";

void registerElsewhere() {
  static const eng::SceneRegistration scene(kElsewhere, 102, [](eng::Engine&) {});
}

eng::CollisionFilter2D meetsNothing() { return {0x0001, 0x0000, -1}; }

// A character with its animator (a stand state while its stand parameter is set, with the
// push event early in the clip, and a sit state otherwise), its switch and its force.
struct Character {
  eng::GameObject* object = nullptr;
  eng::GameObject* centerOfMass = nullptr;
  eng::Animator* anim = nullptr;
  AnimationTransition* transition = nullptr;
  PlayerForce* force = nullptr;
  eng::Rigidbody2D* body = nullptr;

  bool standing() const { return anim->getBool(object->name() == "GreenPlayer" ? "GreenStand" : "BlueStand"); }
};

class AnimatedScene {
 public:
  // The characters sit far from anything a loaded match scene holds.
  explicit AnimatedScene(const std::string& scene, const std::string& blueName = "BluePlayer") {
    registerElsewhere();
    e.loadSceneNow(scene);
    startScreen = &e.createObject("startPanel");
    table = &e.createObject("Table");
    table->setPosition({100.0f, -3.0f});
    auto& tableRb = table->add<eng::Rigidbody2D>();
    tableRb.setKinematic(true);
    tableRb.setGravityScale(0.0f);
    table->add<eng::BoxCollider2D>(eng::Vec2{4.0f, 0.5f}).setFilter(meetsNothing());
    blue = character(blueName, {98.0f, 0.0f}, "BlueStand", 1);
    green = character("GreenPlayer", {102.0f, 0.0f}, "GreenStand", -1);
    for (Character* c : {&blue, &green}) c->force->animTransBlue = blue.transition;
  }

  void begin() { e.frame(kFrame); }
  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) e.frame(kFrame);
  }
  // Frames of 1/60 s until this much game time has passed.
  void run(double gameSeconds) {
    const double end = e.time().gameTime() + gameSeconds;
    while (e.time().gameTime() < end - 1e-9) e.frame(kFrame);
  }
  bool tableKinematic() const { return table->get<eng::Rigidbody2D>()->isKinematic(); }

  eng::Engine e;
  eng::GameObject* startScreen = nullptr;
  eng::GameObject* table = nullptr;
  Character blue;
  Character green;

 private:
  Character character(const std::string& name, eng::Vec2 position, const std::string& parameter, int direction) {
    Character c;
    c.object = &e.createObject(name);
    c.object->setPosition(position);
    c.body = &c.object->add<eng::Rigidbody2D>();
    c.body->setGravityScale(0.0f);
    c.body->setMass(1.0f);
    c.object->add<eng::BoxCollider2D>(eng::Vec2{1.0f, 1.0f}).setFilter(meetsNothing());
    c.centerOfMass = &c.object->addChild("CenterOfMass");

    eng::AnimationClip stand;
    stand.length = 0.5f;
    stand.events = {{kStandEventTime, "AddForceOnPlayer"}};
    c.anim = &c.object->add<eng::Animator>();
    c.anim->addState({"Stand", [parameter](const eng::Animator& a) { return a.getBool(parameter); }, stand});
    c.anim->addState({"Sit", {}, {}});

    c.transition = &c.object->add<AnimationTransition>();
    c.force = &c.object->add<PlayerForce>();
    c.transition->playerforce = c.force;
    c.force->AnimTrans = c.transition;
    c.force->Table = table;
    c.force->CenterOfMass = c.centerOfMass;
    c.force->Direction = direction;
    c.force->startScreen = startScreen;
    return c;
  }
};

// The velocity one physics step of a force gives the unit-mass body.
eng::Vec2 afterOneStep(eng::Vec2 force) { return force * kStep; }

void expectVelocity(const Character& c, eng::Vec2 expected) {
  const eng::Vec2 v = c.body->velocity();
  EXPECT_NEAR(v.x, expected.x, 1e-3f) << c.object->name();
  EXPECT_NEAR(v.y, expected.y, 1e-3f) << c.object->name();
}

// ---------------------------------------------------------------------------------------------
// Ground trigger

struct GroundCase {
  const char* leg;
  bool logsRight;
  bool setsBlueOnGround;
};

void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.leg; }

class TriggerGroundContact : public ::testing::TestWithParam<GroundCase> {};

TEST_P(TriggerGroundContact, ReportsOrangeLegsAndFlagsBlueLegsOnEveryTouch) {
  const GroundCase& c = GetParam();
  test::LogCapture log;
  eng::Engine e;
  e.physics2d().setGravity({0.0f, 0.0f});
  auto& ground = e.createObject("GroundTrigger");
  ground.add<eng::BoxCollider2D>(eng::Vec2{10.0f, 0.2f}).setTrigger(true);
  ground.add<TriggerGround>();
  auto& leg = e.createObject(c.leg);
  leg.setPosition({0.0f, 3.0f});
  auto& legRb = leg.add<eng::Rigidbody2D>();
  leg.add<eng::BoxCollider2D>(eng::Vec2{0.2f, 1.0f});

  for (int touch = 1; touch <= 2; ++touch) {
    SCOPED_TRACE("touch " + std::to_string(touch));
    StringValues::blueOnGround = false;
    legRb.setPosition({0.0f, 0.0f});
    e.frame(kStepFrame);
    EXPECT_EQ(log.count("debug|Right: True"), c.logsRight ? touch : 0);
    EXPECT_EQ(StringValues::blueOnGround, c.setsBlueOnGround);
    legRb.setPosition({0.0f, 3.0f});
    e.frame(kStepFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(Legs, TriggerGroundContact,
                         ::testing::Values(GroundCase{"OLegL_GEO", true, false}, GroundCase{"OLegR_GEO", true, false},
                                           GroundCase{"BLegL_GEO", false, true}, GroundCase{"BLegR_GEO", false, true},
                                           GroundCase{"OrangeBoot", false, false}, GroundCase{"BLegL", false, false}));

// ---------------------------------------------------------------------------------------------
// PlayerForce

TEST(PlayerForce, StartsAtNormalSpeedWithTheFirstStandUpToComeAndThePushPointedItsWay) {
  AnimatedScene s(kElsewhere);
  StringValues::ContinueGame = true;
  s.blue.transition->ButtonClicked = true;
  s.e.time().setTimeScale(0.4f);
  s.begin();
  EXPECT_FLOAT_EQ(s.e.time().timeScale(), 1.0f);
  EXPECT_TRUE(PlayerForce::FirstTimeReset);
  EXPECT_FALSE(s.blue.transition->ButtonClicked);
  EXPECT_FALSE(StringValues::ContinueGame) << "a new switch clears it";
  EXPECT_EQ(s.blue.transition->anim, s.blue.anim);
  EXPECT_FLOAT_EQ(s.blue.force->ForceApply.x, 20.0f);
  EXPECT_FLOAT_EQ(s.green.force->ForceApply.x, -20.0f);
  EXPECT_FLOAT_EQ(s.green.force->ForceApply.y, 100.0f);
}

TEST(PlayerForce, FirstStandUpFreesTheTableAndClearsTheRoundOnlyOnce) {
  AnimatedScene s(kElsewhere);
  s.begin();
  CanvasScript::StarAdded = true;
  StringValues::BlueWin = true;

  s.blue.force->call("ButtonDownAction");
  EXPECT_FALSE(s.startScreen->activeSelf());
  EXPECT_FALSE(s.tableKinematic());
  EXPECT_FALSE(CanvasScript::StarAdded);
  EXPECT_FALSE(StringValues::BlueWin);
  EXPECT_FALSE(PlayerForce::FirstTimeReset);
  EXPECT_TRUE(StringValues::ContinueGame);
  EXPECT_TRUE(s.blue.transition->ButtonClicked);
  EXPECT_TRUE(s.blue.standing());

  // Later stand-ups, by either side, leave table and round alone.
  s.table->get<eng::Rigidbody2D>()->setKinematic(true);
  CanvasScript::StarAdded = true;
  StringValues::BlueWin = true;
  s.green.force->call("ButtonDownAction");
  EXPECT_TRUE(s.tableKinematic());
  EXPECT_TRUE(CanvasScript::StarAdded);
  EXPECT_TRUE(StringValues::BlueWin);
  EXPECT_TRUE(s.green.standing());
  EXPECT_TRUE(s.green.transition->ButtonClicked);
}

struct FirstStandCase {
  const char* scene;
  bool blueStandsToo;
};

void PrintTo(const FirstStandCase& c, std::ostream* os) { *os << c.scene; }

class PlayerForceFirstStand : public ::testing::TestWithParam<FirstStandCase> {};

TEST_P(PlayerForceFirstStand, StandsTheBlueCharacterUpWithTheFirstOneOnlyAtBuildPositionOne) {
  AnimatedScene s(GetParam().scene);
  s.begin();
  s.green.force->ButtonDownAction();
  EXPECT_TRUE(s.green.standing());
  EXPECT_EQ(s.blue.standing(), GetParam().blueStandsToo);
  EXPECT_FALSE(s.blue.transition->ButtonClicked) << "only the pressing side counts as clicked";
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerForceFirstStand,
                         ::testing::Values(FirstStandCase{kElsewhere, false}, FirstStandCase{kAtPositionOne, true}));

struct PushCase {
  const char* name;
  bool green;
  bool onGround;
  bool pushes;
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class PlayerForcePush : public ::testing::TestWithParam<PushCase> {};

TEST_P(PlayerForcePush, StandUpPushesFourfoldAtTheCentreOfMassOnlyFromTheGroundAndUsesTheTouch) {
  const PushCase& c = GetParam();
  AnimatedScene s(kElsewhere);
  s.begin();
  Character& who = c.green ? s.green : s.blue;
  who.centerOfMass->transform().localPosition = {0.0f, 0.5f, 0.0f};  // above the middle: the push turns it
  StringValues::blueOnGround = c.onGround;

  who.force->ButtonDownAction();
  s.e.frame(kStepFrame);

  EXPECT_EQ(StringValues::blueOnGround, c.onGround && !c.pushes) << "a push uses the touch up";
  if (!c.pushes) {
    expectVelocity(who, {0.0f, 0.0f});
    EXPECT_FLOAT_EQ(who.body->angularVelocity(), 0.0f);
    return;
  }
  const eng::Vec2 push = who.force->ForceApply * 4.0f;
  expectVelocity(who, afterOneStep(push * (1.0f / who.body->mass())));
  // Torque about the body's centre from the push at 0.5 above it: -0.5 * push.x; a unit box's
  // inertia is 1/6 of its mass.
  const float inertia = who.body->mass() / 6.0f;
  EXPECT_NEAR(who.body->angularVelocity(), -0.5f * push.x / inertia * kStep * eng::kRadToDeg, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Sides, PlayerForcePush,
                         ::testing::Values(PushCase{"BlueOnTheGround", false, true, true},
                                           PushCase{"BlueInTheAir", false, false, false},
                                           PushCase{"GreenWithABlueTouch", true, true, false}));

TEST(PlayerForce, AfterTheMatchEndAPressOnlyHidesTheStartScreen) {
  AnimatedScene s(kElsewhere);
  s.begin();
  StringValues::GameEnd = true;
  StringValues::blueOnGround = true;
  CanvasScript::StarAdded = true;
  StringValues::BlueWin = true;

  s.blue.force->call("ButtonDownAction");
  s.e.frame(kStepFrame);

  EXPECT_FALSE(s.startScreen->activeSelf());
  EXPECT_TRUE(s.tableKinematic());
  EXPECT_TRUE(PlayerForce::FirstTimeReset);
  EXPECT_TRUE(CanvasScript::StarAdded);
  EXPECT_TRUE(StringValues::BlueWin);
  EXPECT_FALSE(StringValues::ContinueGame);
  EXPECT_FALSE(s.blue.transition->ButtonClicked);
  EXPECT_FALSE(s.blue.standing());
  EXPECT_TRUE(StringValues::blueOnGround);
  expectVelocity(s.blue, {0.0f, 0.0f});

  // Nor does a release sit the character down.
  s.blue.anim->setBool("BlueStand", true);
  s.blue.force->call("ButtonUpAction");
  EXPECT_TRUE(s.blue.standing());
}

TEST(PlayerForce, ReleaseSitsTheSideDown) {
  AnimatedScene s(kElsewhere);
  s.begin();
  for (Character* c : {&s.blue, &s.green}) {
    c->force->ButtonDownAction();
    c->force->call("ButtonUpAction");
    EXPECT_FALSE(c->standing()) << c->object->name();
  }
}

struct StandEventCase {
  const char* name;
  bool onGroundAtEvent;
};

void PrintTo(const StandEventCase& c, std::ostream* os) { *os << c.name; }

class PlayerForceStandEvent : public ::testing::TestWithParam<StandEventCase> {};

TEST_P(PlayerForceStandEvent, TheStandClipsEventPushesOnceWithThePlainForceIfALegTouchedDown) {
  const StandEventCase& c = GetParam();
  AnimatedScene s(kElsewhere);
  s.begin();
  StringValues::blueOnGround = false;
  s.blue.force->ButtonDownAction();  // in the air: no push yet
  StringValues::blueOnGround = c.onGroundAtEvent;
  s.run(kStandEventTime + 0.1);
  ASSERT_EQ(s.blue.anim->currentState(), "Stand");
  EXPECT_FALSE(StringValues::blueOnGround);
  expectVelocity(s.blue, c.onGroundAtEvent ? afterOneStep(s.blue.force->ForceApply) : eng::Vec2{0.0f, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(Touch, PlayerForceStandEvent,
                         ::testing::Values(StandEventCase{"LegOnTheGround", true},
                                           StandEventCase{"LegInTheAir", false}));

// ---------------------------------------------------------------------------------------------
// AnimationTransition

TEST(AnimationTransition, PressesDoNothingOutsideBuildPositionOne) {
  AnimatedScene s(kElsewhere);
  s.begin();
  for (bool continueGame : {false, true}) {
    StringValues::ContinueGame = continueGame;
    for (Character* c : {&s.blue, &s.green}) {
      c->transition->call("AnimateToWordStading");
      s.runFrames(3);
      EXPECT_FALSE(c->standing()) << c->object->name();
      EXPECT_FALSE(c->transition->ButtonClicked);
    }
  }
  EXPECT_TRUE(PlayerForce::FirstTimeReset);
}

struct StandCase {
  const char* name;
  bool green;
  bool buttonClicked;
  bool continueGame;
  bool gameEnd;
  bool stands;
};

void PrintTo(const StandCase& c, std::ostream* os) { *os << c.name; }

class AnimationTransitionStand : public ::testing::TestWithParam<StandCase> {};

TEST_P(AnimationTransitionStand, AtBuildPositionOneAPressSetsTheStandDirectlyWhenItShould) {
  const StandCase& c = GetParam();
  AnimatedScene s(kAtPositionOne);
  s.begin();
  Character& who = c.green ? s.green : s.blue;
  who.transition->ButtonClicked = c.buttonClicked;
  StringValues::ContinueGame = c.continueGame;
  StringValues::GameEnd = c.gameEnd;

  who.transition->call("AnimateToWordStading");
  EXPECT_EQ(who.standing(), c.stands);
  s.runFrames(3);
  EXPECT_EQ(who.standing(), c.stands);
  EXPECT_TRUE(PlayerForce::FirstTimeReset) << "a direct stand does not go through the force step";
  EXPECT_EQ(who.transition->ButtonClicked, c.buttonClicked);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationTransitionStand,
                         ::testing::Values(StandCase{"GreenNotClickedYet", true, false, false, false, true},
                                           StandCase{"GreenClicked", true, true, false, false, false},
                                           StandCase{"GreenClickedAfterTheEnd", true, true, false, true, true},
                                           StandCase{"BlueBeforeAnyForceStep", false, false, false, false, true},
                                           StandCase{"BlueAfterTheEnd", false, true, true, true, true}));

TEST(AnimationTransition, ALaterBluePressDropsTheStandAndRaisesItAgainAMomentLaterRestartingTheClip) {
  AnimatedScene s(kAtPositionOne);
  s.begin();
  StringValues::ContinueGame = true;  // a stand-up went through the force step before
  s.blue.anim->setBool("BlueStand", true);
  s.runFrames(10);
  ASSERT_EQ(s.blue.anim->currentState(), "Stand");
  ASSERT_GT(s.blue.anim->stateTime(), 0.1f);
  StringValues::blueOnGround = true;

  const double pressed = s.e.time().gameTime();
  s.blue.transition->AnimateToWordStading();
  EXPECT_FALSE(s.blue.standing()) << "dropped at once";
  EXPECT_FALSE(s.blue.transition->ButtonClicked);

  // Tiny frames to time the raise; the animator sees the drop in between.
  std::vector<std::string> states;
  while (!s.blue.standing() && s.e.time().gameTime() < pressed + 0.1) {
    s.e.frame(0.0002);
    if (states.empty() || states.back() != s.blue.anim->currentState()) states.push_back(s.blue.anim->currentState());
  }
  const double raisedAfter = s.e.time().gameTime() - pressed;
  ASSERT_TRUE(s.blue.standing());
  EXPECT_GE(raisedAfter, 0.001 - 1e-6);
  EXPECT_LE(raisedAfter, 0.005 + 0.0002 * s.e.time().timeScale() + 1e-6);
  EXPECT_TRUE(s.blue.transition->ButtonClicked);
  EXPECT_FALSE(StringValues::blueOnGround) << "the stand-up went through the force step and pushed";

  s.runFrames(1);
  states.push_back(s.blue.anim->currentState());
  EXPECT_EQ(states, (std::vector<std::string>{"Sit", "Stand"}));
  EXPECT_LT(s.blue.anim->stateTime(), 0.05f) << "the stand clip starts over";
  s.runFrames(3);
  EXPECT_GT(s.blue.body->velocity().y, 0.0f);
}

struct SitCase {
  const char* name;
  const char* player;
  bool buttonClicked;
  bool continueGame;
  bool gameEnd;
  bool sitsAtOnce;
  bool unclickedLater;
};

void PrintTo(const SitCase& c, std::ostream* os) { *os << c.name; }

class AnimationTransitionSit : public ::testing::TestWithParam<SitCase> {};

TEST_P(AnimationTransitionSit, AReleaseSitsDownInAnySceneOrAfterTheEndOnlyUnclicks) {
  const SitCase& c = GetParam();
  const bool green = std::string(c.player) == "GreenPlayer";
  AnimatedScene s(kElsewhere, green ? "BluePlayer" : c.player);
  s.begin();
  Character& who = green ? s.green : s.blue;
  who.anim->setBool(green ? "GreenStand" : "BlueStand", true);
  who.transition->ButtonClicked = c.buttonClicked;
  StringValues::ContinueGame = c.continueGame;
  StringValues::GameEnd = c.gameEnd;

  who.transition->call("AnimateToWordSitting");
  EXPECT_EQ(who.standing(), !c.sitsAtOnce);
  EXPECT_EQ(who.transition->ButtonClicked, c.buttonClicked);
  s.run(0.1);
  EXPECT_EQ(who.standing(), !c.sitsAtOnce) << "after the match end the stand stays";
  EXPECT_EQ(who.transition->ButtonClicked, c.buttonClicked && !c.unclickedLater);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationTransitionSit,
    ::testing::Values(SitCase{"BlueInPlay", "BluePlayer", true, true, false, true, false},
                      SitCase{"BlueBeforeAnyForceStep", "BluePlayer", false, false, false, true, false},
                      SitCase{"BlueAfterTheEnd", "BluePlayer", true, true, true, false, true},
                      SitCase{"GreenNotClicked", "GreenPlayer", false, true, false, true, false},
                      SitCase{"GreenClicked", "GreenPlayer", true, true, false, false, false},
                      SitCase{"GreenClickedAfterTheEnd", "GreenPlayer", true, true, true, true, false},
                      SitCase{"SomeoneElse", "RedPlayer", true, true, false, false, false}));

}  // namespace
