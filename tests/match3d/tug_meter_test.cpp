// The 3D match's tug meter on the real "GameScene": it reads the table's travel along the match.
#include "common/tug_meter.h"
#include "engine/physics3d.h"
#include "game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game_test::GameRun;

TEST(TugMeter3D, FollowsTheTableAlongTheMatchToEitherEnd) {
  GameRun m;
  m.startMatch(true);
  ASSERT_TRUE(m.shown("TugMeter"));
  const TugMeter& meter = *m.engine.findComponent<TugMeter>();
  auto& table = *m.find("Table")->get<eng::Rigidbody3D>();
  // The right of the screen is +z; a table gone 0.6 m (as far as it goes when a foot reaches a
  // zone) or more stands at an end. The bodies pull it back a little within the frame.
  constexpr float kReach = 0.6f;
  for (float z : {0.3f, -0.3f, 2.0f, -2.0f}) {
    SCOPED_TRACE(z);
    table.setPosition({0.0f, table.position().y, z});
    m.frame();
    const float expected = std::clamp(m.find("Table")->position3D().z / kReach, -1.0f, 1.0f);
    EXPECT_NEAR(meter.position(), expected, 0.01f);
    EXPECT_GT(meter.position() * z, 0.0f) << "on the side the table went";
    if (std::abs(z) > 1.0f) EXPECT_FLOAT_EQ(std::abs(meter.position()), 1.0f);
    EXPECT_NEAR(m.find("TugMarker")->transform().localPosition.x, meter.position() * meter.halfWidth, 0.5f);
  }
}

}  // namespace
