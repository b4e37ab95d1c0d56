#include "engine/render3d.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render2d.h"

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace eng {

void Camera3D::lookAt(glm::vec3 target, glm::vec3 up) {
  const glm::vec3 from = gameObject().position3D();
  if (glm::distance(target, from) < 1e-6f) return;
  gameObject().setRotation3D(glm::quatLookAt(glm::normalize(target - from), up));
}

void Camera3D::frameFromSide(glm::vec3 centre, float halfLength, float raiseDegrees, float margin) {
  // The stretch runs across the view at the centre's depth, so the horizontal field decides.
  const float halfWidth = std::atan(std::tan(glm::radians(fieldOfView) / 2.0f) * kCanvasWidth / kCanvasHeight);
  const float distance = halfLength * (1.0f + margin) / std::tan(halfWidth);
  const float raise = glm::radians(raiseDegrees);
  gameObject().setPosition3D(centre + distance * glm::vec3{std::cos(raise), std::sin(raise), 0.0f});
  lookAt(centre);
}

glm::mat4 Camera3D::view() const {
  const GameObject& eye = gameObject();
  return glm::inverse(glm::translate(glm::mat4(1.0f), eye.position3D()) * glm::mat4_cast(eye.rotation3D()));
}

glm::mat4 Camera3D::projection() const {
  return glm::perspective(glm::radians(fieldOfView), float(kCanvasWidth) / float(kCanvasHeight), nearPlane, farPlane);
}

std::optional<Vec2> Camera3D::worldToCanvas(glm::vec3 world) const {
  const glm::vec4 clip = projection() * view() * glm::vec4(world, 1.0f);
  if (clip.w <= nearPlane) return std::nullopt;
  return Vec2{(clip.x / clip.w + 1.0f) * 0.5f * kCanvasWidth, (1.0f - clip.y / clip.w) * 0.5f * kCanvasHeight};
}

Camera3D* Camera3D::active(const Engine& engine) {
  for (Camera3D* camera : engine.all<Camera3D>())
    if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

namespace {

struct Vertex {
  glm::vec4 clip;
  glm::vec2 uv;
  glm::vec4 colour;  // 0..255
};

struct Triangle {
  std::array<SDL_Vertex, 3> corners;
  SDL_Texture* texture;
  float depth;  // distance along the view, for the painter's order
  int layer;
  bool blend;
  // Not a triangle but the whole texture copied upright and unscaled from corners[0] to
  // corners[1]: far cheaper to blend in software than the same cover in triangles.
  bool upright = false;
};

// Keeps the work within range: the near plane, and a band twice the view's width and height
// around it, so no coordinate handed to the rasteriser is huge.
constexpr float kGuardBand = 2.0f;
constexpr int kPlanes = 5;

float planeDistance(const glm::vec4& c, int plane) {
  switch (plane) {
    case 0: return c.z + c.w;  // near
    case 1: return kGuardBand * c.w + c.x;
    case 2: return kGuardBand * c.w - c.x;
    case 3: return kGuardBand * c.w + c.y;
    default: return kGuardBand * c.w - c.y;
  }
}

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
  return {a.clip + (b.clip - a.clip) * t, a.uv + (b.uv - a.uv) * t, a.colour + (b.colour - a.colour) * t};
}

// Appends a value's bytes to a description of what a picture shows.
template <class T>
void describe(std::string& into, const T& value) {
  into.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Everything one frame collects; kept from frame to frame so drawing allocates nothing.
struct View3D::Work {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  const Camera3D* camera = nullptr;
  std::optional<Color> background;
  std::vector<const BoxRenderer3D*> boxes;
  std::vector<const BlobShadow3D*> shadows;
  std::vector<Triangle> triangles;
  std::vector<SDL_Vertex> batch;
  std::vector<int> indices;  // 0, 1, 2, ...
  std::vector<Uint32> discPixels;
  std::array<std::vector<Vertex>, 2> polygons;
  // The kept picture: what it shows (camera, light, background and each kept box as drawn),
  // its triangles when that changed, and whether the picture still has to be drawn from them.
  bool keeping = false;
  std::string keptShows, shows;
  std::vector<Triangle> kept;
  bool keptStale = false;

  SDL_Vertex toCanvas(const Vertex& v) const {
    const float invW = 1.0f / v.clip.w;
    SDL_Vertex out;
    out.position = {(v.clip.x * invW + 1.0f) * 0.5f * kCanvasWidth, (1.0f - v.clip.y * invW) * 0.5f * kCanvasHeight};
    out.color = {Uint8(std::clamp(v.colour.r, 0.0f, 255.0f)), Uint8(std::clamp(v.colour.g, 0.0f, 255.0f)),
                 Uint8(std::clamp(v.colour.b, 0.0f, 255.0f)), Uint8(std::clamp(v.colour.a, 0.0f, 255.0f))};
    out.tex_coord = {v.uv.x, v.uv.y};
    return out;
  }

  // A convex polygon in clip space, clipped and fanned into triangles.
  void addPolygon(const Vertex* corners, int count, SDL_Texture* texture, int layer, bool blend) {
    bool inside = true;
    for (int i = 0; i < count && inside; ++i)
      for (int p = 0; p < kPlanes && inside; ++p) inside = planeDistance(corners[i].clip, p) >= 0.0f;
    std::vector<Vertex>& poly = polygons[0];
    poly.assign(corners, corners + count);
    if (!inside) {
      for (int p = 0; p < kPlanes && !poly.empty(); ++p) {
        std::vector<Vertex>& out = polygons[1];
        out.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
          const Vertex& a = poly[i];
          const Vertex& b = poly[(i + 1) % poly.size()];
          const float da = planeDistance(a.clip, p);
          const float db = planeDistance(b.clip, p);
          if (da >= 0.0f) out.push_back(a);
          if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(lerp(a, b, da / (da - db)));
        }
        poly.swap(out);
      }
      if (poly.size() < 3) return;
    }
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) {
      const float depth = (poly[0].clip.w + poly[i].clip.w + poly[i + 1].clip.w) / 3.0f;
      triangles.push_back(
          {{toCanvas(poly[0]), toCanvas(poly[i]), toCanvas(poly[i + 1])}, texture, depth, layer, blend});
    }
  }

  void addBox(View3D& view, SDL_Renderer& renderer, const BoxRenderer3D& box, Assets& assets);
  void addShadow(View3D& view, SDL_Renderer& renderer, const BlobShadow3D& shadow, std::size_t slot);
  void describeCamera();
  void describeBox(const BoxRenderer3D& box);
  void sort(std::vector<Triangle>& list) const;
  void drawTriangles(SDL_Renderer& renderer, const std::vector<Triangle>& list, Frame3DStats& stats);
};

namespace {

struct Face {
  glm::vec3 normal, u, v;  // v runs down the picture
  int cell;                // in the 3 x 2 grid
};

constexpr std::array<Face, 6> kFaces{{
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}, 0},    // front
    {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, 1},  // back
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}, 2},   // right
    {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}, 3},   // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 4},     // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, 5},   // bottom
}};

float shade(const Camera3D& camera, glm::vec3 normal) {
  return camera.ambient + (1.0f - camera.ambient) * std::max(0.0f, glm::dot(normal, camera.towardsLight));
}

// Texture coordinates of a point (s, t in 0..1 across the face) for a face's grid cell.
glm::vec2 faceUv(const BoxRenderer3D& box, const Face& face, float s, float t) {
  if (box.mapping == BoxMapping::Whole) return {s, t};
  // A little inside the cell, so neighbouring faces never bleed in.
  constexpr float kInset = 0.01f;
  s = kInset + s * (1.0f - 2.0f * kInset);
  t = kInset + t * (1.0f - 2.0f * kInset);
  return {(float(face.cell % 3) + s) / 3.0f, (float(face.cell / 3) + t) / 2.0f};
}

glm::mat4 boxModel(const BoxRenderer3D& box) {
  return glm::scale(glm::translate(box.gameObject().localToWorld3D(), box.center), box.size);
}

}  // namespace

void View3D::Work::addBox(View3D& view, SDL_Renderer& renderer, const BoxRenderer3D& box, Assets& assets) {
  const glm::mat4 model = boxModel(box);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const glm::mat4 toClip = viewProjection * model;
  const bool blend = box.color.a < 255;
  const int n = std::max(box.subdivisions, 1);
  const float step = 1.0f / float(n);

  for (const Face& face : kFaces) {
    const glm::vec3 worldNormal = glm::normalize(normalMatrix * face.normal);
    const glm::vec3 centre = glm::vec3(model * glm::vec4(0.5f * face.normal, 1.0f));
    if (glm::dot(worldNormal, eye - centre) <= 0.0f) continue;  // facing away

    const float light = shade(*camera, worldNormal);
    glm::vec4 colour{box.color.r * light, box.color.g * light, box.color.b * light, float(box.color.a)};
    SDL_Texture* texture = nullptr;
    if (!box.texture().empty()) {
      texture = blend ? nullptr : view.shaded(renderer, box.texture(), glm::vec3(colour));
      if (texture)
        colour = glm::vec4(255.0f);  // lit in the picture itself
      else
        texture = assets.texture(box.texture());
    }
    // Clip space is linear in the face's two directions.
    const glm::vec4 origin = toClip * glm::vec4(0.5f * (face.normal - face.u - face.v), 1.0f);
    const glm::vec4 du = toClip * glm::vec4(face.u, 0.0f);
    const glm::vec4 dv = toClip * glm::vec4(face.v, 0.0f);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const float s0 = i * step, t0 = j * step, s1 = s0 + step, t1 = t0 + step;
        auto corner = [&](float s, float t, float ls, float lt) {
          const glm::vec2 uv = box.repeat ? faceUv(box, face, ls, lt) : faceUv(box, face, s, t);
          return Vertex{origin + du * s + dv * t, uv, colour};
        };
        const Vertex quad[4] = {corner(s0, t0, 0, 0), corner(s1, t0, 1, 0), corner(s1, t1, 1, 1), corner(s0, t1, 0, 1)};
        addPolygon(quad, 4, texture, box.layer, blend);
      }
  }
}

void View3D::Work::addShadow(View3D& view, SDL_Renderer& renderer, const BlobShadow3D& shadow, std::size_t slot) {
  const glm::vec3 at = shadow.gameObject().position3D();
  const float height = at.y - shadow.groundHeight;
  const float fade = 1.0f - std::clamp(height / std::max(shadow.fadeHeight, 1e-3f), 0.0f, 1.0f);
  if (fade <= 0.0f || eye.y <= shadow.groundHeight) return;
  // A soft disc filling the box its rim covers on the canvas: a disc on the ground, seen by a
  // camera that does not roll, lies close to that ellipse. Made at the size drawn, it is one
  // plain blend with no scaling.
  constexpr int kRimPoints = 16;
  const glm::vec3 centre{at.x, shadow.groundHeight + 0.01f, at.z};
  glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  for (int k = 0; k < kRimPoints; ++k) {
    const float a = 2.0f * kPi * float(k) / kRimPoints;
    const glm::vec4 clip =
        viewProjection * glm::vec4(centre + shadow.radius * glm::vec3(std::cos(a), 0, std::sin(a)), 1);
    if (planeDistance(clip, 0) < 0.0f) return;  // reaching behind the eye
    const SDL_FPoint p = toCanvas({clip, {}, {}}).position;
    low = glm::min(low, glm::vec2(p.x, p.y));
    high = glm::max(high, glm::vec2(p.x, p.y));
  }
  low = glm::floor(low);
  high = glm::ceil(high);
  const glm::ivec2 size(high - low);
  if (size.x < 1 || size.y < 1 || size.x > kCanvasWidth || size.y > kCanvasHeight) return;
  const auto cover = Uint8(std::lround(255.0f * std::clamp(shadow.opacity * fade, 0.0f, 1.0f)));
  SDL_Texture* disc = view.softDisc(renderer, slot, size, cover);
  if (!disc) return;
  Triangle copy{};
  copy.corners[0].position = {low.x, low.y};
  copy.corners[1].position = {high.x, high.y};
  copy.texture = disc;
  copy.depth = (viewProjection * glm::vec4(centre, 1.0f)).w;
  copy.layer = shadow.layer;
  copy.blend = true;
  copy.upright = true;
  triangles.push_back(copy);
}

void View3D::Work::describeCamera() {
  describe(shows, viewProjection);
  describe(shows, eye);
  describe(shows, camera->towardsLight);
  describe(shows, camera->ambient);
  describe(shows, *background);
}

void View3D::Work::describeBox(const BoxRenderer3D& box) {
  describe(shows, boxModel(box));
  describe(shows, box.color);
  describe(shows, box.mapping);
  describe(shows, box.subdivisions);
  describe(shows, box.repeat);
  describe(shows, box.layer);
  describe(shows, box.texture().size());
  shows += box.texture();
}

void View3D::Work::sort(std::vector<Triangle>& list) const {
  std::sort(list.begin(), list.end(), [](const Triangle& a, const Triangle& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.depth > b.depth;
  });
}

void View3D::Work::drawTriangles(SDL_Renderer& renderer, const std::vector<Triangle>& list, Frame3DStats& stats) {
  // Runs of one texture and blending go in one call.
  for (std::size_t first = 0; first < list.size();) {
    if (list[first].upright) {
      const SDL_Vertex* box = list[first].corners.data();
      const SDL_FRect where{box[0].position.x, box[0].position.y, box[1].position.x - box[0].position.x,
                            box[1].position.y - box[0].position.y};
      SDL_RenderCopyF(&renderer, list[first].texture, nullptr, &where);
      ++stats.copies;
      ++first;
      continue;
    }
    std::size_t last = first;
    batch.clear();
    while (last < list.size() && !list[last].upright && list[last].texture == list[first].texture &&
           list[last].blend == list[first].blend) {
      batch.insert(batch.end(), list[last].corners.begin(), list[last].corners.end());
      ++last;
    }
    const SDL_BlendMode mode = list[first].blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (list[first].texture) SDL_SetTextureBlendMode(list[first].texture, mode);
    SDL_SetRenderDrawBlendMode(&renderer, mode);
    // Each corner its own index: without indices the software renderer takes two triangles in a
    // row with two equal corners for a rectangle when four coordinates happen to line up, and
    // copies the picture's rectangle in place of a trapezoid, leaving a hole beside it.
    while (indices.size() < batch.size()) indices.push_back(int(indices.size()));
    SDL_RenderGeometry(&renderer, list[first].texture, batch.data(), int(batch.size()), indices.data(),
                       int(batch.size()));
    ++stats.batches;
    stats.triangles += int(last - first);
    first = last;
  }
}

View3D::View3D() : work_(std::make_unique<Work>()) {}

View3D::~View3D() { release(); }

void View3D::release() {
  for (auto& [key, shade] : shades_) SDL_DestroyTexture(shade.texture);
  for (auto& [path, picture] : pictures_)
    if (picture) SDL_FreeSurface(picture);
  if (kept_) SDL_DestroyTexture(kept_);
  kept_ = nullptr;
  for (Disc& disc : discs_) SDL_DestroyTexture(disc.texture);
  discs_.clear();
  shades_.clear();
  pictures_.clear();
  work_->keptShows.clear();
}

void View3D::useRenderer(SDL_Renderer& renderer) {
  if (&renderer == renderer_) return;
  release();
  renderer_ = &renderer;
}

SDL_Texture* View3D::softDisc(SDL_Renderer& renderer, std::size_t slot, glm::ivec2 size, std::uint8_t cover) {
  if (discs_.size() <= slot) discs_.resize(slot + 1);
  Disc& disc = discs_[slot];
  if (disc.texture && disc.size == size && disc.cover == cover) return disc.texture;
  if (disc.size != size) {
    if (disc.texture) SDL_DestroyTexture(disc.texture);
    disc = {};
    disc.texture = SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
    if (!disc.texture) return nullptr;
    SDL_SetTextureBlendMode(disc.texture, SDL_BLENDMODE_BLEND);
    disc.size = size;
  }
  // Black, its cover falling off straight from the middle to nothing at the rim.
  work_->discPixels.resize(std::size_t(size.x) * size.y);
  const glm::vec2 half = glm::vec2(size) / 2.0f;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      const float r = glm::length((glm::vec2(x, y) + 0.5f - half) / half);
      work_->discPixels[std::size_t(y) * size.x + x] = Uint32(std::lround(cover * std::max(0.0f, 1.0f - r))) << 24;
    }
  SDL_UpdateTexture(disc.texture, nullptr, work_->discPixels.data(), size.x * 4);
  disc.cover = cover;
  return disc.texture;
}

SDL_Texture* View3D::shaded(SDL_Renderer& renderer, const std::string& path, glm::vec3 colour) {
  useRenderer(renderer);
  // Steps of 8 per channel: the eye sees no bands, and a match needs a few dozen pictures.
  constexpr int kStep = 8;
  auto level = [](float c) { return std::clamp(int(std::lround(c / kStep)), 0, 255 / kStep + 1); };
  const auto key = std::make_tuple(path, level(colour.r), level(colour.g), level(colour.b));
  if (auto it = shades_.find(key); it != shades_.end()) {
    it->second.lastUsed = collected_;
    return it->second.texture;
  }

  auto source = pictures_.find(path);
  if (source == pictures_.end()) {
    SDL_Surface* loaded = nullptr;
    if (const auto file = Assets::resolve(path); !file.empty()) {
      loaded = Assets::loadSurface(file);
      if (!loaded) log::error("cannot load picture \"{}\": {}", path, IMG_GetError());
    }
    // The canvas's format: copies from it need no conversion per texel.
    SDL_Surface* converted = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    source = pictures_.emplace(path, converted).first;
  }
  if (!source->second) return nullptr;
  SDL_Surface* lit = SDL_DuplicateSurface(source->second);
  if (!lit) return nullptr;
  const int scale[3] = {std::get<1>(key) * kStep, std::get<2>(key) * kStep, std::get<3>(key) * kStep};
  SDL_LockSurface(lit);
  for (int y = 0; y < lit->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(lit->pixels) + std::ptrdiff_t(y) * lit->pitch);
    for (int x = 0; x < lit->w; ++x) {
      const Uint32 p = row[x];
      auto channel = [&](int shift, int s) {
        return Uint32(std::min(255, int((p >> shift) & 0xFF) * s / 255)) << shift;
      };
      row[x] = (p & 0xFF000000u) | channel(16, scale[0]) | channel(8, scale[1]) | channel(0, scale[2]);
    }
  }
  SDL_UnlockSurface(lit);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(&renderer, lit);
  SDL_FreeSurface(lit);
  if (!texture) return nullptr;
  shades_.emplace(key, Shade{texture, collected_});
  return texture;
}

void View3D::dropUnusedShades() {
  // Ten seconds of frames at 60 a second: a shade that comes back soon is kept.
  constexpr long kKeptFrames = 600;
  std::erase_if(shades_, [&](auto& entry) {
    if (collected_ - entry.second.lastUsed <= kKeptFrames) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

Frame3DStats View3D::draw(const Engine& engine, SDL_Renderer& renderer, Assets& assets) {
  if (!collect(engine, renderer, assets)) return {};
  return present(renderer);
}

bool View3D::collect(const Engine& engine, SDL_Renderer& renderer, Assets& assets) {
  useRenderer(renderer);
  Work& work = *work_;
  work.triangles.clear();
  ++collected_;
  dropUnusedShades();
  const Camera3D* camera = Camera3D::active(engine);
  work.camera = camera;
  if (!camera) return false;
  work.background = camera->background;
  work.viewProjection = camera->projection() * camera->view();
  work.eye = camera->gameObject().position3D();
  work.boxes.clear();
  work.shadows.clear();
  for (const BoxRenderer3D* box : engine.all<BoxRenderer3D>())
    if (box->isActiveAndEnabled()) work.boxes.push_back(box);
  for (const BlobShadow3D* shadow : engine.all<BlobShadow3D>())
    if (shadow->isActiveAndEnabled()) work.shadows.push_back(shadow);

  // Kept: the still boxes in the layers under everything else, over an opaque background.
  int firstMoving = std::numeric_limits<int>::max();
  for (const BoxRenderer3D* box : work.boxes)
    if (!box->still) firstMoving = std::min(firstMoving, box->layer);
  for (const BlobShadow3D* shadow : work.shadows) firstMoving = std::min(firstMoving, shadow->layer);
  if (!work.background) firstMoving = std::numeric_limits<int>::min();
  const auto kept = [firstMoving](const BoxRenderer3D* box) { return box->layer < firstMoving; };
  work.keeping = std::any_of(work.boxes.begin(), work.boxes.end(), kept);
  if (work.keeping) {
    work.shows.clear();
    work.describeCamera();
    for (const BoxRenderer3D* box : work.boxes)
      if (kept(box)) work.describeBox(*box);
    if (work.shows != work.keptShows || !kept_ || work.keptStale) {
      for (const BoxRenderer3D* box : work.boxes)
        if (kept(box)) work.addBox(*this, renderer, *box, assets);
      work.sort(work.triangles);
      work.kept.swap(work.triangles);
      work.triangles.clear();
      work.keptShows = work.shows;
      work.keptStale = true;
    }
  }
  for (const BoxRenderer3D* box : work.boxes)
    if (!kept(box)) work.addBox(*this, renderer, *box, assets);
  for (std::size_t i = 0; i < work.shadows.size(); ++i) work.addShadow(*this, renderer, *work.shadows[i], i);
  work.sort(work.triangles);
  return true;
}

bool View3D::refreshKept(SDL_Renderer& renderer, Frame3DStats& stats) {
  Work& work = *work_;
  if (!kept_) {
    kept_ =
        SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
    if (!kept_) return false;
    SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
    work.keptStale = true;
  }
  if (!work.keptStale) return true;
  SDL_Texture* target = SDL_GetRenderTarget(&renderer);
  if (SDL_SetRenderTarget(&renderer, kept_) != 0) {
    SDL_DestroyTexture(kept_);  // so the next frame collects the kept boxes again, to draw them directly
    kept_ = nullptr;
    return false;
  }
  SDL_SetRenderDrawColor(&renderer, work.background->r, work.background->g, work.background->b, 255);
  SDL_RenderClear(&renderer);
  work.drawTriangles(renderer, work.kept, stats);
  SDL_SetRenderTarget(&renderer, target);
  work.keptStale = false;
  stats.keptRedrawn = true;
  return true;
}

Frame3DStats View3D::present(SDL_Renderer& renderer) {
  Frame3DStats stats;
  Work& work = *work_;
  if (!work.camera) return stats;
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(&renderer, &before);
  if (work.keeping && refreshKept(renderer, stats)) {
    SDL_RenderCopy(&renderer, kept_, nullptr, nullptr);
    stats.keptCopied = true;
  } else {
    if (work.background) {
      SDL_SetRenderDrawColor(&renderer, work.background->r, work.background->g, work.background->b, 255);
      SDL_RenderClear(&renderer);
    }
    // No picture to keep them in: drawn each frame.
    if (work.keeping) work.drawTriangles(renderer, work.kept, stats);
  }
  work.drawTriangles(renderer, work.triangles, stats);
  SDL_SetRenderDrawBlendMode(&renderer, before);
  return stats;
}

}  // namespace eng
