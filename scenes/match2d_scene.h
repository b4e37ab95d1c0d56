#pragma once
// The two-dimensional match scene, shared by "OnePlayer" and "TwoPlayer", with its tuning.
#include "engine/math.h"

namespace eng {
class Engine;
}

enum class MatchMode { OnePlayer, TwoPlayer };

// A seated character, told for the blue (left) one facing right; the orange one is its mirror.
// Directions are world angles in degrees of a limb from its upper joint; 0 points right.
// The scene is built seated. Standing is where both leg hinges read 0: the leg turned down by
// the rig's limitLeg against the body, the knee opened to kneeStanding.
struct RigPose {
  float hipX = -2.27f;     // the hip's height follows: the character rests on its feet or its seat
  float bodyLean = 11.0f;  // leaning back, away from the table
  // Crouched, knees high and shins upright, so that even the computer's short presses pull.
  float thighSeated = 69.0f;
  float shinSeated = -99.0f;
  // Degrees the knee stays bent when standing: crouched, a side that stays standing holds the
  // table low and can still be dragged; nearly straight, two who stand lock the table between them.
  float kneeStanding = 55.0f;
  eng::Vec2 grip{-1.37f, 0.87f};  // where the hands hold the table
  // How far the body may turn against its arms from the seated pose: back, to lean into the
  // pull when standing, and forward. Wider back, and the bodies tip over onto their backs more
  // often; wider forward, and a character who never presses is pulled onto its face, where it
  // lies a few centimetres short of the middle line for the rest of the round.
  float shoulderBack = 27.0f;
  float shoulderForward = 5.0f;
  float elbowSlack = 0.055f;  // how much longer the arm is than the seated reach: a slight bend
};

// Sizes in metres; joint points as fractions of the picture's height from its top.
struct RigSizes {
  eng::Vec2 body{0.6f, 1.2f};
  float bodyHip = 0.9f, bodyShoulder = 0.47f;
  eng::Vec2 thigh{0.3f, 0.75f};
  float thighHip = 0.2f, thighKnee = 0.8f;
  eng::Vec2 boot{0.3f, 0.66f};
  float bootKnee = 0.16f, bootAnkle = 0.77f, bootSole = 0.97f;
  float armWidth = 0.2f;
  float armTop = 1.0f / 6.0f, armBottom = 5.0f / 6.0f;
  float hand = 0.22f;
};

struct RigPhysics {
  float bodyDensity = 10.0f;
  // Light limbs: heavier ones steady a side that stands, and two who stand hold each other for
  // the whole round.
  float limbDensity = 4.5f;
  // The limbs and the seat hold a little; the soles grip, most when a standing body bears on them.
  // Without friction on the seat a character who never presses slides wherever it is pushed, and
  // a pumping side walks itself over the middle.
  float friction = 0.2f;  // body, thigh and arms
  float bootFriction = 1.7f;
  float angularDamping = 2.0f;
  // The elbow's motor stands still: it holds the arm's slight bend through play; much weaker
  // and the arms fold, the pull goes soft and the bodies tip over.
  float elbowTorque = 120.0f;
  float elbowFold = 125.0f;
  // Base motor speed in degrees per second, the same for every rig, the computer's too: the leg
  // runs at half of it, the boot at all of it. Fast enough that a quick rhythm still pulls, slow
  // enough that a round lasts a few strokes.
  float force = 470.0f;
};

// The computer plays with the same body as a person; how it plays sets its strength. It answers
// the person's moves as a person would, after a reaction, and rests between its bursts.
struct ComputerPlay {
  float answerMin = 0.3f, answerMax = 0.5f;  // seconds of game time
  float restMin = 1.5f, restMax = 3.0f;
  // Told to sit by the person's stand, the computer would sit out a stand held for good and be
  // dragged over by its one long stroke: after this long it stands up against it for a moment.
  float standAnswer = 0.6f;
  float standBackMin = 0.3f, standBackMax = 0.6f;
};

struct MatchTuning {
  RigPose pose;
  RigSizes sizes;
  RigPhysics physics;
  ComputerPlay computer;
  float pixelsPerUnit = 100.0f;
  eng::Vec2 cameraCentre{0.0f, 2.0f};
  eng::Vec2 tableSize{3.2f, 1.0f};
  float tableDensity = 3.7f;
  float tableFriction = 0.0f;  // the table slides; the characters' grip on the floor decides
  // Each zone covers everything beyond this distance from the centre, on its own side: a side
  // loses when its character is dragged across the middle of the hall.
  float endZoneInnerX = 0.0f;
  // How far the table has gone, from the middle, when a side is dragged over: the tug meter's
  // full travel.
  float tugReach = 2.0f;
};

void buildMatchScene(eng::Engine& engine, MatchMode mode, const MatchTuning& tuning = {});
