// Rounds played in worker processes come back in order and unchanged, whatever the number of
// workers, and a worker that dies is an error rather than a missing round.
#include "app/workers.h"
#include "app/app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string lastLine(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
}

struct WorkerCount {
  explicit WorkerCount(int n) { app::setWorkerCount(n); }
  ~WorkerCount() { app::setWorkerCount(0); }
};

TEST(Workers, ResultsComeBackInJobOrderLargeOnesWhole) {
  for (int workers : {1, 3, 16}) {
    WorkerCount count(workers);
    // Larger than a pipe's buffer, so the caller must read while the worker writes; the later
    // jobs are the quicker ones, so with several workers they finish first.
    const auto results = app::runInWorkers(7, [](int i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2 * (7 - i)));
      return std::string(100'000 + i, char('a' + i));
    });
    ASSERT_EQ(results.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(results[i], std::string(100'000 + i, char('a' + i))) << workers;
    const auto squares = app::runInWorkers<long>(5, [](int i) { return long(i) * i; });
    EXPECT_EQ(squares, (std::vector<long>{0, 1, 4, 9, 16}));
  }
}

// Each job starts from the caller's state, not from what the job before it left.
TEST(Workers, AJobDoesNotSeeWhatAnotherLeft) {
  WorkerCount count(1);
  static int left = 0;
  const auto seen = app::runInWorkers<int>(3, [](int i) { return left++ + i * 10; });
  EXPECT_EQ(seen, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(left, 0);
}

TEST(Workers, RowsComeBackPerRowInOrder) {
  WorkerCount count(3);
  const auto rows = app::runRowsInWorkers<int>({2, 0, 3}, [](int row, int i) { return row * 10 + i; });
  EXPECT_EQ(rows, (std::vector<std::vector<int>>{{0, 1}, {}, {20, 21, 22}}));
}

TEST(Workers, AWorkerThatDiesIsAnErrorNamingItsJob) {
  WorkerCount count(2);
  try {
    app::runInWorkers<int>(4, [](int i) {
      if (i == 2) std::_Exit(3);
      return i;
    });
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("job 2"), std::string::npos) << e.what();
  }
}

TEST(Workers, PlayabilityReportsTheSameForOneAndFourWorkers) {
  // The two-player report goes through the same round loop as the one-player one.
  for (const char* scene : {"OnePlayer", "GameScene"}) {
    std::string lines[2];
    for (int k = 0; k < 2; ++k) {
      WorkerCount count(k == 0 ? 1 : 4);
      std::ostringstream out, err;
      ASSERT_EQ(app::run({"--playability", "2", "--scene", scene, "--seed", "11"}, out, err), 0) << err.str();
      lines[k] = lastLine(out.str());
    }
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[0], lines[1]) << scene;
  }
}

}  // namespace
