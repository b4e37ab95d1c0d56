#include "app/playability.h"

#include "app/command_line.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/physics2d.h"
#include "engine/ui.h"
#include "match2d/game_end.h"
#include "common/string_values.h"
#include "common/selections.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kRoundLimit = 40.0;     // seconds of game time after the banner
constexpr double kTooEarly = 1.0;        // a round decided sooner is a failure
constexpr double kBannerTap = 1.2;       // real seconds: "START!" shows after one
constexpr double kRhythmHalf = 0.35;     // real seconds held, then released
constexpr std::uint64_t kSeedBase = 1000;
constexpr int kPointer = 7000;

enum class Policy { Rhythm, Idle };

struct Round {
  std::optional<int> winner;  // 1 blue, -1 orange
  double seconds = 0.0;       // game time from the banner to the decision
  int failures = 0;
};

void tap(eng::Engine& engine, const char* name, bool down) {
  eng::GameObject* object = engine.find(name);
  if (!object) return;
  const eng::Vec2 at = eng::canvasRect(*object).centre();
  down ? engine.input().pointerDown(kPointer, at) : engine.input().pointerUp(kPointer, at);
}

// NaN anywhere, or a body far outside the hall.
bool bodiesAreSound(const eng::Engine& engine) {
  for (eng::GameObject* root : engine.roots())
    for (const eng::Rigidbody2D* body : root->getInChildren<eng::Rigidbody2D>()) {
      const eng::Vec2 p = body->position();
      const eng::Vec2 v = body->velocity();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(v.x) || !std::isfinite(v.y)) return false;
      if (std::abs(p.x) > 30.0f || p.y < -5.0f || p.y > 30.0f) return false;
    }
  return true;
}

Round playRound(Policy policy, std::uint64_t seed) {
  PlayerOneFlowScript::playerOne = true;
  PlayerOneFlowScript::PlayerTwo = false;
  StringValues::Resetdata();
  eng::Engine engine(seed);
  engine.loadSceneNow("OnePlayer");

  Round round;
  std::optional<double> startedAt;
  bool holding = false;
  for (long frame = 0;; ++frame) {
    const double now = static_cast<double>(frame) * kFrame;
    if (!startedAt && now >= kBannerTap) {
      tap(engine, "startPanel", true);
      tap(engine, "startPanel", false);
    }
    if (startedAt && policy == Policy::Rhythm) {
      const bool hold = std::fmod(now - kBannerTap, 2.0 * kRhythmHalf) < kRhythmHalf;
      if (hold != holding) tap(engine, "OrangeButton", hold);
      holding = hold;
    }
    engine.frame(kFrame);
    if (!startedAt && StringValues::isStarted) startedAt = engine.time().gameTime();
    if (!bodiesAreSound(engine)) {
      ++round.failures;
      return round;
    }
    if (!startedAt) continue;
    const double played = engine.time().gameTime() - *startedAt;
    if (GameEnd::value != 0) {
      round.winner = GameEnd::value;
      round.seconds = played;
      if (played < kTooEarly) ++round.failures;
      return round;
    }
    if (played >= kRoundLimit) return round;
  }
}

struct Figures {
  int rounds = 0, decided = 0, orangeWins = 0, blueWins = 0, failures = 0;
  std::vector<double> times;

  double pct(int n) const { return rounds ? 100.0 * n / rounds : 0.0; }
  double median() const {
    if (times.empty()) return 0.0;
    std::vector<double> t = times;
    std::sort(t.begin(), t.end());
    const std::size_t mid = t.size() / 2;
    return t.size() % 2 ? t[mid] : (t[mid - 1] + t[mid]) / 2.0;
  }
};

Figures play(Policy policy, int rounds) {
  Figures f;
  for (int i = 0; i < rounds; ++i) {
    const Round r = playRound(policy, kSeedBase + static_cast<std::uint64_t>(i));
    ++f.rounds;
    f.failures += r.failures;
    if (!r.winner) continue;
    ++f.decided;
    f.times.push_back(r.seconds);
    (*r.winner < 0 ? f.orangeWins : f.blueWins) += 1;
  }
  return f;
}

double rounded(double v) { return std::round(v * 10.0) / 10.0; }

void printRow(std::ostream& out, const char* name, const Figures& f) {
  char line[200];
  const double lo = f.times.empty() ? 0.0 : *std::min_element(f.times.begin(), f.times.end());
  const double hi = f.times.empty() ? 0.0 : *std::max_element(f.times.begin(), f.times.end());
  std::snprintf(line, sizeof line, "%-7s %6d %9.1f%% %8.1f %6.1f %6.1f %9.1f%% %9.1f%% %8d\n", name, f.rounds,
                f.pct(f.decided), f.median(), lo, hi, f.pct(f.orangeWins), f.pct(f.blueWins), f.failures);
  out << line;
}

}  // namespace

int runPlayability(int rounds, std::ostream& out) {
  const Figures rhythm = play(Policy::Rhythm, rounds);
  const Figures idle = play(Policy::Idle, rounds);
  out << "one-player rounds, the computer on blue; times in seconds of game time, limit "
      << kRoundLimit << " s\n";
  out << "policy  rounds   decided   median    min    max    orange%      blue%  failures\n";
  printRow(out, "rhythm", rhythm);
  printRow(out, "idle", idle);
  const nlohmann::ordered_json summary{{"rhythm_decided_pct", rounded(rhythm.pct(rhythm.decided))},
                                       {"rhythm_median_s", rounded(rhythm.median())},
                                       {"rhythm_orange_pct", rounded(rhythm.pct(rhythm.orangeWins))},
                                       {"idle_cpu_pct", rounded(idle.pct(idle.blueWins))},
                                       {"failures", rhythm.failures + idle.failures}};
  out << summary.dump() << '\n';
  return kExitOk;
}

}  // namespace app
