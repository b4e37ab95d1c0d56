#pragma once
// The 3D match controller, one per seated character: the match flow and the star rows, the
// character's button, key and computer opponent, and the in-match panels. The scene gives the
// panel and star references to one instance (the one the zones and the selection call); the
// start of the scene runs in every instance. Every round is a fresh load of the scene: the
// score and the mode live in the class-wide fields.
#include "engine/engine.h"
#include "engine/object.h"
#include "match3d/player.h"

#include <SDL_keycode.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class AudioSource;
class Rigidbody3D;
class UiText;
}  // namespace eng
class MotorContol;

class PlayerControl : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(PlayerControl)

  static constexpr int kPointsToWin = 5;
  static constexpr int kWinReward = 200;
  static constexpr int kVideoReward = 100;
  static constexpr float kSlideSeconds = 1.0f;

  static inline bool contineGameCycle = false;
  static inline bool anotherChanceBool = false;
  static inline bool restartGame = false;
  static inline bool onePlayerPlaying = false;
  static inline bool twoPlayerPlaying = false;
  static inline int orangeScore = 0;
  static inline int BlueScore = 0;
  static inline bool isSingle = true;
  static inline int tempBlueStar = -1;
  static inline int tempOrangeStar = -1;

  eng::UiText* coinText = nullptr;
  eng::UiText* CoinsText = nullptr;
  eng::GameObject* AnotherChancePanel = nullptr;
  eng::GameObject* AnotherChanceReadyPanel = nullptr;
  eng::GameObject* shoppanel = nullptr;
  std::string dullSprite;
  eng::UiText* WinTitle = nullptr;
  SDL_Keycode btnJump = SDLK_UNKNOWN;
  MotorContol* UpperRightLegMotor = nullptr;
  MotorContol* LowerRightLegMotor = nullptr;
  MotorContol* LowerRightFootMotor = nullptr;
  eng::GameObject* orangeDullStars = nullptr;
  eng::GameObject* BlueRedStars = nullptr;
  std::string orangeSpr, blueSpr;
  MotorContol* UpperLefttLegMotor = nullptr;
  MotorContol* LowerLeftLegMotor = nullptr;
  MotorContol* LowerLeftFootMotor = nullptr;
  eng::GameObject* Table = nullptr;
  eng::Rigidbody3D* MidRigBody = nullptr;
  float power = 0.0f;
  Player playerType = Player::Right;
  std::uint32_t mask = 0;  // bit n: layer n
  eng::GameObject* controlPanel = nullptr;
  eng::GameObject* scorePanel = nullptr;
  eng::GameObject* mainPanel = nullptr;
  eng::GameObject* pausePanel = nullptr;
  eng::GameObject* goHome = nullptr;  // "LEAVE THE MATCH?", asked by the pause panel's HOME
  eng::GameObject* cycleScorePanel = nullptr;
  eng::GameObject* gameoverPanel = nullptr;
  eng::GameObject* ratepanel = nullptr;
  eng::UiText* cycleText = nullptr;
  eng::GameObject* Arenapanel = nullptr;
  eng::Prefab greyStarTemplate, orangeStarTemplate, blueStarTemplate;
  std::vector<eng::GameObject*> Stars;
  eng::AudioSource* whistleSound = nullptr;
  eng::AudioSource* bgSound = nullptr;
  eng::GameObject* playerTBtn = nullptr;
  eng::GameObject* playerOneBtn = nullptr;  // the person's; Space plays it in one-player only
  eng::UiText* playerOneKey = nullptr;      // the key hints over the two buttons
  eng::UiText* playerTwoKey = nullptr;
  eng::UiText* P1Title = nullptr;
  eng::UiText* P2Title = nullptr;
  eng::GameObject* PausePos = nullptr;
  eng::GameObject* GameOverPos = nullptr;
  eng::GameObject* CycleRoundPos = nullptr;
  eng::GameObject* AnotherChancePanelPos = nullptr;
  eng::GameObject* AnotherChanceReadyPanelPos = nullptr;
  eng::GameObject* LeftHidePos = nullptr;
  eng::GameObject* TopHidePos = nullptr;
  eng::GameObject* RightHidePos = nullptr;
  bool Onetime = true;

  PlayerControl();
  void start() override;
  void update() override;
  void onDestroy() override;

  // Match flow.
  void OnePlayerMode();
  void TwoPlayerMode();
  void blueScoreMethod();
  void orangeScoreMethod();
  void winpanel();
  void gameOver();
  void createStars();
  void destroyStars();
  void blueOrange();
  eng::Routine CoinTextAnim();
  eng::Routine LateCall();

  // The character's button and the computer opponent.
  void ButtonPressedDown();
  void ButtonPressedUp();
  void playerOnedown() { ButtonPressedDown(); }
  void playerOneUp() { ButtonPressedUp(); }
  void playerTwodown() { ButtonPressedDown(); }
  void playerTwoUp() { ButtonPressedUp(); }
  void ButtonDownAI();
  void ButtonUpAI();
  bool isBallFront();
  void ImulseForce();
  bool opponentRunning() const { return opponentStarted_; }

  // Panels.
  void showPause();
  void pauseToggle();
  void resume();
  void continueGame();
  void restart();
  void home();
  // The pause panel's HOME: leaving asks first, as in the 2D match.
  void GoHomeEnable();
  void gobackHomeScene();
  // The phone's back key (Escape): the front-most panel goes; a match in play pauses; otherwise Home.
  void goBack();
  void openPanel();
  void ShowVideoAd();
  void rewardedEvent(bool isdone);
  void RewardVideoAd();
  void anotherChance();
  void anotherChanceStart();
  void closePanel();
  // NO THANKS: the offer closes while the result stays, frozen, with its buttons.
  void noThanks();
  void OpenShopPanel();
  void watchAd();
  void videoAdWatched(bool watched);
  void rateUs();
  void onrateclickyes();
  void onrateclickno();
  void likeUs();

 private:
  std::vector<MotorContol*> legJoints() const;
  void beginMode(bool onePlayer);
  void startOpponent();
  void scored(int score, const char* onePlayerText, const std::string& twoPlayerText, eng::GameObject* row,
              const std::string& filled);
  void fillRow(eng::GameObject* row, int score, const eng::Prefab& earned, int lastBuilt);
  void animateResultStars(int count);
  void paintResultStars(const std::string& picture);
  void rebuildStars();
  void showResultElement(std::size_t index, bool shown);
  void refreshCoins();
  eng::Routine hideOnRealTime(eng::GameObject* panel);

  bool opponentStarted_ = false;
};

// The keyboard focus goes to the panel's first button, so Enter and Space answer it.
void focusPanel(eng::GameObject* panel);
// Moves a panel to the placement over a second with the spring, on real time.
void slidePanel(eng::GameObject* panel, eng::GameObject* placement);
