#pragma once
// The cross-promotion panel: a column of six app tiles on the right edge of the canvas, run by
// CustomAds. Home builds it afresh on every load.
namespace eng {
class GameObject;
}

// Builds "customadpanel" with CustomAds and its six tiles under the canvas and returns it.
eng::GameObject& buildCrossPromotionPanel(eng::GameObject& canvas);
