#include "match2d/trigger_ground.h"

#include "common/string_values.h"
#include "engine/log.h"
#include "engine/physics2d.h"

void TriggerGround::onTriggerEnter2D(eng::Collider2D& other) {
  const std::string& name = other.gameObject().name();
  if (name == "OLegL_GEO" || name == "OLegR_GEO") {
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("Right: True");
  } else if (name == "BLegL_GEO" || name == "BLegR_GEO") {
    StringValues::blueOnGround = true;
  }
}
