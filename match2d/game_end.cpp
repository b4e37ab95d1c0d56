#include "match2d/game_end.h"

#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "engine/state_registry.h"
#include "match2d/canvas_script.h"
#include "match2d/player_rig.h"
#include "services/sound_manager.h"

#include <cmath>

namespace {

constexpr int kBlueWon = 1;
constexpr int kOrangeWon = -1;
constexpr float kSlowMotion = 0.4f;
constexpr double kFlashesPerSecond = 3.0;  // real time: the slow motion does not slow the flash
const eng::Color kLit = eng::Color::rgb(0xfff27a);

void playSound(int index) {
  if (SoundManager::current) SoundManager::current->Play(index, false);
}

bool contains(const std::string& name, const std::string& part) { return name.find(part) != std::string::npos; }

}  // namespace

GameEnd::GameEnd() {
  expose("PlayWinSound", [this] { PlayWinSound(); });
}

void GameEnd::collectJoints(const std::vector<eng::GameObject*>& hands, std::vector<eng::HingeJoint2D*>& table,
                            std::vector<eng::HingeJoint2D*>& shoulder) {
  for (eng::GameObject* hand : hands) {
    std::vector<eng::HingeJoint2D*> joints = hand->getAll<eng::HingeJoint2D>();
    if (joints.size() < 2) {
      eng::log::error("GameEnd: hand \"{}\" needs two hinges, has {}", hand->name(), joints.size());
      continue;
    }
    table.push_back(joints[0]);
    shoulder.push_back(joints[1]);
  }
}

void GameEnd::start() {
  collectJoints(playerBlueHands, bluetableJoints, blueshoulderJoints);
  collectJoints(playerOrangeHands, OrangetableJoints, OrangeshoulderJoints);
  value = 0;
  isOver = false;
  isOver1 = false;
  StringValues::OrangeWin = false;
  StringValues::BlueWin = false;
}

void GameEnd::onTriggerEnter2D(eng::Collider2D& other) {
  const std::string& name = other.gameObject().name();
  if (contains(name, nameforsound) && !wasPlayedLeft) {
    wasPlayedLeft = true;
    // The other zone decided the round: the winner hops on every later entry here.
    if (isOver && !isOver1) {
      if (value == kOrangeWon) right->ChangeDir();
      if (value == kBlueWon) left->ChangeDir();
    }
    if (!CanvasScript::playerScored) playSound(SoundManager::kZoneEntry);
  }
  if (CanvasScript::playerScored) return;

  if (nameToCompare == "Blue" && contains(name, "Blue")) {
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("Orange Wins");
    StringValues::BlueWin = false;
    StringValues::OrangeWin = true;
    releaseGrip();
    CanvasScript::playerScored = true;
    left->LossAnimation();
    playSound(SoundManager::kRoundDecided);
    invoke("PlayWinSound", 1.0);
    right->WinnAnimation();
    decided(kOrangeWon);
  } else if (nameToCompare == "Orange" && contains(name, "Orange")) {
    eng::log::debug("Blue Wins");
    StringValues::OrangeWin = false;
    StringValues::BlueWin = true;
    releaseGrip();
    CanvasScript::playerScored = true;
    decided(kBlueWon);
    playSound(SoundManager::kRoundDecided);
    invoke("PlayWinSound", 1.0);
    right->LossAnimation();
    left->WinnAnimation();
  } else {
    return;
  }
  lightUp(other);
  engine().time().setTimeScale(kSlowMotion);
}

// The zone takes its lit picture; it and the part that crossed (with the far twin drawn from it)
// flash until the scene reloads.
void GameEnd::lightUp(eng::Collider2D& crossed) {
  if (zoneMark) {
    if (!zoneLitPicture.empty()) zoneMark->setTexture(zoneLitPicture);
    lit_.push_back(zoneMark);
  }
  for (eng::SpriteRenderer* sprite : crossed.gameObject().getInChildren<eng::SpriteRenderer>()) lit_.push_back(sprite);
}

void GameEnd::update() {
  if (lit_.empty()) return;
  const bool bright = std::fmod(engine().time().realTime() * kFlashesPerSecond, 1.0) < 0.5;
  for (eng::SpriteRenderer* sprite : lit_) sprite->tint = bright ? kLit : eng::Color{};
}

void GameEnd::decided(int winner) {
  value = winner;
  isOver = true;
  isOver1 = true;
}

void GameEnd::onTriggerExit2D(eng::Collider2D& other) {
  if (!contains(other.gameObject().name(), nameforsound)) return;
  wasPlayedLeft = false;
  if (isOver && !isOver1) {
    if (value == kOrangeWon) right->NeedChangeDir();
    if (value == kBlueWon) left->NeedChangeDir();
  }
}

void GameEnd::releaseGrip() {
  for (auto* joints : {&bluetableJoints, &OrangetableJoints})
    for (eng::HingeJoint2D* joint : *joints) joint->setEnabled(false);
  for (auto* joints : {&blueshoulderJoints, &OrangeshoulderJoints})
    for (eng::HingeJoint2D* joint : *joints) joint->setUseMotor(false);
}

void GameEnd::PlayWinSound() {
  playSound(SoundManager::kFirstWin + engine().random().intBetween(0, SoundManager::kWinSounds - 1));
}

namespace {
const eng::StateFields kState{
    {"GameEnd.isOver", &GameEnd::isOver},
    {"GameEnd.value", &GameEnd::value},
};
}  // namespace
