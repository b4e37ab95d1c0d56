#include "match3d/player_control.h"

#include "common/canvas_script_state.h"
#include "common/shown.h"
#include "common/side_names.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "match3d/motor_contol.h"
#include "profile/achievements.h"
#include "profile/global_values.h"
#include "services/ads_script.h"
#include "services/home_script_state.h"

#include <charconv>

namespace {

constexpr std::size_t kResultOnePlayerWin = 0;
constexpr std::size_t kResultOnePlayerLoss = 1;
constexpr std::size_t kResultBlueWins = 2;
constexpr std::size_t kResultOrangeWins = 3;
constexpr std::size_t kResultWinReward = 5;  // the coin reward line, over a one-player win only
constexpr std::size_t kResultOnePlayerOnly = 6;
constexpr std::size_t kFirstDullStar = 4;
constexpr int kRateAfterMatches = 3;

void setText(eng::UiText* text, const std::string& value) {
  if (text) text->setText(value);
}

void play(eng::AudioSource* source) {
  if (source) source->play();
}

void stopIfPlaying(eng::AudioSource* source) {
  if (source && source->isPlaying()) source->stop();
}

// The children of a star row that are still there: a row rebuilt in this frame still lists the
// ones going at its end.
std::vector<eng::GameObject*> liveChildren(eng::GameObject* row) {
  std::vector<eng::GameObject*> out;
  if (!row) return out;
  for (auto& child : row->children())
    if (!child->isDestroyed()) out.push_back(child.get());
  return out;
}

// Gives the first `count` stars of the row the picture; a row with fewer stars gets them all.
void paintStars(eng::GameObject* row, int count, const std::string& picture) {
  const auto stars = liveChildren(row);
  for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i)
    if (auto* image = stars[static_cast<std::size_t>(i)]->get<eng::UiImage>()) image->setTexture(picture);
}

void switchAnimator(eng::GameObject& object, bool on) {
  if (auto* animator = object.get<eng::Animator>()) animator->setEnabled(on);
}

}  // namespace

void focusPanel(eng::GameObject* panel) {
  if (!panel) return;
  const auto buttons = panel->getInChildren<eng::UiButton>();
  if (!buttons.empty()) panel->engine().input().setFocus(*buttons.front());
}

void slidePanel(eng::GameObject* panel, eng::GameObject* placement) {
  if (!panel || !placement) return;
  eng::tweenMove(*panel, placement->position(), PlayerControl::kSlideSeconds, eng::Ease::Spring).ignoreTimeScale();
}

PlayerControl::PlayerControl() {
  expose("OnePlayerMode", [this] { OnePlayerMode(); });
  expose("TwoPlayerMode", [this] { TwoPlayerMode(); });
  expose("ButtonDownAI", [this] { ButtonDownAI(); });
  expose("ButtonUpAI", [this] { ButtonUpAI(); });
  expose("isBallFront", [this] { isBallFront(); });
  expose("ImulseForce", [this] { ImulseForce(); });
  expose("playerOnedown", [this] { playerOnedown(); });
  expose("playerOneUp", [this] { playerOneUp(); });
  expose("playerTwodown", [this] { playerTwodown(); });
  expose("playerTwoUp", [this] { playerTwoUp(); });
  expose("showPause", [this] { showPause(); });
  expose("resume", [this] { resume(); });
  expose("continueGame", [this] { continueGame(); });
  expose("restart", [this] { restart(); });
  expose("home", [this] { home(); });
  expose("GoHomeEnable", [this] { GoHomeEnable(); });
  expose("gobackHomeScene", [this] { gobackHomeScene(); });
  expose("ShowVideoAd", [this] { ShowVideoAd(); });
  expose("RewardVideoAd", [this] { RewardVideoAd(); });
  expose("closePanel", [this] { closePanel(); });
  expose("noThanks", [this] { noThanks(); });
  expose("OpenShopPanel", [this] { OpenShopPanel(); });
  expose("watchAd", [this] { watchAd(); });
  expose("rateUs", [this] { rateUs(); });
  expose("onrateclickyes", [this] { onrateclickyes(); });
  expose("onrateclickno", [this] { onrateclickno(); });
  expose("likeUs", [this] { likeUs(); });
}

// ---- Start of the scene ---------------------------------------------------------------

void PlayerControl::start() {
  destroyStars();
  createStars();
  setShown(gameoverPanel, false);
  setShown(pausePanel, false);
  setShown(AnotherChancePanel, false);
  if (HomeScriptState::arena != 1) {
    HomeScriptState::arena = 0;
    setShown(Arenapanel, false);
  }
  if (ratepanel && CanvasScriptState::matchcount == kRateAfterMatches && engine().settings().getInt("rate", 0) == 0) {
    setShown(ratepanel, true);
    CanvasScriptState::matchcount = 0;
  }
  // One start of the mode per scene, whichever flags are set: each start of the one-player
  // mode would run another computer opponent.
  if (anotherChanceBool) {
    anotherChanceBool = false;
    engine().time().setTimeScale(1.0f);
    const auto stars = liveChildren(orangeDullStars);
    for (std::size_t i = 0; i < stars.size(); ++i) {
      // A trace line, word for word at debug level (see eng::log::debug).
      eng::log::debug("child of Orange stars i : {}", i);
      if (i >= kFirstDullStar)
        if (auto* image = stars[i]->get<eng::UiImage>()) image->setTexture(dullSprite);
    }
    if (orangeScore > 0) --orangeScore;
    blueOrange();
    OnePlayerMode();
  } else if (contineGameCycle || restartGame) {
    if (contineGameCycle) blueOrange();
    if (onePlayerPlaying) {
      OnePlayerMode();
    } else if (twoPlayerPlaying) {
      TwoPlayerMode();
    }
  }
}

void PlayerControl::OnePlayerMode() {
  beginMode(true);
  if (playerType == Player::Left && isSingle) startOpponent();
}

void PlayerControl::TwoPlayerMode() {
  beginMode(false);
  setShown(playerTBtn, true);
}

void PlayerControl::beginMode(bool onePlayer) {
  play(whistleSound);
  stopIfPlaying(bgSound);
  setShown(mainPanel, false);
  setShown(scorePanel, true);
  setShown(controlPanel, true);
  onePlayerPlaying = onePlayer;
  twoPlayerPlaying = !onePlayer;
  // Each side by its one name, as in the 2D match: P1Title over the right (orange) character.
  const SideNames names = SideNames::of(onePlayer);
  setText(P1Title, names.right);
  setText(P2Title, names.left);
  // As in 2D: Space is the one player's key; two players play L and A, each named on its side.
  if (auto* space = playerOneBtn ? playerOneBtn->get<eng::KeyBinding>() : nullptr) space->setEnabled(onePlayer);
  setText(playerOneKey, onePlayer ? "L / SPACE" : "P1: L");
  setText(playerTwoKey, "P2: A");
}

void PlayerControl::update() {
  refreshCoins();
  // A key that goes down and up within one frame still presses and releases.
  const eng::Input& input = engine().input();
  if (input.keyPressed(btnJump)) ButtonPressedDown();
  if (input.keyReleased(btnJump)) ButtonPressedUp();
  // Only the character that holds the panels answers the back key.
  if (pausePanel && input.backPressed()) goBack();
  if (pausePanel && input.pausePressed()) pauseToggle();
}

void PlayerControl::refreshCoins() {
  const std::string coins = std::to_string(Achievements::coins());
  setText(coinText, coins);
  setText(CoinsText, coins);
}

// ---- Points ---------------------------------------------------------------------------

// BlueScore is the right (orange) side's, orangeScore the left (blue) side's: see Side in the scene.
void PlayerControl::blueScoreMethod() {
  scored(BlueScore, "Round Win!", SideNames::of(false).right + " Win!", BlueRedStars, orangeSpr);
}

void PlayerControl::orangeScoreMethod() {
  scored(orangeScore, "Round Lose!", SideNames::of(false).left + " Win!", orangeDullStars, blueSpr);
}

void PlayerControl::scored(int score, const char* onePlayerText, const std::string& twoPlayerText, eng::GameObject* row,
                           const std::string& filled) {
  play(whistleSound);
  setShown(cycleScorePanel, true);
  slidePanel(cycleScorePanel, CycleRoundPos);
  focusPanel(cycleScorePanel);
  if (onePlayerPlaying) {
    setText(cycleText, onePlayerText);
  } else if (twoPlayerPlaying) {
    setText(cycleText, twoPlayerText);
  }
  engine().time().setTimeScale(0.0f);
  if (score >= 1 && score < kPointsToWin) {
    paintStars(row, score, filled);
  } else if (score == kPointsToWin) {
    paintStars(row, kPointsToWin, filled);
    winpanel();
  }
}

// ---- Star rows ------------------------------------------------------------------------

void PlayerControl::destroyStars() {
  for (eng::GameObject* row : {BlueRedStars, orangeDullStars})
    for (eng::GameObject* star : liveChildren(row)) engine().destroy(*star);
}

void PlayerControl::createStars() {
  eng::log::debug("{} {}", tempBlueStar, tempOrangeStar);
  eng::log::debug("{} {}", BlueScore, orangeScore);
  fillRow(BlueRedStars, BlueScore, blueStarTemplate, tempBlueStar);
  fillRow(orangeDullStars, orangeScore, orangeStarTemplate, tempOrangeStar);
  tempBlueStar = BlueScore;
  tempOrangeStar = orangeScore;
}

// Only the stars earned since the last build pop.
void PlayerControl::fillRow(eng::GameObject* row, int score, const eng::Prefab& earned, int lastBuilt) {
  if (!row) return;
  for (int i = 0; i < kPointsToWin; ++i) {
    const bool isEarned = i < score;
    const eng::Prefab& prefab = isEarned ? earned : greyStarTemplate;
    if (!prefab) continue;
    eng::GameObject& star = engine().instantiate(prefab, row);
    if (isEarned) switchAnimator(star, i >= lastBuilt);
    star.transform().localScale = {1.0f, 1.0f};
    star.transform().localPosition.z = 0.0f;
    if (auto* image = star.get<eng::UiImage>()) image->preserveAspect = true;
  }
}

void PlayerControl::blueOrange() {
  if (BlueScore >= 1 && BlueScore <= kPointsToWin) paintStars(BlueRedStars, BlueScore, orangeSpr);
  if (orangeScore >= 1 && orangeScore <= kPointsToWin) paintStars(orangeDullStars, orangeScore, blueSpr);
}

void PlayerControl::rebuildStars() {
  destroyStars();
  createStars();
}

// ---- End of the match -----------------------------------------------------------------

void PlayerControl::animateResultStars(int count) {
  for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i) {
    eng::GameObject* star = Stars[static_cast<std::size_t>(i)];
    if (!star) continue;
    star->setActive(true);
    switchAnimator(*star, true);
  }
}

void PlayerControl::paintResultStars(const std::string& picture) {
  for (eng::GameObject* star : Stars)
    if (auto* image = star ? star->get<eng::UiImage>() : nullptr) image->setTexture(picture);
}

void PlayerControl::winpanel() {
  setText(CoinsText, std::to_string(Achievements::coins()));
  const int all = static_cast<int>(Stars.size());
  if (onePlayerPlaying) {
    if (BlueScore >= kPointsToWin) {
      rebuildStars();
      animateResultStars(all);
    } else {
      animateResultStars(BlueScore);
      rebuildStars();
    }
  } else if (twoPlayerPlaying) {
    // The result's stars in the winner's colour: player 2's row is blue.
    if (orangeScore >= kPointsToWin) paintResultStars(blueSpr);
    animateResultStars(orangeScore > kPointsToWin - 1 || BlueScore >= kPointsToWin ? all : orangeScore);
    rebuildStars();
  } else {
    return;
  }
  gameOver();
}

void PlayerControl::showResultElement(std::size_t index, bool shown) {
  if (!gameoverPanel) return;
  if (eng::GameObject* elements = gameoverPanel->child(0)) setShown(elements->child(index), shown);
}

void PlayerControl::gameOver() {
  setShown(gameoverPanel, true);
  // Nothing left to push or pause: the result and its offer take the screen.
  setShown(controlPanel, false);
  focusPanel(gameoverPanel);
  setShown(cycleScorePanel, false);
  play(whistleSound);
  play(bgSound);
  slidePanel(cycleScorePanel, RightHidePos);
  engine().time().setTimeScale(0.0f);
  if (orangeScore == kPointsToWin) {
    if (onePlayerPlaying) {
      slidePanel(gameoverPanel, GameOverPos);
      showResultElement(kResultOnePlayerLoss, true);
      // Offered only when the video is there to watch: an offer that can only say no is noise.
      const bool videoReady = Ads_Script::current && Ads_Script::current->IsVideoReady();
      if (GlobalValues::needachance && videoReady) openPanel();
    } else {
      orangeScore = 0;
      BlueScore = 0;
      setText(WinTitle, "P2 Win");
      slidePanel(gameoverPanel, GameOverPos);
      showResultElement(kResultOrangeWins, true);
      showResultElement(kResultOnePlayerOnly, false);
    }
  } else if (BlueScore == kPointsToWin) {
    if (onePlayerPlaying) {
      setText(CoinsText, std::to_string(Achievements::coins()));
      slidePanel(gameoverPanel, GameOverPos);
      showResultElement(kResultOnePlayerWin, true);
      showResultElement(kResultWinReward, true);
      Achievements::addCoins(kWinReward);
      startRoutine(CoinTextAnim());
    } else {
      orangeScore = 0;
      BlueScore = 0;
      slidePanel(gameoverPanel, GameOverPos);
      showResultElement(kResultBlueWins, true);
      showResultElement(kResultOnePlayerOnly, false);
      setText(WinTitle, "P1 Wins");
    }
  }
}

// Counts the coin display up to the balance; stops at anything that is not a number.
eng::Routine PlayerControl::CoinTextAnim() {
  co_await eng::endOfFrame();
  if (!CoinsText) co_return;
  const std::string& shown = CoinsText->text();
  int value = 0;
  const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), value);
  if (error != std::errc{} || end != shown.data() + shown.size()) co_return;
  const int total = Achievements::coins();
  if (value >= total) co_return;
  eng::log::debug("inside Coint text {}", CoinsText->gameObject().path());
  CoinsText->setText(std::to_string(value + 1));
  startRoutine(CoinTextAnim());
}

eng::Routine PlayerControl::LateCall() {
  co_await eng::wait(0.5);
  setShown(pausePanel, false);
  setShown(AnotherChancePanel, false);
}

namespace {
const eng::StateFields kState{
    {"PlayerControl.contineGameCycle", &PlayerControl::contineGameCycle},
    {"PlayerControl.anotherChanceBool", &PlayerControl::anotherChanceBool},
    {"PlayerControl.restartGame", &PlayerControl::restartGame},
    {"PlayerControl.onePlayerPlaying", &PlayerControl::onePlayerPlaying},
    {"PlayerControl.twoPlayerPlaying", &PlayerControl::twoPlayerPlaying},
    {"PlayerControl.orangeScore", &PlayerControl::orangeScore},
    {"PlayerControl.BlueScore", &PlayerControl::BlueScore},
    {"PlayerControl.isSingle", &PlayerControl::isSingle},
    {"PlayerControl.tempBlueStar", &PlayerControl::tempBlueStar},
    {"PlayerControl.tempOrangeStar", &PlayerControl::tempOrangeStar},
};
}  // namespace
