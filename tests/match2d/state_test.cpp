// The match-wide state: what a fresh launch starts with, and what a new match clears.
#include "common/selections.h"
#include "common/string_values.h"
#include "match2d/canvas_script.h"
#include "match2d/test_button.h"
#include "profile/global_values.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct BoolField {
  const char* name;
  bool* field;
};

struct IntField {
  const char* name;
  int* field;
  int start;
};

const std::vector<BoolField>& matchBools() {
  static const std::vector<BoolField> fields{
      {"StringValues.ContinueGame", &StringValues::ContinueGame},
      {"StringValues.BlueWin", &StringValues::BlueWin},
      {"StringValues.OrangeWin", &StringValues::OrangeWin},
      {"StringValues.GameEnd", &StringValues::GameEnd},
      {"StringValues.blueOnGround", &StringValues::blueOnGround},
      {"StringValues.isStarted", &StringValues::isStarted},
      {"testButton.isButtonPressedBlue", &testButton::isButtonPressedBlue},
      {"testButton.isButtonPressedOrange", &testButton::isButtonPressedOrange},
      {"CanvasScript.StarAdded", &CanvasScript::StarAdded},
      {"CanvasScript.playerScored", &CanvasScript::playerScored},
      {"CanvasScript.gameEnd", &CanvasScript::gameEnd},
      {"CanvasScript.isComingFromHome", &CanvasScript::isComingFromHome},
      {"PlayerOneFlowScript.playerOne", &PlayerOneFlowScript::playerOne},
      {"PlayerOneFlowScript.PlayerTwo", &PlayerOneFlowScript::PlayerTwo},
  };
  return fields;
}

const std::vector<IntField>& matchInts() {
  static const std::vector<IntField> fields{
      {"CanvasScript.BlueWinCount", &CanvasScript::BlueWinCount, 0},
      {"CanvasScript.OrangeWinCount", &CanvasScript::OrangeWinCount, 0},
      {"CanvasScript.matchcount", &CanvasScript::matchcount, 0},
      {"CanvasScript.tempBlueStar", &CanvasScript::tempBlueStar, -1},
      {"CanvasScript.tempOrangeStar", &CanvasScript::tempOrangeStar, -1},
      {"SelectCharacter.playerNumber", &SelectCharacterState::playerNumber, 0},
      {"SelectCharacter.playerTemp", &SelectCharacterState::playerTemp, 0},
      {"SelectArena.arenaNumber", &SelectArenaState::arenaNumber, 0},
      {"SelectTable.tableNumber", &SelectTableState::tableNumber, 0},
  };
  return fields;
}

// What Resetdata clears; everything else in the lists above must come through unchanged.
const std::vector<std::string> kClearedByReset{
    "StringValues.GameEnd",      "StringValues.BlueWin",        "StringValues.OrangeWin", "StringValues.ContinueGame",
    "CanvasScript.BlueWinCount", "CanvasScript.OrangeWinCount", "CanvasScript.StarAdded",
};

bool clearedByReset(const std::string& name) {
  return std::find(kClearedByReset.begin(), kClearedByReset.end(), name) != kClearedByReset.end();
}

// A value no field starts with, so a field that was left alone is told from one that was reset.
int dirtyValue(const IntField& f) { return f.start + 3; }

}  // namespace

TEST(MatchState, AFreshLaunchStartsWithEverythingOffAndNoStarsSeen) {
  for (const BoolField& f : matchBools()) EXPECT_FALSE(*f.field) << f.name;
  for (const IntField& f : matchInts()) EXPECT_EQ(*f.field, f.start) << f.name;
  EXPECT_TRUE(GlobalValues::needachance);
}

TEST(MatchState, ResetdataClearsOutcomeAndScoreButKeepsButtonsBannerAndSelections) {
  for (const BoolField& f : matchBools()) *f.field = true;
  for (const IntField& f : matchInts()) *f.field = dirtyValue(f);
  GlobalValues::needachance = false;

  StringValues::Resetdata();

  for (const BoolField& f : matchBools()) EXPECT_EQ(*f.field, !clearedByReset(f.name)) << f.name;
  for (const IntField& f : matchInts()) EXPECT_EQ(*f.field, clearedByReset(f.name) ? 0 : dirtyValue(f)) << f.name;
  EXPECT_FALSE(GlobalValues::needachance) << "the second-chance offer is not part of a match reset";
}
