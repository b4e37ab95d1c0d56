#pragma once
// The match controller: the start banner, a star and a banner per decided round, the restart
// of the round, the final result and the pay-out; the scene's dressing; the in-match menus.
// Its class-wide counters carry the match across the scene reload that starts every round.
#include "common/canvas_script_state.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
class SpriteRenderer;
class UiText;
}  // namespace eng

class CanvasScript : public eng::Behaviour, public CanvasScriptState {
 public:
  ENG_BEHAVIOUR(CanvasScript)

  static constexpr int kRoundsToWin = 5;
  static constexpr int kWinReward = 200;

  // Flow and scoreboard.
  eng::UiText* coinText = nullptr;
  eng::GameObject* WonText = nullptr;
  eng::GameObject* finalWonText = nullptr;
  eng::GameObject* startPanel = nullptr;
  eng::GameObject* playerTable = nullptr;
  eng::Prefab greyStarTemplate, orangeStarTemplate, blueStarTemplate;
  eng::GameObject* blueStars = nullptr;
  eng::GameObject* orangeStars = nullptr;
  eng::GameObject* pauseBTN = nullptr;
  eng::GameObject* OrangeButton = nullptr;
  eng::GameObject* BlueButton = nullptr;
  eng::UiText* WinText = nullptr;
  eng::UiText* CoinText = nullptr;
  std::vector<eng::GameObject*> Stars;
  std::string orangeStarPicture, blueStarPicture;  // the result stars of each side's rounds
  eng::AudioSource* whistleSound = nullptr;
  bool isSingleMode = false;
  std::vector<std::string> allGrats;
  eng::UiText* playerScoreedText = nullptr;
  eng::UiText* playerCongratsText = nullptr;
  eng::UiText* playerScoreedTextOutline = nullptr;  // the banner text whose outline takes the colour
  eng::UiText* roundReasonText = nullptr;           // under the banner: which side was dragged over
  eng::UiText* readyText = nullptr;
  eng::UiText* ClickToPlayText = nullptr;
  eng::Color player1Color, player2Color;

  // Dressing.
  std::vector<std::string> tableSprite;
  eng::SpriteRenderer* tableImg = nullptr;
  std::vector<eng::GameObject*> arenaSprite;
  std::vector<eng::GameObject*> Backgrounds;
  std::vector<eng::Color> player1Colors, player2Colors;
  eng::GameObject* blue = nullptr;
  eng::GameObject* orange = nullptr;
  std::vector<std::string> blueBody, blueArm, blueThigh, blueFoot;
  std::vector<std::string> orangeBody, orangeArm, orangeThigh, orangeFoot;
  std::vector<std::string> blueFist, orangeFist;
  std::vector<eng::SpriteRenderer*> blueMaterial, orangeMaterial;
  float tweenDuration = 1.5f;
  int selectedMaterial = -1;

  // In-match menus.
  eng::GameObject* pausePanel = nullptr;
  eng::GameObject* goHome = nullptr;
  eng::GameObject* watchVidePanel = nullptr;
  eng::GameObject* finalButtons = nullptr;  // the result's own buttons; the offer takes their place
  eng::GameObject* ratepanel = nullptr;

  CanvasScript();
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static int TotalMatchesWon();
  static void setTotalMatchesWon(int value);

  void ShowStart();
  void ShowStartHide();
  void onReadyStart();
  void createStars();
  void destroyStars();
  eng::Routine RetryGame();
  eng::Routine CoinTextAnim();

  void StartColorChange(int materialToChange, eng::Color startColor, eng::Color endColor);
  void OnColorUpdated(eng::Color newColor);
  void SetColor(const std::vector<eng::SpriteRenderer*>& mat, eng::Color col);

  void pauseGame();
  void resume();
  void loadAgain();
  void goToHome();
  void quitgame();
  // The back key (Escape): closes the front-most panel, or pauses the match.
  void goBack();
  void GoHomeEnable();
  void EnableVideoPanel();
  void DisableVideoPanel();
  void WatchVideo();
  void cancelAd();
  void watch();
  void videoAdWatched(bool watched);
  void rateUs();
  void onrateclickyes();
  void onrateclickno();
  void likeUs();

 private:
  void dressTableAndArena();
  void pickColourPair();
  void dressCharacters();
  void dressFists(eng::GameObject* character, const std::string& side, const std::vector<std::string>& pictures,
                  int number);
  void countRound();
  void showRoundBanner(const std::string& scorer, const std::string& loser, eng::Color outline);
  void endMatch();
  void orangeWinsMatch();
  void blueWinsMatch();
  void showResult(int marker, const char* logLine);
  void fillStarRow(eng::GameObject& row, int wins, int lastWins, const eng::Prefab& won);
  void lightFinalStars(std::size_t count, const std::string& picture);
  void clearRoundFlags();
};
