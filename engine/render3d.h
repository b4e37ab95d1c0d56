#pragma once
// The 3D view: boxes and blob shadows projected on the CPU and drawn as flat-shaded, textured
// triangles through SDL_RenderGeometry, ordered far to near (painter's order, per triangle).
// It draws in every renderer, the headless software one included. The software renderer maps
// textures without perspective and does not wrap them: big faces are split into smaller quads,
// each keeping its texture coordinates within 0..1.
// The still boxes under everything that moves (the floor and walls of a hall) are drawn once
// into a kept picture, which each frame then copies whole before drawing the rest over it.
#include "engine/object.h"

#include <glm/glm.hpp>

#include <cstdint>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Assets;
class Engine;

// A perspective camera looking down its object's -z axis, y up, onto the whole canvas.
// It also carries the scene's light: one direction and an ambient share.
class Camera3D : public Component {
 public:
  float fieldOfView = 50.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 200.0f;
  std::optional<Color> background;  // cleared to it before drawing; drawn over the 2D world without one
  glm::vec3 towardsLight = glm::normalize(glm::vec3{0.35f, 1.0f, 0.45f});
  float ambient = 0.45f;  // light every face gets, 0..1

  // Turns the camera's object to look at a world point.
  void lookAt(glm::vec3 target, glm::vec3 up = {0.0f, 1.0f, 0.0f});
  // Places the camera on the +x side of a stretch of the z axis, raised by that angle, looking at
  // its centre from just far enough to show it end to end with `margin` to spare on each side.
  void frameFromSide(glm::vec3 centre, float halfLength, float raiseDegrees, float margin = 0.1f);
  glm::mat4 view() const;
  glm::mat4 projection() const;
  // Canvas position of a world point; none behind the camera.
  std::optional<Vec2> worldToCanvas(glm::vec3 world) const;

  // The first shown, enabled camera, scene objects first; null when there is none.
  static Camera3D* active(const Engine& engine);
};

// How a box lays its picture on its faces.
enum class BoxMapping {
  // Every face shows the whole picture.
  Whole,
  // The picture is a 3 x 2 grid of faces: front (+z), back, right (+x) on the top row; left,
  // top (+y), bottom below. Each face is seen upright from outside (top and bottom with the
  // front edge down and up).
  Faces3x2,
};

// A box of `size` around `center` (the object's local frame, scaled by the object), tinted by
// `color` and lit by the camera's light, one shade per face.
class BoxRenderer3D : public Component {
 public:
  explicit BoxRenderer3D(glm::vec3 size = glm::vec3(1.0f), std::string texture = {})
      : size(size), texture_(std::move(texture)) {}

  glm::vec3 size;
  glm::vec3 center{0.0f};
  Color color;
  BoxMapping mapping = BoxMapping::Whole;
  // Each face is split into this many quads along each edge: finer for big faces near the camera.
  int subdivisions = 1;
  // Each of those quads shows the face's whole picture (a tiled floor) instead of its share.
  bool repeat = false;
  // Lower layers are drawn first, whatever their depth (the floor under everything).
  int layer = 0;
  // Seldom moves or changes. Still boxes in the layers below every box or shadow that is not
  // still go into the view's kept picture, drawn again only when one of them or the camera changes.
  bool still = false;

  const std::string& texture() const { return texture_; }
  void setTexture(std::string path) { texture_ = std::move(path); }

 private:
  std::string texture_;
};

// A soft dark disc on the ground under its object, fading as the object rises.
class BlobShadow3D : public Component {
 public:
  float radius = 0.5f;
  float groundHeight = 0.0f;
  float opacity = 0.4f;
  float fadeHeight = 3.0f;  // gone at this height above the ground
  int layer = -1;           // by default over the floor and under everything else
};

struct Frame3DStats {
  int triangles = 0;         // drawn, after culling and clipping (the kept picture's when it is redrawn)
  int batches = 0;           // SDL_RenderGeometry calls
  int copies = 0;            // pictures copied upright (blob shadows)
  bool keptCopied = false;   // the frame began with a copy of the kept picture
  bool keptRedrawn = false;  // which had to be drawn again first
};

// Draws every shown box and shadow through the active camera; nothing without one. With a camera
// background, still boxes below all the rest are kept in a canvas-sized picture (see
// BoxRenderer3D::still); a see-through view keeps nothing.
// The software renderer copies texels fast only from a picture in the canvas's own format with
// no colour change, so each picture is kept converted and pre-shaded for the shades in use
// (a few dozen levels): faces then go out untinted. Keep one per renderer, ended before it.
class View3D {
 public:
  View3D();
  ~View3D();
  View3D(const View3D&) = delete;
  View3D& operator=(const View3D&) = delete;

  // collect, then present.
  Frame3DStats draw(const Engine& engine, SDL_Renderer& renderer, Assets& assets);
  // Projects, clips and orders the frame's triangles; false without a camera.
  bool collect(const Engine& engine, SDL_Renderer& renderer, Assets& assets);
  // Clears to the camera's background or copies the kept picture, then hands the collected
  // triangles to SDL.
  Frame3DStats present(SDL_Renderer& renderer);

  struct Work;

 private:
  // The picture lit and tinted to `colour` (0..255 per channel, quantised); null when the
  // picture cannot be read, so the caller tints the placeholder instead.
  SDL_Texture* shaded(SDL_Renderer& renderer, const std::string& path, glm::vec3 colour);
  // The picture of the slot's blob shadow, remade when its size on the canvas or its cover changes.
  SDL_Texture* softDisc(SDL_Renderer& renderer, std::size_t slot, glm::ivec2 size, std::uint8_t cover);
  // Shades not drawn for a while go: a tumbling body meets ever new ones over a long session.
  void dropUnusedShades();
  void useRenderer(SDL_Renderer& renderer);
  // Draws the kept triangles into the kept picture when they are new; false when it cannot be made.
  bool refreshKept(SDL_Renderer& renderer, Frame3DStats& stats);
  void release();

  struct Shade {
    SDL_Texture* texture = nullptr;
    long lastUsed = 0;  // the frame collected last when it was drawn
  };

  std::unique_ptr<Work> work_;
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, SDL_Surface*, std::less<>> pictures_;  // in the canvas's format; null: unreadable
  std::map<std::tuple<std::string, int, int, int>, Shade> shades_;
  long collected_ = 0;           // frames collected so far
  SDL_Texture* kept_ = nullptr;  // the still boxes under the rest, over the background
  struct Disc {
    SDL_Texture* texture = nullptr;
    glm::ivec2 size{0};
    std::uint8_t cover = 0;
  };
  std::vector<Disc> discs_;  // one per shadow drawn, in order
};

}  // namespace eng
