// A share through the program, headless: the screen is drawn for the capture, the picture lands
// in the data folder, and the state dump names the request.
#include "app/app.h"
#include "common/toast.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/screenshot_share.h"
#include "support/test_folder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

void buildShareButton(eng::Engine& engine) {
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  ShareUpdated& share = engine.createObject("ShareUpdated").add<ShareUpdated>();
  eng::GameObject& button = engine.createObject("ShareScreenshotWithText", &canvas);
  button.transform().localPosition = {640.0f, 360.0f, 0.0f};
  button.add<eng::UiRect>(eng::Vec2{300.0f, 100.0f});
  button.add<eng::UiImage>();
  button.add<eng::UiButton>().bind(share, "ShareScreenshotWithText", eng::ButtonEvent::Click);
  buildToast(canvas);
}

const eng::SceneRegistration kScene{"ShareRunTest", 9301, buildShareButton};

TEST(ShareRun, AScreenShareFromAScriptLandsInTheDataFolderAndInTheDump) {
  const fs::path root = test::freshTestFolder("knot_share_run");
  std::ofstream(root / "share.txt") << "0.2 click ShareScreenshotWithText\n0.6 quit\n";
  std::ostringstream out, err;
  ASSERT_EQ(app::run({"--headless", "--scene", "ShareRunTest", "--script", (root / "share.txt").string(), "--data-dir",
                      (root / "data").string(), "--dump-state", (root / "state.json").string()},
                     out, err),
            0)
      << err.str();

  const fs::path picture = root / "data" / "screenshot.png";
  SDL_Surface* shot = IMG_Load(picture.c_str());
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 1280);
  EXPECT_EQ(shot->h, 720);
  SDL_FreeSurface(shot);

  std::ifstream in(root / "state.json");
  const nlohmann::json state = nlohmann::json::parse(in);
  const nlohmann::json& share = state["share"];
  EXPECT_EQ(share["file"], picture.string());
  EXPECT_EQ(share["subject"], "KNOT RUMBLE");
  EXPECT_EQ(share["shared"], true);
  bool toldWhere = false;
  for (const auto& text : state["texts"])
    toldWhere |= text["name"] == "Toast" && text["text"] == "Picture saved to\n" + picture.string();
  EXPECT_TRUE(toldWhere);
  eng::setDataFolder({});
  fs::remove_all(root);
}

}  // namespace
