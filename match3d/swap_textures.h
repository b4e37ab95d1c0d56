#pragma once
// The 3D match dressed with the player's picks: the texture swap on the bodies and arena
// surfaces, and heads that follow their body's kit.
#include "engine/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class BoxRenderer3D;
}

// Dresses its object by name: "Player1" and "Player2" (bodies: every direct child's first
// child wears the picked character) and "Plane.001" and "Cube.035" (surfaces: the arena).
class SwapTextures : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(SwapTextures)
  std::vector<std::string> textures;  // by character number on bodies, by arena number on surfaces

  void start() override;
  void update() override;

 private:
  int computerKit();
  void setBodyTexture(int index);
  void setSurfaceTexture(int index);
  // The texture at that index; null, logged once, when the list has none there.
  const std::string* texture(int index);
  void wear(eng::BoxRenderer3D* renderer, const std::string& picture, const eng::GameObject& where);
  // What each direct child dresses (its first child, and that one's renderer), looked up again
  // only after the scene's objects or components change: the dressing is checked every frame.
  struct Skin {
    const eng::GameObject* part;
    const eng::GameObject* skin;
    eng::BoxRenderer3D* renderer;
  };
  const std::vector<Skin>& skins();

  bool warned_ = false;
  std::vector<Skin> skins_;
  std::uint64_t skinsVersion_ = 0;
  static inline int computerKit_ = 0;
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
