#pragma once
// The tuning of "GameScene". Metres, kilograms, degrees. The match runs along the world z axis:
// orange (Left) sits at -z facing +z, blue (Right) at +z facing -z, the table between them.
// Both grip the table's ends, so body, table and body move as one: standing up pulls the
// table, and the other character with it, towards the one who stands.
#include <glm/glm.hpp>

struct JointTuning {
  float minLimit;    // seated
  float maxLimit;    // standing
  float motorSpeed;  // degrees per second; the joint runs at half of it
  float motorForce;  // newton metres
};

struct GameTuning {
  float seatZ = 1.3f;  // from the middle of the table
  // The body sits on the floor; its hands hold the table's end at gripHeight.
  glm::vec3 bodySize{0.6f, 0.9f, 0.45f};
  float bodyMass = 14.0f;
  float seatFriction = 0.2f;  // the seat slides...
  float footFriction = 1.2f;  // ...the soles grip
  float gripHeight = 0.8f;
  float hipHeight = 0.32f;
  float hipSpread = 0.17f;  // each leg's distance from the body's middle
  glm::vec3 thighSize{0.16f, 0.16f, 0.46f};  // seated: level, pointing at the table
  glm::vec3 shinSize{0.14f, 0.3f, 0.14f};    // seated: upright, from the knee to the ankle
  glm::vec3 footSize{0.18f, 0.08f, 0.26f};
  float limbMass = 1.5f;
  float tableMass = 8.0f;
  glm::vec3 tableSize{1.4f, 0.1f, 1.9f};

  // Hip, knee, ankle: the angle grows the way standing turns the joint; 0 is the seated pose.
  JointTuning hip{-5.0f, 55.0f, 300.0f, 120.0f};
  JointTuning knee{-5.0f, 80.0f, 400.0f, 120.0f};
  JointTuning ankle{-5.0f, 35.0f, 300.0f, 30.0f};
  // The computer presses in short bursts; its joints run this much faster to pull as hard.
  float computerSpeedFactor = 1.0f;

  // Each zone covers the floor beyond this distance from the middle on its own side: a foot
  // dragged past it scores for the side it was dragged towards.
  float zoneInnerZ = 0.15f;
  float zoneDepth = 4.0f;

  float punchPower = 4.0f;
};
