#include "scenes/match2d_scene.h"

#include "common/selections.h"
#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "match2d/game_end.h"
#include "match2d/player_rig.h"
#include "match2d/test_button.h"
#include "match2d/trigger_ground.h"
#include "scenes/match2d_hud.h"

#include <algorithm>
#include <cmath>
#include <string>

using eng::GameObject;
using eng::Vec2;

namespace {

// Collision layers: the table and the two characters only meet the floor; triggers see all.
constexpr std::uint16_t kLayerFloor = 0x1;
constexpr std::uint16_t kLayerTable = 0x2;
constexpr std::uint16_t kLayerBlue = 0x4;
constexpr std::uint16_t kLayerOrange = 0x8;
constexpr std::uint16_t kLayerTrigger = 0x10;
constexpr std::uint16_t kLayerEndZone = 0x20;
constexpr std::uint16_t kMeetsFloor = kLayerFloor | kLayerTrigger | kLayerEndZone;
// What reaches towards the middle further than a player sees the character go (the arms over the
// table, the boot) never meets the end zones: a side loses when the character itself is dragged
// across, never by a fist over the line. The boot swings forward as the knee unfolds, before the
// sole bites: seen by the zones, a press near the line kicked it across and lost the round by
// itself.
constexpr std::uint16_t kUnseenByZones = kLayerFloor | kLayerTrigger;

constexpr float kTableTopThickness = 0.3f;
constexpr float kTableLegWidth = 0.18f;
constexpr float kEndZoneDepth = 10.0f;
constexpr Vec2 kZoneLightSize{6.0f, 3.5f};
constexpr float kFarLimbOffset = 0.06f;
// The body's collision box, as parts of its picture: narrower than the drawing, and lower.
constexpr eng::Vec2 kBodyBoxScale{0.6f, 0.85f};
constexpr float kBodyBoxDrop = 0.05f;

struct Side {
  float sign;  // +1 blue (left), -1 orange (right)
  std::string name;
  std::string legPrefix;
  std::string art;
  std::uint16_t layer;
  std::int16_t group;  // the parts of one character never collide with each other
};

const Side kBlue{1.0f, "Blue", "B", "blue", kLayerBlue, -1};
const Side kOrange{-1.0f, "Orange", "O", "orange", kLayerOrange, -2};

Vec2 direction(float degrees) { return Vec2{1.0f, 0.0f}.rotated(degrees); }
Vec2 mirrored(Vec2 p, const Side& s) { return {p.x * s.sign, p.y}; }
// A world direction as the mirrored character sees it.
float mirroredDirection(float degrees, const Side& s) { return s.sign > 0 ? degrees : 180.0f - degrees; }

// Rotations stay in (-180, 180]: the hinges count their angles from the pose they are built in.
void place(GameObject& o, Vec2 position, float rotation) {
  o.setPosition(position);
  o.setRotation(eng::wrapDegrees(rotation));
}

GameObject& addSprite(GameObject& parent, std::string name, std::string texture, Vec2 size, int order,
                      bool flip = false) {
  GameObject& o = parent.addChild(std::move(name));
  auto& sprite = o.add<eng::SpriteRenderer>(std::move(texture), size);
  sprite.sortingOrder = order;
  sprite.flipX = flip;
  return o;
}

eng::Rigidbody2D& addBody(GameObject& o, float angularDamping) {
  auto& body = o.add<eng::Rigidbody2D>();
  body.setAngularDamping(angularDamping);
  return body;
}

eng::BoxCollider2D& addBox(GameObject& o, Vec2 size, float density, float friction, eng::CollisionFilter2D filter,
                           Vec2 offset = {}) {
  auto& box = o.add<eng::BoxCollider2D>(size);
  box.setDensity(density);
  box.setFriction(friction);
  box.setFilter(filter);
  box.setOffset(offset);
  return box;
}

eng::BoxCollider2D& addTrigger(GameObject& o, Vec2 size, std::uint16_t layer = kLayerTrigger) {
  auto& box = o.add<eng::BoxCollider2D>(size);
  box.setTrigger(true);
  box.setFilter({layer, 0xFFFF, 0});
  return box;
}

eng::HingeJoint2D& addHinge(GameObject& own, eng::Rigidbody2D& connected, Vec2 worldAnchor) {
  auto& hinge = own.add<eng::HingeJoint2D>();
  hinge.connectedBody = &connected;
  hinge.anchor = own.worldToLocal(worldAnchor);
  return hinge;
}

// A limb picture between two joints at fractions of its height from the top; it points from
// the upper joint along the direction. Returns the lower joint.
Vec2 placeLimb(GameObject& limb, Vec2 upperJoint, float directionDegrees, float height, float upper, float lower) {
  place(limb, upperJoint + direction(directionDegrees) * ((0.5f - upper) * height), directionDegrees + 90.0f);
  return upperJoint + direction(directionDegrees) * ((lower - upper) * height);
}

GameObject& buildTable(GameObject& playArea, const MatchTuning& t) {
  const Vec2 size = t.tableSize;
  GameObject& table = addSprite(playArea, "Table", "tables/table_0.png", size, 4);
  place(table, {0.0f, size.y * 0.5f}, 0.0f);
  // The table slides but never tips: every pull goes into dragging it.
  addBody(table, 0.0f).setFreezeRotation(true);
  const eng::CollisionFilter2D filter{kLayerTable, kMeetsFloor, 0};
  addBox(table, {size.x, kTableTopThickness}, t.tableDensity, t.tableFriction, filter,
         {0.0f, (size.y - kTableTopThickness) * 0.5f});
  const float legHeight = size.y - kTableTopThickness;
  for (float side : {-1.0f, 1.0f})
    addBox(table, {kTableLegWidth, legHeight}, t.tableDensity, t.tableFriction, filter,
           {side * (size.x * 0.5f - kTableLegWidth), (legHeight - size.y) * 0.5f});
  return table;
}

// How high the seated hip sits (told for the blue side): on whichever is lower, the soles or the
// back corner of the seat.
float seatedHipHeight(const MatchTuning& t) {
  const RigPose& pose = t.pose;
  const RigSizes& size = t.sizes;
  const Vec2 knee = direction(pose.thighSeated) * ((size.thighKnee - size.thighHip) * size.thigh.y);
  const Vec2 sole = knee + direction(pose.shinSeated) * ((size.bootSole - size.bootKnee) * size.boot.y);
  const float seatBelowHip = (0.5f + kBodyBoxDrop + kBodyBoxScale.y * 0.5f - size.bodyHip) * size.body.y;
  float lowest = sole.y;
  for (float side : {-0.5f, 0.5f})
    lowest = std::min(lowest, Vec2{side * kBodyBoxScale.x * size.body.x, -seatBelowHip}.rotated(pose.bodyLean).y);
  return -lowest + 0.01f;
}

// Builds one character under its root, seated, its hands on the table, and wires its rig.
// Returns the hands.
std::vector<GameObject*> buildCharacter(PlayerRig& rig, eng::Rigidbody2D& table, const Side& s, const MatchTuning& t) {
  const RigPose& pose = t.pose;
  const RigSizes& size = t.sizes;
  const RigPhysics& phys = t.physics;
  GameObject& root = *rig.gameObject().parent();
  const bool flip = s.sign < 0;
  const std::string art = "characters/" + s.art + "_0_";
  const eng::CollisionFilter2D filter{s.layer, kMeetsFloor, s.group};
  const eng::CollisionFilter2D reachFilter{s.layer, kUnseenByZones, s.group};

  // The body: the rig's own object.
  GameObject& body = rig.gameObject();
  auto& bodySprite = body.add<eng::SpriteRenderer>(art + "body.png", size.body);
  bodySprite.sortingOrder = 6;
  bodySprite.flipX = flip;
  const float lean = pose.bodyLean * s.sign;
  const Vec2 hip = mirrored({pose.hipX, seatedHipHeight(t)}, s);
  place(body, hip + Vec2{0.0f, (size.bodyHip - 0.5f) * size.body.y}.rotated(lean), lean);
  auto& bodyRb = addBody(body, phys.angularDamping);
  addBox(body, {size.body.x * kBodyBoxScale.x, size.body.y * kBodyBoxScale.y}, phys.bodyDensity, phys.friction, filter,
         {0.0f, -kBodyBoxDrop * size.body.y});

  // Leg and boot, built seated. The hinges count their angles from the standing pose.
  const float thighSeated = mirroredDirection(pose.thighSeated, s);
  const float shinSeated = mirroredDirection(pose.shinSeated, s);
  GameObject& thigh = addSprite(root, s.legPrefix + "LegL_GEO", art + "leg.png", size.thigh, 8, flip);
  const Vec2 knee = placeLimb(thigh, hip, thighSeated, size.thigh.y, size.thighHip, size.thighKnee);
  auto& thighRb = addBody(thigh, phys.angularDamping);
  addBox(thigh, {size.thigh.x * 0.8f, size.thigh.y * 0.75f}, phys.limbDensity, phys.friction, filter);
  // The far leg is drawn behind the near one and moves with it.
  GameObject& farThigh = addSprite(thigh, s.legPrefix + "LegR_GEO", art + "leg.png", size.thigh, 2, flip);
  farThigh.transform().localPosition = {-kFarLimbOffset * s.sign, kFarLimbOffset, 0.0f};
  farThigh.get<eng::SpriteRenderer>()->pictureFrom = thigh.get<eng::SpriteRenderer>();

  GameObject& boot = addSprite(root, s.name + "Boot", art + "boot.png", size.boot, 9, flip);
  placeLimb(boot, knee, shinSeated, size.boot.y, size.bootKnee, size.bootAnkle);
  auto& bootRb = addBody(boot, phys.angularDamping);
  addBox(boot, {size.boot.x * 0.7f, size.boot.y * 0.82f}, phys.limbDensity, phys.bootFriction, reachFilter,
         {0.0f, -0.07f * size.boot.y});
  // A flat sole, halfway between its seated and standing slant, to stand on.
  const float shinStanding = mirroredDirection(pose.thighSeated - rig.limitLeg - pose.kneeStanding, s);
  const float soleSlant = eng::wrapDegrees(shinSeated - shinStanding) * 0.5f;
  const float soleY = (0.5f - size.bootSole) * size.boot.y + 0.04f;
  std::vector<Vec2> sole;
  for (Vec2 corner : {Vec2{-0.06f, -0.04f}, Vec2{0.16f, -0.04f}, Vec2{0.16f, 0.04f}, Vec2{-0.06f, 0.04f}})
    sole.push_back(Vec2{corner.x * s.sign, corner.y}.rotated(-soleSlant) + Vec2{0.0f, soleY});
  auto& soleShape = boot.add<eng::PolygonCollider2D>(sole);
  soleShape.setDensity(phys.limbDensity);
  soleShape.setFriction(phys.bootFriction);
  soleShape.setFilter(reachFilter);
  GameObject& farBoot = addSprite(boot, s.name + "BootFar", art + "boot.png", size.boot, 3, flip);
  farBoot.transform().localPosition = {-kFarLimbOffset * s.sign, kFarLimbOffset, 0.0f};
  farBoot.get<eng::SpriteRenderer>()->pictureFrom = boot.get<eng::SpriteRenderer>();

  // The seated pose reads the rig's own stops: the leg at limitLeg, the boot folded as far as it
  // is built. The boot's stop stays short of the rig's limitFoot, so the boot is always folded by
  // the time the leg is (the rig stops both motors once the leg is home).
  auto& legHinge = addHinge(body, thighRb, hip);
  legHinge.setReferenceAngle(eng::wrapDegrees(body.rotation() - thigh.rotation() + s.sign * rig.limitLeg));
  legHinge.setLimits({-rig.limitLeg * s.sign, 0.0f});
  legHinge.setUseLimits(true);
  auto& bootHinge = addHinge(thigh, bootRb, knee);
  bootHinge.setReferenceAngle(s.sign * pose.kneeStanding);
  const float bootFold =
      std::min(eng::wrapDegrees(pose.thighSeated - pose.shinSeated) - pose.kneeStanding, rig.limitFoot - 1.0f);
  bootHinge.setLimits({0.0f, bootFold * s.sign});
  bootHinge.setUseLimits(true);
  rig.LegHJ = &legHinge;
  rig.BootHJ = &bootHinge;
  rig.force = t.physics.force;

  // Each arm is an upper arm held to the shoulder within its range, and the hand, a forearm whose
  // first hinge holds the table and whose second is the elbow. The elbow's still motor keeps the
  // arm's slight bend, so the legs pushing the body back drag the table along.
  const Vec2 shoulder = body.localToWorld({0.0f, (0.5f - size.bodyShoulder) * size.body.y});
  const Vec2 grip = mirrored(pose.grip, s);
  const Vec2 reach = grip - shoulder;
  const float segment = (reach.length() + pose.elbowSlack) * 0.5f;
  const float sag = std::sqrt(std::max(segment * segment - reach.length() * reach.length() * 0.25f, 0.0f));
  const Vec2 elbow = shoulder + reach * 0.5f + Vec2{reach.y, -reach.x} * (s.sign * sag / reach.length());
  const float upperDirection = std::atan2(elbow.y - shoulder.y, elbow.x - shoulder.x) * eng::kRadToDeg;
  const float foreDirection = std::atan2(grip.y - elbow.y, grip.x - elbow.x) * eng::kRadToDeg;
  const float bent = eng::wrapDegrees(foreDirection - upperDirection);
  const float pictureHeight = segment / (size.armBottom - size.armTop);
  const Vec2 armPicture{size.armWidth, pictureHeight};
  std::vector<GameObject*> hands;
  const eng::SpriteRenderer* dressed = nullptr;  // the near hand's: the dressing sets it
  for (const char* which : {"Near", "Far"}) {
    const bool near = which[0] == 'N';
    GameObject& hand = addSprite(root, s.name + "Hand" + which, art + "arm.png", armPicture, near ? 11 : 1, flip);
    placeLimb(hand, elbow, foreDirection, pictureHeight, size.armTop, size.armBottom);
    addBody(hand, phys.angularDamping);
    addBox(hand, {size.armWidth * 0.7f, segment}, phys.limbDensity, phys.friction, reachFilter);
    GameObject& fist =
        addSprite(hand, s.name + "Fist" + which, art + "hand.png", {size.hand, size.hand}, near ? 12 : 1, flip);
    fist.setPosition(grip);
    if (near)
      dressed = hand.get<eng::SpriteRenderer>();
    else
      hand.get<eng::SpriteRenderer>()->pictureFrom = dressed;

    GameObject& upper = addSprite(root, s.name + "Arm" + which, art + "arm.png", armPicture, near ? 10 : 1, flip);
    upper.get<eng::SpriteRenderer>()->pictureFrom = dressed;
    placeLimb(upper, shoulder, upperDirection, pictureHeight, size.armTop, size.armBottom);
    auto& upperRb = addBody(upper, phys.angularDamping);
    addBox(upper, {size.armWidth * 0.7f, segment}, phys.limbDensity, phys.friction, reachFilter);
    auto& shoulderHinge = addHinge(upper, bodyRb, shoulder);
    shoulderHinge.setLimits({-pose.shoulderBack * s.sign, pose.shoulderForward * s.sign});
    shoulderHinge.setUseLimits(true);

    addHinge(hand, table, grip);
    auto& elbowHinge = addHinge(hand, upperRb, elbow);
    // Straight at -bent; folds only the way it is bent.
    elbowHinge.setLimits({-bent, (bent > 0.0f ? phys.elbowFold : -phys.elbowFold) - bent});
    elbowHinge.setUseLimits(true);
    elbowHinge.setMotor({0.0f, phys.elbowTorque});
    elbowHinge.setUseMotor(true);
    hands.push_back(&hand);
  }
  // The dressing sets the pictures of the first five children in a fixed order:
  // blue foot, thigh, body, body, arm; orange foot, thigh, arm, arm, body.
  boot.setSiblingIndex(0);
  thigh.setSiblingIndex(1);
  if (s.sign > 0) {
    body.setSiblingIndex(2);
    hands[1]->setSiblingIndex(3);  // draws the near arm's picture whatever it is given
    hands[0]->setSiblingIndex(4);
  } else {
    hands[0]->setSiblingIndex(2);
    hands[1]->setSiblingIndex(3);
    body.setSiblingIndex(4);
  }
  return hands;
}

void buildFloor(GameObject& playArea) {
  GameObject& floor = playArea.addChild("Floor");
  place(floor, {0.0f, -1.0f}, 0.0f);
  auto& ground = floor.add<eng::BoxCollider2D>(Vec2{80.0f, 2.0f});
  ground.setFriction(1.0f);
  ground.setFilter({kLayerFloor, 0xFFFF, 0});

  GameObject& trigger = playArea.addChild("GroundTrigger");
  place(trigger, {0.0f, 0.05f}, 0.0f);
  addTrigger(trigger, {80.0f, 0.1f});
  trigger.add<TriggerGround>();
}

struct Characters {
  LeftPlayer* blue;
  RightPlayer* orange;
  std::vector<GameObject*> blueHands;
  std::vector<GameObject*> orangeHands;
};

// Each zone watches for the side whose end it is not: the left one is lost by orange.
void buildEndZone(GameObject& playArea, const std::string& name, float side, const Characters& c,
                  const MatchTuning& t) {
  GameObject& zone = playArea.addChild(name);
  place(zone, {side * (t.endZoneInnerX + kEndZoneDepth * 0.5f), kEndZoneDepth * 0.5f}, 0.0f);
  addTrigger(zone, {kEndZoneDepth, kEndZoneDepth}, kLayerEndZone);
  auto& end = zone.add<GameEnd>();
  // The zone shown as a light over the floor from the middle line out: the colour of the side
  // whose end it is, where the other side loses.
  GameObject& light = addSprite(playArea, name + "Light",
                                side < 0 ? "ui/zone_area_blue.png" : "ui/zone_area_orange.png", kZoneLightSize, -45);
  place(light, {side * (t.endZoneInnerX + kZoneLightSize.x * 0.5f), kZoneLightSize.y * 0.5f}, 0.0f);
  end.zoneMark = light.get<eng::SpriteRenderer>();
  end.zoneLitPicture = side < 0 ? "ui/zone_area_lit.png" : "ui/zone_area_lit_right.png";
  end.playerBlueHands = c.blueHands;
  end.playerOrangeHands = c.orangeHands;
  end.nameToCompare = side < 0 ? "Orange" : "Blue";
  end.nameforsound = side < 0 ? "Blue" : "Orange";
  end.left = c.blue;
  end.right = c.orange;
}

}  // namespace

void buildMatchScene(eng::Engine& engine, MatchMode mode, const MatchTuning& tuning) {
  const bool onePlayer = mode == MatchMode::OnePlayer;
  // A direct launch skips the menus: the scene stands for the mode they would have chosen.
  if (!PlayerOneFlowScript::playerOne && !PlayerOneFlowScript::PlayerTwo) {
    PlayerOneFlowScript::playerOne = onePlayer;
    PlayerOneFlowScript::PlayerTwo = !onePlayer;
  }

  GameObject& playArea = engine.createObject("playerTable");
  buildFloor(playArea);
  auto& table = *buildTable(playArea, tuning).get<eng::Rigidbody2D>();
  Characters c;
  const auto buildBlue = [&] {
    c.blue = &playArea.addChild("Blue").addChild("BlueBody").add<LeftPlayer>();
    c.blueHands = buildCharacter(*c.blue, table, kBlue, tuning);
  };
  const auto buildOrange = [&] {
    c.orange = &playArea.addChild("Orange").addChild("OrangeBody").add<RightPlayer>();
    c.orangeHands = buildCharacter(*c.orange, table, kOrange, tuning);
  };
  // The physics settles the side made first a shade differently, and a tug between equals tips
  // on a shade: the order is drawn every round so that it favours neither side.
  if (engine.random().intBetween(0, 1) == 0) {
    buildBlue();
    buildOrange();
  } else {
    buildOrange();
    buildBlue();
  }
  GameObject& middle = addSprite(playArea, "MiddleLine", "ui/middle_line.png", {0.08f, kZoneLightSize.y}, -44);
  place(middle, {0.0f, kZoneLightSize.y * 0.5f}, 0.0f);
  buildEndZone(playArea, "EndZoneLeft", -1.0f, c, tuning);
  buildEndZone(playArea, "EndZoneRight", 1.0f, c, tuning);

  buildMatchSurroundings(
      engine, mode, tuning,
      {&playArea, &table.gameObject(), table.gameObject().get<eng::SpriteRenderer>(), c.blue->gameObject().parent(),
       c.orange->gameObject().parent(), &c.blue->gameObject(), &c.orange->gameObject()});
  auto& input = *engine.find("testButton")->get<testButton>();
  input.answerMin = tuning.computer.answerMin;
  input.answerMax = tuning.computer.answerMax;
  input.restMin = tuning.computer.restMin;
  input.restMax = tuning.computer.restMax;
  input.standAnswer = tuning.computer.standAnswer;
  input.standBackMin = tuning.computer.standBackMin;
  input.standBackMax = tuning.computer.standBackMax;
}
