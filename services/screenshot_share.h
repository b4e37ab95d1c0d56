#pragma once
// Sharing a picture through the phone's share sheet. Pictures are written as PNG files into the
// data folder first: the promotional picture (one given from the assets, or the screen), with
// the game's name and a text ending in a store link, or a time-stamped capture of the screen.
//
// Every file appears under its final name only once it is whole (written aside, then renamed),
// and the share waits for it on real time, at most kShareWaitLimit seconds.
#include "engine/object.h"
#include "engine/routine.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

class ScreenshotShare : public eng::Behaviour {
 public:
  // The promotional picture's file name, and the tail of every time-stamped one. A name that is
  // not a plain file name ("/" or "..") is refused.
  std::string ScreenshotName = "screenshot.png";
  // The store link the promotional text ends with.
  std::string url;

  static constexpr double kShareWaitLimit = 3.0;
  static constexpr double kCheckInterval = 0.05;
  // The clock of the time stamps; tests hold it still.
  static inline std::function<std::chrono::system_clock::time_point()> clock = std::chrono::system_clock::now;

  // Promotional share of a picture of the assets (written from its own pixels), or of the screen
  // when `picture` is empty. The old promotional picture is deleted first; when it cannot be,
  // nothing is shared.
  void ShareScreenshotWithText(const std::string& picture);
  // Captures the screen into "dd-MM-yyyy_HH:mm:ss_<ScreenshotName>" and shares it.
  void Screenshot();
  // Deletes every PNG file directly in the data folder; sub-folders and other files stay.
  void Clear_SavedScreenShots();

 protected:
  ScreenshotShare();
  // The package whose store page the promotional text links to.
  virtual std::string storePackage() const = 0;
  // Shares the file with the promotional text once it exists.
  void sharePromotion(const std::filesystem::path& file);

 private:
  eng::Routine delayedShare(std::filesystem::path file, std::string subject, std::string text);
  void openSheet(const std::filesystem::path& file, const std::string& subject, const std::string& text);
};

// The share the main menu calls; its store link is this game's own.
class ShareUpdated : public ScreenshotShare {
 public:
  ENG_BEHAVIOUR(ShareUpdated)

 protected:
  std::string storePackage() const override;
};

// The second share, only bound to buttons: its store link is another app's, and it can share a
// picture that is already there.
class ShareApp : public ScreenshotShare {
 public:
  ENG_BEHAVIOUR(ShareApp)
  ShareApp();
  // Shares that file with the promotional text and `url` as it stands.
  void ShareScreenshotOnly(const std::filesystem::path& screenShotPath);

 protected:
  std::string storePackage() const override;
};

// What a screenshot's file name starts with at that moment: "dd-MM-yyyy_HH:mm:ss_", local time.
std::string screenshotTimeStamp(std::chrono::system_clock::time_point when);
