/*
 * Draws the 2D world for one frame: finds the active camera, clears the canvas, then gathers,
 * sorts and draws the shown sprites. A sprite's position goes through the camera's conversion and
 * its size is multiplied by the same pixelsPerUnit, so both follow the zoom together. Nothing is
 * kept here between calls.
 */
#include "engine/render2d.h"

#include "engine/assets.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

Vec2 Camera2D::worldToCanvas(Vec2 world) const {
  Vec2 offset = world - gameObject().position();
  // At 100 pixels per unit, a point 1 right of and 2 above the camera lands at (740, 160).
  return {kCanvasWidth / 2.0f + offset.x * pixelsPerUnit, kCanvasHeight / 2.0f - offset.y * pixelsPerUnit};
}

Vec2 Camera2D::canvasToWorld(Vec2 canvas) const {
  // Exact inverse of worldToCanvas, so a change to one needs the other; pixelsPerUnit must not be
  // zero.
  Vec2 offset{(canvas.x - kCanvasWidth / 2.0f) / pixelsPerUnit, (kCanvasHeight / 2.0f - canvas.y) / pixelsPerUnit};
  return gameObject().position() + offset;
}

Camera2D* Camera2D::active(const Engine& engine) {
  for (Camera2D* camera : engine.all<Camera2D>())
    if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

namespace {

void drawSprite(const SpriteRenderer& sprite, const Camera2D& camera, Assets& assets) {
  const GameObject& object = sprite.gameObject();
  const Vec2 scale = object.lossyScale();
  const float w = sprite.size.x * std::fabs(scale.x) * camera.pixelsPerUnit;
  const float h = sprite.size.y * std::fabs(scale.y) * camera.pixelsPerUnit;
  if (w <= 0.0f || h <= 0.0f || sprite.texture().empty()) return;
  const Vec2 centre = camera.worldToCanvas(object.position());
  // Off the canvas whichever way it is turned: the circle around it misses the canvas.
  const float reach = std::hypot(w, h) / 2.0f;
  // A 300 x 400 sprite has a reach of 250, so it is skipped once its centre is left of -250.
  if (centre.x + reach < 0.0f || centre.x - reach > kCanvasWidth || centre.y + reach < 0.0f ||
      centre.y - reach > kCanvasHeight)
    return;
  const SDL_FRect where{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
  // A negative scale mirrors, as does flipX; both together cancel out.
  int flip = SDL_FLIP_NONE;
  if (sprite.flipX != (scale.x < 0.0f)) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0.0f) flip |= SDL_FLIP_VERTICAL;
  // World angles turn counter-clockwise with y up; on the canvas that is clockwise-negative.
  assets.draw(assets.texture(sprite.texture()), where, sprite.tint, -object.rotation(), SDL_RendererFlip(flip));
}

}  // namespace

void drawWorld(const Engine& engine, Assets& assets) {
  const Camera2D* camera = Camera2D::active(engine);
  const Color clear = camera && camera->background ? *camera->background : Color{0, 0, 0, 255};
  // Cleared even without a camera, and opaque whatever the background's alpha.
  assets.fill({0.0f, 0.0f, float(kCanvasWidth), float(kCanvasHeight)}, {clear.r, clear.g, clear.b, 255});
  if (!camera) return;

  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* sprite : engine.all<SpriteRenderer>())
    if (sprite->isActiveAndEnabled()) sprites.push_back(sprite);
  // Stable, so sprites of equal sortingOrder keep the order the engine listed them in and do not
  // swap between frames.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (const SpriteRenderer* sprite : sprites) drawSprite(*sprite, *camera, assets);
}

}  // namespace eng
