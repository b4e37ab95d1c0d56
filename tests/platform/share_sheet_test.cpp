// The desktop share sheet: only a whole PNG picture is shared; the text goes to the clipboard
// and the request to the log, and the last request is remembered either way.
#include "platform/share_sheet.h"

#include "support/log_capture.h"
#include "support/test_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShareSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test::freshTestFolder("knot_sheet");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    ASSERT_EQ(IMG_SavePNG(s, (folder / "whole.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  platform::DesktopShareSheet sheet;
};

TEST_F(ShareSheetTest, AWholePictureIsSharedWithItsTextOnTheClipboardAndInTheLog) {
  test::LogCapture log;
  const fs::path file = folder / "whole.png";
  ASSERT_TRUE(sheet.share({file, "KNOT RUMBLE", "Play it.\nhttps://example.org/?id=a\n"}));
  EXPECT_EQ(sheet.clipboard(), "Play it.\nhttps://example.org/?id=a\n");
  EXPECT_EQ(log.count("info|share file: " + file.string()), 1);
  EXPECT_EQ(log.count("info|share subject: KNOT RUMBLE"), 1);
  EXPECT_EQ(log.count("info|share text: Play it.\\nhttps://example.org/?id=a\\n"), 1);
  ASSERT_TRUE(sheet.lastRequest());
  EXPECT_EQ(sheet.lastRequest()->file, file);
  EXPECT_TRUE(sheet.lastShared());
}

TEST_F(ShareSheetTest, WhatIsNotAWholePngIsNotShared) {
  // The first half of a real PNG is what a share that did not wait for the writer would see.
  std::ifstream whole(folder / "whole.png", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  std::ofstream(folder / "half.png", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(folder / "text.png") << "not a picture";
  fs::create_directories(folder / "folder.png");

  for (const char* name : {"missing.png", "half.png", "text.png", "folder.png"}) {
    SCOPED_TRACE(name);
    test::LogCapture log;
    EXPECT_FALSE(sheet.share({folder / name, "KNOT RUMBLE", "text"}));
    EXPECT_FALSE(sheet.lastShared());
    ASSERT_TRUE(sheet.lastRequest());
    EXPECT_EQ(sheet.lastRequest()->file, folder / name);
    EXPECT_EQ(log.count("info|share subject: KNOT RUMBLE"), 0);
  }
  EXPECT_EQ(sheet.clipboard(), "");
}

}  // namespace
