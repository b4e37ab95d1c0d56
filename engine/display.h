#pragma once
// Where frames go: a resizable window with the 1280 x 720 canvas letterboxed into it, or,
// headless, a software renderer drawing into an offscreen picture (no display needed).
#include "engine/math.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Assets;
class Engine;
class Gamepads;
class Input;

struct DisplayOptions {
  bool headless = false;
  int width = 1280;  // the window's first size; the canvas is always 1280 x 720
  int height = 720;
  std::string title = "Knot Rumble";
};

// Where the canvas sits in an output of the given size: scaled to fit, centred, with bars.
struct Letterbox {
  float scale = 1.0f;
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};
Letterbox letterbox(int outputWidth, int outputHeight);
Vec2 windowToCanvas(Vec2 windowPoint, int windowWidth, int windowHeight);

class Display {
 public:
  // Null with a message in `error` when it cannot open (window mode with no display).
  static std::unique_ptr<Display> open(const DisplayOptions& options, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return window_ == nullptr; }
  SDL_Renderer& renderer() { return *renderer_; }
  Assets& assets() { return *assets_; }

  // Drawn straight into the frame between the world sprites and the UI while a 3D camera is
  // shown (the 3D view draws here); without one the frame is drawn from kept layers alone.
  using DrawPass = std::function<void(SDL_Renderer&, Assets&)>;
  void setWorldPass(DrawPass pass) { worldPass_ = std::move(pass); }

  // One frame: the world through the active camera, the UI of every canvas, then present;
  // then the captures the engine was asked for are written from it.
  void draw(Engine& engine);
  // The last drawn frame as a 1280 x 720 PNG, written whole or not at all; a failure is logged
  // with its cause.
  bool saveScreenshot(const std::string& file);
  // The same, without the log: nothing when written, otherwise the cause.
  std::optional<std::string> writeScreenshot(const std::string& file);
  // Seconds between two refreshes of the screen the window is on (1/60 when unknown).
  double framePeriod() const;
  // Hands window events to the input as canvas positions; a close request sets quitRequested.
  // F11 switches between the window and desktop full screen; losing the keyboard is told to the input.
  // Game controllers come through here too, headless as well.
  void pollEvents(Input& input, bool& quitRequested);
  void toggleFullscreen();
  bool fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

 private:
  Display() = default;
  bool openHeadless(std::string& error);
  bool openWindow(const DisplayOptions& options, std::string& error);
  bool createWindow(const DisplayOptions& options, std::string& error);
  bool makeCanvasTarget();
  SDL_Point windowSize() const;
  Vec2 toCanvas(float windowX, float windowY) const;
  void translate(const SDL_Event& event, Input& input, bool& quitRequested);

  Uint32 subsystems_ = 0;
  bool ttfStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* offscreen_ = nullptr;  // headless: the output
  SDL_Texture* canvas_ = nullptr;     // window: the frame at canvas size, kept for screenshots
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Gamepads> gamepads_;
  DrawPass worldPass_;
  bool drawn_ = false;
};

}  // namespace eng
