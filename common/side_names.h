#pragma once
// The one name of each side on every text of a match, 2D and 3D: the right (orange) side is
// the person or player 1, the left (blue) side the computer or player 2.
#include <string>

struct SideNames {
  std::string left, right;

  static SideNames of(bool onePlayer) { return onePlayer ? SideNames{"CPU", "YOU"} : SideNames{"P2", "P1"}; }

  // "YOU" takes the plural verb.
  static std::string scored(const std::string& side) { return side + " SCORED!"; }
  static std::string draggedOver(const std::string& side) {
    return side + (side == "YOU" ? " WERE" : " WAS") + " DRAGGED OVER THE LINE";
  }
  static std::string winsMatch(const std::string& side) {
    return side + (side == "YOU" ? " WIN" : " WINS") + " THE MATCH!";
  }
};
