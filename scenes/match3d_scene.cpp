// "GameScene": the three-dimensional match. Two jointed characters at a table, a controller on
// each, the scoring zones, and the canvas: selection panel, score, buttons and the panels.
#include "common/pad_controls.h"
#include "common/scene_build_order.h"
#include "common/selections.h"
#include "common/side_names.h"
#include "common/toast.h"
#include "common/tug_meter.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics3d.h"
#include "engine/render3d.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "match3d/motor_contol.h"
#include "match3d/player_control.h"
#include "match3d/player_stability.h"
#include "match3d/punch_force.h"
#include "match3d/scoring_zones.h"
#include "match3d/swap_textures.h"
#include "menus/select_character.h"
#include "profile/achievements.h"
#include "scenes/character_screen.h"
#include "scenes/match3d_tuning.h"
#include "scenes/menu_layout.h"
#include "scenes/ui_kit.h"
#include "services/ads_script.h"
#include "services/decorative_behaviours.h"
#include "services/home_script_state.h"
#include "services/sound_manager.h"
#include "services/store_failure_notice.h"

#include <SDL_keycode.h>
#include <glm/gtc/constants.hpp>

#include <string>

using eng::Color;
using eng::GameObject;
using eng::Vec2;

namespace {

using ui_kit::kBlueText;
using ui_kit::kGold;
using ui_kit::kOrangeText;
const Color kClear{0, 0, 0, 0};
constexpr int kResultStars = 5;

// ---- The play area ----------------------------------------------------------------------

// 3D layers: the table meets only legs (the hands hold it); a character's legs never meet its
// own body or arms; everything else meets.
constexpr int kLayerFloor = 0;
constexpr int kLayerTable = 1;
constexpr int kLayerZone = 6;
constexpr int kLayerProp = 7;  // the crate on the launch pads: it meets only the floor and the pads

// Drawing layers: the hall, then the marks on its floor, then the shadows (their own layer, -1),
// then all the rest. The hall and the marks never move, so the view keeps them drawn.
constexpr int kLayerHall = -3;
constexpr int kLayerMarks = -2;

struct Side {
  Player player;
  float forward;       // +1: faces +z (orange), -1: faces -z (blue)
  const char* name;    // "Orange", "Blue"
  const char* suffix;  // of the foot names: "O", "B"
  const char* body;    // the dressed body under the controller: "Player1" (orange), "Player2" (blue)
  int bodyLayer;
  int legLayer;
  Color color;
  Color bandColor;   // the belt and the headband: the side at a glance, whatever the kit
  const char* kits;  // the side's kit pictures, by character number
  int kit;           // worn until the picks dress it
};

// The sides keep the names the match's data gives them ("Orange" is Player.Left, the computer or
// the second pick; "Blue" is Player.Right, the person or the first pick; the texture swap dresses
// "Player1" and "Player2" that way round). Their look follows the game's one identity: the
// right character, the person or player 1, is orange; the left one, the computer or player 2,
// is blue, as in the 2D match.
const Side kOrangeSide{
    Player::Left,         1.0f, "Orange", "O", "Player1", 2, 3, Color::rgb(0x3a8cff), Color::rgb(0x5aa8ff),
    "3d/character_blue_", 0};
const Side kBlueSide{
    Player::Right,          -1.0f, "Blue", "B", "Player2", 4, 5, Color::rgb(0xff8a2a), Color::rgb(0xffa64d),
    "3d/character_orange_", 0};

constexpr int kCharacters = 8;
constexpr int kArenas = 7;
const Color kWhite = Color::rgb(0xffffff);

std::string kitPicture(const Side& s, int n) { return s.kits + std::to_string(n) + ".png"; }

const glm::quat kUnturned{1.0f, 0.0f, 0.0f, 0.0f};
// A body turned so that its own forward axis lies across the match, along world x: the axis it
// tips over by when it is pushed or dragged, and the one the balance controller turns it about.
const glm::quat kForwardAcross = glm::angleAxis(glm::half_pi<float>(), glm::vec3{0, 1, 0});

// What a part looks like: a box on its first child, turned so the kit's front faces the table
// whichever way the part itself is turned.
eng::BoxRenderer3D& skin(GameObject& part, const Side& s, glm::vec3 size, Color tint, glm::quat turn = kUnturned) {
  GameObject& skinObject = part.addChild("Skin");
  glm::quat facing = glm::inverse(turn);
  if (s.forward < 0.0f) facing = facing * glm::angleAxis(glm::pi<float>(), glm::vec3{0, 1, 0});
  skinObject.transform().localOrientation = facing;
  auto& look = skinObject.add<eng::BoxRenderer3D>(size, kitPicture(s, s.kit));
  look.mapping = eng::BoxMapping::Faces3x2;
  look.color = tint;
  return look;
}

// `size` is the part's extent in the world as it starts; `turn` its own orientation.
GameObject& boxPart(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size, float mass,
                    float friction, const Side& s, Color tint, int layer, glm::quat turn = kUnturned) {
  GameObject& part = parent.addChild(name);
  part.setPosition3D(at);
  part.transform().localOrientation = turn;
  part.setLayer(layer);
  part.setTag("Player");
  auto& body = part.add<eng::Rigidbody3D>();
  body.setMass(mass);
  part.add<eng::BoxCollider3D>(glm::abs(glm::inverse(turn) * size)).setFriction(friction);
  skin(part, s, size, tint, turn);
  return part;
}

// An arm from the shoulder to the table's end: the shoulder swings a little, the hand holds
// the table on a hinge, so the body may lean but never lets go.
void buildArm(GameObject& root, eng::Rigidbody3D& body, eng::Rigidbody3D& table, const Side& s, const GameTuning& t,
              float x, const std::string& name) {
  const float f = s.forward;
  const float shoulderZ = -f * t.seatZ + f * t.bodySize.z / 2.0f;
  GameObject& arm = boxPart(root, name, {x, t.gripHeight, shoulderZ + f * t.armSize.z / 2.0f}, t.armSize, t.armMass,
                            t.seatFriction, s, kWhite, s.bodyLayer);
  auto& shoulder = arm.add<eng::HingeJoint3D>();
  shoulder.connectedBody = &body;
  shoulder.anchor = {0.0f, 0.0f, -f * t.armSize.z / 2.0f};
  shoulder.axis = {1.0f, 0.0f, 0.0f};
  shoulder.setUseLimits(true);
  shoulder.setLimits({-t.shoulderSwing, t.shoulderSwing});
  auto& hand = arm.add<eng::HingeJoint3D>();
  hand.connectedBody = &table;
  hand.anchor = {0.0f, 0.0f, f * t.armSize.z / 2.0f};
  hand.axis = {1.0f, 0.0f, 0.0f};
}

MotorContol& legJoint(GameObject& part, eng::Rigidbody3D& connected, glm::vec3 anchor, float axisSign,
                      const JointTuning& t) {
  auto& hinge = part.add<eng::HingeJoint3D>();
  hinge.connectedBody = &connected;
  hinge.anchor = anchor;
  hinge.axis = {axisSign, 0.0f, 0.0f};
  auto& motor = part.add<MotorContol>();
  motor.minLimit = t.minLimit;
  motor.maxLimit = t.maxLimit;
  motor.motorSpeed = t.motorSpeed;
  motor.motorForce = t.motorForce;
  return motor;
}

struct Leg {
  MotorContol* hip;
  MotorContol* knee;
  MotorContol* ankle;
};

// A leg seated: the thigh level towards the table, the shin upright, the foot flat on the
// floor. Standing turns the hip down, opens the knee and points the toes.
Leg buildLeg(GameObject& root, eng::Rigidbody3D& body, const Side& s, const GameTuning& t, float x,
             const std::string& foot) {
  const float f = s.forward;
  const float bodyFront = -f * t.seatZ + f * t.bodySize.z / 2.0f;
  const float thighLength = t.thighSize.z;
  const float kneeZ = bodyFront + f * thighLength;
  const float shinLength = t.hipHeight - t.footSize.y;
  const std::string side = x * f < 0.0f ? "Right" : "Left";

  GameObject& thigh =
      boxPart(root, "upper" + side + "Leg" + s.suffix, {x, t.hipHeight, bodyFront + f * thighLength / 2.0f},
              t.thighSize, t.limbMass, t.seatFriction, s, kWhite, s.legLayer);
  GameObject& shin =
      boxPart(root, "lower" + side + "Leg" + s.suffix, {x, t.hipHeight - shinLength / 2.0f, kneeZ},
              {t.shinSize.x, shinLength, t.shinSize.z}, t.limbMass, t.seatFriction, s, kWhite, s.legLayer);
  const float footZ = kneeZ + f * (t.footSize.z / 2.0f - t.shinSize.z / 2.0f);
  GameObject& footPart = root.addChild(foot);
  footPart.setPosition3D({x, t.footSize.y / 2.0f, footZ});
  footPart.setLayer(s.legLayer);
  footPart.setTag("Player");
  footPart.add<eng::Rigidbody3D>().setMass(t.limbMass);
  skin(footPart, s, t.footSize, kWhite);  // first, where the texture swap looks for it
  // The sole is a collider of its own under the foot: the zones know the foot by its parent.
  GameObject& sole = footPart.addChild("Sole");
  sole.setLayer(s.legLayer);
  sole.setTag("Player");
  sole.add<eng::BoxCollider3D>(t.footSize).setFriction(t.footFriction);

  Leg leg;
  leg.hip = &legJoint(thigh, body, {0.0f, 0.0f, -f * thighLength / 2.0f}, f, t.hip);
  leg.knee = &legJoint(shin, *thigh.get<eng::Rigidbody3D>(), {0.0f, shinLength / 2.0f, 0.0f}, -f, t.knee);
  leg.ankle =
      &legJoint(footPart, *shin.get<eng::Rigidbody3D>(), {0.0f, t.footSize.y / 2.0f, kneeZ - footZ}, f, t.ankle);
  return leg;
}

void buildCharacter(PlayerControl& c, GameObject& controller, const Side& s, const Side& other, eng::Rigidbody3D& table,
                    const GameTuning& t) {
  const float f = s.forward;
  // Every part sits under the body object, which the texture swap dresses with the pick.
  GameObject& root = controller.addChild(s.body);
  auto& dress = root.add<SwapTextures>();
  for (int n = 0; n < kCharacters; ++n) dress.textures.push_back(kitPicture(s, n));
  GameObject& body = boxPart(root, std::string(s.name) + "Body", {0.0f, t.bodySize.y / 2.0f, -f * t.seatZ}, t.bodySize,
                             t.bodyMass, t.seatFriction, s, kWhite, s.bodyLayer, kForwardAcross);
  GameObject& torso = *body.child(0);
  // A head on the shoulders, and a belt and a headband in the side's colour: drawn only,
  // nothing to hit, so the physics is the boxes' alone.
  auto band = [&](GameObject& on, const char* name, float y, glm::vec3 around) {
    GameObject& b = on.addChild(name);
    b.transform().localPosition = {0.0f, y, 0.0f};
    b.add<eng::BoxRenderer3D>(glm::vec3{around.x + 0.03f, 0.07f, around.z + 0.03f}).color = s.bandColor;
  };
  band(torso, "Belt", -0.12f * t.bodySize.y, t.bodySize);
  const glm::vec3 headSize{0.36f, 0.34f, 0.34f};
  GameObject& head = torso.addChild("Head");
  head.transform().localPosition = {0.0f, t.bodySize.y / 2.0f + headSize.y / 2.0f + 0.02f, 0.0f};
  auto& face = head.add<eng::BoxRenderer3D>(headSize);
  face.mapping = eng::BoxMapping::Faces3x2;
  face.color = kWhite;
  head.add<KitHead>().kit = torso.get<eng::BoxRenderer3D>();
  band(head, "Headband", 0.3f * headSize.y, headSize);
  auto& rig = *body.get<eng::Rigidbody3D>();
  body.add<PlayerStability>().angularVelocityPID = t.balance;
  body.add<eng::BlobShadow3D>().radius = 0.55f;

  // Its right leg is on its right hand, as it faces the table.
  const float right = -f * t.hipSpread;
  const Leg r = buildLeg(root, rig, s, t, right, std::string("rightFoot") + s.suffix);
  const Leg l = buildLeg(root, rig, s, t, -right, std::string("leftFoot") + s.suffix);
  buildArm(root, rig, table, s, t, -f * t.armSpread, std::string("rightArm") + s.suffix);
  buildArm(root, rig, table, s, t, f * t.armSpread, std::string("leftArm") + s.suffix);
  c.UpperRightLegMotor = r.hip;
  c.LowerRightLegMotor = r.knee;
  c.LowerRightFootMotor = r.ankle;
  c.UpperLefttLegMotor = l.hip;
  c.LowerLeftLegMotor = l.knee;
  c.LowerLeftFootMotor = l.ankle;
  c.MidRigBody = &rig;
  c.Table = &table.gameObject();
  c.power = t.punchPower;
  // The computer's look-out sees the other side's legs when they kick out towards it; seated
  // they rest beyond its reach.
  c.mask = 1u << other.legLayer;
}

// A trigger over the floor at one end, from zoneTravel behind the seated heels outwards.
template <class Zone>
void buildZone(eng::Engine& engine, const std::string& name, float side, PlayerControl& controller, const GameTuning& t,
               Color color) {
  GameObject& zone = engine.createObject(name);
  zone.setLayer(kLayerZone);
  const float inner = t.heelsZ() + t.zoneTravel;
  zone.setPosition3D({0.0f, 0.5f, side * (inner + t.zoneDepth / 2.0f)});
  zone.add<eng::BoxCollider3D>(glm::vec3{3.0f, 1.0f, t.zoneDepth}).setTrigger(true);
  zone.add<Zone>().player = &controller;
  // Its mark on the floor, in the colour of the side whose end it is: a see-through wash with a
  // solid border, so the floor shows through and the characters on it stand out.
  const glm::vec3 size{2.6f, 0.01f, 1.2f};
  GameObject& stripe = engine.createObject(name + "Stripe");
  stripe.setPosition3D({0.0f, 0.005f, side * (inner + size.z / 2.0f)});
  auto& mark = stripe.add<eng::BoxRenderer3D>(size);
  mark.color = Color{color.r, color.g, color.b, 140};
  mark.layer = kLayerMarks;
  mark.still = true;
  constexpr float kBorder = 0.07f;
  auto edge = [&](const char* edgeName, glm::vec3 at, glm::vec3 edgeSize) {
    GameObject& line = stripe.addChild(edgeName);
    line.transform().localPosition = {at.x, 0.002f, at.z};
    auto& look = line.add<eng::BoxRenderer3D>(glm::vec3{edgeSize.x, size.y, edgeSize.z});
    look.color = color;
    look.layer = kLayerMarks;
    look.still = true;
  };
  const float halfX = size.x / 2.0f - kBorder / 2.0f, halfZ = size.z / 2.0f - kBorder / 2.0f;
  edge("Near", {0.0f, 0.0f, -halfZ}, {size.x, 0.0f, kBorder});
  edge("Far", {0.0f, 0.0f, halfZ}, {size.x, 0.0f, kBorder});
  edge("Left", {-halfX, 0.0f, 0.0f}, {kBorder, 0.0f, size.z});
  edge("Right", {halfX, 0.0f, 0.0f}, {kBorder, 0.0f, size.z});
}

// A surface the texture swap dresses with the arena's picture of that kind.
void wearsArena(GameObject& surface, const std::string& kind) {
  auto& dress = surface.add<SwapTextures>();
  for (int a = 0; a < kArenas; ++a) dress.textures.push_back("3d/arena_" + std::to_string(a) + "_" + kind + ".png");
}

// On the back wall, for something that moves while the match is played: a fan, a coin that
// spins and a star that pulses. Drawn only.
void buildWallDecor(eng::Engine& engine, float wallX) {
  auto piece = [&](GameObject& parent, const char* name, glm::vec3 at, glm::vec3 size, const std::string& picture,
                   Color color) -> GameObject& {
    GameObject& o = parent.addChild(name);
    o.transform().localPosition = {at.x, at.y, at.z};
    auto& look = o.add<eng::BoxRenderer3D>(size, picture);
    look.color = color;
    return o;
  };
  GameObject& fan = engine.createObject("Fan");
  fan.setPosition3D({wallX, 0.75f, -3.6f});
  fan.add<eng::BoxRenderer3D>(glm::vec3{0.08f, 0.18f, 0.18f}).color = Color::rgb(0x2b2b33);
  fan.add<RotateFan>().xSpeed = 240.0f;
  for (int blade = 0; blade < 4; ++blade) {
    GameObject& arm = fan.addChild("Blade");
    arm.transform().localOrientation = glm::angleAxis(glm::half_pi<float>() * float(blade), glm::vec3{1, 0, 0});
    piece(arm, "BladeLook", {0.0f, 0.32f, 0.0f}, {0.04f, 0.45f, 0.16f}, "", Color::rgb(0xdfe6ee));
  }
  GameObject& coin = engine.createObject("SpinningCoin");
  coin.setPosition3D({wallX, 0.7f, 3.6f});
  // Turned to stand on its edge towards the match, so its own z runs up the wall and the turn
  // spins it like a tossed coin.
  coin.transform().localOrientation = glm::angleAxis(-glm::half_pi<float>(), glm::vec3{1, 0, 0});
  coin.add<eng::BoxRenderer3D>(glm::vec3{0.05f, 0.55f, 0.55f}, "ui/coin.png").color = kWhite;
  coin.add<RotateIcon>();
  GameObject& sign = engine.createObject("PulsingStar");
  sign.setPosition3D({wallX, 0.75f, 0.0f});
  sign.add<eng::BoxRenderer3D>(glm::vec3{0.05f, 0.5f, 0.5f}, "ui/star_orange.png").color = kWhite;
  auto& pulse = sign.add<ScaleObject>();
  pulse.startSize = 1.0f;
  pulse.minSize = 0.85f;
  pulse.maxSize = 1.2f;
  pulse.stepSize = 0.5f;
}

// Behind the match, two launch pads that strike what lands on them (PunchForce): a crate
// dropped on the first is launched over to the second, which sends it back, and so on. The
// pads are as far apart as a launch carries, (0, |power|, power) from pad height to pad height.
void buildLaunchPads(eng::Engine& engine, eng::Physics3D& physics, const GameTuning& t) {
  for (int layer = 0; layer < 32; ++layer)
    if (layer != kLayerFloor) physics.setLayersCollide(kLayerProp, layer, false);
  physics.setLayersCollide(kLayerProp, kLayerProp, true);
  const float flight = 2.0f * t.padPower / -physics.gravity().y;  // seconds up and down again
  const float apart = t.padPower * flight;
  const glm::vec3 padSize{1.2f, 0.1f, 1.4f};
  for (const float end : {-1.0f, 1.0f}) {
    GameObject& pad = engine.createObject(end < 0.0f ? "LaunchPad.1" : "LaunchPad.2");
    pad.setPosition3D({t.padsX, padSize.y / 2.0f, end * apart / 2.0f});
    pad.setLayer(kLayerProp);
    pad.add<eng::BoxCollider3D>(padSize);
    pad.add<eng::BoxRenderer3D>(padSize).color = Color::rgb(0xffd23f);
    // Towards the other pad.
    pad.add<PunchForce>().power = -end * t.padPower;
  }
  GameObject& crate = engine.createObject("Crate");
  crate.setPosition3D({t.padsX, 1.2f, -apart / 2.0f});
  crate.setLayer(kLayerProp);
  crate.add<eng::Rigidbody3D>().setMass(1.0f);
  const glm::vec3 crateSize{0.35f, 0.35f, 0.35f};
  crate.add<eng::BoxCollider3D>(crateSize);
  crate.add<eng::BoxRenderer3D>(crateSize).color = Color::rgb(0xc8874a);
}

void buildPlayArea(eng::Engine& engine, PlayerControl& blue, PlayerControl& orange, const GameTuning& t) {
  eng::Physics3D& physics = engine.physics3d();
  for (int layer = 0; layer < 32; ++layer) physics.setLayersCollide(kLayerTable, layer, false);
  for (const Side* s : {&kOrangeSide, &kBlueSide}) {
    physics.setLayersCollide(s->bodyLayer, s->legLayer, false);
    physics.setLayersCollide(s->legLayer, s->legLayer, false);
    // A leg that swings up meets the table's underside instead of passing through it.
    physics.setLayersCollide(kLayerTable, s->legLayer, true);
  }

  GameObject& camera = engine.createObject("Main Camera");
  // Beside the match, raised some 30 degrees, blue on the right of the screen.
  camera.setPosition3D({-4.4f, 2.7f, 0.0f});
  auto& view = camera.add<eng::Camera3D>();
  view.background = Color::rgb(0x1b2433);
  view.lookAt({0.0f, 0.2f, 0.0f});

  const glm::vec3 floorSize{12.0f, 0.5f, 16.0f};
  GameObject& floor = engine.createObject("Plane.001");
  floor.setPosition3D({0.0f, -floorSize.y / 2.0f, 0.0f});
  floor.setLayer(kLayerFloor);
  floor.add<eng::BoxCollider3D>(floorSize).setFriction(1.0f);
  auto& ground = floor.add<eng::BoxRenderer3D>(floorSize, "3d/arena_0_floor.png");
  ground.color = Color::rgb(0xd8d8d8);
  ground.subdivisions = 8;
  ground.repeat = true;  // tiles of 1.5 by 2 metres
  ground.layer = kLayerHall;
  ground.still = true;
  wearsArena(floor, "floor");

  // Walls behind the match and at its ends, round the camera's view; drawn only.
  constexpr float kWallHeight = 4.0f, kWallThickness = 0.2f;
  auto wall = [&](glm::vec3 at, glm::vec3 size) {
    GameObject& w = engine.createObject("Cube.035");
    w.setPosition3D(at);
    auto& look = w.add<eng::BoxRenderer3D>(size, "3d/arena_0_wall.png");
    look.color = kWhite;
    look.subdivisions = 4;
    look.layer = kLayerHall;
    look.still = true;
    wearsArena(w, "wall");
  };
  const float wallY = kWallHeight / 2.0f - floorSize.y;
  wall({floorSize.x / 2.0f + kWallThickness / 2.0f, wallY, 0.0f}, {kWallThickness, kWallHeight, floorSize.z});
  for (float end : {-1.0f, 1.0f})
    wall({0.0f, wallY, end * (floorSize.z / 2.0f + kWallThickness / 2.0f)}, {floorSize.x, kWallHeight, kWallThickness});
  buildWallDecor(engine, floorSize.x / 2.0f - 0.05f);
  buildLaunchPads(engine, physics, t);

  GameObject& table = engine.createObject("Table");
  table.setPosition3D({0.0f, t.gripHeight, 0.0f});
  table.setLayer(kLayerTable);
  auto& tableBody = table.add<eng::Rigidbody3D>();
  tableBody.setMass(t.tableMass);
  tableBody.setUseGravity(false);
  const glm::vec3 tableSize{t.tableWidth, t.tableThickness, 2.0f * t.tableEndZ()};
  table.add<eng::BoxCollider3D>(tableSize);
  auto& top = table.add<eng::BoxRenderer3D>(tableSize);
  top.color = Color::rgb(0xa87944);
  top.subdivisions = 3;

  buildCharacter(orange, orange.gameObject(), kOrangeSide, kBlueSide, tableBody, t);
  buildCharacter(blue, blue.gameObject(), kBlueSide, kOrangeSide, tableBody, t);
  // A character pushed back into its own end loses the round: orange's end is at -z.
  buildZone<General>(engine, "General", -1.0f, blue, t, kOrangeSide.color);
  buildZone<GeneralScript2>(engine, "GeneralScript2", 1.0f, blue, t, kBlueSide.color);
}

// ---- The canvas -------------------------------------------------------------------------

struct Canvas {
  GameObject& root;
  PlayerControl& c;  // the instance holding the panels
};

void buildPlacements(Canvas& k) {
  using ui_kit::placement;
  PlayerControl& c = k.c;
  c.PausePos = &placement(k.root, "PausePos", {640.0f, 360.0f});
  c.GameOverPos = &placement(k.root, "GameOverPos", {640.0f, 380.0f});
  c.CycleRoundPos = &placement(k.root, "CycleRoundPos", {640.0f, 330.0f});
  c.AnotherChancePanelPos = &placement(k.root, "AnotherChancePanelPos", {640.0f, 360.0f});
  c.AnotherChanceReadyPanelPos = &placement(k.root, "AnotherChanceReadyPanelPos", {640.0f, 360.0f});
  c.LeftHidePos = &placement(k.root, "LeftHidePos", {-700.0f, 360.0f});
  c.TopHidePos = &placement(k.root, "TopHidePos", {640.0f, -420.0f});
  c.RightHidePos = &placement(k.root, "RightHidePos", {1980.0f, 360.0f});
}

// A panel that waits off screen, at its hidden placement, until it slides in.
GameObject& slidingPanel(Canvas& k, const std::string& name, const GameObject* hiddenAt, Vec2 size) {
  const eng::Vec3 at = hiddenAt->transform().localPosition;
  GameObject& panel = ui_kit::image(k.root, name, {at.x, at.y}, size, "ui/panel.png");
  // Over the play controls, which stay in view: the arrows never reach the pause button.
  panel.add<eng::UiFocusScope>();
  panel.setActive(false);
  return panel;
}

// Stars are made and pop while a point or the result has frozen the game: they pop on real time.
eng::Prefab frozenTimeStar(const std::string& name, const std::string& texture) {
  return [star = ui_kit::starPrefab(name, texture)](GameObject* row) -> GameObject& {
    GameObject& made = star(row);
    made.get<eng::Animator>()->unscaledTime = true;
    return made;
  };
}

void buildScore(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& score = k.root.addChild("scorePanel");
  c.scorePanel = &score;
  GameObject& bar = ui_kit::image(score, "TopBar", {640.0f, 48.0f}, {1280.0f, 96.0f}, "", Color::rgb(0x000000, 70));
  bar.get<eng::UiImage>()->raycastTarget = false;
  // Each row above its character: the computer or player 2 (blue) on the left of the screen, the
  // person or player 1 (orange) on the right.
  c.orangeDullStars = &ui_kit::image(score, "orangeDullStars", {250.0f, 40.0f}, {320.0f, 60.0f}, "", kClear);
  c.BlueRedStars = &ui_kit::image(score, "BlueRedStars", {1010.0f, 40.0f}, {320.0f, 60.0f}, "", kClear);
  c.P2Title = &ui_kit::label(score, "P2Title", "", {250.0f, 82.0f}, {320.0f, 28.0f}, 22, kBlueText);
  c.P1Title = &ui_kit::label(score, "P1Title", "", {1010.0f, 82.0f}, {320.0f, 28.0f}, 22, kOrangeText);
  ui_kit::image(score, "CoinIcon", {590.0f, 46.0f}, {44.0f, 44.0f}, "ui/coin.png");
  // Left-aligned from just right of the icon, so four digits still clear the blue stars.
  c.coinText = &ui_kit::label(score, "coinText", "0", {694.0f, 46.0f}, {140.0f, 44.0f}, 34, kGold);
  c.coinText->align = eng::TextAlign::Left;
  score.setActive(false);

  c.greyStarTemplate = frozenTimeStar("GreyStar", "ui/star_grey.png");
  // The blue row (BlueScore, the right side's) is orange and the orange row (the left side's)
  // blue, from the first star to the result: each side's stars in the colour it wears.
  c.blueStarTemplate = frozenTimeStar("BlueStar", "ui/star_orange.png");
  c.orangeStarTemplate = frozenTimeStar("OrangeStar", "ui/star_blue.png");
  c.orangeSpr = "ui/star_orange.png";
  c.blueSpr = "ui/star_blue.png";
  c.dullSprite = "ui/star_grey.png";
}

// Each character's button on its own side of the screen, held while the finger stays on it.
GameObject& legButton(GameObject& parent, const std::string& name, Vec2 centre, const std::string& texture,
                      PlayerControl& control, const std::string& down, const std::string& up, eng::UiText*& hint) {
  GameObject& button = ui_kit::image(parent, name, centre, {210.0f, 210.0f}, texture);
  auto& ui = button.add<eng::UiButton>();
  ui.bind(control, down, eng::ButtonEvent::Press);
  ui.bind(control, up, eng::ButtonEvent::Release);
  hint = &ui_kit::label(button, name + "Key", "", {0.0f, -122.0f}, {300.0f, 34.0f}, 24);
  return button;
}

void buildControls(Canvas& k, PlayerControl& orange) {
  PlayerControl& c = k.c;
  GameObject& controls = k.root.addChild("controlPanel");
  c.controlPanel = &controls;
  // Space goes to the person's button as a finger would, never to the focused pause button.
  GameObject& person = legButton(controls, "playerOnedown", {1130.0f, 590.0f}, "ui/button_orange.png", c,
                                 "playerOnedown", "playerOneUp", c.playerOneKey);
  person.add<eng::KeyBinding>(SDLK_SPACE);
  person.add<eng::PadBinding>(0, playerPadButtons(), eng::PadBinding::When::TimeRuns);
  c.playerOneBtn = &person;
  c.playerTBtn = &legButton(controls, "playerTBtn", {150.0f, 590.0f}, "ui/button_blue.png", orange, "playerTwodown",
                            "playerTwoUp", c.playerTwoKey);
  c.playerTBtn->add<eng::PadBinding>(1, playerPadButtons(), eng::PadBinding::When::TimeRuns);
  c.playerTBtn->setActive(false);
  GameObject& pause = ui_kit::image(controls, "showPause", {1236.0f, 140.0f}, {72.0f, 72.0f}, "ui/button_pause.png");
  pause.add<eng::UiButton>().bind(c, "showPause", eng::ButtonEvent::Click);
  controls.setActive(false);
}

// The title and the way home, under the selection panel until play begins.
void buildMainPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& main = ui_kit::shade(k.root, "mainPanel", Color::rgb(ui_kit::kNightBlue, 150));
  c.mainPanel = &main;
  ui_kit::label(main, "Title3D", "KNOT RUMBLE 3D", {0.0f, -290.0f}, {900.0f, 90.0f}, 66, kGold);
  ui_kit::button(main, "gobackHomeScene", "HOME", {0.0f, 290.0f}, c, "gobackHomeScene", {260.0f, 76.0f})
      .gameObject()
      .add<eng::KeyBinding>(SDLK_ESCAPE);  // covered, and so deaf, while a selection screen is up
}

// The selection panel: the mode buttons, then the shared character screen, whose confirmation
// hands the match over to the controller.
void buildSelection(Canvas& k, Achievements& achieve, GameObject& refusedShop) {
  PlayerControl& c = k.c;
  // Under the main panel, so that it goes when play begins, in either mode.
  GameObject& selection = c.mainPanel->addChild("Arenapanel");
  c.Arenapanel = &selection;
  selection.transform().localPosition = {-640.0f, -360.0f, 0.0f};  // its children in canvas pixels
  GameObject& modes = selection.addChild("modeButtons");
  modes.transform().localPosition = {640.0f, 360.0f, 0.0f};
  modes.add<eng::UiRect>(Vec2{900.0f, 400.0f});
  auto& flow = modes.add<PlayerOneFlowScript>();
  ui_kit::label(modes, "ModeTitle", "CHOOSE A MODE", {0.0f, -130.0f}, {800.0f, 70.0f}, 56, kGold);
  eng::UiButton& one = ui_kit::button(modes, "openArenaPlayerOne", "ONE PLAYER", {0.0f, -10.0f}, flow,
                                      "openArenaPlayerOne", {440.0f, 104.0f});
  eng::UiButton& two = ui_kit::button(modes, "openArenaPlayerTwo", "TWO PLAYERS", {0.0f, 120.0f}, flow,
                                      "openArenaPlayerTwo", {440.0f, 104.0f});
  SelectCharacter& character = buildCharacterScreen(
      selection, {.achieve = &achieve, .ShopPanel = &refusedShop, .backtoarena = &modes, .playerControl = &c});
  // Over the title and the way home, which must not show through its titles and buttons.
  character.gameObject().get<eng::UiImage>()->tint.a = 255;
  // One screen up at a time, so the back key and the keyboard focus only ever meet one.
  for (eng::UiButton* mode : {&one, &two}) {
    mode->bind(character, "openArenaScreen", eng::ButtonEvent::Click);
    mode->onClick.push_back([&modes] { modes.setActive(false); });
  }
}

void buildRoundPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "cycleScorePanel", c.RightHidePos, {720.0f, 360.0f});
  c.cycleScorePanel = &panel;
  c.cycleText = &ui_kit::label(panel, "cycleText", "", {0.0f, -70.0f}, {660.0f, 90.0f}, 64, kGold);
  // Any player's button goes on, as on the start banner of the 2D match: the legs are deaf
  // while the point holds the game.
  ui_kit::button(panel, "continueGame", "NEXT ROUND", {0.0f, 80.0f}, c, "continueGame", {380.0f, 90.0f})
      .gameObject()
      .add<eng::PadBinding>(eng::kAnyPad, playerPadButtons());
}

void buildPausePanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "pausePanel", c.LeftHidePos, {640.0f, 520.0f});
  c.pausePanel = &panel;
  ui_kit::label(panel, "PausedTitle", "PAUSED", {0.0f, -190.0f}, {500.0f, 70.0f}, 60, kGold);
  ui_kit::button(panel, "resume", "RESUME", {0.0f, -90.0f}, c, "resume", {380.0f, 84.0f});
  ui_kit::button(panel, "restart.pause", "RESTART MATCH", {0.0f, 5.0f}, c, "restart", {380.0f, 84.0f});
  ui_kit::button(panel, "GoHomeEnable", "HOME", {0.0f, 100.0f}, c, "GoHomeEnable", {380.0f, 84.0f});
  ui_kit::button(panel, "rateUs", "RATE", {-100.0f, 195.0f}, c, "rateUs", {180.0f, 80.0f});
  ui_kit::button(panel, "likeUs", "LIKE", {100.0f, 195.0f}, c, "likeUs", {180.0f, 80.0f});
  c.goHome = &ui_kit::leaveMatchQuestion(k.root, c, "home");  // over the pause panel
}

void buildResultPanel(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& panel = slidingPanel(k, "gameoverPanel", c.TopHidePos, {760.0f, 600.0f});
  c.gameoverPanel = &panel;
  // The result elements, by index: one-player win and loss, the two-player wins of player 1
  // (BlueScore, the right side) and player 2, the coin line of the one-player result. The
  // words are the 2D match's.
  GameObject& elements = panel.addChild("ResultElements");
  elements.add<eng::UiRect>(Vec2{700.0f, 560.0f});
  auto element = [&](const std::string& name, const std::string& text, float y, Color color, int size = 52) {
    GameObject& e = ui_kit::label(elements, name, text, {0.0f, y}, {660.0f, 70.0f}, size, color).gameObject();
    e.setActive(false);
  };
  const SideNames one = SideNames::of(true), two = SideNames::of(false);
  element("OnePlayerWin", SideNames::winsMatch(one.right), -220.0f, kGold);
  element("OnePlayerLose", SideNames::winsMatch(one.left), -220.0f, Color::rgb(0xff6a5a));
  element("BlueWins", SideNames::winsMatch(two.right), -220.0f, kOrangeText);
  element("OrangeWins", SideNames::winsMatch(two.left), -220.0f, kBlueText);
  ui_kit::label(elements, "MatchOver", "MATCH OVER", {0.0f, -270.0f}, {600.0f, 40.0f}, 30);
  // Shown with the one-player win only, the result that pays it.
  element("Reward", "+200 coins for a win", 5.0f, kGold, 28);
  GameObject& coins = elements.addChild("CoinLine");
  coins.add<eng::UiRect>(Vec2{300.0f, 60.0f});
  coins.transform().localPosition = {0.0f, 55.0f, 0.0f};  // clear of the shop button under it
  ui_kit::image(coins, "FinalCoinIcon", {-60.0f, 0.0f}, {48.0f, 48.0f}, "ui/coin.png");
  c.CoinsText = &ui_kit::label(coins, "CoinsText", "0", {50.0f, 0.0f}, {160.0f, 50.0f}, 40, kGold);
  c.CoinsText->align = eng::TextAlign::Left;
  c.WinTitle = &ui_kit::label(panel, "WinTitle", "", {0.0f, -150.0f}, {600.0f, 50.0f}, 40);

  GameObject& stars = panel.addChild("ResultStars");
  stars.add<eng::UiRect>(Vec2{400.0f, 80.0f});
  stars.transform().localPosition = {0.0f, -60.0f, 0.0f};
  for (int i = 0; i < kResultStars; ++i) {
    GameObject& star = frozenTimeStar("ResultStar", "ui/star_orange.png")(&stars);
    star.get<eng::Animator>()->setEnabled(false);
    star.setActive(false);
    c.Stars.push_back(&star);
  }
  ui_kit::button(panel, "restart.final", "PLAY AGAIN", {-170.0f, 220.0f}, c, "restart");
  ui_kit::button(panel, "home.final", "HOME", {170.0f, 220.0f}, c, "home");
  ui_kit::button(panel, "OpenShopPanel", "SHOP", {0.0f, 140.0f}, c, "OpenShopPanel", {220.0f, 70.0f});
}

void buildAnotherChance(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& offer = slidingPanel(k, "AnotherChancePanel", c.RightHidePos, {720.0f, 420.0f});
  c.AnotherChancePanel = &offer;
  ui_kit::label(offer, "AnotherChanceTitle", "ANOTHER CHANCE?", {0.0f, -130.0f}, {660.0f, 70.0f}, 52, kGold);
  ui_kit::label(offer, "AnotherChanceDetail", "Watch a video: the CPU goes back to 4 points.", {0.0f, -45.0f},
                {660.0f, 50.0f}, 26);
  ui_kit::button(offer, "ShowVideoAd", "WATCH VIDEO", {-170.0f, 90.0f}, c, "ShowVideoAd");
  ui_kit::button(offer, "noThanks", "NO THANKS", {170.0f, 90.0f}, c, "noThanks");

  GameObject& ready = slidingPanel(k, "AnotherChanceReadyPanel", c.RightHidePos, {640.0f, 240.0f});
  c.AnotherChanceReadyPanel = &ready;
  ui_kit::label(ready, "AnotherChanceReadyText", "PLAY ON!", {0.0f, 0.0f}, {560.0f, 90.0f}, 64, kGold);
}

void buildShopAndRate(Canvas& k) {
  PlayerControl& c = k.c;
  GameObject& shade = ui_kit::modal(k.root, "shoppanel", {10.0f, 10.0f});
  c.shoppanel = &shade;
  shade.add<eng::UiFocusScope>();  // over a panel that keeps the focus
  menu_layout::ShopPanel shop = menu_layout::shopPanel(shade, "ShopPanel", {0.0f, 0.0f});
  shop.close->onClick.push_back([&shade] { shade.setActive(false); });
  shade.setActive(false);

  GameObject& rate = ui_kit::modal(k.root, "ratepanel", {720.0f, 400.0f});
  c.ratepanel = &rate;
  rate.add<eng::UiFocusScope>();
  ui_kit::label(rate, "RateTitle", "ENJOYING THE GAME?", {0.0f, -120.0f}, {660.0f, 70.0f}, 48, kGold);
  ui_kit::label(rate, "RateDetail", "Tell others with a rating in the store.", {0.0f, -40.0f}, {660.0f, 50.0f}, 26);
  ui_kit::button(rate, "onrateclickyes", "RATE US", {-170.0f, 90.0f}, c, "onrateclickyes");
  ui_kit::button(rate, "onrateclickno", "LATER", {170.0f, 90.0f}, c, "onrateclickno");
  rate.setActive(false);
}

PlayerControl& seat(eng::Engine& engine, const std::string& name, Player side, SDL_Keycode key) {
  GameObject& root = engine.createObject(name);
  auto& control = root.add<PlayerControl>();
  control.playerType = side;
  control.btnJump = key;
  return control;
}

void buildGameScene(eng::Engine& engine) {
  // A direct launch into the match has not been through Home, which starts the services.
  createSoundService(engine);
  createAdService(engine);
  // The character screen hosted here hands over to this match, however the scene was entered.
  HomeScriptState::twoD = false;

  PlayerControl& blue = seat(engine, "BluePlayer", Player::Right, SDLK_l);
  PlayerControl& orange = seat(engine, "OrangePlayer", Player::Left, SDLK_a);
  buildPlayArea(engine, blue, orange, GameTuning{});

  GameObject& canvasRoot = engine.createObject("Canvas");
  canvasRoot.add<eng::UiCanvas>();
  Canvas k{canvasRoot, blue};
  auto& whistle = canvasRoot.add<eng::AudioSource>();
  whistle.clip = eng::AudioClip::load("sounds/whistle.wav");
  whistle.playOnAwake = false;
  blue.whistleSound = &whistle;
  auto& music = canvasRoot.add<eng::AudioSource>();
  music.clip = eng::AudioClip::load("sounds/music.wav");
  music.loop = true;
  music.playOnAwake = false;
  blue.bgSound = &music;

  buildPlacements(k);
  buildScore(k);
  // Where the table stands along the match, each end of the meter in the colour of the zone at
  // that end of the screen; the table has gone this far when a foot reaches a zone.
  constexpr float kTugReach = 0.6f;
  buildTugMeter(*blue.scorePanel, {640.0f, 122.0f}, 520.0f, kOrangeSide.color, kBlueSide.color).feed =
      [&table = *engine.find("Table")] { return table.position3D().z / kTugReach; };
  buildControls(k, orange);
  buildMainPanel(k);
  buildShopAndRate(k);
  buildSelection(k, canvasRoot.add<Achievements>(), *blue.shoppanel);
  buildRoundPanel(k);
  buildPausePanel(k);
  buildResultPanel(k);
  buildAnotherChance(k);
  // The shop and the rating request over every panel.
  blue.shoppanel->setSiblingIndex(canvasRoot.childCount() - 1);
  blue.ratepanel->setSiblingIndex(canvasRoot.childCount() - 1);
  buildToast(canvasRoot);
  canvasRoot.add<StoreFailureNotice>();
  auto& pads = canvasRoot.add<ControllerWatch>();
  pads.pause = [&blue] {
    if (!blue.pausePanel->activeSelf()) blue.pauseToggle();
  };
  pads.onePlayer = [] { return PlayerControl::onePlayerPlaying; };
}

const eng::SceneRegistration kScene("GameScene", scene_build_order::GameScene, buildGameScene);

}  // namespace
