// Game controllers through SDL's own game-controller layer, driven by real virtual joysticks:
// players by the order pads come, hot-plug, which buttons press a player's bound button, focus
// moves by d-pad and stick with a repeat, south, east and Start.
#include "button_scene.h"
#include "support/real_pads.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::vector<eng::PadButton> kPlayerButtons{SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
                                                 SDL_CONTROLLER_BUTTON_LEFTSHOULDER, eng::kPadTriggerRight};

class PadScene : public test::ButtonScene {
 protected:
  PadScene() : pads(engine) {}

  // A player's button on each side, as a match has them.
  void twoSides() {
    constexpr auto play = eng::PadBinding::When::TimeRuns;
    button("Orange", {1100.0f, 600.0f}, {160.0f, 160.0f}).gameObject().add<eng::PadBinding>(0, kPlayerButtons, play);
    button("Blue", {180.0f, 600.0f}, {160.0f, 160.0f}).gameObject().add<eng::PadBinding>(1, kPlayerButtons, play);
  }
  std::vector<int> players() {
    std::vector<int> out;
    for (const eng::PadInfo& pad : engine.input().pads()) out.push_back(pad.player);
    return out;
  }
  void tap(int pad, SDL_GameControllerButton b) {
    pads.down(pad, b);
    frame();
    pads.up(pad, b);
    frame();
  }

  test::RealPads pads;
};

TEST_F(PadScene, PadsArePlayersInTheOrderTheyCameAndAReturningPadTakesTheFreeSide) {
  pads.attach(1);
  pads.attach(2);
  frame();
  EXPECT_EQ(players(), (std::vector<int>{0, 1}));
  EXPECT_EQ(input().playersPlugged(), (std::vector<int>{0, 1}));
  ASSERT_EQ(input().pads().size(), 2u);
  EXPECT_EQ(input().pads()[0].name, "Virtual pad 1") << "the name comes from SDL's controller";

  pads.detach(1);
  frame();
  EXPECT_EQ(input().playersUnplugged(), (std::vector<int>{0}));
  EXPECT_EQ(players(), (std::vector<int>{1}));
  frame();
  EXPECT_TRUE(input().playersUnplugged().empty()) << "told in one frame only";

  pads.attach(3);
  frame();
  EXPECT_EQ(input().playersPlugged(), (std::vector<int>{0})) << "the first player's side was free";
  EXPECT_TRUE(input().padConnected(0));
  EXPECT_TRUE(input().padConnected(1));
}

TEST_F(PadScene, EachPadPressesItsOwnPlayersButtonAndALonePadPlaysTheFirstPlayers) {
  twoSides();
  pads.attach(1);
  pads.attach(2);
  frame();
  tap(1, SDL_CONTROLLER_BUTTON_A);
  tap(2, SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Orange:press", "Orange:release", "Orange:click", "Blue:press",
                                                     "Blue:release", "Blue:click"}));

  // One person alone: the blue button gone, the second pad plays orange.
  engine.find("Blue")->setActive(false);
  frame();
  tap(2, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Orange:press", "Orange:release", "Orange:click"}));

  // A pad pulled out while it holds lets go.
  pads.down(1, SDL_CONTROLLER_BUTTON_A);
  frame();
  pads.detach(1);
  frame();
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Orange:press", "Orange:release", "Orange:click"}));
}

TEST_F(PadScene, WhileTheGameStandsStillThePlayersButtonsWorkThePanelInstead) {
  twoSides();
  input().setFocus(button("resume", {640.0f, 300.0f}, {300.0f, 80.0f}));
  pads.attach(1);
  frame();
  engine.time().setTimeScale(0.0f);
  tap(1, SDL_CONTROLLER_BUTTON_A);
  tap(1, SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"resume:press", "resume:release", "resume:click"}))
      << "south presses the focus; the other buttons do nothing";
  engine.time().setTimeScale(1.0f);
  tap(1, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Orange:press", "Orange:release", "Orange:click"}));
}

// An overlay that owns the screen hears a player's button as a key with no name, so any button
// puts it away; the focus buttons still work the overlay and Start does not pause under it.
TEST_F(PadScene, WhileKeysAreGrabbedAPlayersButtonReachesTheOverlayAndPressesNothingBelow) {
  twoSides();
  input().setFocus(button("skip", {640.0f, 300.0f}, {300.0f, 80.0f}));
  pads.attach(1);
  frame();
  std::vector<SDL_Keycode> grabbed;
  input().grabKeys([&](SDL_Keycode key) { grabbed.push_back(key); });
  tap(1, SDL_CONTROLLER_BUTTON_X);
  tap(1, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  pads.axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frame();
  pads.axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  frame();
  tap(1, SDL_CONTROLLER_BUTTON_B);
  tap(1, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(input().pausePressed());
  tap(1, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(grabbed, (std::vector<SDL_Keycode>{SDLK_UNKNOWN, SDLK_UNKNOWN, SDLK_UNKNOWN, SDLK_ESCAPE}));
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"skip:press", "skip:release", "skip:click"}))
      << "no player's button below the overlay";

  input().releaseKeys();
  tap(1, SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(grabbed.size(), 4u);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"Orange:press", "Orange:release", "Orange:click"}));
}

TEST_F(PadScene, ATriggerIsAButtonPastHalfTravelOnly) {
  twoSides();
  pads.attach(1);
  frame();
  struct Case {
    int value;
    bool held;
  };
  for (const Case c : {Case{8000, false}, Case{16000, false}, Case{17000, true}, Case{32767, true}, Case{9000, false},
                       Case{0, false}}) {
    pads.axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.value);
    frame();
    EXPECT_EQ(engine.find("Orange")->get<eng::UiButton>()->isPressed(), c.held) << "trigger at " << c.value;
  }
}

TEST_F(PadScene, DpadAndStickMoveTheFocusWithARepeatWhileHeldSouthPressesEastIsBackStartPauses) {
  for (int i = 0; i < 6; ++i) button("B" + std::to_string(i), {140.0f + 200.0f * i, 200.0f}, {120.0f, 80.0f});
  pads.attach(1);
  frame();
  auto focus = [&] { return input().focusedButton()->gameObject().name(); };
  ASSERT_EQ(focus(), "B0");

  tap(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(focus(), "B1") << "one step for a short press";

  // Held: a step at once, none for 0.4 s, then one every 0.12 s.
  pads.down(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  frame();
  EXPECT_EQ(focus(), "B2");
  for (int i = 0; i < 20; ++i) frame();  // 0.33 s
  EXPECT_EQ(focus(), "B2");
  for (int i = 0; i < 12; ++i) frame();  // 0.53 s: the first repeat
  EXPECT_EQ(focus(), "B3");
  for (int i = 0; i < 8; ++i) frame();  // 0.67 s: the second
  EXPECT_EQ(focus(), "B4");
  pads.up(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(focus(), "B4");

  // The stick: nothing inside the dead zone, a step once past it, none while it wavers.
  pads.axis(1, SDL_CONTROLLER_AXIS_LEFTX, -9000);
  frame();
  EXPECT_EQ(focus(), "B4");
  pads.axis(1, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  frame();
  EXPECT_EQ(focus(), "B3");
  pads.axis(1, SDL_CONTROLLER_AXIS_LEFTX, -12000);
  frame();
  pads.axis(1, SDL_CONTROLLER_AXIS_LEFTX, 0);
  frame();
  EXPECT_EQ(focus(), "B3");

  takeJournal();
  tap(1, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(takeJournal(), (std::vector<std::string>{"B3:press", "B3:release", "B3:click"}));

  pads.down(1, SDL_CONTROLLER_BUTTON_B);
  frame();
  EXPECT_TRUE(input().backPressed()) << "east is the back key";
  pads.up(1, SDL_CONTROLLER_BUTTON_B);
  pads.down(1, SDL_CONTROLLER_BUTTON_START);
  frame();
  EXPECT_TRUE(input().pausePressed());
  EXPECT_FALSE(input().backPressed());
  EXPECT_TRUE(takeJournal().empty()) << "Start presses no button";
}

}  // namespace
