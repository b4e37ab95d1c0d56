// The state dump names the last picture handed to the share sheet, and whether it went out.
#include "app/state_dump.h"
#include "engine/engine.h"
#include "platform/share_sheet.h"

#include <gtest/gtest.h>

namespace {

TEST(ShareDump, TheLastShareRequestIsInTheDump) {
  platform::setShareSheet(std::make_unique<platform::DesktopShareSheet>());
  eng::Engine engine;
  EXPECT_TRUE(app::stateDump(engine)["share"].is_null());

  platform::shareSheet().share({"/nowhere/screenshot.png", "KNOT RUMBLE", "Play it.\n"});
  const nlohmann::ordered_json share = app::stateDump(engine)["share"];
  EXPECT_EQ(share["file"], "/nowhere/screenshot.png");
  EXPECT_EQ(share["subject"], "KNOT RUMBLE");
  EXPECT_EQ(share["text"], "Play it.\n");
  EXPECT_EQ(share["shared"], false);
}

}  // namespace
