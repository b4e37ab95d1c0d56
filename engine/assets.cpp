#include "engine/assets.h"

#include "engine/log.h"
#include "engine/render2d.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Text renderings not drawn for this many frames are freed.
constexpr long kTextKeepFrames = 120;
constexpr std::size_t kMostChangedAreas = 96;

fs::path& rootFolder() {
  static fs::path folder;
  return folder;
}

// Once per path for the whole run: a missing picture is drawn every frame.
bool firstReport(const std::string& key) {
  static std::set<std::string> reported;
  return reported.insert(key).second;
}

std::uint32_t packed(Color c) {
  return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}

// Every pixel fully opaque (a picture without an alpha channel is).
bool isOpaque(SDL_Surface& surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface.format->format)) return true;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool opaque = true;
  for (int y = 0; y < argb->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xff;
  }
  SDL_FreeSurface(argb);
  return opaque;
}

// The rows and columns holding a pixel that is not fully transparent; empty when there is none.
SDL_Rect visiblePart(const SDL_Surface& argb) {
  int top = argb.h, bottom = -1, left = argb.w, right = -1;
  for (int y = 0; y < argb.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
    for (int x = 0; x < argb.w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  return bottom < 0 ? SDL_Rect{} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

bool isRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool leavesFolder(const fs::path& relative) {
  if (relative.is_absolute() || relative.has_root_name()) return true;
  for (const auto& part : relative)
    if (part == "..") return true;
  return false;
}

std::vector<fs::path> splitDirs(const char* list, const char* fallback) {
  std::vector<fs::path> out;
  std::stringstream in(list && *list ? list : fallback);
  for (std::string dir; std::getline(in, dir, ':');)
    if (!dir.empty()) out.emplace_back(dir);
  return out;
}

// The usual places fonts are installed: the asset folder (for platforms that ship the font
// with the game), the user's font folders, then the system data folders.
std::vector<fs::path> fontFolders() {
  std::vector<fs::path> folders{Assets::root() / "fonts"};
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
    folders.push_back(fs::path(dataHome) / "fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    folders.push_back(fs::path(home) / ".local/share/fonts");
    folders.push_back(fs::path(home) / ".fonts");
  }
  for (const fs::path& dir : splitDirs(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
    folders.push_back(dir / "fonts");
  return folders;
}

fs::path searchFolder(const fs::path& folder, const std::string& file) {
  std::error_code ec;
  if (isRegularFile(folder / file)) return folder / file;
  if (isRegularFile(folder / "truetype/dejavu" / file)) return folder / "truetype/dejavu" / file;
  auto options = fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename() == file && isRegularFile(it->path())) return it->path();
  return {};
}

const fs::path& fontFile(bool bold) {
  static std::map<bool, fs::path> found;
  if (auto it = found.find(bold); it != found.end()) return it->second;
  const std::string file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  fs::path path;
  for (const fs::path& folder : fontFolders())
    if (path = searchFolder(folder, file); !path.empty()) break;
  return found[bold] = path;
}

}  // namespace

Assets::Assets(SDL_Renderer& renderer) : renderer_(renderer) { makePlaceholder(); }

Assets::~Assets() {
  freeTextures();
  if (bakedLayers_) SDL_DestroyTexture(bakedLayers_);
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

void Assets::setRoot(fs::path folder) { rootFolder() = std::move(folder); }

const fs::path& Assets::root() {
  fs::path& folder = rootFolder();
  if (folder.empty()) {
    char* base = SDL_GetBasePath();
    const fs::path programFolder(base ? base : "");
    SDL_free(base);
    // Next to the program in a build; installed, where the install put it, seen from the program.
    const fs::path installed = (programFolder / KNOT_ASSETS_FROM_PROGRAM).lexically_normal();
    std::error_code ec;
    folder = !fs::is_directory(programFolder / "assets", ec) && fs::is_directory(installed, ec)
                 ? installed
                 : programFolder / "assets";
  }
  return folder;
}

fs::path Assets::resolve(std::string_view relative) {
  fs::path rel(relative);
  if (relative.empty() || leavesFolder(rel)) return {};
  fs::path full = root() / rel;
  if (isRegularFile(full)) return full;
  if (!rel.has_extension()) {
    full += ".png";
    if (isRegularFile(full)) return full;
  }
  return {};
}

SDL_Surface* Assets::loadSurface(const fs::path& file) {
  // The signature, the IHDR chunk's length and type, then its width and height, big-endian.
  static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  unsigned char header[24] = {};
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  const bool whole = SDL_RWread(in, header, 1, sizeof header) == sizeof header;
  if (!whole || std::memcmp(header, kSignature, sizeof kSignature) != 0) {
    SDL_RWclose(in);
    SDL_SetError("not a PNG picture");
    return nullptr;
  }
  const auto side = [&](int at) {
    return std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 | std::uint32_t(header[at + 2]) << 8 |
           header[at + 3];
  };
  const std::uint32_t width = side(16), height = side(20);
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    SDL_RWclose(in);
    SDL_SetError("its size %u x %u is outside 1 to %d pixels a side", width, height, kMaxPictureSide);
    return nullptr;
  }
  SDL_RWseek(in, 0, RW_SEEK_SET);
  SDL_Surface* picture = IMG_LoadPNG_RW(in);
  SDL_RWclose(in);
  return picture;
}

SDL_Texture* Assets::texture(const std::string& relative) {
  if (auto it = textures_.find(relative); it != textures_.end()) return it->second;
  SDL_Texture* loaded = load(relative);
  textures_.emplace(relative, loaded);
  return loaded;
}

SDL_Texture* Assets::load(const std::string& relative) {
  fs::path file = resolve(relative);
  if (file.empty()) {
    if (firstReport(relative)) log::error("missing picture \"{}\" (asset folder {})", relative, root().string());
    return placeholder_;
  }
  SDL_Surface* surface = loadSurface(file);
  // In the canvas's own layout: the software renderer then copies and blends it on its fast
  // paths instead of converting every pixel of every draw.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(&renderer_, surface) : nullptr;
  if (!texture) {
    if (firstReport(relative)) log::error("cannot load picture \"{}\": {}", relative, IMG_GetError());
    if (surface) SDL_FreeSurface(surface);
    return placeholder_;
  }
  if (isOpaque(*surface))
    opaque_.insert(texture);
  else if (const SDL_Rect part = visiblePart(*surface); part.w < surface->w || part.h < surface->h)
    visible_.emplace(texture, part);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

namespace {

// Within a pixel of the picture's own size, it is drawn at that size on whole pixels: the
// software renderer then copies it row by row instead of scaling it. Other sizes are rounded
// to whole pixels too, which is what the software renderer draws anyway.
SDL_FRect snapped(SDL_Texture* texture, const SDL_FRect& where) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  if (std::abs(where.w - float(w)) >= 1.0f || std::abs(where.h - float(h)) >= 1.0f) {
    w = int(std::lround(where.w));
    h = int(std::lround(where.h));
  }
  const float x = std::round(where.x + (where.w - float(w)) / 2.0f);
  const float y = std::round(where.y + (where.h - float(h)) / 2.0f);
  return {x, y, float(w), float(h)};
}

bool drawnAtOwnSize(SDL_Texture* texture, const SDL_FRect& at) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return at.w == float(w) && at.h == float(h);
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b) == SDL_TRUE; }

// Rectangles that touch become the one around both, until none touch: each is then drawn once.
void mergeOverlapping(std::vector<SDL_Rect>& areas) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < areas.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < areas.size() && !merged; ++j)
        if (overlaps(areas[i], areas[j])) {
          SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
  }
}

// A turned or mirrored picture as two textured triangles: the software renderer draws them
// straight into the target, where its turned copy would first make a turned picture of it.
void drawQuad(SDL_Renderer& renderer, SDL_Texture* texture, const SDL_FRect& where, Color tint, double clockwiseDegrees,
              SDL_RendererFlip flip) {
  const float turn = float(clockwiseDegrees) * kPi / 180.0f;
  const float c = std::cos(turn), s = std::sin(turn);
  const float cx = where.x + where.w / 2.0f, cy = where.y + where.h / 2.0f;
  const float u0 = (flip & SDL_FLIP_HORIZONTAL) ? 1.0f : 0.0f, v0 = (flip & SDL_FLIP_VERTICAL) ? 1.0f : 0.0f;
  const SDL_Color colour{tint.r, tint.g, tint.b, tint.a};
  SDL_Vertex corners[4];
  const float dx[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, dy[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 4; ++i) {
    const float x = dx[i] * where.w, y = dy[i] * where.h;
    corners[i].position = {cx + x * c - y * s, cy + x * s + y * c};
    corners[i].color = colour;
    corners[i].tex_coord = {dx[i] > 0 ? 1.0f - u0 : u0, dy[i] > 0 ? 1.0f - v0 : v0};
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(&renderer, texture, corners, 4, order, 6);
}

}  // namespace

void Assets::draw(SDL_Texture* texture, const SDL_FRect& where, Color tint, double clockwiseDegrees,
                  SDL_RendererFlip flip) {
  if (!texture || tint.a == 0) return;
  if (isPlaceholder(texture)) tint = {255, 255, 255, tint.a};
  add({texture, where, tint, clockwiseDegrees, flip});
}

void Assets::fill(const SDL_FRect& where, Color colour) {
  if (colour.a != 0) add({nullptr, where, colour});
}

// A call is kept as the pixels it draws: the picture it copies, on whole pixels when not
// turned, so a change too small to be seen changes nothing.
void Assets::add(Call call) {
  if (call.texture && call.clockwiseDegrees == 0.0) {
    if (SDL_Texture* steady = steadyCopy(call.texture, call.where, call.flip)) {
      call.texture = steady;
      call.flip = SDL_FLIP_NONE;
    }
    call.where = snapped(call.texture, call.where);
  }
  if (keeping_) return calls_.push_back(call);
  forgetFrame();
  run(call);
}

bool Assets::Call::operator==(const Call& o) const {
  return texture == o.texture && where.x == o.where.x && where.y == o.where.y && where.w == o.where.w &&
         where.h == o.where.h && tint == o.tint && clockwiseDegrees == o.clockwiseDegrees && flip == o.flip;
}

void Assets::run(const Call& call) {
  const Color tint = call.tint;
  if (!call.texture) {
    // An opaque fill is a plain fill: software blending goes pixel by pixel.
    SDL_SetRenderDrawBlendMode(&renderer_, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&renderer_, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(&renderer_, &call.where);
    return;
  }
  SDL_Texture* texture = call.texture;
  // Blending an opaque picture changes nothing but costs a lot in software; turned, its corners
  // would cover what is behind it.
  const bool copied = tint.a == 255 && call.clockwiseDegrees == 0.0 && opaque_.contains(texture);
  SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  if (call.clockwiseDegrees != 0.0 || call.flip != SDL_FLIP_NONE)
    drawQuad(renderer_, texture, call.where, tint, call.clockwiseDegrees, call.flip);
  else
    copyAtOwnSize(texture, call.where);
}

void Assets::copyAtOwnSize(SDL_Texture* texture, const SDL_FRect& where) {
  const SDL_FRect at = snapped(texture, where);
  // At its own size on whole pixels, only the part with something to show is blended: the
  // software renderer would go through every transparent pixel of the rest.
  if (const auto part = visible_.find(texture); part != visible_.end() && drawnAtOwnSize(texture, at)) {
    const SDL_Rect& from = part->second;
    const SDL_FRect to{at.x + float(from.x), at.y + float(from.y), float(from.w), float(from.h)};
    SDL_RenderCopyF(&renderer_, texture, &from, &to);
    return;
  }
  SDL_RenderCopyF(&renderer_, texture, nullptr, &at);
}

SDL_Texture* Assets::steadyCopy(SDL_Texture* texture, const SDL_FRect& where, SDL_RendererFlip flip) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  const int drawnW = int(std::lround(where.w)), drawnH = int(std::lround(where.h));
  if (drawnW <= 0 || drawnH <= 0 || drawnW > kCanvasWidth * 2 || drawnH > kCanvasHeight * 2) return nullptr;
  if (flip == SDL_FLIP_NONE && std::abs(where.w - float(w)) < 1.0f && std::abs(where.h - float(h)) < 1.0f)
    return nullptr;  // already a copy
  // A size seen only once is likely a tween passing through: scaling it once more would be waste.
  SteadyCopy& copy = steady_[{texture, drawnW, drawnH, int(flip)}];
  if (!copy.texture && copy.lastUsedFrame == frame_ - 1) copy.texture = makeSteadyCopy(texture, drawnW, drawnH, flip);
  copy.lastUsedFrame = frame_;
  return copy.texture;
}

SDL_Texture* Assets::makeSteadyCopy(SDL_Texture* texture, int w, int h, SDL_RendererFlip flip) {
  SDL_Texture* copy = SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  SDL_Texture* target = SDL_GetRenderTarget(&renderer_);
  if (SDL_SetRenderTarget(&renderer_, copy) != 0) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 0);
  SDL_RenderClear(&renderer_);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopyEx(&renderer_, texture, nullptr, nullptr, 0.0, nullptr, flip);
  SDL_SetRenderTarget(&renderer_, target);
  if (opaque_.contains(texture)) {
    opaque_.insert(copy);
  } else if (const auto part = visible_.find(texture); part != visible_.end()) {
    // The source's visible part, scaled and mirrored, a pixel wider for the filtering.
    int sw = 0, sh = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &sw, &sh);
    SDL_Rect from = part->second;
    if (flip & SDL_FLIP_HORIZONTAL) from.x = sw - from.x - from.w;
    if (flip & SDL_FLIP_VERTICAL) from.y = sh - from.y - from.h;
    const int left = std::max(0, from.x * w / sw - 1), top = std::max(0, from.y * h / sh - 1);
    const int right = std::min(w, ((from.x + from.w) * w + sw - 1) / sw + 1);
    const int bottom = std::min(h, ((from.y + from.h) * h + sh - 1) / sh + 1);
    visible_.emplace(copy, SDL_Rect{left, top, right - left, bottom - top});
  }
  return copy;
}

void Assets::dropSteadyCopies(bool all) {
  std::erase_if(steady_, [&](auto& entry) {
    const SteadyCopy& copy = entry.second;
    if (!all && frame_ - copy.lastUsedFrame <= kTextKeepFrames) return false;
    if (copy.texture) {
      opaque_.erase(copy.texture);
      visible_.erase(copy.texture);
      SDL_DestroyTexture(copy.texture);
    }
    return true;
  });
}

bool Assets::coversCanvasOpaque(const Call& call) const {
  const SDL_FRect& r = call.where;
  const bool opaque = call.texture ? call.tint == Color{} && opaque_.contains(call.texture) : call.tint.a == 255;
  return opaque && call.clockwiseDegrees == 0.0 && r.x <= 0.0f && r.y <= 0.0f && r.x + r.w >= float(kCanvasWidth) &&
         r.y + r.h >= float(kCanvasHeight);
}

void Assets::beginLayers() {
  keeping_ = true;
  calls_.clear();
}

void Assets::endLayers() {
  keeping_ = false;
  std::size_t from = calls_.size();
  while (from > 0 && !coversCanvasOpaque(calls_[from - 1])) --from;
  if (from == 0) {  // nothing covers the canvas: drawn as they come
    for (const Call& call : calls_) run(call);
    forgetFrame();
    return;
  }
  std::vector<Call> covering(calls_.begin() + static_cast<std::ptrdiff_t>(from - 1), calls_.end());
  bake(covering, bakedCount(covering));
  redraw(lastRun_, covering, baked_.size());
  lastRun_ = std::move(covering);
}

// The baked picture holds the draws below the first one that changes in nearly every frame:
// mending it where a draw inside changed costs about what drawing those layers into the frame
// would, so a draw that moves now and then (a crowd bobbing) is better inside. A frame with other
// draws than the last starts over, taking everything for changing until it shows otherwise.
std::size_t Assets::bakedCount(const std::vector<Call>& covering) {
  constexpr float kLatestWeight = 0.1f, kMostFrames = 0.9f;
  if (changeRates_.size() != covering.size() || lastRun_.size() != covering.size()) {
    changeRates_.assign(covering.size(), 1.0f);
  } else if (covering != lastRun_) {
    for (std::size_t i = 0; i < covering.size(); ++i)
      changeRates_[i] += kLatestWeight * ((covering[i] == lastRun_[i] ? 0.0f : 1.0f) - changeRates_[i]);
  }
  const auto often =
      std::find_if(changeRates_.begin(), changeRates_.end(), [](float rate) { return rate > kMostFrames; });
  return static_cast<std::size_t>(often - changeRates_.begin());
}

void Assets::bake(const std::vector<Call>& covering, std::size_t count) {
  std::vector<Call> calls(covering.begin(), covering.begin() + static_cast<std::ptrdiff_t>(count));
  if (calls == baked_) return;
  if (!bakedLayers_) {
    bakedLayers_ =
        SDL_CreateTexture(&renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
    baked_.clear();
  }
  SDL_Texture* target = SDL_GetRenderTarget(&renderer_);
  if (!bakedLayers_ || SDL_SetRenderTarget(&renderer_, bakedLayers_) != 0) {
    baked_.clear();
    return;
  }
  redraw(baked_, calls, 0);
  SDL_SetRenderTarget(&renderer_, target);
  baked_ = std::move(calls);
}

// Brings a target that shows `before` to `now`, drawing only where they differ when that is
// less; the first `baked` draws of `now` come from the baked picture.
void Assets::redraw(const std::vector<Call>& before, const std::vector<Call>& now, std::size_t baked) {
  const std::optional<std::vector<SDL_Rect>> changed = before.empty() ? std::nullopt : changedAreas(now, before);
  if (!changed) return drawLayers(now, baked, nullptr);
  for (const SDL_Rect& area : *changed) drawLayers(now, baked, &area);
}

void Assets::drawLayers(const std::vector<Call>& calls, std::size_t baked, const SDL_Rect* area) {
  SDL_RenderSetClipRect(&renderer_, area);
  if (baked > 0) {
    SDL_SetTextureBlendMode(bakedLayers_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(&renderer_, bakedLayers_, area, area);
  }
  for (std::size_t i = baked; i < calls.size(); ++i)
    if (!area || overlaps(reach(calls[i]), *area)) run(calls[i]);
  SDL_RenderSetClipRect(&renderer_, nullptr);
}

SDL_Rect Assets::reach(const Call& call) const {
  SDL_FRect r = call.where;
  if (const auto part = visible_.find(call.texture); part != visible_.end() && call.clockwiseDegrees == 0.0 &&
                                                     call.flip == SDL_FLIP_NONE && drawnAtOwnSize(call.texture, r)) {
    const SDL_Rect& inside = part->second;
    r = {r.x + float(inside.x), r.y + float(inside.y), float(inside.w), float(inside.h)};
  }
  float halfW = r.w / 2.0f, halfH = r.h / 2.0f;
  if (call.clockwiseDegrees != 0.0) {
    const float turn = float(call.clockwiseDegrees) * kPi / 180.0f;
    const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
    const float w = halfW * c + halfH * s, h = halfW * s + halfH * c;
    halfW = w;
    halfH = h;
  }
  // A pixel more on every side for filtering and rounding.
  const float cx = r.x + r.w / 2.0f, cy = r.y + r.h / 2.0f;
  const int left = int(std::floor(cx - halfW)) - 1, top = int(std::floor(cy - halfH)) - 1;
  const int right = int(std::ceil(cx + halfW)) + 1, bottom = int(std::ceil(cy + halfH)) + 1;
  return {left, top, right - left, bottom - top};
}

std::optional<std::vector<SDL_Rect>> Assets::changedAreas(const std::vector<Call>& now,
                                                          const std::vector<Call>& before) const {
  // Where no draw differs, the same draws in the same order touch each pixel.
  std::vector<SDL_Rect> areas;
  for (std::size_t i = 0; i < std::max(now.size(), before.size()); ++i) {
    const bool inNow = i < now.size(), inBefore = i < before.size();
    if (inNow && inBefore && now[i] == before[i]) continue;
    if (inNow) areas.push_back(reach(now[i]));
    if (inBefore) areas.push_back(reach(before[i]));
  }
  // Past a few dozen changes the frame is better drawn whole than sorted out piece by piece.
  if (areas.size() > kMostChangedAreas) return std::nullopt;
  mergeOverlapping(areas);
  const SDL_Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
  long covered = 0;
  for (SDL_Rect& area : areas) {
    SDL_IntersectRect(&area, &canvas, &area);
    covered += long(area.w) * area.h;
  }
  // Most of the canvas changed: one whole frame costs less than many clipped passes.
  if (covered * 2 > long(kCanvasWidth) * kCanvasHeight) return std::nullopt;
  std::erase_if(areas, [](const SDL_Rect& area) { return area.w <= 0 || area.h <= 0; });
  return areas;
}

void Assets::makePlaceholder() {
  constexpr int kCells = 8;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kCells, kCells, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  for (int y = 0; y < kCells; ++y)
    for (int x = 0; x < kCells; ++x) {
      bool magenta = (x + y) % 2 == 0;
      SDL_Rect cell{x, y, 1, 1};
      SDL_FillRect(surface, &cell, SDL_MapRGBA(surface->format, magenta ? 255 : 0, 0, magenta ? 255 : 0, 255));
    }
  placeholder_ = SDL_CreateTextureFromSurface(&renderer_, surface);
  SDL_FreeSurface(surface);
  // Crisp cells however large the placeholder is drawn.
  if (placeholder_) SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
}

TTF_Font* Assets::font(int size, bool bold, int outline) {
  FontKey key{size, bold, outline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const fs::path& file = fontFile(bold);
  TTF_Font* font = nullptr;
  if (file.empty()) {
    if (firstReport(bold ? "font:bold" : "font:regular"))
      log::error("font {} not found: install fonts-dejavu-core", bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  } else if (font = TTF_OpenFont(file.c_str(), size); !font) {
    if (firstReport(file.string())) log::error("cannot open font {}: {}", file.string(), TTF_GetError());
  } else if (outline > 0) {
    TTF_SetFontOutline(font, outline);
  }
  // A failed font is remembered too, so it is not searched for every frame.
  fonts_.emplace(key, font);
  return font;
}

SDL_Surface* Assets::renderLine(const std::string& line, const TextStyle& style) {
  TTF_Font* fill = font(style.size, style.bold);
  if (!fill || line.empty()) return nullptr;
  SDL_Surface* inner = TTF_RenderUTF8_Blended(fill, line.c_str(), {style.color.r, style.color.g, style.color.b, 255});
  const int thickness = style.outlineThickness;
  if (!inner || thickness <= 0) return inner;
  TTF_Font* outlined = font(style.size, style.bold, thickness);
  const Color o = style.outlineColor;
  SDL_Surface* outer = outlined ? TTF_RenderUTF8_Blended(outlined, line.c_str(), {o.r, o.g, o.b, 255}) : nullptr;
  if (!outer) return inner;
  // The outlined glyphs are larger by the thickness on every side.
  SDL_Rect at{thickness, thickness, inner->w, inner->h};
  SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(inner, nullptr, outer, &at);
  SDL_FreeSurface(inner);
  return outer;
}

SDL_Surface* Assets::renderLines(const std::string& text, const TextStyle& style) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() <= 1) return renderLine(text, style);

  TTF_Font* fill = font(style.size, style.bold);
  if (!fill) return nullptr;
  const int lineSkip = TTF_FontLineSkip(fill) + 2 * style.outlineThickness;
  std::vector<SDL_Surface*> rendered;
  int width = 1;
  for (const std::string& line : lines) {
    rendered.push_back(renderLine(line, style));
    if (rendered.back()) width = std::max(width, rendered.back()->w);
  }
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, width, lineSkip * int(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* line = rendered[i];
    if (!line) continue;
    if (out) {
      int x = style.align == TextAlign::Left    ? 0
              : style.align == TextAlign::Right ? width - line->w
                                                : (width - line->w) / 2;
      SDL_Rect at{x, lineSkip * int(i), line->w, line->h};
      // Lines do not overlap: copy them as they are.
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, out, &at);
    }
    SDL_FreeSurface(line);
  }
  return out;
}

TextImage Assets::text(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  // The fill's alpha is left out: it is applied when drawing, so a fade renders nothing new.
  const Color fill{style.color.r, style.color.g, style.color.b, 255};
  TextKey key{
      text, style.size, style.bold, packed(fill), int(style.align), style.outlineThickness, packed(style.outlineColor)};
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsedFrame = frame_;
    return it->second.image;
  }
  TextImage image;
  if (SDL_Surface* surface = renderLines(text, style)) {
    image = {SDL_CreateTextureFromSurface(&renderer_, surface), surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  }
  if (image.texture) texts_.emplace(std::move(key), CachedText{image, frame_});
  return image;
}

void Assets::endFrame() {
  ++frame_;
  dropSteadyCopies(false);
  std::erase_if(texts_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsedFrame <= kTextKeepFrames) return false;
    SDL_DestroyTexture(entry.second.image.texture);
    return true;
  });
}

void Assets::releaseTextures() {
  freeTextures();
  if (bakedLayers_) SDL_DestroyTexture(bakedLayers_);
  bakedLayers_ = nullptr;
  baked_.clear();
  lastRun_.clear();
  if (placeholder_) SDL_DestroyTexture(placeholder_);
  placeholder_ = nullptr;
  makePlaceholder();
}

void Assets::freeTextures() {
  dropSteadyCopies(true);
  for (auto& [path, texture] : textures_)
    if (texture != placeholder_) SDL_DestroyTexture(texture);
  textures_.clear();
  opaque_.clear();
  visible_.clear();
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.image.texture);
  texts_.clear();
}

}  // namespace eng
