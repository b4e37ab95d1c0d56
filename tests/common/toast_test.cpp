// The toast: fading and timed shows, how they overlap, and the paused game.
#include "common/toast.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;

eng::GameObject& makeCanvas(eng::Engine& e, const std::string& name) {
  eng::GameObject& canvas = e.createObject(name);
  canvas.add<eng::UiCanvas>();
  return canvas;
}

class ToastTest : public ::testing::Test {
 protected:
  ToastTest() : canvas_(makeCanvas(e_, "Canvas")), toast_(buildToast(canvas_)) {
    e_.frame(kFrame);  // wakes the toast
    start_ = e_.time().gameTime();
  }

  // Steps frames until this much game time has passed since the fixture was ready.
  void at(double seconds) {
    while (e_.time().gameTime() < start_ + seconds - 1e-9) e_.frame(kFrame);
  }
  void runReal(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) e_.frame(kFrame);
  }

  bool on() const { return toast_.gameObject().get<eng::Animator>()->getBool("On"); }
  eng::GameObject& timedPanel() const { return *toast_.gameObject().child(0); }
  const std::string& timedText() const { return timedPanel().get<eng::UiText>()->text(); }
  float fadingAlpha() const { return toast_._canvasGroup->alpha; }
  // What the player sees of each pill, groups above it included.
  float fadingSeen() const { return eng::uiAlpha(toast_.toast_Text->gameObject()); }
  float timedSeen() const { return eng::uiAlpha(timedPanel()); }

  eng::Engine e_;
  eng::GameObject& canvas_;
  Toast& toast_;
  double start_ = 0.0;
};

TEST_F(ToastTest, FirstTimedRoutineSwitchesTheSecondMessageOff) {
  toast_.Show("Buy Successfully", 2);
  at(1.0);
  EXPECT_EQ(timedText(), "Buy Successfully");
  toast_.Show("100 Coins Added", 2);
  EXPECT_EQ(timedText(), "100 Coins Added");
  at(1.95);
  EXPECT_TRUE(on());
  EXPECT_EQ(timedSeen(), 1.0f);
  at(2.0);
  EXPECT_FALSE(on());
  at(2.5);
  EXPECT_EQ(timedSeen(), 0.0f);
  at(3.1);
  EXPECT_FALSE(on());
  EXPECT_EQ(timedText(), "100 Coins Added");
}

TEST_F(ToastTest, SecondFadingShowRestartsTheDelay) {
  toast_.Show("Buy Successfully", 1.5f);
  EXPECT_EQ(fadingAlpha(), 1.0f);
  at(1.0);
  toast_.Show("Video not Available. Try later", 1.5f);
  EXPECT_EQ(toast_.toast_Text->text(), "Video not Available. Try later");
  at(2.0);
  EXPECT_EQ(fadingAlpha(), 1.0f);
  at(2.45);
  EXPECT_EQ(fadingAlpha(), 1.0f);
  at(2.55);
  EXPECT_EQ(fadingAlpha(), 0.0f);
  EXPECT_FALSE(toast_.isInvoking("Hide"));
}

TEST_F(ToastTest, TimedShowLeavesTheGroupAloneAndFadingShowLeavesOnAlone) {
  toast_.Show("Buy Successfully", 2);
  runReal(1.0);
  EXPECT_EQ(fadingAlpha(), 0.0f);
  EXPECT_EQ(fadingSeen(), 0.0f);
  EXPECT_EQ(timedSeen(), 1.0f);  // the fading group at 0 does not hide the timed pill
  toast_.Show("Video not Available. Try later", 1.5f);
  EXPECT_TRUE(on());
  at(2.5);
  EXPECT_FALSE(on());
  toast_.Show("Video not Available. Try later", 1.5f);
  runReal(0.5);
  EXPECT_FALSE(on());
  EXPECT_EQ(fadingSeen(), 1.0f);
  EXPECT_EQ(timedSeen(), 0.0f);
}

TEST_F(ToastTest, PausedGameKeepsAShownToastUpUntilItResumes) {
  toast_.Show("Ad Is Not Available Yet", 2);
  toast_.Show("No Ad Available", 1.5f);
  at(0.5);
  e_.time().setTimeScale(0.0f);
  runReal(10.0);
  EXPECT_TRUE(on());
  EXPECT_EQ(fadingAlpha(), 1.0f);
  EXPECT_EQ(timedSeen(), 1.0f);
  e_.time().setTimeScale(1.0f);
  at(1.4);
  EXPECT_EQ(fadingAlpha(), 1.0f);
  at(1.55);
  EXPECT_EQ(fadingAlpha(), 0.0f);
  EXPECT_TRUE(on());
  at(2.05);
  EXPECT_FALSE(on());
}

TEST_F(ToastTest, TimedShowOverAPausedGameStillComesUp) {
  e_.time().setTimeScale(0.0f);
  toast_.Show("No promotional Video Right Now!!!", 2);
  runReal(0.5);
  EXPECT_EQ(timedSeen(), 1.0f);
  EXPECT_EQ(timedPanel().transform().localScale, (eng::Vec2{1.0f, 1.0f}));
  // Still centred on the toast once it has popped in.
  EXPECT_EQ(eng::canvasRect(timedPanel()).centre(), eng::canvasRect(toast_.gameObject()).centre());
  runReal(5.0);
  EXPECT_TRUE(on());
}

// A button where the toast first sits: a message moves off it, and a timed message that comes up
// afterwards comes up on the toast where it now is, not where its pill was last placed.
TEST_F(ToastTest, TimedShowComesUpWhereTheToastWentToKeepAButtonClear) {
  eng::GameObject& button = canvas_.addChild("Play");
  button.transform().localPosition = {640.0f, 240.0f, 0.0f};
  button.add<eng::UiRect>(eng::Vec2{300.0f, 90.0f});
  button.add<eng::UiImage>();
  button.add<eng::UiButton>().onClick.push_back([] {});
  runReal(0.1);
  ASSERT_EQ(e_.input().focusedButton(), button.get<eng::UiButton>());
  const eng::Vec2 firstPlace = eng::canvasRect(toast_.gameObject()).centre();

  toast_.Show("Buy Successfully", 0.5f);
  runReal(1.0);
  const eng::Vec2 moved = eng::canvasRect(toast_.gameObject()).centre();
  EXPECT_NE(moved.y, firstPlace.y) << "the toast left the button clear";
  ASSERT_EQ(timedSeen(), 0.0f);

  toast_.Show("100 Coins Added", 2);
  runReal(0.5);
  EXPECT_EQ(timedSeen(), 1.0f);
  EXPECT_EQ(eng::canvasRect(timedPanel()).centre(), moved);
}

// The longest messages, drawn as the window draws them, keep clear of the pill picture's
// rounded frame on both pills.
TEST(ToastDrawn, ALongMessageStaysInsideThePillsFrame) {
  std::string error;
  const auto display = eng::Display::open({.headless = true}, error);
  ASSERT_TRUE(display) << error;
  eng::Engine e;
  Toast& toast = buildToast(makeCanvas(e, "Canvas"));
  e.frame(kFrame);
  constexpr float kFrameWidth = 24.0f;  // the picture's border and its rounded corners
  for (const std::string message :
       {"CONTROLLER UNPLUGGED: YOU (ORANGE)", "CONTROLLER CONNECTED: P2 (BLUE)", "Video not Available. Try later"}) {
    toast.Show(message, 3);
    toast.Show(message, 3.0f);
    for (const eng::GameObject* pill : {&toast.gameObject(), toast.gameObject().child(0)}) {
      const eng::UiText& text = *pill->get<eng::UiText>();
      ASSERT_EQ(text.text(), message);
      const int size = eng::fittedFontSize(*pill, display->assets());
      const eng::TextImage drawn = display->assets().text(message, {size, text.bold});
      EXPECT_LE(float(drawn.width), pill->get<eng::UiRect>()->size.x - 2.0f * kFrameWidth)
          << message << " on " << pill->name() << " at " << size;
      EXPECT_GE(size, 22) << "no smaller than the HUD's side labels, readable at 1280 x 720";
    }
  }
}

TEST(ToastCreation, RegistersTheLastToastAndFindsItsParts) {
  eng::Engine e;
  Toast& first = buildToast(makeCanvas(e, "Canvas"));
  e.frame(kFrame);
  EXPECT_EQ(Toast::current, &first);
  EXPECT_EQ(first.toast_Text, first.gameObject().get<eng::UiText>());
  EXPECT_EQ(first._canvasGroup, first.gameObject().get<eng::UiGroup>());
  EXPECT_NE(first.toast_Text, first.gameObject().child(0)->get<eng::UiText>());
  EXPECT_EQ(first._canvasGroup->alpha, 0.0f);
  EXPECT_EQ(first.gameObject().name(), "Toast");

  Toast& second = buildToast(makeCanvas(e, "Overlay"));
  e.frame(kFrame);
  EXPECT_EQ(Toast::current, &second);
  EXPECT_EQ(Toast::findInScene(e), &first);
}

}  // namespace
