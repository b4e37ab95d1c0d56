#pragma once
// How the game reads a controller: the first pad is player 1 (the orange side, on the right),
// the second player 2 (the blue side, on the left); in a one-player match any pad plays the
// person's side.
#include "engine/input.h"

#include <functional>
#include <string>
#include <vector>

// Every face button, both shoulders and both triggers are a player's one button, so a player
// never has to find the right one.
const std::vector<eng::PadButton>& playerPadButtons();
// Every button but Start, which pauses: the start banner answers to any of them.
const std::vector<eng::PadButton>& bannerPadButtons();

// "orange" for player 0 (and for every pad when one person plays), "blue" for player 1, "none"
// for a pad beyond them.
std::string padSide(int player, bool onePlayer);

// In a match: a pad pulled out pauses the match (`pause` pauses play in progress and leaves
// a pause, a point or the result as they are) and a toast names the side that lost it; a pad
// plugged in names the side it now plays.
class ControllerWatch : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(ControllerWatch)

  std::function<void()> pause;
  std::function<bool()> onePlayer;

  void update() override;

 private:
  std::string sideName(int player) const;
};
