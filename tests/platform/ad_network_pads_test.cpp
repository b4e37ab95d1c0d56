// While a rewarded video plays it takes every controller button, as it takes every key: no
// player's button, no pause and no back key reach the game behind it.
#include "platform/ad_network.h"

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"
#include "support/real_pads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(AdNetworkPads, AVideoTakesEveryPadButtonAndNoneReachesTheGame) {
  platform::adNetworkSettings() = {platform::AdNetworkSettings::Mode::Ready, 5.0f, 0.2f};
  eng::Engine engine;
  test::RealPads pads(engine);
  auto frame = [&] { engine.frame(kFrame); };

  // The game: a player's button for every button of any pad, and what it hears of the input.
  eng::GameObject& canvas = engine.createObject("Canvas");
  canvas.add<eng::UiCanvas>();
  eng::GameObject& game = engine.createObject("PlayerButton", &canvas);
  game.transform().localPosition = {640.0f, 360.0f, 0.0f};
  game.add<eng::UiRect>(eng::Vec2{1280.0f, 720.0f});
  game.add<eng::UiImage>();
  std::vector<eng::PadButton> every;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) every.push_back(b);
  every.push_back(eng::kPadTriggerLeft);
  game.add<eng::PadBinding>(eng::kAnyPad, every);
  std::vector<std::string> heard;
  game.add<eng::UiButton>().onPress.push_back([&] { heard.push_back("press"); });

  pads.attach(1);
  frame();
  pads.down(1, SDL_CONTROLLER_BUTTON_Y);
  frame();
  pads.up(1, SDL_CONTROLLER_BUTTON_Y);
  frame();
  ASSERT_EQ(heard, (std::vector<std::string>{"press"})) << "the game hears the pad before the video";
  heard.clear();

  auto& video = platform::RewardBasedVideoAd::instance();
  video.load(platform::AdRequest::Builder().build(), "unit/video");
  for (int i = 0; i < 20; ++i) frame();
  ASSERT_TRUE(video.isLoaded());
  video.show();
  frame();

  const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_X,
                                              SDL_CONTROLLER_BUTTON_Y,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_START,
                                              SDL_CONTROLLER_BUTTON_BACK,
                                              SDL_CONTROLLER_BUTTON_DPAD_UP,
                                              SDL_CONTROLLER_BUTTON_LEFTSTICK};
  for (SDL_GameControllerButton button : buttons) {
    pads.down(1, button);
    frame();
    EXPECT_FALSE(engine.input().pausePressed()) << SDL_GameControllerGetStringForButton(button);
    EXPECT_FALSE(engine.input().backPressed()) << SDL_GameControllerGetStringForButton(button);
    pads.up(1, button);
    frame();
  }
  pads.axis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  frame();
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(engine.find("AdOverlay")->activeInHierarchy()) << "none of them ends the video";

  // East is the back key, which is the video's to take (it asks to skip), never the game's.
  pads.down(1, SDL_CONTROLLER_BUTTON_B);
  frame();
  EXPECT_FALSE(engine.input().backPressed());
  EXPECT_TRUE(heard.empty());
}

}  // namespace
