// The built program run as a child process, as a player's shell runs it: signals, the log's
// levels on standard error.
#include "engine/settings_store.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The game sits next to the test program in the build folder.
fs::path gameProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / "knot-rumble"; }

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("knot_program_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts the game with its standard error going to a file; the pid, or 0.
  pid_t start(const std::vector<std::string>& args) {
    std::vector<std::string> all{gameProgram().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
  }
  // The exit status, or -1 when it did not exit by itself.
  static int exitStatus(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  std::string standardError() const { return readFile(dir_ / "stderr.txt"); }
  fs::path file(const std::string& name) const { return dir_ / name; }

  fs::path dir_;
};

TEST_F(Program, InterruptedOrTerminatedItWritesWhatWasAskedForAndSaysWhichSignal) {
  for (const auto& [signal, expected] : {std::pair{SIGINT, 130}, {SIGTERM, 143}}) {
    SCOPED_TRACE(signal);
    for (const char* name : {"started.json", "final.json", "last.png", "profile.sqlite3"}) fs::remove(file(name));
    std::ofstream(file("run.txt")) << "0.5 dump " << file("started.json").string() << "\n";
    // No frame limit and no quit: only the signal ends this run.
    const pid_t pid = start({"--headless", "--scene", "OnePlayer", "--frames", "0", "--script",
                             file("run.txt").string(), "--dump-state", file("final.json").string(), "--screenshot",
                             file("last.png").string(), "--profile", file("profile.sqlite3").string()});
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file("started.json")) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(fs::exists(file("started.json"))) << standardError();
    ASSERT_EQ(::kill(pid, signal), 0);
    EXPECT_EQ(exitStatus(pid), expected) << standardError();

    std::ifstream dump(file("final.json"));
    ASSERT_TRUE(dump) << standardError();
    const nlohmann::json state = nlohmann::json::parse(dump);
    EXPECT_EQ(state["scene"], "OnePlayer");
    EXPECT_GT(state["realTime"].get<double>(), 0.5);
    SDL_Surface* shot = IMG_Load(file("last.png").c_str());
    ASSERT_TRUE(shot) << standardError();
    EXPECT_EQ(shot->w, 1280);
    SDL_FreeSurface(shot);
    eng::SettingsStore profile;
    EXPECT_TRUE(profile.open(file("profile.sqlite3")));
    for (const auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "the profile was whole";
  }
}

TEST_F(Program, DebugLinesShowOnStandardErrorOnlyWhenVerbose) {
  for (const auto& [flags, shown] :
       {std::pair{std::vector<std::string>{}, false}, {{"-v"}, true}, {{"--verbose"}, true}}) {
    std::vector<std::string> args{
        "--headless", "--scene", "OnePlayer", "--frames", "3", "--profile", file("profile.sqlite3").string()};
    args.insert(args.end(), flags.begin(), flags.end());
    const pid_t pid = start(args);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(exitStatus(pid), 0);
    const std::string log = standardError();
    EXPECT_EQ(log.find("[debug] Notcoming form home") != std::string::npos, shown) << log;
    EXPECT_NE(log.find("[info] scene \"OnePlayer\""), std::string::npos) << log;
  }
}

}  // namespace
