#include "match2d/canvas_script.h"

#include "common/selections.h"
#include "common/shown.h"
#include "common/side_names.h"
#include "common/string_values.h"
#include "common/toast.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/render2d.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/tween.h"
#include "engine/ui.h"
#include "profile/achievements.h"
#include "profile/global_values.h"
#include "services/ads_script.h"
#include "services/outside_links.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr float kPlaySpeed = 1.5f;
constexpr int kComputerCharacters = 12;
constexpr int kOrangeMarker = 2;  // children of the final panel's first child
constexpr int kBlueMarker = 3;
const eng::Color kLoseRed{230, 40, 40, 255};

// Shows a banner or panel with a pop, on real time so it lands even in slow motion.
void popIn(eng::GameObject* object) {
  if (!object) return;
  object->setActive(true);
  object->transform().localScale = {0.6f, 0.6f};
  eng::tweenScale(*object, {1.0f, 1.0f}, 0.35f, eng::Ease::BackOut).ignoreTimeScale();
}

// The first text on the object or below it, depth first.
eng::UiText* firstText(eng::GameObject* object) {
  if (!object) return nullptr;
  auto texts = object->getInChildren<eng::UiText>();
  return texts.empty() ? nullptr : texts.front();
}

eng::UiText* firstTextAmongChildren(eng::GameObject* object) {
  if (!object) return nullptr;
  for (auto& child : object->children())
    if (eng::UiText* text = firstText(child.get())) return text;
  return nullptr;
}

void switchAnimator(eng::GameObject& object, bool on) {
  if (auto* animator = object.get<eng::Animator>()) animator->setEnabled(on);
}

int shownNumber(const eng::UiText& text) {
  int value = 0;
  const std::string& s = text.text();
  std::from_chars(s.data(), s.data() + s.size(), value);
  return value;
}

}  // namespace

CanvasScript::CanvasScript() {
  expose("ShowStart", [this] { ShowStart(); });
  expose("ShowStartHide", [this] { ShowStartHide(); });
  expose("EnableVideoPanel", [this] { EnableVideoPanel(); });
  expose("pauseGame", [this] { pauseGame(); });
  expose("resume", [this] { resume(); });
  expose("loadAgain", [this] { loadAgain(); });
  expose("goToHome", [this] { goToHome(); });
  expose("quitgame", [this] { quitgame(); });
  expose("GoHomeEnable", [this] { GoHomeEnable(); });
  expose("DisableVideoPanel", [this] { DisableVideoPanel(); });
  expose("WatchVideo", [this] { WatchVideo(); });
  expose("cancelAd", [this] { cancelAd(); });
  expose("rateUs", [this] { rateUs(); });
  expose("onrateclickyes", [this] { onrateclickyes(); });
  expose("onrateclickno", [this] { onrateclickno(); });
  expose("likeUs", [this] { likeUs(); });
}

int CanvasScript::TotalMatchesWon() { return eng::Engine::current().settings().getInt("totalwon", 0); }

void CanvasScript::setTotalMatchesWon(int value) { eng::Engine::current().settings().setInt("totalwon", value); }

// ---- The match flow -------------------------------------------------------------------

void CanvasScript::awake() {
  StringValues::isStarted = false;
  playerScored = false;
  gameEnd = false;
  setShown(startPanel, true);
  setShown(playerTable, true);
  destroyStars();
  createStars();
  StarAdded = false;
  engine().time().setTimeScale(1.0f);
  isSingleMode = engine().activeSceneName().find("One") != std::string::npos;
  dressTableAndArena();
  pickColourPair();
}

void CanvasScript::start() {
  setShown(OrangeButton, false);
  setShown(BlueButton, false);
  if (matchcount == 3 && engine().settings().getInt("rate", 0) == 0) {
    setShown(ratepanel, true);
    matchcount = 0;
  }
  dressCharacters();
  playerCongratsText = firstTextAmongChildren(finalWonText);
  playerScoreedText = firstText(WonText);
  playerScoreedTextOutline = playerScoreedText;
  if (isComingFromHome) {
    // A trace line, word for word at debug level (see eng::log::debug).
    eng::log::debug("commingfromhome");
    isComingFromHome = false;
  } else {
    eng::log::debug("Notcoming form home");
  }
  invoke("ShowStart", 1.0);
}

void CanvasScript::ShowStart() {
  if (readyText) {
    readyText->setText("START!");
    popIn(&readyText->gameObject());
  }
  if (ClickToPlayText) ClickToPlayText->gameObject().setActive(true);
}

void CanvasScript::ShowStartHide() {
  if (readyText) readyText->gameObject().setActive(false);
  if (ClickToPlayText) ClickToPlayText->gameObject().setActive(false);
  if (PlayerOneFlowScript::playerOne) {
    setShown(OrangeButton, true);
  } else if (PlayerOneFlowScript::PlayerTwo) {
    setShown(OrangeButton, true);
    setShown(BlueButton, true);
  }
  onReadyStart();
}

void CanvasScript::onReadyStart() {
  setShown(startPanel, false);
  if (whistleSound) whistleSound->play();
  StringValues::isStarted = true;
}

void CanvasScript::update() {
  eng::Input& input = engine().input();
  if (input.backPressed()) goBack();
  if (input.pausePressed()) isShown(pausePanel) ? resume() : pauseGame();
  // As on a phone when a call comes in: a round in play holds while the window is away.
  if (input.focusLost() && StringValues::isStarted && !isShown(pausePanel)) pauseGame();
  if (coinText) coinText->setText(std::to_string(Achievements::coins()));
  if (!playerScored) engine().time().setTimeScale(kPlaySpeed);
  countRound();
  if ((OrangeWinCount >= kRoundsToWin || BlueWinCount >= kRoundsToWin) && !gameEnd) endMatch();
}

// A controller that goes while a video is up must not be told its outcome.
void CanvasScript::onDestroy() { AdNetworkBridge::VideoDone.unsubscribe(this); }

void CanvasScript::countRound() {
  const int last = kRoundsToWin - 1;
  if (!(StringValues::BlueWin || StringValues::OrangeWin) || StarAdded || BlueWinCount > last || OrangeWinCount > last)
    return;
  // The ribbon names the sides as the scoreboard does, and says who was dragged over.
  const SideNames names = SideNames::of(PlayerOneFlowScript::playerOne);
  if (StringValues::BlueWin) {
    ++BlueWinCount;
    StartColorChange(1, player2Color, player1Color);
    if (BlueWinCount <= last) showRoundBanner(names.left, names.right, player1Color);
  } else {
    ++OrangeWinCount;
    StartColorChange(0, player1Color, player2Color);
    if (OrangeWinCount <= last) showRoundBanner(names.right, names.left, player2Color);
  }
  // The deciding round of the match is counted without a restart; the result follows.
  if (BlueWinCount <= last && OrangeWinCount <= last) {
    startRoutine(RetryGame());
    clearRoundFlags();
    StarAdded = true;
  }
}

void CanvasScript::showRoundBanner(const std::string& scorer, const std::string& loser, eng::Color outline) {
  if (playerScoreedText) playerScoreedText->setText(SideNames::scored(scorer));
  if (roundReasonText) roundReasonText->setText(SideNames::draggedOver(loser));
  if (whistleSound) whistleSound->play();
  if (playerScoreedTextOutline) playerScoreedTextOutline->outlineColor = outline;
  popIn(WonText);
}

void CanvasScript::clearRoundFlags() {
  StringValues::BlueWin = false;
  StringValues::OrangeWin = false;
}

void CanvasScript::endMatch() {
  gameEnd = true;
  if (CoinText) CoinText->setText(std::to_string(Achievements::coins()));
  setShown(pauseBTN, false);
  // The player's buttons would sit over the result and the offer, pressing nothing.
  setShown(OrangeButton, false);
  setShown(BlueButton, false);
  StringValues::GameEnd = true;
  // A word of praise when the losing side took a round or more; never over the person's loss.
  const int loserRounds = std::min(OrangeWinCount, BlueWinCount);
  const bool personLost = isSingleMode && OrangeWinCount < kRoundsToWin;
  if (loserRounds > 0 && !personLost && playerCongratsText && !allGrats.empty())
    playerCongratsText->setText(
        allGrats[static_cast<std::size_t>(engine().random().intBetween(0, static_cast<int>(allGrats.size()) - 1))]);
  OrangeWinCount >= kRoundsToWin ? orangeWinsMatch() : blueWinsMatch();
}

void CanvasScript::orangeWinsMatch() {
  destroyStars();
  createStars();
  lightFinalStars(Stars.size(), orangeStarPicture);
  if (isSingleMode) {
    // Coins, wins and the match count go into the profile in one commit: never one without the others.
    if (TotalMatchesWon() < std::numeric_limits<int>::max()) setTotalMatchesWon(TotalMatchesWon() + 1);
    Achievements::payMatchWin(kWinReward);
    startRoutine(CoinTextAnim());
    if (WinText) WinText->setText("WIN");
    if (Toast::current) Toast::current->Show("200 Coins Added", 2);
  }
  showResult(kOrangeMarker, "FinalWin Text at 493");
}

void CanvasScript::blueWinsMatch() {
  lightFinalStars(static_cast<std::size_t>(std::max(OrangeWinCount, 0)), orangeStarPicture);
  destroyStars();
  createStars();
  if (isSingleMode) {
    showResult(kBlueMarker, "FinalWin Text at 525");
    if (WinText) {
      WinText->setText("LOSE");
      WinText->color = kLoseRed;
      if (eng::GameObject* box = WinText->gameObject().parent())
        if (eng::UiText* label = firstText(box->child(0))) label->color = kLoseRed;
    }
    // Offered only when the video is there to watch, and at once, in the place of the result's
    // buttons: an offer arriving later would come over a result the player is already using.
    if (GlobalValues::needachance && Ads_Script::current && Ads_Script::current->IsVideoReady()) {
      GlobalValues::needachance = false;
      setShown(finalButtons, false);
      invoke("EnableVideoPanel", 0.0);
    }
    return;
  }
  lightFinalStars(Stars.size(), blueStarPicture);
  showResult(kBlueMarker, "FinalWin Text at 585");
}

void CanvasScript::showResult(int marker, const char* logLine) {
  if (finalWonText) {
    if (eng::GameObject* markers = finalWonText->child(0)) setShown(markers->child(marker), true);
    popIn(finalWonText);
  }
  ++matchcount;
  eng::log::debug("{}", logLine);
}

// The stars count one side's rounds and wear that side's colour.
void CanvasScript::lightFinalStars(std::size_t count, const std::string& picture) {
  for (std::size_t i = 0; i < Stars.size() && i < count; ++i) {
    if (auto* image = Stars[i]->get<eng::UiImage>(); image && !picture.empty()) image->setTexture(picture);
    Stars[i]->setActive(true);
    switchAnimator(*Stars[i], true);
  }
}

void CanvasScript::destroyStars() {
  for (eng::GameObject* row : {blueStars, orangeStars})
    if (row)
      for (auto& star : row->children()) engine().destroy(*star);
}

void CanvasScript::createStars() {
  eng::log::debug("{} {}", tempBlueStar, tempOrangeStar);
  eng::log::debug("{} {}", BlueWinCount, OrangeWinCount);
  if (blueStars) fillStarRow(*blueStars, BlueWinCount, tempBlueStar, blueStarTemplate);
  if (orangeStars) fillStarRow(*orangeStars, OrangeWinCount, tempOrangeStar, orangeStarTemplate);
  tempBlueStar = BlueWinCount;
  tempOrangeStar = OrangeWinCount;
}

// Only the stars won since the last rebuild play their pop.
void CanvasScript::fillStarRow(eng::GameObject& row, int wins, int lastWins, const eng::Prefab& won) {
  for (int i = 0; i < kRoundsToWin; ++i) {
    const bool isWon = i < wins;
    const eng::Prefab& prefab = isWon ? won : greyStarTemplate;
    if (!prefab) continue;
    eng::GameObject& star = engine().instantiate(prefab, &row);
    if (isWon) switchAnimator(star, i >= lastWins);
    star.transform().localScale = {1.0f, 1.0f};
    star.transform().localPosition.z = 0.0f;
    if (auto* image = star.get<eng::UiImage>()) image->preserveAspect = true;
  }
}

eng::Routine CanvasScript::RetryGame() {
  co_await eng::wait(2.0);
  eng::log::debug("retryingGame");
  engine().reloadScene();
}

eng::Routine CanvasScript::CoinTextAnim() {
  co_await eng::wait(0.001);
  if (!CoinText) co_return;
  const int shown = shownNumber(*CoinText);
  const int balance = Achievements::coins();
  if (shown == balance) co_return;
  // Climbs one coin a frame towards the balance (and comes down if it was above it).
  CoinText->setText(std::to_string(shown < balance ? shown + 1 : shown - 1));
  startRoutine(CoinTextAnim());
}

// ---- Dressing -------------------------------------------------------------------------

void CanvasScript::dressTableAndArena() {
  const int table = SelectTableState::tableNumber;
  if (tableImg && table >= 0 && table < static_cast<int>(tableSprite.size()))
    tableImg->setTexture(tableSprite[static_cast<std::size_t>(table)]);
  for (std::size_t i = 0; i < arenaSprite.size(); ++i)
    arenaSprite[i]->setActive(static_cast<int>(i) == SelectArenaState::arenaNumber);
}

void CanvasScript::pickColourPair() {
  if (Backgrounds.empty()) return;
  const auto r = static_cast<std::size_t>(engine().random().intBetween(0, static_cast<int>(Backgrounds.size()) - 1));
  if (r < player1Colors.size()) player1Color = player1Colors[r];
  if (r < player2Colors.size()) player2Color = player2Colors[r];
}

void CanvasScript::dressCharacters() {
  int blueNumber = 0, orangeNumber = 0;
  if (PlayerOneFlowScript::playerOne) {
    blueNumber = engine().random().intBetween(0, kComputerCharacters - 1);
    orangeNumber = SelectCharacterState::playerNumber;
  } else if (PlayerOneFlowScript::PlayerTwo) {
    blueNumber = SelectCharacterState::playerNumber;
    orangeNumber = SelectCharacterState::playerTemp;
  } else {
    return;
  }
  auto dress = [](eng::GameObject* character, std::initializer_list<const std::vector<std::string>*> lists,
                  int number) {
    if (!character) return;
    std::size_t k = 0;
    for (const std::vector<std::string>* list : lists) {
      eng::GameObject* part = character->child(k++);
      if (!part || number < 0 || number >= static_cast<int>(list->size())) continue;
      if (auto* sprite = part->get<eng::SpriteRenderer>())
        sprite->setTexture((*list)[static_cast<std::size_t>(number)]);
    }
  };
  dress(blue, {&blueFoot, &blueThigh, &blueBody, &blueBody, &blueArm}, blueNumber);
  dress(orange, {&orangeFoot, &orangeThigh, &orangeArm, &orangeArm, &orangeBody}, orangeNumber);
  dressFists(blue, "Blue", blueFist, blueNumber);
  dressFists(orange, "Orange", orangeFist, orangeNumber);
}

// The fists sit on the hands, below the five dressed children: found by their names.
void CanvasScript::dressFists(eng::GameObject* character, const std::string& side,
                              const std::vector<std::string>& pictures, int number) {
  if (!character || number < 0 || number >= static_cast<int>(pictures.size())) return;
  for (const char* which : {"Near", "Far"})
    if (eng::GameObject* fist = character->findChild(side + "Fist" + which))
      if (auto* sprite = fist->get<eng::SpriteRenderer>())
        sprite->setTexture(pictures[static_cast<std::size_t>(number)]);
}

// The side materials keep their colours: the change is prepared, never run.
void CanvasScript::StartColorChange(int materialToChange, eng::Color startColor, eng::Color endColor) {
  selectedMaterial = materialToChange;
  (void)startColor;
  (void)endColor;
}

void CanvasScript::OnColorUpdated(eng::Color newColor) {
  SetColor(selectedMaterial != 0 ? orangeMaterial : blueMaterial, newColor);
}

void CanvasScript::SetColor(const std::vector<eng::SpriteRenderer*>& mat, eng::Color col) {
  for (eng::SpriteRenderer* m : mat) m->tint = col;
}

// ---- In-match menus -------------------------------------------------------------------

void CanvasScript::pauseGame() {
  if (StringValues::GameEnd) return;
  eng::log::debug("Loading Pausal Panel");
  setShown(playerTable, false);
  engine().time().setTimeScale(0.0f);
  setShown(pausePanel, true);
}

void CanvasScript::resume() {
  engine().time().setTimeScale(1.0f);
  setShown(playerTable, true);
  setShown(pausePanel, false);
}

void CanvasScript::loadAgain() {
  OrangeWinCount = 0;
  BlueWinCount = 0;
  clearRoundFlags();
  StringValues::GameEnd = false;
  GlobalValues::needachance = true;
  engine().time().setTimeScale(1.0f);
  engine().reloadScene();
}

void CanvasScript::goToHome() {
  OrangeWinCount = 0;
  BlueWinCount = 0;
  clearRoundFlags();
  GlobalValues::needachance = true;
  engine().loadScene("Home");
}

void CanvasScript::quitgame() { engine().loadScene("Home"); }

// The front-most panel goes first; with none up a match in play pauses, so one stray key never
// ends it (leaving asks from the pause panel). A finished match goes Home.
void CanvasScript::goBack() {
  if (isShown(goHome)) {
    setShown(goHome, false);
  } else if (isShown(ratepanel)) {
    onrateclickno();
  } else if (isShown(watchVidePanel)) {
    cancelAd();
  } else if (isShown(pausePanel)) {
    resume();
  } else if (StringValues::GameEnd) {
    quitgame();
  } else {
    pauseGame();
  }
}

void CanvasScript::GoHomeEnable() { setShown(goHome, true); }

void CanvasScript::EnableVideoPanel() {
  GlobalValues::needachance = false;
  setShown(finalButtons, false);
  setShown(watchVidePanel, true);
}

void CanvasScript::DisableVideoPanel() { setShown(watchVidePanel, false); }

void CanvasScript::WatchVideo() {
  const Ads_Script* ads = Ads_Script::current;
  if (!ads || !ads->ads || !ads->ads->rewardBasedVideo || !ads->ads->rewardBasedVideo->isLoaded()) {
    if (Toast* toast = Toast::findInScene(engine())) toast->Show(kNoVideoMessage, 2);
    return;
  }
  DisableVideoPanel();
  watch();
}

void CanvasScript::watch() {
  AdNetworkBridge::VideoDone.subscribe(this, [this](bool watched) { videoAdWatched(watched); });
  Ads_Script::current->ShowRewardedVideoAd();
}

void CanvasScript::videoAdWatched(bool watched) {
  if (watched) {
    const int orangeRounds = OrangeWinCount;
    OrangeWinCount = 0;
    BlueWinCount = 0;
    clearRoundFlags();
    StringValues::Resetdata();
    OrangeWinCount = orangeRounds;
    BlueWinCount = kRoundsToWin - 1;
    eng::log::debug("Watch Video Panel");
    engine().reloadScene();
  } else {
    // Closed before its reward: the offer is back, so the player chooses again (NO THANKS
    // leads to the result) instead of being sent Home by a mis-press.
    EnableVideoPanel();
  }
  AdNetworkBridge::VideoDone.unsubscribe(this);
}

void CanvasScript::cancelAd() {
  OrangeWinCount = 0;
  BlueWinCount = 0;
  clearRoundFlags();
  DisableVideoPanel();
  setShown(finalWonText, true);
  setShown(finalButtons, true);
}

void CanvasScript::rateUs() {
  engine().time().setTimeScale(1.0f);
  outside_links::rateStorePage();
}

void CanvasScript::onrateclickyes() { rateUs(); }

void CanvasScript::onrateclickno() { setShown(ratepanel, false); }

void CanvasScript::likeUs() {
  engine().time().setTimeScale(1.0f);
  outside_links::likeUs();
}

namespace {
const eng::StateFields kState{
    {"CanvasScript.BlueWinCount", &CanvasScript::BlueWinCount},
    {"CanvasScript.OrangeWinCount", &CanvasScript::OrangeWinCount},
    {"CanvasScript.StarAdded", &CanvasScript::StarAdded},
    {"CanvasScript.playerScored", &CanvasScript::playerScored},
    {"CanvasScript.gameEnd", &CanvasScript::gameEnd},
    {"CanvasScript.isComingFromHome", &CanvasScript::isComingFromHome},
    {"CanvasScript.matchcount", &CanvasScript::matchcount},
    {"CanvasScript.tempBlueStar", &CanvasScript::tempBlueStar},
    {"CanvasScript.tempOrangeStar", &CanvasScript::tempOrangeStar},
};
}  // namespace
