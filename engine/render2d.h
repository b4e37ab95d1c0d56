#pragma once
// World drawing: sprites seen through a 2D camera onto the 1280 x 720 canvas.
// World y points up, canvas y points down; Camera2D is the one place that converts.
#include "engine/object.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets;
class Engine;

inline constexpr int kCanvasWidth = 1280;
inline constexpr int kCanvasHeight = 720;

// Looks at its object's world position, which lands on the canvas centre.
class Camera2D : public Component {
 public:
  float pixelsPerUnit = 100.0f;
  std::optional<Color> background;  // the frame is cleared to black without one

  Vec2 worldToCanvas(Vec2 world) const;
  Vec2 canvasToWorld(Vec2 canvas) const;

  // The first shown, enabled camera, scene objects first; null when there is none.
  static Camera2D* active(const Engine& engine);
};

// A picture centred on its object, turned with it and scaled by its lossy scale.
class SpriteRenderer : public Component {
 public:
  explicit SpriteRenderer(std::string texture = {}, Vec2 size = {1.0f, 1.0f})
      : size(size), texture_(std::move(texture)) {}

  Vec2 size;  // world units, before the object's scale
  Color tint;
  bool flipX = false;
  int sortingOrder = 0;  // lowest drawn first; ties in hierarchy order
  // Draws that renderer's picture instead of its own: a far limb that looks like the near one.
  const SpriteRenderer* pictureFrom = nullptr;

  const std::string& texture() const { return pictureFrom ? pictureFrom->texture() : texture_; }
  // Poses set the picture every frame: the same one again costs nothing.
  void setTexture(std::string_view path) {
    if (texture_ != path) texture_ = path;
  }

 private:
  std::string texture_;
};

// Clears to the camera's background and draws every shown sprite through it.
void drawWorld(const Engine& engine, Assets& assets);

}  // namespace eng
