// The match dressed from the menus' choices on the real scenes: arena, table, colour pair and
// character pictures; and the shadow and the crowd in tiny scenes of their own.
#include "engine/render2d.h"
#include "match2d/match_dressing.h"
#include "match_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using match_test::MatchRun;

class MatchDressing : public ::testing::Test {
 protected:
  void SetUp() override { match_test::freshMatchState(); }
};

std::vector<int> shownArenas(const MatchRun& m) {
  std::vector<int> shown;
  const eng::GameObject& halls = *m.find("Arenas");
  for (std::size_t i = 0; i < halls.childCount(); ++i)
    if (halls.child(i)->activeSelf()) shown.push_back(static_cast<int>(i));
  return shown;
}

std::string picture(const MatchRun& m, const std::string& character, std::size_t child) {
  return m.find(character)->child(child)->get<eng::SpriteRenderer>()->texture();
}

std::string characterPicture(const std::string& side, int number, const std::string& part) {
  return "characters/" + side + "_" + std::to_string(number) + "_" + part + ".png";
}

// Children 0 to 4 in the order the dressing fills them. Child 3 of each is the far arm, which
// draws the near arm's picture whatever it is given, so it is left out.
void expectDressed(const MatchRun& m, int blue, int orange) {
  const char* blueParts[] = {"boot", "leg", "body", nullptr, "arm"};
  const char* orangeParts[] = {"boot", "leg", "arm", nullptr, "body"};
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("child " + std::to_string(k));
    if (!blueParts[k]) continue;
    EXPECT_EQ(picture(m, "Blue", k), characterPicture("blue", blue, blueParts[k]));
    EXPECT_EQ(picture(m, "Orange", k), characterPicture("orange", orange, orangeParts[k]));
  }
  // The fists sit on the hands, below the five children.
  for (const char* which : {"Near", "Far"}) {
    SCOPED_TRACE(which);
    EXPECT_EQ(m.find(std::string("BlueFist") + which)->get<eng::SpriteRenderer>()->texture(),
              characterPicture("blue", blue, "hand"));
    EXPECT_EQ(m.find(std::string("OrangeFist") + which)->get<eng::SpriteRenderer>()->texture(),
              characterPicture("orange", orange, "hand"));
  }
}

// The number in "characters/blue_N_body.png".
int blueCharacter(const MatchRun& m) {
  const std::string body = picture(m, "Blue", 2);
  return std::stoi(body.substr(std::string("characters/blue_").size()));
}

TEST_F(MatchDressing, OnlyTheChosenArenaIsShownAndAnUnknownOneShowsNone) {
  struct Case {
    int arena;
    std::vector<int> shown;
  };
  for (const Case& c : {Case{0, {0}}, Case{4, {4}}, Case{6, {6}}, Case{7, {}}, Case{-1, {}}}) {
    SCOPED_TRACE(c.arena);
    match_test::freshMatchState();
    SelectArenaState::arenaNumber = c.arena;
    MatchRun m("OnePlayer");
    EXPECT_EQ(shownArenas(m), c.shown);
  }
}

TEST_F(MatchDressing, TheTableShowsThePictureOfTheChosenTable) {
  struct Case {
    int table;
    const char* picture;
  };
  for (const Case& c : {Case{0, "tables/table_0.png"}, Case{3, "tables/table_3.png"}, Case{6, "tables/table_6.png"},
                        Case{7, "tables/table_0.png"}}) {
    SCOPED_TRACE(c.table);
    match_test::freshMatchState();
    SelectTableState::tableNumber = c.table;
    MatchRun m("TwoPlayer");
    EXPECT_EQ(m.find("Table")->get<eng::SpriteRenderer>()->texture(), c.picture);
  }
}

TEST_F(MatchDressing, TheColourPairComesFromOneIndexOfBothListsAndEveryHallHasOne) {
  MatchRun m("OnePlayer");
  const CanvasScript& first = m.controller();
  ASSERT_EQ(first.Backgrounds.size(), first.arenaSprite.size());
  ASSERT_GE(first.player1Colors.size(), first.Backgrounds.size());
  ASSERT_GE(first.player2Colors.size(), first.Backgrounds.size());
  std::set<std::size_t> pairs;
  for (int load = 0; load < 60; ++load) {
    const CanvasScript& c = m.controller();
    const auto blue = std::find(c.player1Colors.begin(), c.player1Colors.end(), c.player1Color);
    ASSERT_NE(blue, c.player1Colors.end());
    const auto index = static_cast<std::size_t>(blue - c.player1Colors.begin());
    ASSERT_LT(index, c.Backgrounds.size());
    EXPECT_EQ(c.player2Color, c.player2Colors[index]) << "pair " << index;
    pairs.insert(index);
    m.engine.loadSceneNow("OnePlayer");
    m.frame();
  }
  EXPECT_EQ(pairs.size(), m.controller().Backgrounds.size()) << "drawn afresh on every load, each pair in turn";
}

TEST_F(MatchDressing, TwoPlayersSeeTheirOwnPicksOnTheirSides) {
  struct Case {
    int firstPick;   // player 1, orange
    int secondPick;  // player 2, blue
  };
  for (const Case& c : {Case{2, 5}, Case{7, 0}, Case{0, 0}}) {
    SCOPED_TRACE(std::to_string(c.firstPick) + " / " + std::to_string(c.secondPick));
    match_test::freshMatchState();
    SelectCharacterState::playerTemp = c.firstPick;
    SelectCharacterState::playerNumber = c.secondPick;
    MatchRun m("TwoPlayer");
    expectDressed(m, c.secondPick, c.firstPick);
  }
}

TEST_F(MatchDressing, TheComputerTakesAnyOfTwelveCharactersAfreshOnEveryLoad) {
  SelectCharacterState::playerNumber = 6;
  SelectCharacterState::playerTemp = 3;
  MatchRun m("OnePlayer");
  std::set<int> computer;
  for (int load = 0; load < 40; ++load) {
    const int blue = blueCharacter(m);
    ASSERT_GE(blue, 0);
    ASSERT_LE(blue, 11);
    expectDressed(m, blue, 6);
    computer.insert(blue);
    m.engine.loadSceneNow("OnePlayer");
    m.frame();
  }
  EXPECT_GT(computer.size(), 1u);
  EXPECT_GE(*computer.rbegin(), 8) << "also characters the person cannot pick";
}

TEST(GameShadow, FollowsTheBodyAcross76UnitsRightAndKeepsItsOwnHeightAndDepth) {
  eng::Engine e;
  eng::GameObject& body = e.createObject("Body");
  eng::GameObject& shadow = e.createObject("Shadow");
  shadow.transform().localPosition = {3.0f, -0.5f, 2.0f};
  auto& follow = e.createObject("Follower").add<GameShadow>();
  follow.playerBlue = &body;
  follow.blueShadow = &shadow;
  for (float x : {0.0f, -1.25f, 40.0f}) {
    body.transform().localPosition = {x, 9.0f, 4.0f};
    e.frame(match_test::kFrame);
    EXPECT_FLOAT_EQ(shadow.transform().localPosition.x, x + 76.0f);
    EXPECT_FLOAT_EQ(shadow.transform().localPosition.y, -0.5f);
    EXPECT_FLOAT_EQ(shadow.transform().localPosition.z, 2.0f);
  }
}

TEST(Audience, TheCrowdChangesFirstAfterTwoSecondsThenEveryTwelve) {
  eng::Engine e;
  eng::GameObject& crowd = e.createObject("Crowd");
  auto& animator = crowd.add<eng::Animator>();
  crowd.add<Audience>();
  constexpr int kUnset = -1;
  animator.setInteger("animNum", kUnset);
  auto runUntil = [&](double gameTime) {
    while (e.time().gameTime() < gameTime) e.frame(match_test::kFrame);
  };
  for (double due : {2.0, 14.0, 26.0}) {
    SCOPED_TRACE(due);
    runUntil(due - 0.1);
    EXPECT_EQ(animator.getInteger("animNum"), kUnset);
    runUntil(due + 0.1);
    const int mood = animator.getInteger("animNum");
    EXPECT_GE(mood, 0);
    EXPECT_LE(mood, 5);
    animator.setInteger("animNum", kUnset);
  }
}

}  // namespace
