#include "match2d/how_to_play.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/settings_store.h"

HowToPlay::HowToPlay() {
  expose("Dismiss", [this] { Dismiss(); });
}

void HowToPlay::start() {
  const bool seen = engine().settings().getInt(kSeenKey, 0) == 1;
  if (panel) panel->setActive(!seen);
  if (seen || !panel) return;
  // Every key is the player's answer here: none reaches the banner or the back key behind it.
  engine().input().grabKeys([this](SDL_Keycode) { Dismiss(); });
  grabbing_ = true;
}

void HowToPlay::onDestroy() {
  if (grabbing_) engine().input().releaseKeys();
}

void HowToPlay::Dismiss() {
  if (!panel || !panel->activeSelf()) return;
  panel->setActive(false);
  if (grabbing_) engine().input().releaseKeys();
  grabbing_ = false;
  engine().settings().setInt(kSeenKey, 1);
  engine().settings().flush();
}
