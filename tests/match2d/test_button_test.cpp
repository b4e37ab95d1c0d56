// The button handlers, the computer's mirror answers to the person's moves, and the computer
// opponent's bursts, in tiny scenes that hold only the buttons object.
#include "match2d/test_button.h"
#include "common/selections.h"
#include "common/string_values.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "match2d/canvas_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kEps = 1e-6;

// "OneTest" stands for a one-player match scene by its name, "TwoTest" for a two-player one.
void registerButtonScenes() {
  static const auto build = [](eng::Engine& e) { e.createObject("Buttons").add<testButton>(); };
  static const eng::SceneRegistration one("OneTest", 100, build);
  static const eng::SceneRegistration two("TwoTest", 101, build);
}

// A change of the blue flag seen at the end of a frame, at that frame's game time.
struct Edge {
  double time;
  bool pressed;
};

class ButtonScene {
 public:
  explicit ButtonScene(const std::string& scene, std::uint64_t seed = 1) : e(seed) {
    registerButtonScenes();
    e.loadSceneNow(scene);
    buttons = e.find("Buttons")->get<testButton>();
  }

  // The first frame: testButton starts (and, in a one-player scene, so does the computer).
  void begin() { e.frame(kFrame); }

  double now() { return e.time().gameTime(); }
  // Game time of one frame at the current time scale: how late a due change can be seen.
  double frameGameTime() { return kFrame * e.time().timeScale(); }

  // Frames of 1/60 s until this much game time has passed (the time scale must not be 0).
  std::vector<Edge> run(double gameSeconds) {
    std::vector<Edge> edges;
    const double end = now() + gameSeconds;
    bool last = testButton::isButtonPressedBlue;
    while (now() < end - kEps) {
      e.frame(kFrame);
      if (testButton::isButtonPressedBlue != last) edges.push_back({now(), testButton::isButtonPressedBlue});
      last = testButton::isButtonPressedBlue;
    }
    return edges;
  }

  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) e.frame(kFrame);
  }

  // Runs until the blue flag changes or the time is up; returns the game time it took, or -1.
  double timeUntilBlueChanges(double atMost) {
    const double from = now();
    const bool before = testButton::isButtonPressedBlue;
    while (now() < from + atMost - kEps) {
      e.frame(kFrame);
      if (testButton::isButtonPressedBlue != before) return now() - from;
    }
    return -1.0;
  }

  eng::Engine e;
  testButton* buttons = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Start

class TestButtonStart : public ::testing::TestWithParam<const char*> {};

TEST_P(TestButtonStart, DropsButtonsHeldAcrossTheReloadAndPlaysAtNormalSpeed) {
  ButtonScene s(GetParam());
  testButton::isButtonPressedBlue = true;
  testButton::isButtonPressedOrange = true;
  s.e.time().setTimeScale(0.4f);
  s.begin();
  EXPECT_FALSE(testButton::isButtonPressedBlue);
  EXPECT_FALSE(testButton::isButtonPressedOrange);
  EXPECT_FLOAT_EQ(s.e.time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TestButtonStart, ::testing::Values("OneTest", "TwoTest"));

// ---------------------------------------------------------------------------------------------
// Handlers

struct MirrorCase {
  const char* scene;
  bool playerOne;
  bool mirrors;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.scene << (c.playerOne ? " playerOne" : ""); }

class TestButtonMirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(TestButtonMirror, OrangeMovesAreAnsweredWithTheOppositeBlueMoveOnlyInAOnePlayerMatch) {
  const MirrorCase& c = GetParam();
  PlayerOneFlowScript::playerOne = c.playerOne;
  ButtonScene s(c.scene);
  s.begin();  // the banner stays up, so a computer opponent would not touch blue
  testButton::isButtonPressedBlue = true;

  for (int move = 0; move < 8; ++move) {
    SCOPED_TRACE("move " + std::to_string(move));
    const bool press = move % 2 == 0;
    const bool blueBefore = testButton::isButtonPressedBlue;
    s.buttons->call(press ? "OnOrangeButtonPressed" : "OnOrangeButtonReleased");
    EXPECT_EQ(testButton::isButtonPressedOrange, press);
    EXPECT_EQ(testButton::isButtonPressedBlue, blueBefore) << "the answer comes later, not at once";

    const double answeredAfter = s.timeUntilBlueChanges(0.5);
    if (!c.mirrors) {
      EXPECT_LT(answeredAfter, 0.0);
      continue;
    }
    EXPECT_EQ(testButton::isButtonPressedBlue, !press);
    EXPECT_GE(answeredAfter, 0.1 - kEps);
    EXPECT_LE(answeredAfter, 0.2 + s.frameGameTime() + kEps);
    s.run(0.1);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TestButtonMirror,
                         ::testing::Values(MirrorCase{"OneTest", true, true}, MirrorCase{"TwoTest", true, true},
                                           MirrorCase{"OneTest", false, false}, MirrorCase{"TwoTest", false, false}));

TEST(TestButtonHandlers, BlueButtonsSetTheirFlagAndNothingElse) {
  PlayerOneFlowScript::playerOne = true;
  ButtonScene s("TwoTest");
  s.begin();
  testButton::isButtonPressedOrange = true;
  s.buttons->call("OnBlueButtonPressed");
  EXPECT_TRUE(testButton::isButtonPressedBlue);
  s.run(0.5);
  s.buttons->call("OnBlueButtonReleased");
  EXPECT_FALSE(testButton::isButtonPressedBlue);
  s.run(0.5);
  EXPECT_FALSE(testButton::isButtonPressedBlue);
  EXPECT_TRUE(testButton::isButtonPressedOrange);
}

// Pressing and releasing orange 0.05 s apart schedules a blue release and a blue press whose
// due times may fall either way round; the flag must follow them in due-time order. The seeds
// are picked so that both orders occur.
struct QuickTapCase {
  std::uint64_t seed;
  bool endsPressed;
};

void PrintTo(const QuickTapCase& c, std::ostream* os) { *os << "seed " << c.seed; }

class TestButtonQuickTap : public ::testing::TestWithParam<QuickTapCase> {};

TEST_P(TestButtonQuickTap, BothAnswersRunInTheOrderOfTheirDueTimes) {
  const QuickTapCase& c = GetParam();
  PlayerOneFlowScript::playerOne = true;
  ButtonScene s("TwoTest", c.seed);  // no computer opponent drawing from the random source
  s.begin();

  eng::Random predict = s.e.random();
  const double releaseDue = s.now() + predict.floatBetween(0.1f, 0.2f);
  s.buttons->call("OnOrangeButtonPressed");
  s.runFrames(3);
  const double pressDue = s.now() + predict.floatBetween(0.1f, 0.2f);
  s.buttons->call("OnOrangeButtonReleased");
  ASSERT_EQ(pressDue > releaseDue, c.endsPressed) << "the case no longer covers the order it names";

  // Frame by frame, the flag holds whichever answer fell due last so far.
  while (s.now() < pressDue + 0.1) {
    s.runFrames(1);
    const double t = s.now() + kEps;
    bool expected = false;
    if (t >= releaseDue && t >= pressDue)
      expected = pressDue > releaseDue;
    else if (t >= pressDue)
      expected = true;
    ASSERT_EQ(testButton::isButtonPressedBlue, expected) << "at " << t;
  }
  EXPECT_EQ(testButton::isButtonPressedBlue, c.endsPressed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TestButtonQuickTap,
                         ::testing::Values(QuickTapCase{1, true}, QuickTapCase{2, true}, QuickTapCase{5, false},
                                           QuickTapCase{14, false}));

TEST(TestButtonHandlers, AnswersWaitOnGameTimeAndStandStillAtTimeScaleZero) {
  PlayerOneFlowScript::playerOne = true;
  ButtonScene s("TwoTest");
  s.begin();
  s.e.time().setTimeScale(0.0f);  // paused
  s.buttons->call("OnOrangeButtonReleased");
  s.runFrames(180);
  EXPECT_FALSE(testButton::isButtonPressedBlue);

  s.e.time().setTimeScale(1.0f);
  const double answeredAfter = s.timeUntilBlueChanges(0.5);
  EXPECT_TRUE(testButton::isButtonPressedBlue);
  EXPECT_GE(answeredAfter, 0.1 - kEps);
  EXPECT_LE(answeredAfter, 0.2 + s.frameGameTime() + kEps);
}

// ---------------------------------------------------------------------------------------------
// Computer opponent

struct ComputerCase {
  const char* scene;
  bool plays;
};

void PrintTo(const ComputerCase& c, std::ostream* os) { *os << c.scene; }

class TestButtonComputer : public ::testing::TestWithParam<ComputerCase> {};

TEST_P(TestButtonComputer, PlaysBlueFromAFifthOfASecondOnlyInAOnePlayerScene) {
  const ComputerCase& c = GetParam();
  StringValues::isStarted = true;
  ButtonScene s(c.scene);
  s.begin();
  const double started = s.now();
  const std::vector<Edge> edges = s.run(5.0);
  if (!c.plays) {
    EXPECT_TRUE(edges.empty());
    return;
  }
  ASSERT_FALSE(edges.empty());
  EXPECT_TRUE(edges.front().pressed);
  EXPECT_GE(edges.front().time - started, 0.2 - kEps);
  EXPECT_LT(edges.front().time - started, 0.2 + s.frameGameTime() + kEps);
}

INSTANTIATE_TEST_SUITE_P(Scenes, TestButtonComputer,
                         ::testing::Values(ComputerCase{"OneTest", true}, ComputerCase{"TwoTest", false}));

TEST(TestButtonComputer, LeavesBlueAloneUntilTheBannerIsDismissed) {
  ButtonScene s("OneTest");
  s.begin();
  testButton::isButtonPressedBlue = true;  // any press-and-release of a burst would clear it
  EXPECT_TRUE(s.run(4.0).empty());

  StringValues::isStarted = true;
  // The idle wait in progress (at most 0.8 s) ends, then a press is held at most 0.4 s.
  const double releasedAfter = s.timeUntilBlueChanges(2.0);
  EXPECT_GT(releasedAfter, 0.0);
  EXPECT_LE(releasedAfter, 0.8 + 0.4 + 2 * s.frameGameTime() + kEps);
  EXPECT_FALSE(testButton::isButtonPressedBlue);
}

TEST(TestButtonComputer, StandsStillAtTimeScaleZero) {
  StringValues::isStarted = true;
  ButtonScene s("OneTest");
  s.begin();
  s.e.time().setTimeScale(0.0f);
  testButton::isButtonPressedBlue = true;
  s.runFrames(180);
  EXPECT_TRUE(testButton::isButtonPressedBlue);

  s.e.time().setTimeScale(1.0f);
  EXPECT_GT(s.timeUntilBlueChanges(1.0), 0.0) << "play goes on once time runs again";
}

// One press of the computer as seen on the blue flag, at frame resolution.
struct Press {
  double hold;
  double gapAfter;  // until the next press; < 0 for the last one seen
  bool quick;
};

std::vector<Press> pressesOf(const std::vector<Edge>& edges, double frame) {
  std::vector<Press> presses;
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2) {
    EXPECT_TRUE(edges[i].pressed);
    const double hold = edges[i + 1].time - edges[i].time;
    const double gap = i + 2 < edges.size() ? edges[i + 2].time - edges[i + 1].time : -1.0;
    presses.push_back({hold, gap, hold < 0.12 + frame + kEps});
  }
  return presses;
}

TEST(TestButtonComputer, PlaysQuickAndSlowBurstsWithTheirOwnHoldsPausesAndLengths) {
  StringValues::isStarted = true;
  ButtonScene s("OneTest", 7);
  s.begin();
  s.e.time().setTimeScale(1.5f);  // a round in play runs fast
  const double d = s.frameGameTime();
  const std::vector<Press> presses = pressesOf(s.run(300.0), d);
  ASSERT_GT(presses.size(), 50u);

  int quickInBurst = 0;  // presses of the quick burst going on
  int slowInRun = 0;     // slow presses since a gap that surely ended a slow burst
  bool sawQuick = false, sawSlow = false;
  for (std::size_t i = 0; i < presses.size(); ++i) {
    const Press& p = presses[i];
    SCOPED_TRACE("press " + std::to_string(i));
    const bool last = p.gapAfter < 0.0;
    if (p.quick) {
      sawQuick = true;
      EXPECT_GE(p.hold, 0.098 - kEps);
      if (slowInRun > 0) {
        EXPECT_GE(slowInRun, 3) << "slow bursts have at least three presses";
      }
      slowInRun = 0;
      ++quickInBurst;
      if (last) continue;
      // Within the burst a quick pause; after its last press a quick pause plus the next wait.
      EXPECT_GE(p.gapAfter, 0.098 - kEps);
      if (p.gapAfter > 0.14 + d + kEps) {
        EXPECT_GE(p.gapAfter, 0.098 + 0.25 - kEps);
        EXPECT_LE(p.gapAfter, 0.14 + 0.8 + 2 * d + kEps);
        EXPECT_GE(quickInBurst, 2);
        EXPECT_LE(quickInBurst, 5);
        quickInBurst = 0;
      }
    } else {
      sawSlow = true;
      EXPECT_GE(p.hold, 0.25 - kEps);
      EXPECT_LE(p.hold, 0.4 + d + kEps);
      EXPECT_EQ(quickInBurst, 0) << "a burst does not change its kind halfway";
      ++slowInRun;
      if (last) continue;
      // A slow pause, possibly followed by the wait before the next burst.
      EXPECT_GE(p.gapAfter, 0.5 - kEps);
      EXPECT_LE(p.gapAfter, 0.8 + 0.8 + 2 * d + kEps);
      // A gap longer than any slow pause can only end a burst.
      if (p.gapAfter > 0.8 + d + kEps) {
        EXPECT_GE(slowInRun, 3) << "slow bursts have at least three presses";
        slowInRun = 0;
      }
    }
  }
  EXPECT_TRUE(sawQuick);
  EXPECT_TRUE(sawSlow);
}

TEST(TestButtonComputer, FinishesABurstEvenWhenTheRoundIsDecidedMidwayThenWaitsForTheBanner) {
  StringValues::isStarted = true;
  ButtonScene s("OneTest", 3);
  s.begin();
  ASSERT_GT(s.timeUntilBlueChanges(1.0), 0.0);
  ASSERT_TRUE(testButton::isButtonPressedBlue);  // the first press of a burst

  // The round is decided, the match is over, and the next scene's banner is up.
  StringValues::BlueWin = true;
  StringValues::GameEnd = true;
  CanvasScript::playerScored = true;
  StringValues::isStarted = false;

  std::vector<Edge> edges = s.run(30.0);
  ASSERT_FALSE(edges.empty());
  int presses = 1;
  for (const Edge& edge : edges) presses += edge.pressed;
  EXPECT_GE(presses, 2) << "the burst went on after the first press";
  EXPECT_LE(presses, 14);
  EXPECT_FALSE(edges.back().pressed);
  EXPECT_LT(edges.back().time, s.now() - 10.0) << "after the burst the computer idles";
}

// The match scene's computer answers a stand held on: it stands up against it, then plays without
// resting until the person sits down again. Stands as short as a rhythm's are left to the mirror.
class StandAnswer : public ::testing::Test {
 protected:
  void SetUp() override {
    StringValues::isStarted = true;
    PlayerOneFlowScript::playerOne = true;
    s.buttons->standAnswer = 0.6f;
    s.buttons->standBackMin = 0.3f;
    s.buttons->standBackMax = 0.6f;
    s.buttons->restMin = 5.0f;  // far longer than any pause within a burst
    s.buttons->restMax = 6.0f;
    s.begin();
    d = s.frameGameTime();
    // Into a rest: released and quiet for longer than any pause of a burst.
    for (int tries = 0; tries < 40; ++tries) {
      const bool released = !testButton::isButtonPressedBlue;
      if (s.timeUntilBlueChanges(1.0) < 0.0 && released) return;
    }
    FAIL() << "the computer never rested";
  }

  ButtonScene s{"OneTest", 11};
  double d = 0.0;
};

TEST_F(StandAnswer, StandsUpAfterSixTenthsThenPlaysWithoutRestUntilThePersonSits) {
  s.buttons->OnOrangeButtonPressed();
  const double stood = s.now();
  const std::vector<Edge> held = s.run(30.0);
  ASSERT_GE(held.size(), 2u);
  EXPECT_TRUE(held[0].pressed);
  EXPECT_GE(held[0].time - stood, 0.6 - kEps);
  EXPECT_LE(held[0].time - stood, 0.6 + d + kEps);
  EXPECT_GE(held[1].time - held[0].time, 0.3 + 0.098 - kEps) << "the stand-back runs into the next burst's press";
  for (std::size_t i = 2; i < held.size(); ++i)
    EXPECT_LE(held[i].time - held[i - 1].time, 0.8 + d + kEps) << "a rest at " << held[i - 1].time - stood;

  s.buttons->OnOrangeButtonReleased();
  const std::vector<Edge> after = s.run(20.0);
  double longestGap = 0.0;
  for (std::size_t i = 1; i < after.size(); ++i) longestGap = std::max(longestGap, after[i].time - after[i - 1].time);
  EXPECT_GE(longestGap, 5.0 - kEps) << "rests again once the person sits";
}

TEST_F(StandAnswer, AShortStandGetsOnlyTheMirrorAnswer) {
  s.buttons->OnOrangeButtonPressed();
  const double stood = s.now();
  EXPECT_TRUE(s.run(0.4).empty()) << "already seated: the mirror's release changes nothing";
  s.buttons->OnOrangeButtonReleased();
  const std::vector<Edge> edges = s.run(2.5);
  ASSERT_EQ(edges.size(), 1u) << "the mirror's press, then the rest goes on";
  EXPECT_TRUE(edges[0].pressed);
  EXPECT_GE(edges[0].time - stood, 0.4 + 0.1 - d - kEps);
  EXPECT_LE(edges[0].time - stood, 0.4 + 0.2 + 2 * d + kEps);
}

}  // namespace
