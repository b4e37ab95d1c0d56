// The two process-wide values start as a fresh launch expects and show in the state dump.
#include "profile/global_values.h"

#include "engine/state_registry.h"

#include <gtest/gtest.h>

TEST(GlobalValuesTest, StartValuesAreListedForTheStateDump) {
  EXPECT_EQ(GlobalValues::maxPlayerLimit, 6);
  EXPECT_TRUE(GlobalValues::needachance);

  GlobalValues::needachance = false;
  const auto state = eng::StateRegistry::instance().snapshot();
  EXPECT_EQ(state.at("GlobalValues.maxPlayerLimit"), 6);
  EXPECT_EQ(state.at("GlobalValues.needachance"), false) << "the dump reads the live value";
}
