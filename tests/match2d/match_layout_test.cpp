// What the match looks like on the 1280 x 720 canvas, on the real scenes: characters large
// enough to read, texts clear of them, each player's labels on that player's side, and the
// toast clear of the continue offer's question.
#include "engine/render2d.h"
#include "match_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using match_test::MatchRun;
using match_test::Side;

struct Span {
  float top = std::numeric_limits<float>::max();
  float bottom = std::numeric_limits<float>::lowest();
};

// The canvas rows a character's pictures cover, through the match camera.
Span onCanvas(const MatchRun& m, const std::string& character) {
  const eng::Camera2D& camera = *eng::Camera2D::active(m.engine);
  Span span;
  for (const eng::SpriteRenderer* sprite : m.find(character)->getInChildren<eng::SpriteRenderer>()) {
    const eng::GameObject& o = sprite->gameObject();
    const eng::Vec2 scale = o.lossyScale();
    const eng::Vec2 half{sprite->size.x * std::fabs(scale.x) / 2.0f, sprite->size.y * std::fabs(scale.y) / 2.0f};
    for (eng::Vec2 corner : {eng::Vec2{-half.x, -half.y}, eng::Vec2{half.x, -half.y}, eng::Vec2{-half.x, half.y},
                             eng::Vec2{half.x, half.y}}) {
      const float y = camera.worldToCanvas(o.position() + corner.rotated(o.rotation())).y;
      span.top = std::min(span.top, y);
      span.bottom = std::max(span.bottom, y);
    }
  }
  return span;
}

class MatchLayout : public ::testing::Test {
 protected:
  void SetUp() override { match_test::freshMatchState(); }
};

TEST_F(MatchLayout, SeatedCharactersStandAQuarterOfTheCanvasHighBelowTheBannerTexts) {
  MatchRun m("OnePlayer");
  m.runGameTime(1.1);
  for (const char* character : {"Blue", "Orange"}) {
    SCOPED_TRACE(character);
    const Span body = onCanvas(m, character);
    EXPECT_GE(body.bottom - body.top, eng::kCanvasHeight / 4.0f);
    EXPECT_LE(body.bottom, eng::kCanvasHeight) << "feet on the canvas";
    for (const char* text : {"HowToPlay", "readyText", "ClickToPlayText"}) {
      const eng::Rect r = eng::canvasRect(*m.find(text));
      EXPECT_LE(r.y + r.h, body.top) << text << " runs across the heads";
    }
  }
}

TEST_F(MatchLayout, InTwoPlayerEachPlayersLabelsStandOnThatPlayersSide) {
  MatchRun m("TwoPlayer");
  m.startPlay();
  const float middle = eng::kCanvasWidth / 2.0f;
  const float blueX = eng::canvasRect(*m.find("BlueButton")).centre().x;
  const float orangeX = eng::canvasRect(*m.find("OrangeButton")).centre().x;
  ASSERT_LT(blueX, middle);
  ASSERT_GT(orangeX, middle);
  int labels = 0;
  for (const eng::UiText* text : m.engine.find("Canvas")->getInChildren<eng::UiText>()) {
    if (!text->gameObject().activeInHierarchy()) continue;
    const bool player1 = text->text().starts_with("P1");
    const bool player2 = text->text().starts_with("P2");
    if (!player1 && !player2) continue;
    ++labels;
    const float x = eng::canvasRect(text->gameObject()).centre().x;
    EXPECT_EQ(x > middle, player1) << text->text() << " at x " << x;  // player 1 plays orange, on the right
  }
  EXPECT_GE(labels, 4) << "a name over each star row and a label over each button";
}

TEST_F(MatchLayout, TheToastSaysTheVideoIsNotReadyClearOfTheOffersQuestion) {
  platform::adNetworkSettings() = {platform::AdNetworkSettings::Mode::Ready, 1.0f, 0.5f};
  CanvasScript::BlueWinCount = 4;
  MatchRun m("OnePlayer");
  m.playRoundWonBy(Side::Blue);
  m.runFor(match_test::kOneGameSecondSlowed + 0.1);
  ASSERT_TRUE(m.shown("watchVidePanel"));
  // The video goes elsewhere while the offer is up; the next one is slow to load.
  platform::adNetworkSettings().loadDelay = 8.0f;
  Ads_Script::current->ads->rewardBasedVideo->show();
  m.frame();
  m.tap("AdClose");
  m.tap("AdSkip");
  m.tap("WatchVideo");
  m.runFor(0.5);
  ASSERT_EQ(m.toastShown(), kNoVideoMessage);
  const eng::Rect toast = eng::canvasRect(*m.find("ToastTimed"));
  const eng::Rect title = eng::canvasRect(*m.find("watchVidePanelTitle"));
  EXPECT_LE(toast.y + toast.h, title.y) << "the toast covers the question";
}

}  // namespace

// A text shrinks into its box: every result line's box stays on the flat of the ribbon, clear of
// the tails (a tenth of the picture on each side), so "YOU WIN THE MATCH!" fits it.
TEST_F(MatchLayout, TheResultWordsStayOnTheRibbon) {
  for (const char* scene : {"OnePlayer", "TwoPlayer"}) {
    SCOPED_TRACE(scene);
    MatchRun m(scene);
    const eng::Rect ribbon = eng::canvasRect(*m.find("ResultRibbon"));
    const float fold = ribbon.w * 0.1f;
    for (const char* marker : {"OrangeWins", "BlueWins"}) {
      const eng::Rect text = eng::canvasRect(*m.find(marker));
      EXPECT_GE(text.x, ribbon.x + fold) << marker;
      EXPECT_LE(text.x + text.w, ribbon.x + ribbon.w - fold) << marker;
    }
  }
}
