#include "app/playability.h"

#include "app/command_line.h"
#include "app/workers.h"
#include "common/selections.h"
#include "common/string_values.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "match2d/game_end.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTooEarly = 1.0;     // a round decided sooner is a failure
constexpr double kBannerLimit = 5.0;  // real seconds for "START!" to show
constexpr int kBluePointer = 7001;
constexpr int kOrangePointer = 7002;
const PersonTiming& kTiming = kPersonTiming;

// Two independent streams per seed: which one a side gets is swapped on every other round.
std::uint64_t personSeed(std::uint64_t seed, int stream) {
  return (seed * 2 + static_cast<std::uint64_t>(stream)) ^ 0x5eedf00dULL;
}

struct Round {
  int winner = 0;        // 1 blue, -1 orange, 0 undecided
  double seconds = 0.0;  // game time from the banner to the decision
  bool failed = false;
};

void touch(eng::Engine& engine, const char* name, int pointer, bool down) {
  eng::GameObject* object = engine.find(name);
  if (!object) return;
  const eng::Vec2 at = eng::canvasRect(*object).centre();
  down ? engine.input().pointerDown(pointer, at) : engine.input().pointerUp(pointer, at);
}

// The match's bodies, found once: a round makes and removes none.
std::vector<const eng::Rigidbody2D*> bodiesOf(const eng::Engine& engine) {
  std::vector<const eng::Rigidbody2D*> bodies;
  for (eng::GameObject* root : engine.roots())
    for (const eng::Rigidbody2D* body : root->getInChildren<eng::Rigidbody2D>()) bodies.push_back(body);
  return bodies;
}

// NaN anywhere, or a body far outside the hall.
bool bodiesAreSound(const std::vector<const eng::Rigidbody2D*>& bodies) {
  for (const eng::Rigidbody2D* body : bodies) {
    const eng::Vec2 p = body->position();
    const eng::Vec2 v = body->velocity();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    if (std::abs(p.x) > 30.0f || p.y < -5.0f || p.y > 30.0f) return false;
  }
  return true;
}

bool startShows(eng::Engine& engine) {
  eng::GameObject* prompt = engine.find("ClickToPlayText");
  return prompt && prompt->activeInHierarchy();
}

// blue is empty in a one-player match: the computer plays it.
Round playRound(const char* scene, std::optional<Person> blue, Person orange, std::uint64_t seed) {
  const bool onePlayer = !blue;
  PlayerOneFlowScript::playerOne = onePlayer;
  PlayerOneFlowScript::PlayerTwo = !onePlayer;
  StringValues::Resetdata();
  eng::Engine engine(seed);
  engine.loadSceneNow(scene);
  const std::vector<const eng::Rigidbody2D*> bodies = bodiesOf(engine);
  eng::Random reaction(seed ^ 0x7a9ULL);

  Round round;
  std::optional<double> tapAt, startedAt;
  bool blueDown = false, orangeDown = false;
  const auto follow = [&](Person& person, bool& down, const char* button, int pointer, double now) {
    const bool wants = person.wantsDown(now);
    if (wants != down) touch(engine, button, pointer, wants);
    down = wants;
  };
  for (long frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * kFrame;
    if (!tapAt && (startShows(engine) || now > kBannerLimit))
      tapAt =
          now + reaction.floatBetween(static_cast<float>(kTiming.reactionMin), static_cast<float>(kTiming.reactionMax));
    if (tapAt && !startedAt && now >= *tapAt) {
      touch(engine, "startPanel", kOrangePointer, true);
      touch(engine, "startPanel", kOrangePointer, false);
    }
    if (startedAt) {
      if (blue) follow(*blue, blueDown, "BlueButton", kBluePointer, now - *tapAt);
      follow(orange, orangeDown, "OrangeButton", kOrangePointer, now - *tapAt);
    }
    engine.frame(kFrame);
    if (!startedAt && StringValues::isStarted) startedAt = engine.time().gameTime();
    if (!bodiesAreSound(bodies)) {
      round.failed = true;
      return round;
    }
    if (!startedAt) continue;
    const double played = engine.time().gameTime() - *startedAt;
    if (GameEnd::value != 0) {
      round.winner = GameEnd::value;
      round.seconds = played;
      round.failed = played < kTooEarly;
      return round;
    }
    if (played >= kRoundLimit) return round;
  }
}

Round playRoundOf(const Matchup& m, int i, std::uint64_t seedBase) {
  if (!m.blue) {
    const std::uint64_t seed = seedBase + static_cast<std::uint64_t>(i);
    return playRound("OnePlayer", std::nullopt, Person(m.orange, personSeed(seed, 0)), seed);
  }
  const std::uint64_t seed = seedBase + static_cast<std::uint64_t>(i / 2);
  const int swap = i % 2;
  return playRound("TwoPlayer", Person(*m.blue, personSeed(seed, swap)), Person(m.orange, personSeed(seed, 1 - swap)),
                   seed);
}

Pairing tally(const Matchup& m, const std::vector<Round>& rounds) {
  Pairing p;
  p.blue = m.blue ? m.blue->name() : "computer";
  p.orange = m.orange.name();
  for (const Round& r : rounds) {
    ++p.rounds;
    p.failures += r.failed ? 1 : 0;
    if (r.winner == 0) continue;
    ++p.decided;
    p.seconds.push_back(r.seconds);
    (r.winner > 0 ? p.blueWins : p.orangeWins) += 1;
  }
  p.medianSeconds = median(p.seconds);
  return p;
}

double rounded(double v) { return std::round(v * 10.0) / 10.0; }

void printTable(std::ostream& out, const std::vector<Pairing>& pairings) {
  out << "blue        orange      rounds  decided  median   blue%  orange%  failures\n";
  for (const Pairing& p : pairings) {
    char line[160];
    std::snprintf(line, sizeof line, "%-11s %-11s %6d %7.0f%% %6.1f s %6.0f%% %7.0f%% %9d\n", p.blue.c_str(),
                  p.orange.c_str(), p.rounds, p.share(p.decided), p.medianSeconds, p.share(p.blueWins),
                  p.share(p.orangeWins), p.failures);
    out << line;
  }
}

nlohmann::ordered_json timingJson() {
  return {{"reaction_s", {kTiming.reactionMin, kTiming.reactionMax}},
          {"first_press_s", {kTiming.firstPressMin, kTiming.firstPressMax}},
          {"period_jitter", kTiming.periodJitter},
          {"hold_jitter", kTiming.holdJitter},
          {"mash_s", {kTiming.mashMin, kTiming.mashMax}}};
}

}  // namespace

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

Pairing pooled(const std::vector<Pairing>& pairings) {
  const std::string idle = Policy{}.name();
  Pairing all;
  for (const Pairing& p : pairings) {
    if (p.blue == idle && p.orange == idle) continue;
    all.rounds += p.rounds;
    all.decided += p.decided;
    all.blueWins += p.blueWins;
    all.orangeWins += p.orangeWins;
    all.failures += p.failures;
    all.seconds.insert(all.seconds.end(), p.seconds.begin(), p.seconds.end());
  }
  all.medianSeconds = median(all.seconds);
  return all;
}

std::vector<Policy> onePlayerPolicies() {
  std::vector<Policy> policies{{Policy::Kind::Idle}, {Policy::Kind::Hold}};
  for (double period : {0.4, 0.5, 0.6, 0.7, 0.8, 0.9}) policies.push_back({Policy::Kind::Rhythm, period});
  policies.push_back({Policy::Kind::Masher});
  policies.push_back({Policy::Kind::Person});
  return policies;
}

std::vector<Policy> twoPlayerPolicies() {
  std::vector<Policy> policies{{Policy::Kind::Idle}, {Policy::Kind::Hold}};
  for (double period : {0.4, 0.6, 0.9}) policies.push_back({Policy::Kind::Rhythm, period});
  policies.push_back({Policy::Kind::Masher});
  return policies;
}

std::vector<Pairing> playMatchups(const std::vector<Matchup>& matchups, std::uint64_t seedBase) {
  readSoundsOnce();
  std::vector<int> rounds;
  for (const Matchup& m : matchups) rounds.push_back(m.rounds);
  const std::vector<std::vector<Round>> played = runRowsInWorkers<Round>(
      rounds, [&](int row, int i) { return playRoundOf(matchups[static_cast<std::size_t>(row)], i, seedBase); });
  std::vector<Pairing> pairings;
  for (std::size_t row = 0; row < matchups.size(); ++row) pairings.push_back(tally(matchups[row], played[row]));
  return pairings;
}

void readSoundsOnce() {
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(eng::Assets::root() / "sounds", ec))
    eng::AudioClip::load((std::filesystem::path("sounds") / file.path().filename()).string());
}

int runPlayability(const std::string& scene, int rounds, std::uint64_t seedBase, std::ostream& out) {
  const bool onePlayer = scene != "TwoPlayer";
  std::vector<Matchup> matchups;
  if (onePlayer) {
    for (const Policy& orange : onePlayerPolicies()) matchups.push_back({std::nullopt, orange, rounds});
  } else {
    for (const Policy& blue : twoPlayerPolicies())
      for (const Policy& orange : twoPlayerPolicies()) matchups.push_back({blue, orange, rounds});
  }
  const std::vector<Pairing> pairings = playMatchups(matchups, seedBase);
  out << (onePlayer ? "one-player rounds, the computer on blue" : "two-player rounds, every policy against every other")
      << "; seeds from " << seedBase << "; round limit " << kRoundLimit << " s of game time\n";
  out << "people: banner tap " << kTiming.reactionMin << "-" << kTiming.reactionMax
      << " s after \"START!\", first press " << kTiming.firstPressMin << "-" << kTiming.firstPressMax
      << " s after the tap, rhythm period ±" << kTiming.periodJitter * 100 << "%, hold half the period ±"
      << kTiming.holdJitter * 100 << "%, masher presses and gaps " << kTiming.mashMin << "-" << kTiming.mashMax
      << " s\n";
  printTable(out, pairings);
  const Pairing all = pooled(pairings);
  char line[120];
  std::snprintf(line, sizeof line, "every round with a side pressing: %d, decided %.0f%%, median %.1f s\n", all.rounds,
                all.share(all.decided), all.medianSeconds);
  out << line;

  nlohmann::ordered_json rows = nlohmann::json::array();
  int failures = 0;
  for (const Pairing& p : pairings) {
    failures += p.failures;
    rows.push_back({{"blue", p.blue},
                    {"orange", p.orange},
                    {"rounds", p.rounds},
                    {"decided_pct", rounded(p.share(p.decided))},
                    {"median_s", rounded(p.medianSeconds)},
                    {"blue_pct", rounded(p.share(p.blueWins))},
                    {"orange_pct", rounded(p.share(p.orangeWins))}});
  }
  const nlohmann::ordered_json summary{{"scene", onePlayer ? "OnePlayer" : "TwoPlayer"},
                                       {"seed", seedBase},
                                       {"people", timingJson()},
                                       {"pairs", rows},
                                       {"pressing_rounds", all.rounds},
                                       {"pressing_decided_pct", rounded(all.share(all.decided))},
                                       {"pressing_median_s", rounded(all.medianSeconds)},
                                       {"failures", failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

}  // namespace app
