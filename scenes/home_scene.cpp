// "Home": the entry screen. For now a title and one button per mode.
#include "engine/engine.h"
#include "engine/render2d.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "menus/quick_start_home.h"
#include "scenes/ui_kit.h"
#include "services/ads_script.h"
#include "services/sound_manager.h"
#include "services/store_failure_notice.h"
#include "common/toast.h"

namespace {

void buildHome(eng::Engine& engine) {
  createSoundService(engine);
  createAdService(engine);

  eng::GameObject& camera = engine.createObject("Main Camera");
  camera.add<eng::Camera2D>().pixelsPerUnit = 100.0f;
  camera.setPosition({0.0f, 2.0f});
  eng::GameObject& backdrop = engine.createObject("Backdrop");
  backdrop.setPosition({0.0f, 2.0f});
  backdrop.add<eng::SpriteRenderer>("arenas/arena_0.png", eng::Vec2{12.8f, 7.2f});

  auto& home = engine.createObject("QuickStartHome").add<QuickStartHome>();
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  ui_kit::image(canvas, "Shade", {640.0f, 360.0f}, {1280.0f, 720.0f}, "", eng::Color::rgb(0x0b1830, 120));
  ui_kit::label(canvas, "Title", "KNOT RUMBLE", {640.0f, 200.0f}, {1000.0f, 140.0f}, 96,
                eng::Color::rgb(0xffd23f));
  ui_kit::label(canvas, "Subtitle", "Hold your button to stand up and pull!", {640.0f, 290.0f}, {1000.0f, 50.0f}, 30);
  ui_kit::button(canvas, "PlayOnePlayer", "ONE PLAYER", {640.0f, 420.0f}, home, "PlayOnePlayer", {420.0f, 100.0f});
  ui_kit::button(canvas, "PlayTwoPlayer", "TWO PLAYERS", {640.0f, 545.0f}, home, "PlayTwoPlayer", {420.0f, 100.0f});
  buildToast(canvas);
  canvas.add<StoreFailureNotice>();
}

const eng::SceneRegistration kScene("Home", 0, buildHome);

}  // namespace
