// Round-end detection in tiny weightless scenes: two small rigs gripping a table, an end zone at
// each end, and loose probe bodies teleported in and out of the zones. The sound service runs
// silent on clips long enough that every effect it started can still be read off it.
#include "match2d/game_end.h"

#include "engine/assets.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "match2d/player_rig.h"
#include "match2d/simple_detectors.h"
#include "match_run.h"
#include "services/sound_manager.h"
#include "support/wav_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using match_test::kFrame;
using match_test::kSlowMotion;

constexpr float kZoneX = 10.0f;
constexpr float kZoneSize = 4.0f;
constexpr int kClips = 9;
// Parts meet the zones and nothing else, so nothing moves unless a test moves it.
const eng::CollisionFilter2D kPartFilter{0x2, 0x1, 0};

// Clip n is "fx/n.wav": the path of a source tells the index it was played for.
void writeClips() {
  static const fs::path folder = fs::temp_directory_path() / ("knot_game_end_" + std::to_string(getpid()));
  if (!fs::exists(folder / "fx/8.wav"))
    for (int n = 0; n < kClips; ++n) test::writeSilentWav(folder / "fx" / (std::to_string(n) + ".wav"), 10.0, 8000);
  eng::Assets::setRoot(folder);
}

class StepCounter : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(StepCounter)
  long steps = 0;
  void fixedUpdate() override { ++steps; }
};

class ZoneScene {
 public:
  explicit ZoneScene(std::uint64_t seed = 1) : e(seed) {
    match_test::freshMatchState();
    writeClips();
    e.physics2d().setGravity({0.0f, 0.0f});
    sound_ = &e.createObject("SoundManager").add<SoundManager>();
    for (int n = 0; n < kClips; ++n)
      sound_->AudioFiles.push_back(eng::AudioClip::load("fx/" + std::to_string(n) + ".wav"));
    counter_ = &e.createObject("Steps").add<StepCounter>();

    table_ = &part(nullptr, "Table", {0.0f, 1.0f});
    blue = &rig<LeftPlayer>("Blue", -1.0f, blueHands);
    orange = &rig<RightPlayer>("Orange", 1.0f, orangeHands);
    left = &zone("ZoneLeft", -kZoneX, "Orange", "Blue");
    right = &zone("ZoneRight", kZoneX, "Blue", "Orange");
    float y = 6.0f;
    for (const char* name : {"BlueHead", "BlueFoot", "OrangeHead", "OrangeFoot"}) {
      part(nullptr, name, {0.0f, y});
      home_[name] = {0.0f, y};
      y += 2.0f;
    }
    e.frame(kFrame);
  }

  // Teleports, then runs frames up to and including the next physics step.
  void enter(const std::string& probe, const GameEnd& zone) { put(probe, zone.gameObject().position()); }
  void leave(const std::string& probe) { put(probe, home_.at(probe)); }
  void enterTogether(const std::string& a, const GameEnd& za, const std::string& b, const GameEnd& zb) {
    e.find(a)->get<eng::Rigidbody2D>()->setPosition(za.gameObject().position());
    put(b, zb.gameObject().position());
  }
  void step() {
    const long before = counter_->steps;
    while (counter_->steps == before) e.frame(kFrame);
  }
  void runFor(double realSeconds) {
    const double until = e.time().realTime() + realSeconds;
    while (e.time().realTime() + 1e-9 < until) e.frame(kFrame);
  }

  // Clip indices of the effects played so far, in order.
  std::vector<int> played() const {
    std::vector<int> out;
    for (const eng::AudioSource* source : sound_->gameObject().getAll<eng::AudioSource>()) {
      if (source == sound_->BackGroundMusic) continue;
      const std::string& path = source->clip->path();
      out.push_back(std::stoi(path.substr(3)));
    }
    return out;
  }

  // Sum of mass times upward speed over every part of a character: only outside forces change it.
  float upwardMomentum(const PlayerRig& rig) const {
    float sum = 0.0f;
    for (const eng::Rigidbody2D* body : rig.gameObject().parent()->getInChildren<eng::Rigidbody2D>())
      sum += body->mass() * body->velocity().y;
    return sum;
  }

  // Every hand of both characters: holding the table, arm motor on.
  bool everyHandHolds() const {
    return allHands([](auto* table, auto* shoulder) { return table->enabled() && shoulder->useMotor(); });
  }
  bool everyHandLetGo() const {
    return allHands([](auto* table, auto* shoulder) { return !table->enabled() && !shoulder->useMotor(); });
  }

  SoundManager& sound() const { return *sound_; }

  test::LogCapture log;
  eng::Engine e;
  std::vector<eng::GameObject*> blueHands, orangeHands;
  LeftPlayer* blue = nullptr;
  RightPlayer* orange = nullptr;
  GameEnd* left = nullptr;
  GameEnd* right = nullptr;

 private:
  eng::GameObject& part(eng::GameObject* parent, const std::string& name, eng::Vec2 at) {
    eng::GameObject& o = parent ? parent->addChild(name) : e.createObject(name);
    o.setPosition(at);
    o.add<eng::Rigidbody2D>();
    o.add<eng::BoxCollider2D>(eng::Vec2{0.3f, 0.3f}).setFilter(kPartFilter);
    return o;
  }

  eng::HingeJoint2D& hinge(eng::GameObject& own, eng::GameObject& connected, eng::Vec2 at) {
    auto& h = own.add<eng::HingeJoint2D>();
    h.connectedBody = connected.get<eng::Rigidbody2D>();
    h.anchor = own.worldToLocal(at);
    return h;
  }

  // A body with leg and boot on their hinges, and two hands: first hinge on the table, second
  // on the shoulder with its motor on.
  template <class Rig>
  Rig& rig(const std::string& side, float x, std::vector<eng::GameObject*>& hands) {
    eng::GameObject& root = e.createObject(side);
    eng::GameObject& body = part(&root, side + "Body", {x, 1.6f});
    Rig& r = body.template add<Rig>();
    eng::GameObject& leg = part(&root, side + "Leg", {x, 1.0f});
    eng::GameObject& boot = part(&root, side + "Boot", {x, 0.4f});
    r.LegHJ = &hinge(body, leg, {x, 1.3f});
    r.BootHJ = &hinge(leg, boot, {x, 0.7f});
    for (const char* which : {"Near", "Far"}) {
      eng::GameObject& hand = part(&root, side + "Hand" + which, {x * 0.5f, 1.4f});
      hinge(hand, *table_, {x * 0.3f, 1.2f});
      eng::HingeJoint2D& shoulder = hinge(hand, body, {x * 0.8f, 1.7f});
      shoulder.setMotor({0.0f, 50.0f});
      shoulder.setUseMotor(true);
      hands.push_back(&hand);
    }
    return r;
  }

  GameEnd& zone(const std::string& name, float x, const char* watches, const char* soundName) {
    eng::GameObject& o = e.createObject(name);
    o.setPosition({x, 1.0f});
    o.add<eng::BoxCollider2D>(eng::Vec2{kZoneSize, kZoneSize}).setTrigger(true);
    auto& z = o.add<GameEnd>();
    z.playerBlueHands = blueHands;
    z.playerOrangeHands = orangeHands;
    z.nameToCompare = watches;
    z.nameforsound = soundName;
    z.left = blue;
    z.right = orange;
    return z;
  }

  template <class Test>
  bool allHands(Test test) const {
    for (const auto* hands : {&blueHands, &orangeHands})
      for (const eng::GameObject* hand : *hands) {
        const auto joints = hand->getAll<eng::HingeJoint2D>();
        if (!test(joints[0], joints[1])) return false;
      }
    return true;
  }

  void put(const std::string& probe, eng::Vec2 at) {
    e.find(probe)->get<eng::Rigidbody2D>()->setPosition(at);
    step();
  }

  SoundManager* sound_ = nullptr;
  StepCounter* counter_ = nullptr;
  eng::GameObject* table_ = nullptr;
  std::map<std::string, eng::Vec2> home_;
};

TEST(EndZone, StartingClearsTheRoundLeftByTheLastScene) {
  match_test::freshMatchState();
  GameEnd::isOver = true;
  GameEnd::value = -1;
  StringValues::BlueWin = StringValues::OrangeWin = true;
  // The zones of ZoneScene start in its first frame.
  ZoneScene s;
  EXPECT_FALSE(GameEnd::isOver);
  EXPECT_EQ(GameEnd::value, 0);
  EXPECT_FALSE(StringValues::BlueWin);
  EXPECT_FALSE(StringValues::OrangeWin);
  EXPECT_EQ(s.left->bluetableJoints.size(), 2u);
  EXPECT_EQ(s.right->OrangeshoulderJoints.size(), 2u);
  EXPECT_TRUE(s.everyHandHolds());
}

TEST(EndZone, AWatchedPartDecidesTheRoundForTheOtherSide) {
  struct Case {
    bool rightZone;
    const char* probe;
    bool orangeWins;
  };
  for (const Case& c : {Case{true, "BlueHead", true}, Case{false, "OrangeHead", false}}) {
    SCOPED_TRACE(c.probe);
    ZoneScene s;
    GameEnd& deciding = c.rightZone ? *s.right : *s.left;
    const GameEnd& other = c.rightZone ? *s.left : *s.right;
    PlayerRig& winner = c.orangeWins ? static_cast<PlayerRig&>(*s.orange) : *s.blue;
    PlayerRig& loser = c.orangeWins ? static_cast<PlayerRig&>(*s.blue) : *s.orange;
    s.enter(c.probe, deciding);

    EXPECT_EQ(StringValues::OrangeWin, c.orangeWins);
    EXPECT_EQ(StringValues::BlueWin, !c.orangeWins);
    EXPECT_TRUE(CanvasScript::playerScored);
    EXPECT_EQ(GameEnd::value, c.orangeWins ? -1 : 1);
    EXPECT_TRUE(GameEnd::isOver);
    EXPECT_TRUE(deciding.isOver1);
    EXPECT_FALSE(other.isOver1);
    EXPECT_EQ(s.log.count(c.orangeWins ? "debug|Orange Wins" : "debug|Blue Wins"), 1);
    EXPECT_FLOAT_EQ(s.e.time().timeScale(), kSlowMotion);
    EXPECT_TRUE(s.everyHandLetGo()) << "both characters let go, whoever won";
    EXPECT_TRUE(winner.WonJump);
    EXPECT_TRUE(winner.canJump);
    EXPECT_FALSE(loser.canJump);
    EXPECT_EQ(s.played(), std::vector<int>{SoundManager::kRoundDecided});
    EXPECT_TRUE(deciding.isInvoking("PlayWinSound"));
  }
}

TEST(EndZone, AnUnwatchedSidesPartOnlyPlaysTheEntrySound) {
  struct Case {
    bool rightZone;
    const char* probe;  // named after the zone's sound name, not its watched side
  };
  for (const Case& c : {Case{false, "BlueHead"}, Case{true, "OrangeHead"}}) {
    SCOPED_TRACE(c.probe);
    ZoneScene s;
    const GameEnd& zone = c.rightZone ? *s.right : *s.left;
    s.enter(c.probe, zone);
    s.leave(c.probe);
    s.enter(c.probe, zone);
    EXPECT_EQ(s.played(), std::vector<int>{SoundManager::kZoneEntry});
    EXPECT_FALSE(CanvasScript::playerScored);
    EXPECT_FALSE(StringValues::BlueWin || StringValues::OrangeWin);
    EXPECT_FALSE(GameEnd::isOver);
    EXPECT_TRUE(s.everyHandHolds());
    EXPECT_FLOAT_EQ(s.e.time().timeScale(), 1.0f);
    EXPECT_EQ(s.log.count("debug|Orange Wins") + s.log.count("debug|Blue Wins"), 0);
  }
}

TEST(EndZone, OnlyTheFirstEntryDecidesTheRound) {
  struct Entry {
    bool rightZone;
    const char* probe;
  };
  struct Case {
    Entry first, second;
    bool sameStep;
  };
  const Entry blueIntoRight{true, "BlueHead"}, blueFootIntoRight{true, "BlueFoot"};
  const Entry orangeIntoLeft{false, "OrangeHead"}, orangeFootIntoLeft{false, "OrangeFoot"};
  const Case cases[] = {
      {blueIntoRight, blueFootIntoRight, true},    {blueIntoRight, orangeIntoLeft, true},
      {blueIntoRight, orangeIntoLeft, false},      {orangeIntoLeft, blueIntoRight, false},
      {orangeIntoLeft, orangeFootIntoLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first.probe) + (c.sameStep ? " with " : " then ") + c.second.probe);
    ZoneScene s;
    auto zoneOf = [&](const Entry& entry) -> GameEnd& { return entry.rightZone ? *s.right : *s.left; };
    if (c.sameStep) {
      s.enterTogether(c.first.probe, zoneOf(c.first), c.second.probe, zoneOf(c.second));
    } else {
      s.enter(c.first.probe, zoneOf(c.first));
      s.enter(c.second.probe, zoneOf(c.second));
    }
    const int orangeWins = s.log.count("debug|Orange Wins");
    ASSERT_EQ(orangeWins + s.log.count("debug|Blue Wins"), 1);
    EXPECT_EQ(StringValues::OrangeWin, orangeWins == 1);
    EXPECT_EQ(StringValues::BlueWin, orangeWins == 0);
    EXPECT_EQ(GameEnd::value, orangeWins == 1 ? -1 : 1);
    EXPECT_NE(s.left->isOver1, s.right->isOver1) << "one zone decided";
    if (!c.sameStep) {
      EXPECT_TRUE(zoneOf(c.first).isOver1);
      EXPECT_EQ(orangeWins == 1, c.first.rightZone);
    }
    EXPECT_EQ(s.played(), std::vector<int>{SoundManager::kRoundDecided});
  }
}

// After orange wins in the right zone (or blue in the left one), the deciding zone stays quiet;
// the other zone's sound-name parts make the winner hop on entries and push it up on exits.
TEST(EndZone, AfterTheDecisionNoEntrySoundsButTheWinnerHopsInTheOtherZone) {
  struct Case {
    bool orangeWins;
    const char* loserPart;  // watched by the deciding zone
    const char* ownPart;    // carries the deciding zone's sound name
    const char* otherPart;  // carries the other zone's sound name
  };
  for (const Case& c :
       {Case{true, "BlueHead", "OrangeHead", "BlueFoot"}, Case{false, "OrangeHead", "BlueHead", "OrangeFoot"}}) {
    SCOPED_TRACE(c.orangeWins ? "orange wins" : "blue wins");
    ZoneScene s;
    GameEnd& deciding = c.orangeWins ? *s.right : *s.left;
    GameEnd& other = c.orangeWins ? *s.left : *s.right;
    PlayerRig& winner = c.orangeWins ? static_cast<PlayerRig&>(*s.orange) : *s.blue;
    PlayerRig& loser = c.orangeWins ? static_cast<PlayerRig&>(*s.blue) : *s.orange;
    bool& winnerCommand = c.orangeWins ? testButton::isButtonPressedOrange : testButton::isButtonPressedBlue;
    bool& loserCommand = c.orangeWins ? testButton::isButtonPressedBlue : testButton::isButtonPressedOrange;

    s.enter(c.ownPart, deciding);
    EXPECT_TRUE(s.played().empty()) << "nothing has left the zone yet";
    s.leave(c.ownPart);
    s.enter(c.ownPart, deciding);
    EXPECT_EQ(s.played(), std::vector<int>{SoundManager::kZoneEntry});

    s.enter(c.loserPart, deciding);
    ASSERT_TRUE(deciding.isOver1);
    winner.cancelInvoke("ChangeDir");  // only the zone's hops move the winner from here on
    s.step();
    const bool command = winnerCommand;
    const bool loserCommandBefore = loserCommand;
    const float momentum = s.upwardMomentum(winner);
    const float loserMomentum = s.upwardMomentum(loser);

    s.leave(c.ownPart);
    s.enter(c.ownPart, deciding);
    s.step();
    EXPECT_EQ(winnerCommand, command) << "the deciding zone makes no hop";
    EXPECT_NEAR(s.upwardMomentum(winner), momentum, 1e-3f);

    s.enter(c.otherPart, other);
    EXPECT_EQ(winnerCommand, command) << "nothing has left the other zone yet";
    s.leave(c.otherPart);
    s.step();
    // NeedChangeDir: 20 * 500 * dt upwards for one physics step of dt = 0.02 s.
    EXPECT_NEAR(s.upwardMomentum(winner) - momentum, 200.0f * 0.02f, 0.05f);
    EXPECT_EQ(winnerCommand, command);
    s.enter(c.otherPart, other);
    EXPECT_NE(winnerCommand, command) << "ChangeDir turns the winner's command over";
    EXPECT_EQ(loserCommand, loserCommandBefore);
    EXPECT_NEAR(s.upwardMomentum(loser), loserMomentum, 1e-3f) << "only the winner hops";

    EXPECT_EQ(s.played(), (std::vector<int>{SoundManager::kZoneEntry, SoundManager::kRoundDecided}));
  }
}

TEST(EndZone, TheWinSoundComesOneGameSecondAfterTheDecision) {
  ZoneScene s;
  s.enter("BlueHead", *s.right);
  ASSERT_FLOAT_EQ(s.e.time().timeScale(), kSlowMotion);
  s.runFor(match_test::kOneGameSecondSlowed - 0.1);
  EXPECT_EQ(s.played(), std::vector<int>{SoundManager::kRoundDecided});
  s.runFor(0.2);
  const std::vector<int> played = s.played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_GE(played[1], SoundManager::kFirstWin);
  EXPECT_LT(played[1], SoundManager::kFirstWin + SoundManager::kWinSounds);
  s.runFor(3.0);
  EXPECT_EQ(s.played().size(), 2u) << "once";
}

// The zone that decided and the part that crossed flash through the slow motion; nothing else.
TEST(EndZone, TheDecidingZoneAndThePartThatCrossedLightUp) {
  ZoneScene s;
  std::map<std::string, eng::SpriteRenderer*> sprites;
  for (const char* name : {"ZoneRight", "ZoneLeft", "BlueHead", "OrangeHead"})
    sprites[name] = &s.e.find(name)->add<eng::SpriteRenderer>("zone.png");
  s.right->zoneMark = sprites["ZoneRight"];
  s.right->zoneLitPicture = "zone_lit.png";
  s.left->zoneMark = sprites["ZoneLeft"];
  s.runFor(0.5);
  for (const auto& [name, sprite] : sprites) EXPECT_EQ(sprite->tint, eng::Color{}) << name << " before";

  s.enter("BlueHead", *s.right);
  EXPECT_EQ(sprites["ZoneRight"]->texture(), "zone_lit.png");
  std::set<std::string> flashed;
  for (int frame = 0; frame < 30; ++frame) {
    s.runFor(kFrame);
    for (const auto& [name, sprite] : sprites)
      if (!(sprite->tint == eng::Color{})) flashed.insert(name);
  }
  EXPECT_EQ(flashed, (std::set<std::string>{"ZoneRight", "BlueHead"}));
  EXPECT_EQ(sprites["ZoneLeft"]->texture(), "zone.png");
}

TEST(EndZone, TheWinSoundIsAnyOfTheFourJingles) {
  ZoneScene s;
  for (int i = 0; i < 60; ++i) s.right->PlayWinSound();
  const std::vector<int> played = s.played();
  EXPECT_EQ(std::set<int>(played.begin(), played.end()), (std::set<int>{4, 5, 6, 7}));
}

// ---- The simpler detectors --------------------------------------------------------------

class DetectorScene {
 public:
  enum class Kind { Blues, Orange, Green };

  explicit DetectorScene(Kind kind) {
    match_test::freshMatchState();
    StringValues::BlueWin = StringValues::OrangeWin = true;
    e.physics2d().setGravity({0.0f, 0.0f});
    eng::GameObject& table = body("Table", {0.0f, 0.0f});
    for (float x : {-1.0f, 1.0f}) {
      auto& h = table.add<eng::HingeJoint2D>();
      h.connectedBody = body("Anchor", {x, 0.0f}).get<eng::Rigidbody2D>();
      h.setEnabled(false);
    }
    eng::GameObject& zone = e.createObject("Zone");
    zone.setPosition({10.0f, 0.0f});
    zone.add<eng::BoxCollider2D>(eng::Vec2{kZoneSize, kZoneSize}).setTrigger(true);
    if (kind == Kind::Blues) zone.add<GameEndBlues>();
    if (kind == Kind::Orange) zone.add<GameEndOrange>();
    if (kind == Kind::Green) zone.add<GameEndGreen>();
    e.frame(kFrame);
  }

  bool held(std::size_t joint) const { return e.find("Table")->getAll<eng::HingeJoint2D>()[joint]->enabled(); }

  // A loose body of that name (box or circle) moved into the zone.
  void enter(const std::string& name, bool box = true) {
    eng::GameObject& o = e.createObject(name);
    o.setPosition({10.0f, 0.0f});
    o.add<eng::Rigidbody2D>();
    if (box) {
      o.add<eng::BoxCollider2D>(eng::Vec2{0.3f, 0.3f}).setFilter(kPartFilter);
    } else {
      o.add<eng::CircleCollider2D>(0.15f).setFilter(kPartFilter);
    }
    for (int i = 0; i < 4; ++i) e.frame(kFrame);
  }

  test::LogCapture log;
  eng::Engine e;

 private:
  eng::GameObject& body(const std::string& name, eng::Vec2 at) {
    eng::GameObject& o = e.createObject(name);
    o.setPosition(at);
    o.add<eng::Rigidbody2D>();
    o.add<eng::BoxCollider2D>(eng::Vec2{0.3f, 0.3f}).setFilter({0x2, 0x0, 0});
    return o;
  }
};

TEST(SimpleDetectors, StartHoldingOneTableHingeAndClearingTheFlagsTheyOwn) {
  using Kind = DetectorScene::Kind;
  struct Case {
    Kind kind;
    bool held0, held1, flagsCleared;
  };
  for (const Case& c : {Case{Kind::Blues, true, false, true}, Case{Kind::Orange, false, true, true},
                        Case{Kind::Green, true, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    DetectorScene s(c.kind);
    EXPECT_EQ(s.held(0), c.held0);
    EXPECT_EQ(s.held(1), c.held1);
    EXPECT_EQ(StringValues::BlueWin, !c.flagsCleared);
    EXPECT_EQ(StringValues::OrangeWin, !c.flagsCleared);
  }
}

TEST(SimpleDetectors, ALegOrABlueBoxSetsTheRoundFlags) {
  using Kind = DetectorScene::Kind;
  struct Case {
    Kind kind;
    const char* entering;
    bool box;
    bool decides;
    bool orangeWin, blueWin;  // after a decision
    bool held0, held1;        // after the entry
    const char* logLine;
  };
  const Case cases[] = {
      {Kind::Blues, "BLegL_GEO", true, true, true, false, false, false, "debug|Orange Wins"},
      {Kind::Blues, "BLegR_GEO", true, true, true, false, false, false, "debug|Orange Wins"},
      {Kind::Blues, "BlueBody", true, false, false, false, true, false, nullptr},
      {Kind::Blues, "OLegL_GEO", true, false, false, false, true, false, nullptr},
      {Kind::Orange, "OLegR_GEO", true, true, false, true, false, true, "debug|Blue Wins"},
      {Kind::Orange, "OLegL_GEO", true, true, false, true, false, true, "debug|Blue Wins"},
      {Kind::Orange, "BLegL_GEO", true, false, false, false, false, true, nullptr},
      {Kind::Green, "TheBlueOne", true, true, true, false, false, false, nullptr},  // orange's flag untouched
      {Kind::Green, "TheBlueOne", false, false, false, false, true, false, nullptr},
      {Kind::Green, "OrangeBody", true, false, false, false, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entering) + (c.box ? "" : " (circle)"));
    DetectorScene s(c.kind);
    s.enter(c.entering, c.box);
    EXPECT_EQ(s.e.time().timeScale(), c.decides ? kSlowMotion : 1.0f);
    if (c.decides) {
      EXPECT_EQ(StringValues::OrangeWin, c.orangeWin);
      EXPECT_EQ(StringValues::BlueWin, c.blueWin);
    }
    EXPECT_EQ(s.held(0), c.held0);
    EXPECT_EQ(s.held(1), c.held1);
    if (c.logLine) {
      EXPECT_EQ(s.log.count(c.logLine), 1);
    }
    EXPECT_FALSE(CanvasScript::playerScored) << "the simpler detectors leave the score alone";
  }
}

TEST(SimpleDetectors, ABlueBodyPastTheLimitWinsForBlue) {
  struct Case {
    float x;
    int limit;
    bool blueWin;
  };
  for (const Case& c : {Case{-6.5f, 6, true}, Case{-6.0f, 6, false}, Case{6.5f, 6, false}, Case{-2.5f, 2, true}}) {
    SCOPED_TRACE(c.x);
    match_test::freshMatchState();
    GlobalValues::maxPlayerLimit = c.limit;
    eng::Engine e;
    eng::GameObject& body = e.createObject("BlueBody");
    body.setPosition({c.x, 0.0f});
    body.add<BluePlayerProperties>();
    e.frame(kFrame);
    EXPECT_EQ(StringValues::BlueWin, c.blueWin);
  }
  GlobalValues::maxPlayerLimit = 6;
}

}  // namespace
