#include "scenes/match_scene.h"

#include "engine/engine.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "engine/ui.h"
#include "match2d/player_rig.h"
#include "match2d/string_values.h"
#include "match2d/test_button.h"
#include "match2d/trigger_ground.h"
#include "menus/selections.h"

#include <SDL_keycode.h>

#include <string>

using eng::GameObject;
using eng::Vec2;

namespace {

// World layout in metres, y up, the floor's top at 0, the table centred on x = 0.
constexpr float kPixelsPerUnit = 70.0f;
constexpr Vec2 kCameraCentre{0.0f, 3.0f};
constexpr Vec2 kArenaSize{1280.0f / kPixelsPerUnit, 720.0f / kPixelsPerUnit};

constexpr Vec2 kTableSize{3.2f, 1.0f};
constexpr float kTableTopThickness = 0.3f;
constexpr float kTableLegWidth = 0.18f;
constexpr float kTableDensity = 6.0f;
constexpr float kTableFriction = 0.35f;

// End zones: everything beyond these x on each side, up to the edge of the view and past it.
constexpr float kEndZoneInnerX = 3.8f;
constexpr Vec2 kEndZoneSize{8.0f, 8.0f};

// Collision layers: the table and the two characters only meet the floor; triggers see all.
constexpr std::uint16_t kLayerFloor = 0x1;
constexpr std::uint16_t kLayerTable = 0x2;
constexpr std::uint16_t kLayerBlue = 0x4;
constexpr std::uint16_t kLayerOrange = 0x8;
constexpr std::uint16_t kLayerTrigger = 0x10;

// A seated character, told for the blue (left) one facing right; the orange one is its mirror.
// Directions are world angles in degrees of the limb from its top joint; 0 points right.
struct Pose {
  Vec2 hip{-2.1f, 0.24f};
  float bodyLean = 15.0f;  // leaning back, away from the table
  float thighSeated = 70.0f, shinSeated = -70.0f;
  float thighStanding = -50.0f, shinStanding = -50.0f;
  Vec2 grip{-1.55f, 0.86f};  // where the hands hold the table
};

struct BodySizes {
  Vec2 body{0.6f, 1.2f};
  float hipFromCentre = 0.52f;       // below the body's centre
  float shoulderFromCentre = 0.16f;  // above it
  Vec2 thigh{0.3f, 0.75f};
  Vec2 boot{0.375f, 0.825f};
  float ankleFromTop = 0.72f;
  Vec2 arm{0.22f, 0.62f};
  float hand = 0.24f;
};

struct PartPhysics {
  float bodyDensity = 8.0f;
  float limbDensity = 5.0f;
  float handDensity = 2.0f;
  float friction = 0.9f;
  float bootFriction = 1.4f;
  float angularDamping = 2.0f;
  float wristTorque = 400.0f;
};

// Base motor speed in degrees per second: the leg runs at half of it, the boot at all of it.
constexpr float kRigForce = 260.0f;

struct Side {
  float sign;  // +1 blue (left), -1 orange (right)
  std::string name;
  std::string legPrefix;
  std::string art;
  std::uint16_t layer;
  int group;
};

const Side kBlue{1.0f, "Blue", "B", "blue", kLayerBlue, -1};
const Side kOrange{-1.0f, "Orange", "O", "orange", kLayerOrange, -2};

Vec2 direction(float degrees) { return Vec2{1.0f, 0.0f}.rotated(degrees); }
Vec2 mirrored(Vec2 p, const Side& s) { return {p.x * s.sign, p.y}; }
// A world direction of the blue rig, as the mirrored rig sees it.
float mirroredAngle(float degrees, const Side& s) { return s.sign > 0 ? degrees : 180.0f - degrees; }
float mirroredRotation(float degrees, const Side& s) { return degrees * s.sign; }

GameObject& addSprite(GameObject& parent, std::string name, std::string texture, Vec2 size, int order,
                      bool flip = false) {
  GameObject& o = parent.addChild(std::move(name));
  auto& sprite = o.add<eng::SpriteRenderer>();
  sprite.setTexture(std::move(texture));
  sprite.size = size;
  sprite.sortingOrder = order;
  sprite.flipX = flip;
  return o;
}

void place(GameObject& o, Vec2 position, float rotation) {
  o.setPosition(position);
  o.setRotation(rotation);
}

eng::Rigidbody2D& addBody(GameObject& o, float angularDamping = 0.0f) {
  auto& body = o.add<eng::Rigidbody2D>();
  body.setBodyType(eng::BodyType::Dynamic);
  body.setAngularDamping(angularDamping);
  return body;
}

eng::BoxCollider2D& addBox(GameObject& o, Vec2 size, float density, float friction, std::uint16_t layer,
                           std::uint16_t mask, int group = 0) {
  auto& box = o.add<eng::BoxCollider2D>(size);
  box.density = density;
  box.friction = friction;
  box.categoryBits = layer;
  box.maskBits = mask;
  box.groupIndex = group;
  return box;
}

eng::HingeJoint2D& addHinge(GameObject& own, eng::Rigidbody2D& connected, Vec2 worldAnchor) {
  auto& hinge = own.add<eng::HingeJoint2D>();
  hinge.connectedBody = &connected;
  hinge.anchor = own.worldToLocal(worldAnchor);
  return hinge;
}


GameObject& buildTable(GameObject& playArea) {
  GameObject& table = addSprite(playArea, "Table", "tables/table_0.png", kTableSize, 2);
  place(table, {0.0f, kTableSize.y * 0.5f}, 0.0f);
  addBody(table);
  const std::uint16_t mask = kLayerFloor | kLayerTrigger;
  auto& top = addBox(table, {kTableSize.x, kTableTopThickness}, kTableDensity, kTableFriction, kLayerTable, mask);
  top.offset = {0.0f, (kTableSize.y - kTableTopThickness) * 0.5f};
  const float legHeight = kTableSize.y - kTableTopThickness;
  for (float side : {-1.0f, 1.0f}) {
    auto& leg = addBox(table, {kTableLegWidth, legHeight}, kTableDensity, kTableFriction, kLayerTable, mask);
    leg.offset = {side * (kTableSize.x * 0.5f - kTableLegWidth), -kTableSize.y * 0.5f + legHeight * 0.5f};
  }
  return table;
}

// A limb sprite hangs from its top joint; drawn pointing down at rotation 0.
void placeLimb(GameObject& limb, Vec2 top, float directionDegrees, float length) {
  place(limb, top + direction(directionDegrees) * (length * 0.5f), directionDegrees + 90.0f);
}

struct Character {
  GameObject* root;
  PlayerRig* rig;
  std::vector<GameObject*> hands;
};

Character buildCharacter(GameObject& playArea, eng::Rigidbody2D& table, const Side& s, PlayerRig& rig,
                         const Pose& pose, const BodySizes& size, const PartPhysics& phys) {
  GameObject& root = *rig.gameObject().parent();
  const bool flip = s.sign < 0;
  const std::string art = "characters/" + s.art + "_0_";
  const std::uint16_t mask = kLayerFloor | kLayerTrigger;
  (void)playArea;

  // Body: the rig's own object.
  GameObject& body = rig.gameObject();
  auto& bodySprite = body.add<eng::SpriteRenderer>();
  bodySprite.setTexture(art + "body.png");
  bodySprite.size = size.body;
  bodySprite.sortingOrder = 5;
  bodySprite.flipX = flip;
  const float lean = mirroredRotation(pose.bodyLean, s);
  const Vec2 hip = mirrored(pose.hip, s);
  place(body, hip + Vec2{0.0f, size.hipFromCentre}.rotated(lean), lean);
  auto& bodyRb = addBody(body, phys.angularDamping);
  addBox(body, {size.body.x * 0.8f, size.body.y * 0.9f}, phys.bodyDensity, phys.friction, s.layer, mask, s.group);

  // Leg and boot, built seated; the hinges count angles from the standing pose.
  const float thighSeated = mirroredAngle(pose.thighSeated, s);
  const float shinSeated = mirroredAngle(pose.shinSeated, s);
  GameObject& thigh = addSprite(root, s.legPrefix + "LegL_GEO", art + "leg.png", size.thigh, 7, flip);
  placeLimb(thigh, hip, thighSeated, size.thigh.y);
  auto& thighRb = addBody(thigh, phys.angularDamping);
  addBox(thigh, {size.thigh.x * 0.8f, size.thigh.y}, phys.limbDensity, phys.friction, s.layer, mask, s.group);
  GameObject& farThigh = addSprite(thigh, s.legPrefix + "LegR_GEO", art + "leg.png", size.thigh, 3, flip);
  farThigh.transform().localPosition = {-0.06f * s.sign, 0.03f, 0.0f};
  addBox(farThigh, {size.thigh.x * 0.8f, size.thigh.y}, phys.limbDensity, phys.friction, s.layer, mask, s.group);

  const Vec2 knee = hip + direction(thighSeated) * size.thigh.y;
  GameObject& boot = addSprite(root, s.name + "Boot", art + "boot.png", size.boot, 8, flip);
  placeLimb(boot, knee, shinSeated, size.boot.y);
  auto& bootRb = addBody(boot, phys.angularDamping);
  addBox(boot, {size.boot.x * 0.6f, size.boot.y}, phys.limbDensity, phys.bootFriction, s.layer, mask, s.group);
  GameObject& farBoot = addSprite(boot, s.name + "BootFar", art + "boot.png", size.boot, 4, flip);
  farBoot.transform().localPosition = {-0.06f * s.sign, 0.03f, 0.0f};

  auto& legHinge = addHinge(body, thighRb, hip);
  legHinge.setReferenceAngle(lean - mirroredRotation(pose.thighStanding + 90.0f, s));
  legHinge.setLimits({s.sign > 0 ? -120.0f : 0.0f, s.sign > 0 ? 0.0f : 120.0f});
  legHinge.setUseLimits(true);
  auto& bootHinge = addHinge(thigh, bootRb, knee);
  bootHinge.setReferenceAngle(mirroredRotation(pose.thighStanding - pose.shinStanding, s));
  bootHinge.setLimits({s.sign > 0 ? 0.0f : -140.0f, s.sign > 0 ? 140.0f : 0.0f});
  bootHinge.setUseLimits(true);
  rig.LegHJ = &legHinge;
  rig.BootHJ = &bootHinge;
  rig.force = kRigForce;

  // Arms reach from the shoulder to the grip on the table; each hand holds the table (first
  // hinge) and the arm (second hinge, motor held still so the arm stays firm until let go).
  Character out{&root, &rig, {}};
  const Vec2 shoulder = body.localToWorld({0.0f, size.shoulderFromCentre});
  const Vec2 grip = mirrored(pose.grip, s);
  const Vec2 reach = grip - shoulder;
  const float armDirection = std::atan2(reach.y, reach.x) * eng::kRadToDeg;
  for (const char* which : {"Far", "Near"}) {
    const bool near = which[0] == 'N';
    GameObject& arm = addSprite(root, s.name + "Arm" + which, art + "arm.png", size.arm, near ? 9 : 1, flip);
    placeLimb(arm, shoulder, armDirection, size.arm.y);
    auto& armRb = addBody(arm, phys.angularDamping);
    addBox(arm, {size.arm.x * 0.8f, size.arm.y}, phys.limbDensity, phys.friction, s.layer, mask, s.group);
    addHinge(arm, bodyRb, shoulder);

    GameObject& hand = addSprite(root, s.name + "Hand" + which, art + "hand.png", {size.hand, size.hand},
                                 near ? 10 : 1, flip);
    place(hand, grip, 0.0f);
    addBody(hand, phys.angularDamping);
    auto& handShape = hand.add<eng::CircleCollider2D>(size.hand * 0.5f);
    handShape.density = phys.handDensity;
    handShape.categoryBits = s.layer;
    handShape.maskBits = mask;
    handShape.groupIndex = s.group;
    addHinge(hand, table, grip);
    auto& wrist = addHinge(hand, armRb, grip);
    wrist.setMotor({0.0f, phys.wristTorque});
    wrist.setUseMotor(true);
    out.hands.push_back(&hand);
  }
  return out;
}

GameObject& buildEndZone(GameObject& playArea, const std::string& name, float side) {
  GameObject& zone = playArea.addChild(name);
  place(zone, {side * (kEndZoneInnerX + kEndZoneSize.x * 0.5f), kEndZoneSize.y * 0.5f}, 0.0f);
  auto& area = zone.add<eng::BoxCollider2D>(kEndZoneSize);
  area.isTrigger = true;
  area.categoryBits = kLayerTrigger;
  return zone;
}

void buildFloor(GameObject& playArea) {
  GameObject& floor = playArea.addChild("Floor");
  place(floor, {0.0f, -1.0f}, 0.0f);
  auto& ground = floor.add<eng::BoxCollider2D>(Vec2{60.0f, 2.0f});
  ground.friction = 1.0f;
  ground.categoryBits = kLayerFloor;

  GameObject& trigger = playArea.addChild("GroundTrigger");
  place(trigger, {0.0f, 0.05f}, 0.0f);
  auto& strip = trigger.add<eng::BoxCollider2D>(Vec2{60.0f, 0.1f});
  strip.isTrigger = true;
  strip.categoryBits = kLayerTrigger;
  trigger.add<TriggerGround>();
}

GameObject& buildCommandButton(GameObject& canvas, testButton& input, const std::string& side, Vec2 centre,
                               std::initializer_list<SDL_Keycode> keys, const std::string& hint) {
  GameObject& button = canvas.addChild(side + "Button");
  button.transform().localPosition = {centre.x, centre.y, 0.0f};
  button.add<eng::UiRect>().size = {210.0f, 210.0f};
  button.add<eng::UiImage>().setTexture("ui/button_" + std::string(side == "Blue" ? "blue" : "orange") + ".png");
  auto& ui = button.add<eng::UiButton>();
  ui.bind(input, "On" + side + "ButtonPressed", eng::ButtonEvent::Press);
  ui.bind(input, "On" + side + "ButtonReleased", eng::ButtonEvent::Release);
  // Until the start banner exists, the first command starts the round.
  ui.onPress.push_back([] { StringValues::isStarted = true; });
  button.add<eng::KeyBinding>(keys);

  GameObject& label = button.addChild(side + "ButtonKey");
  label.transform().localPosition = {0.0f, 128.0f, 0.0f};
  label.add<eng::UiRect>().size = {210.0f, 40.0f};
  auto& text = label.add<eng::UiText>();
  text.setText(hint);
  text.fontSize = 24;
  text.color = eng::Color::rgb(0xffffff);
  text.outlineColor = eng::Color::rgb(0x000000, 180);
  text.outlineThickness = 2;
  return button;
}

}  // namespace

void buildMatchScene(eng::Engine& engine, MatchMode mode) {
  const bool onePlayer = mode == MatchMode::OnePlayer;
  // A direct launch skips the menus: the scene stands for the mode they would have chosen.
  if (!PlayerOneFlowScript::playerOne && !PlayerOneFlowScript::PlayerTwo) {
    PlayerOneFlowScript::playerOne = onePlayer;
    PlayerOneFlowScript::PlayerTwo = !onePlayer;
  }

  GameObject& camera = engine.createObject("Main Camera");
  place(camera, kCameraCentre, 0.0f);
  camera.add<eng::Camera2D>().pixelsPerUnit = kPixelsPerUnit;

  GameObject& arena = engine.createObject("Arena");
  arena.add<eng::SpriteRenderer>();
  arena.get<eng::SpriteRenderer>()->setTexture("arenas/arena_0.png");
  arena.get<eng::SpriteRenderer>()->size = kArenaSize;
  arena.get<eng::SpriteRenderer>()->sortingOrder = -100;
  place(arena, kCameraCentre, 0.0f);

  GameObject& playArea = engine.createObject("playerTable");
  buildFloor(playArea);
  GameObject& table = buildTable(playArea);
  auto& tableBody = *table.get<eng::Rigidbody2D>();

  const Pose pose;
  const BodySizes sizes;
  const PartPhysics physics;
  GameObject& blueRoot = playArea.addChild("Blue");
  auto& left = blueRoot.addChild("BlueBody").add<LeftPlayer>();
  buildCharacter(playArea, tableBody, kBlue, left, pose, sizes, physics);
  GameObject& orangeRoot = playArea.addChild("Orange");
  auto& right = orangeRoot.addChild("OrangeBody").add<RightPlayer>();
  buildCharacter(playArea, tableBody, kOrange, right, pose, sizes, physics);

  buildEndZone(playArea, "EndZoneLeft", -1.0f);
  buildEndZone(playArea, "EndZoneRight", 1.0f);

  auto& input = engine.createObject("testButton").add<testButton>();

  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  GameObject& blueButton = buildCommandButton(canvas, input, "Blue", {150.0f, 590.0f}, {SDLK_a}, "A");
  if (onePlayer) {
    buildCommandButton(canvas, input, "Orange", {1130.0f, 590.0f}, {SDLK_l, SDLK_SPACE}, "L / SPACE");
    blueButton.setActive(false);  // the computer plays blue
  } else {
    buildCommandButton(canvas, input, "Orange", {1130.0f, 590.0f}, {SDLK_l}, "L");
  }
}
