#pragma once
// The two-dimensional match scene, shared by "OnePlayer" and "TwoPlayer", with its tuning.
#include "engine/math.h"

namespace eng {
class Engine;
}

enum class MatchMode { OnePlayer, TwoPlayer };

// A seated character, told for the blue (left) one facing right; the orange one is its mirror.
// Directions are world angles in degrees of a limb from its upper joint; 0 points right.
struct RigPose {
  eng::Vec2 hip{-2.15f, 0.16f};
  float bodyLean = 20.0f;  // leaning back, away from the table
  float thighSeated = 60.0f;
  float shinSeated = -80.0f;
  float thighStanding = -60.0f;  // the hinges count their angles from the standing pose
  float shinStanding = -60.0f;
  eng::Vec2 grip{-1.5f, 0.86f};  // where the hands hold the table
  float bootFold = 100.0f;       // the boot hinge's stop when seated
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
  float bodyDensity = 8.0f;
  float limbDensity = 5.0f;
  float friction = 0.9f;
  float bootFriction = 1.4f;
  float angularDamping = 2.0f;
  float shoulderTorque = 50.0f;
  float gripPlay = 0.0f;
  float shoulderPlay = 5.0f;  // degrees the body may turn against its arms
  // Base motor speed in degrees per second: the leg runs at half of it, the boot at all of it.
  float force = 260.0f;
};

struct MatchTuning {
  RigPose pose;
  RigSizes sizes;
  RigPhysics physics;
  float pixelsPerUnit = 100.0f;
  eng::Vec2 cameraCentre{0.0f, 2.0f};
  eng::Vec2 tableSize{3.2f, 1.0f};
  float tableDensity = 6.0f;
  float tableFriction = 0.35f;
  float endZoneInnerX = 3.8f;  // each zone covers everything beyond this distance from the centre
};

void buildMatchScene(eng::Engine& engine, MatchMode mode, const MatchTuning& tuning = {});
