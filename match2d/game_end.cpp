#include "match2d/game_end.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/render2d.h"
#include "engine/state_registry.h"
#include "match2d/canvas_script.h"
#include "match2d/player_rig.h"
#include "common/string_values.h"
#include "services/sound_manager.h"

#include <cmath>

namespace {

constexpr int kBlueWon = 1;
constexpr int kOrangeWon = -1;
constexpr float kSlowMotion = 0.4f;
constexpr double kPulsesPerSecond = 3.0;  // real time: the slow motion does not slow the flash
const eng::Color kLit = eng::Color::rgb(0xfff27a);

void playSound(int index) {
  if (SoundManager::current) SoundManager::current->Play(index, false);
}

bool contains(const std::string& name, const std::string& part) { return name.find(part) != std::string::npos; }

}  // namespace

GameEnd::GameEnd() { expose("PlayWinSound", [this] { PlayWinSound(); }); }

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

// The crossed part (with its far twin drawn from it) and the zone.
void GameEnd::lightUp(eng::Collider2D& crossed) {
  if (zoneMark) lit_.push_back(zoneMark);
  for (eng::SpriteRenderer* sprite : crossed.gameObject().getInChildren<eng::SpriteRenderer>()) lit_.push_back(sprite);
}

void GameEnd::update() {
  if (lit_.empty()) return;
  const double phase = std::fmod(engine().time().realTime() * kPulsesPerSecond, 1.0);
  const float glow = static_cast<float>(0.5 + 0.5 * std::cos(phase * 2.0 * 3.14159265358979));
  const auto mix = [glow](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * glow);
  };
  const eng::Color white;
  for (eng::SpriteRenderer* sprite : lit_) sprite->tint = {mix(white.r, kLit.r), mix(white.g, kLit.g), mix(white.b, kLit.b), 255};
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
