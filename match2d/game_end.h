#pragma once
// An end zone: the first body part of the watched side to enter decides the round for the
// other side. Both characters let go of the table, the loser collapses, the winner hops.
#include "engine/object.h"

#include <string>
#include <vector>

namespace eng {
class HingeJoint2D;
class SpriteRenderer;
}  // namespace eng
class LeftPlayer;
class RightPlayer;

class GameEnd : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(GameEnd)

  std::vector<eng::GameObject*> playerBlueHands;
  std::vector<eng::GameObject*> playerOrangeHands;
  std::vector<eng::HingeJoint2D*> blueshoulderJoints;
  std::vector<eng::HingeJoint2D*> bluetableJoints;
  std::vector<eng::HingeJoint2D*> OrangeshoulderJoints;
  std::vector<eng::HingeJoint2D*> OrangetableJoints;
  std::string nameToCompare;
  std::string nameforsound;
  bool wasPlayedLeft = true;
  LeftPlayer* left = nullptr;
  RightPlayer* right = nullptr;
  // The zone's picture: with the part that crossed, it lights up once the zone decides the
  // round, so the player sees why.
  eng::SpriteRenderer* zoneMark = nullptr;
  std::string zoneLitPicture;
  static inline bool isOver = false;
  bool isOver1 = false;
  static inline int value = 0;  // the round's winner: 1 blue, -1 orange, 0 none yet

  GameEnd();
  void start() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
  void onTriggerExit2D(eng::Collider2D& other) override;
  void update() override;
  void PlayWinSound();

 private:
  void collectJoints(const std::vector<eng::GameObject*>& hands, std::vector<eng::HingeJoint2D*>& table,
                     std::vector<eng::HingeJoint2D*>& shoulder);
  void releaseGrip();
  void decided(int winner);
  void lightUp(eng::Collider2D& crossed);

  std::vector<eng::SpriteRenderer*> lit_;
};
