#include "match3d/scoring_zones.h"

#include "engine/physics3d.h"
#include "match3d/player_control.h"

namespace {

bool underFoot(const eng::Collider3D& collider, const char* foot) {
  const eng::GameObject* parent = collider.gameObject().parent();
  return parent && parent->name() == foot;
}

}  // namespace

void General::onTriggerEnter3D(eng::Collider3D& other) {
  if (!underFoot(other, "rightFootO")) return;
  ++PlayerControl::BlueScore;
  if (player) player->blueScoreMethod();
}

void GeneralScript2::onTriggerEnter3D(eng::Collider3D& other) {
  if (!underFoot(other, "leftFootB")) return;
  ++PlayerControl::orangeScore;
  if (player) player->orangeScoreMethod();
}
