#pragma once
// The tuning of "GameScene". Metres, kilograms, degrees. The match runs along the world z axis:
// orange (Left) sits at -z facing +z, blue (Right) at +z facing -z, the table between them.
// Both grip the table's ends, so body, table and body move as one: standing up drives the
// table, and the other character with it, away from the one who stands.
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
  float bodyMass = 10.0f;
  float seatFriction = 0.9f;  // the seat holds when the body sits on it...
  float footFriction = 0.8f;  // ...the soles when it stands on them
  float gripHeight = 0.8f;
  float hipHeight = 0.32f;
  float hipSpread = 0.17f;  // each leg's distance from the body's middle
  glm::vec3 thighSize{0.16f, 0.16f, 0.46f};  // seated: level, pointing at the table
  glm::vec3 shinSize{0.14f, 0.3f, 0.14f};    // seated: upright, from the knee to the ankle
  glm::vec3 footSize{0.18f, 0.08f, 0.26f};
  float limbMass = 1.5f;
  float tableMass = 8.0f;
  float tableWidth = 1.4f;  // its length joins the two grips
  float tableThickness = 0.1f;

  // Hip, knee, ankle: the angle grows the way standing turns the joint; 0 is the seated pose.
  // Quicker legs favour a steady person over the computer's short jabs; at these speeds the
  // two win about as often.
  JointTuning hip{-5.0f, 55.0f, 680.0f, 160.0f};
  JointTuning knee{-5.0f, 85.0f, 850.0f, 160.0f};
  JointTuning ankle{-5.0f, 35.0f, 300.0f, 30.0f};

  // Each zone covers the floor at one end, from this far behind where the toes of that end's
  // character rest: a foot pushed back into its own end scores for the other side.
  float zoneTravel = 0.1f;
  float zoneDepth = 4.0f;

  float punchPower = 4.0f;

  // How far from the middle the toes of the seated feet rest.
  float footStartZ() const { return seatZ - bodySize.z / 2.0f - thighSize.z + shinSize.z / 2.0f; }
};
