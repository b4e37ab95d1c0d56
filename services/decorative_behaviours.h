#pragma once
// Behaviours that change how objects look and nothing else: spinners, a pulsing scale, the
// texture swap that dresses the 3D bodies and arena surfaces with the player's picks, and heads
// that follow their body's kit.
#include "engine/object.h"

#include <string>
#include <vector>

namespace eng {
class BoxRenderer3D;
}

// Turns about its own axes at so many degrees per second.
class RotateFan : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(RotateFan)
  float xSpeed = 0.0f;
  float ySpeed = 0.0f;
  float zSpeed = 0.0f;
  void update() override;
};

// Turns 2 degrees about its own z every frame, whatever the frame's length.
class RotateIcon : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(RotateIcon)
  void update() override;
};

// Swings its factor between minSize and maxSize at stepSize per second, the shown scale
// easing after it.
class ScaleObject : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ScaleObject)
  float startSize = 1.2f;
  float minSize = 0.8f;
  float maxSize = 1.5f;
  float stepSize = 1.2f;
  float speed = 2.0f;
  bool increasingSize = false;
  glm::vec3 targetScale{1.0f};
  glm::vec3 baseScale{1.0f};
  float currScale = 1.0f;

  void ChangeSize(bool bigger);
  void start() override;
  void update() override;
};

// Dresses its object by name: "Player1" and "Player2" (bodies: every direct child's first
// child wears the picked character) and "Plane.001" and "Cube.035" (surfaces: the arena).
class SwapTextures : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(SwapTextures)
  std::vector<std::string> textures;  // by character number on bodies, by arena number on surfaces

  void start() override;
  void update() override;

 private:
  void setBodyTexture(int index);
  void setSurfaceTexture(int index);
  // The texture at that index; null, logged once, when the list has none there.
  const std::string* texture(int index);
  void wear(eng::BoxRenderer3D* renderer, const std::string& picture, const eng::GameObject& where);

  bool warned_ = false;
};

// A head that wears the face of whatever kit its body box has on ("x.png" -> "x_head.png"): the
// texture swap dresses only the body boxes.
class KitHead : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(KitHead)
  const eng::BoxRenderer3D* kit = nullptr;

  void start() override { follow(); }
  void lateUpdate() override { follow(); }

 private:
  void follow();

  std::string worn_;
};
