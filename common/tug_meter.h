#pragma once
// A bar across the top of a match: where the tug stands between the two end zones, so a player
// sees who is winning before the round is decided. The match feeds it a position: -1 is the
// left end (the right side dragged over, the left side wins), +1 the right end, 0 the middle.
#include "engine/object.h"

#include <functional>

class TugMeter : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(TugMeter)

  std::function<float()> feed;
  eng::GameObject* marker = nullptr;  // moves along the bar, a child of the bar's centre
  float halfWidth = 0.0f;             // canvas pixels from the middle to either end

  float position() const { return position_; }
  void update() override;

 private:
  float position_ = 0.0f;
};

// The bar on a canvas, centred at `centre`: the left half in `leftColour`, the right half in
// `rightColour`, a tick at the middle and the marker.
TugMeter& buildTugMeter(eng::GameObject& canvas, eng::Vec2 centre, float width, eng::Color leftColour,
                        eng::Color rightColour);
