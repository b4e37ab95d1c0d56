#include "menus/quick_start_home.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "common/match_score.h"
#include "common/string_values.h"
#include "common/selections.h"

QuickStartHome::QuickStartHome() {
  expose("PlayOnePlayer", [this] { PlayOnePlayer(); });
  expose("PlayTwoPlayer", [this] { PlayTwoPlayer(); });
}

// A match left from its pause panel comes here with the game still held.
void QuickStartHome::start() { engine().time().setTimeScale(1.0f); }

// On the entry screen the back key leaves the game.
void QuickStartHome::update() {
  if (engine().input().backPressed()) engine().quit();
}

void QuickStartHome::PlayOnePlayer() { play(true); }

void QuickStartHome::PlayTwoPlayer() { play(false); }

void QuickStartHome::play(bool onePlayer) {
  PlayerOneFlowScript::playerOne = onePlayer;
  PlayerOneFlowScript::PlayerTwo = !onePlayer;
  CanvasScriptState::isComingFromHome = true;
  StringValues::Resetdata();
  engine().loadScene(onePlayer ? "OnePlayer" : "TwoPlayer");
}
