#pragma once
// The tuning of "GameScene". Metres, kilograms, degrees. The match runs along the world z axis:
// orange (Left) sits at -z facing +z, blue (Right) at +z facing -z, the table between them.
// Both grip the table's ends with their arms, so body, table and body move as one: standing up
// drives the table, and the other character with it, away from the one who stands.
#include "match3d/player_stability.h"

#include <glm/glm.hpp>

struct JointTuning {
  float minLimit;    // seated
  float maxLimit;    // standing
  float motorSpeed;  // degrees per second; the joint runs at half of it
  float motorForce;  // newton metres
};

struct GameTuning {
  // From the middle of the table: far enough that a seated character's legs stay out of the
  // computer's 2 m look-out, so it sees the person's legs only when they come at it. The nearer
  // the seats, the more often it answers the person's stands (a centimetre either way moves
  // each rhythm's share by some ten points): here each rhythm a person keeps wins about half.
  float seatZ = 1.59f;
  // The body sits on the floor; its arms reach from the shoulders to the table's end, where the
  // hands hold it at gripHeight.
  glm::vec3 bodySize{0.6f, 0.9f, 0.45f};
  float bodyMass = 10.0f;
  // The seat holds when the body sits on it; the soles grip less, so a standing body's push
  // goes into the table instead of walking its own feet back into its end.
  float seatFriction = 0.85f;
  float footFriction = 0.6f;
  float gripHeight = 0.8f;
  float hipHeight = 0.32f;
  float hipSpread = 0.17f;                   // each leg's distance from the body's middle
  glm::vec3 thighSize{0.16f, 0.16f, 0.46f};  // seated: level, pointing at the table
  glm::vec3 shinSize{0.14f, 0.3f, 0.14f};    // seated: upright, from the knee to the ankle
  glm::vec3 footSize{0.18f, 0.08f, 0.26f};
  float limbMass = 1.5f;
  glm::vec3 armSize{0.1f, 0.1f, 0.4f};  // level, from the shoulder to the hand
  float armMass = 1.0f;
  float armSpread = 0.36f;  // each arm's distance from the body's middle, just outside it
  // The shoulder lets the arm swing this far from level. The arms carry the push; the wider
  // the swing the more a standing body gives and the longer the tug goes to and fro.
  float shoulderSwing = 45.0f;
  float tableMass = 8.0f;
  float tableWidth = 1.4f;  // its length joins the two grips
  float tableThickness = 0.1f;

  // Hip, knee, ankle: the angle grows the way standing turns the joint; 0 is the seated pose.
  // Quicker legs favour a steady person over the computer's short jabs; at these speeds the
  // two win about as often.
  JointTuning hip{-5.0f, 55.0f, 680.0f, 160.0f};
  JointTuning knee{-5.0f, 85.0f, 850.0f, 160.0f};
  JointTuning ankle{-5.0f, 35.0f, 300.0f, 30.0f};

  // Each zone covers the floor at one end, from this far behind where the heels of that end's
  // character rest: a foot pushed back into its own end scores for the other side.
  float zoneTravel = 0.05f;
  float zoneDepth = 4.0f;

  float punchPower = 4.0f;  // the controller's upward push
  // The launch pads behind the match: how hard they strike, and how far behind the match.
  float padPower = 4.0f;
  float padsX = 3.0f;

  // The balance controller about the axis the body tips over by (its forward axis is turned
  // to lie across the match). Output in N m s per step: 0.045 per degree of tilt keeps a
  // body square to the table, so a push moves the other side instead of rocking its own
  // (weaker, rounds drag on; stronger, a person's rhythm wins most of them); the change term
  // damps it.
  PIDConsts balance{.directCoefficient = 0.045f, .derivativeCoefficient = -0.2f, .integralCoefficient = 0.00002f};

  // How far from the middle the heels of the seated feet rest.
  float heelsZ() const { return seatZ - bodySize.z / 2.0f - thighSize.z + shinSize.z / 2.0f; }
  // The table's end, where the hands are, from the middle.
  float tableEndZ() const { return seatZ - bodySize.z / 2.0f - armSize.z; }
};
