#include "match3d/swap_textures.h"

#include "common/selections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render3d.h"
#include "match3d/player_control.h"

#include <string_view>

void SwapTextures::start() {
  const std::string& name = gameObject().name();
  const bool one = PlayerOneFlowScript::playerOne, two = PlayerOneFlowScript::PlayerTwo;
  if (name == "Player1") {
    if (one) setBodyTexture(computerKit());
    // A trace line, word for word at debug level (see eng::log::debug).
    if (two) eng::log::debug("Player 1 Saga");
  } else if (name == "Player2") {
    if (one) setBodyTexture(SelectCharacterState::playerNumber);
    if (two) eng::log::debug("Player 2 Saga");
  }
}

void SwapTextures::update() {
  const std::string& name = gameObject().name();
  const bool one = PlayerOneFlowScript::playerOne, two = PlayerOneFlowScript::PlayerTwo;
  if (name == "Player1") {
    if (two) setBodyTexture(SelectCharacterState::playerNumber);
  } else if (name == "Player2") {
    if (one)
      setBodyTexture(SelectCharacterState::playerNumber);
    else if (two)
      setBodyTexture(SelectCharacterState::playerTemp);
  } else if (name == "Plane.001" || name == "Cube.035") {
    setSurfaceTexture(SelectArenaState::arenaNumber);
  }
}

// Drawn at a match's first round and kept for its others: the scene is built again every round,
// and the computer changing clothes between rounds reads as another opponent.
int SwapTextures::computerKit() {
  if (PlayerControl::orangeScore == 0 && PlayerControl::BlueScore == 0)
    computerKit_ = engine().random().intBetween(0, 7);
  return computerKit_;
}

const std::string* SwapTextures::texture(int index) {
  if (index >= 0 && index < static_cast<int>(textures.size())) return &textures[index];
  if (!warned_)
    eng::log::error("SwapTextures on \"{}\" has no texture {} ({} listed)", gameObject().name(), index,
                    textures.size());
  warned_ = true;
  return nullptr;
}

void SwapTextures::wear(eng::BoxRenderer3D* renderer, const std::string& picture, const eng::GameObject& where) {
  if (renderer) {
    if (renderer->texture() != picture) renderer->setTexture(picture);
    return;
  }
  if (!warned_)
    eng::log::error("SwapTextures on \"{}\": \"{}\" has no renderer to dress", gameObject().name(), where.name());
  warned_ = true;
}

const std::vector<SwapTextures::Skin>& SwapTextures::skins() {
  if (skinsVersion_ == engine().structureVersion()) return skins_;
  skinsVersion_ = engine().structureVersion();
  skins_.clear();
  for (const auto& part : gameObject().children()) {
    eng::GameObject* skin = part->child(0);
    skins_.push_back({part.get(), skin, skin ? skin->get<eng::BoxRenderer3D>() : nullptr});
  }
  return skins_;
}

void SwapTextures::setBodyTexture(int index) {
  const std::string* picture = texture(index);
  if (!picture) return;
  for (const Skin& s : skins()) {
    if (!s.skin) {
      if (!warned_)
        eng::log::error("SwapTextures on \"{}\": \"{}\" has no child to dress", gameObject().name(), s.part->name());
      warned_ = true;
      continue;
    }
    wear(s.renderer, *picture, *s.skin);
  }
}

void SwapTextures::setSurfaceTexture(int index) {
  if (const std::string* picture = texture(index)) wear(gameObject().get<eng::BoxRenderer3D>(), *picture, gameObject());
}

void KitHead::follow() {
  if (!kit || kit->texture() == worn_) return;
  worn_ = kit->texture();
  constexpr std::string_view kPng = ".png";
  if (!worn_.ends_with(kPng)) return;
  if (auto* look = gameObject().get<eng::BoxRenderer3D>())
    look->setTexture(worn_.substr(0, worn_.size() - kPng.size()) + "_head.png");
}
