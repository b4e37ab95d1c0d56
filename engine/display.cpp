#include "engine/display.h"

#include "engine/file_write.h"

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/gamepads.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render2d.h"
#include "engine/render3d.h"
#include "engine/ui.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace eng {

namespace {

// SDL's software blending has fast paths for this layout and not for RGBA8888.
constexpr Uint32 kCanvasFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr const char* kHeadlessHint = " (to run without a display, use --headless)";

std::string sdlError(std::string_view what) { return std::string(what) + ": " + SDL_GetError(); }

SDL_Keycode desktopKey(SDL_Keycode key) {
  // The phone's back key behaves as Escape does on the desktop.
  return key == SDLK_AC_BACK ? SDLK_ESCAPE : key;
}

// GL drawn by the processor (Mesa's llvmpipe and softpipe, the old swrast) means there is no
// GPU: SDL's own software renderer then costs a fraction of it.
std::string softwareGlName(SDL_Renderer& renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(&renderer, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0)
    return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return {};
  const std::string_view gl(name);
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(software) != std::string_view::npos) return std::string(gl);
  return {};
}

}  // namespace

Letterbox letterbox(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) return {1.0f, 0.0f, 0.0f, float(kCanvasWidth), float(kCanvasHeight)};
  const float scale = std::min(outputWidth / float(kCanvasWidth), outputHeight / float(kCanvasHeight));
  const float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
  return {scale, (outputWidth - w) / 2.0f, (outputHeight - h) / 2.0f, w, h};
}

Vec2 windowToCanvas(Vec2 windowPoint, int windowWidth, int windowHeight) {
  const Letterbox box = letterbox(windowWidth, windowHeight);
  return {(windowPoint.x - box.x) / box.scale, (windowPoint.y - box.y) / box.scale};
}

std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string& error) {
  // One finger must not also arrive as the mouse, nor the mouse as a finger.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // Pictures are drawn at many sizes; smooth them (the placeholder opts out).
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  std::unique_ptr<Display> display(new Display());
  if (!(options.headless ? display->openHeadless(error) : display->openWindow(options, error))) return nullptr;
  if (TTF_Init() == 0)
    display->ttfStarted_ = true;
  else
    log::error("text drawing is off: {}", TTF_GetError());
  if (!(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG)) log::error("PNG support is missing: {}", IMG_GetError());
  display->assets_ = std::make_unique<Assets>(*display->renderer_);
  display->gamepads_ = std::make_unique<Gamepads>();
  return display;
}

bool Display::openHeadless(std::string& error) {
  // No video subsystem at all: this runs where there is no display server.
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = sdlError("cannot start SDL events");
    return false;
  }
  subsystems_ |= SDL_INIT_EVENTS;
  offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, kCanvasFormat);
  // The offscreen picture is canvas-sized: frames are drawn straight into it, with no copy.
  if (offscreen_) renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
  if (!renderer_) {
    error = sdlError("cannot create the offscreen renderer");
    return false;
  }
  return true;
}

bool Display::openWindow(const DisplayOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = sdlError("no display available, cannot open a window") + kHeadlessHint;
    return false;
  }
  subsystems_ |= SDL_INIT_VIDEO;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen") {
    error = "no display available (video driver \"" + driver + "\"), cannot open a window" + kHeadlessHint;
    return false;
  }
  if (!createWindow(options, error)) return false;
  // Vsync is asked for everywhere; where presenting still returns early the loop waits out the frame.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  const Uint32 flags = SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
  const char* chosenDriver = SDL_getenv("SDL_RENDER_DRIVER");
  // SDL's software renderer hands its picture to the display server as it is: shown through GL
  // instead, it would cost as much again where GL itself runs on the processor.
  const auto plainWindowPicture = [] { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); };
  if (chosenDriver && std::string_view(chosenDriver) == "software") plainWindowPicture();
  // Where GL is Mesa's llvmpipe its helper threads cost more than they draw at this size (about
  // twice the process's time); a GPU's driver does not read it. The user's own setting stays.
  setenv("LP_NUM_THREADS", "0", 0);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
  if (const std::string gl = renderer_ && !chosenDriver ? softwareGlName(*renderer_) : ""; !gl.empty()) {
    // A fresh window without GL, whose picture SDL writes straight to the display server.
    log::info("no GPU (GL renders on \"{}\"), drawing with SDL's software renderer", gl);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    plainWindowPicture();
    if (!createWindow(options, error)) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | flags);
  } else if (!renderer_) {
    log::info("no accelerated renderer ({}), drawing in software", SDL_GetError());
    plainWindowPicture();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | flags);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_ || !makeCanvasTarget()) {
    error = sdlError("cannot draw into the window");
    return false;
  }
  return true;
}

bool Display::createWindow(const DisplayOptions& options, std::string& error) {
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                             options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) error = sdlError("cannot open a window") + kHeadlessHint;
  return window_ != nullptr;
}

// The frame is drawn at canvas size into a texture that is then scaled into the output,
// so the last frame can be read back at any time, after present too.
bool Display::makeCanvasTarget() {
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, kCanvasFormat, SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
  if (!canvas_) return false;
  SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
  return true;
}

Display::~Display() {
  gamepads_.reset();
  assets_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (offscreen_) SDL_FreeSurface(offscreen_);
  if (ttfStarted_) TTF_Quit();
  if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

void Display::draw(Engine& engine) {
  SDL_SetRenderTarget(renderer_, canvas_);
  assets_->beginLayers();
  drawWorld(engine, *assets_);
  if (worldPass_ && Camera3D::active(engine)) {
    assets_->endLayers();
    worldPass_(*renderer_, *assets_);
    assets_->forgetFrame();
    assets_->beginLayers();
  }
  drawUi(engine, *assets_);
  assets_->endLayers();
  if (canvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const Letterbox box = letterbox(w, h);
    const SDL_FRect where{box.x, box.y, box.w, box.h};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &where);
  }
  SDL_RenderPresent(renderer_);
  assets_->endFrame();
  drawn_ = true;
  for (Engine::Capture& capture : engine.takeCaptures()) {
    const std::optional<std::string> failure = writeScreenshot(capture.file.string());
    if (capture.done) capture.done(failure);
  }
}

bool Display::saveScreenshot(const std::string& file) {
  const std::optional<std::string> failure = writeScreenshot(file);
  if (failure) log::error("cannot write the screenshot \"{}\": {}", file, *failure);
  return !failure;
}

std::optional<std::string> Display::writeScreenshot(const std::string& file) {
  if (!drawn_) return "no frame drawn yet";
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return std::string(SDL_GetError());
  // Headless there is no canvas texture: the offscreen picture is the frame.
  SDL_SetRenderTarget(renderer_, canvas_);
  std::optional<std::string> failure;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
    failure = SDL_GetError();
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!failure) {
    // Frames are opaque; blending may have left the alpha channel below full.
    auto* pixels = static_cast<Uint8*>(shot->pixels);
    for (int y = 0; y < shot->h; ++y)
      for (int x = 0; x < shot->w; ++x) pixels[y * shot->pitch + x * 4 + 3] = 255;
    failure = writePng(*shot, file);
  }
  SDL_FreeSurface(shot);
  return failure;
}

double Display::framePeriod() const {
  SDL_DisplayMode mode{};
  const int screen = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
  if (screen >= 0 && SDL_GetCurrentDisplayMode(screen, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

SDL_Point Display::windowSize() const {
  // Headless, the canvas is the whole "window".
  SDL_Point size{kCanvasWidth, kCanvasHeight};
  if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

Vec2 Display::toCanvas(float windowX, float windowY) const {
  const SDL_Point size = windowSize();
  return windowToCanvas({windowX, windowY}, size.x, size.y);
}

// The desktop covers the whole screen at its own resolution; the canvas is letterboxed into it.
void Display::toggleFullscreen() {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log::error("{}", sdlError("cannot switch full screen"));
}

void Display::pollEvents(Input& input, bool& quitRequested) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event, input, quitRequested);
}

void Display::translate(const SDL_Event& event, Input& input, bool& quitRequested) {
  if (gamepads_->translate(event, input)) return;
  switch (event.type) {
    case SDL_QUIT: quitRequested = true; break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_F11) {
        if (!event.key.repeat) toggleFullscreen();
      } else if (!event.key.repeat) {
        input.keyDown(desktopKey(event.key.keysym.sym));
      }
      break;
    case SDL_KEYUP:
      if (event.key.keysym.sym != SDLK_F11) input.keyUp(desktopKey(event.key.keysym.sym));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.windowFocusLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND: input.windowFocusLost(); break;  // a phone call, the home button
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.pointerDown(kMousePointer, toCanvas(float(event.button.x), float(event.button.y)));
      else
        input.pointerUp(kMousePointer, toCanvas(float(event.button.x), float(event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input.pointerMove(kMousePointer, toCanvas(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions come normalised to the window.
      const SDL_Point size = windowSize();
      const Vec2 at = toCanvas(event.tfinger.x * size.x, event.tfinger.y * size.y);
      const int id = static_cast<int>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) input.pointerDown(id, at);
      if (event.type == SDL_FINGERUP) input.pointerUp(id, at);
      if (event.type == SDL_FINGERMOTION) input.pointerMove(id, at);
      break;
    }
    case SDL_RENDER_DEVICE_RESET:
      assets_->releaseTextures();
      if (window_ && !makeCanvasTarget()) log::error("{}", sdlError("cannot draw into the window"));
      break;
    default: break;
  }
}

}  // namespace eng
