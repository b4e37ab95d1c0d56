// The engine contract the game code relies on: lifecycle order, clocks, calls by name,
// routines, deferred destroy and scene loads.
#include "engine/engine.h"
#include "engine/scene.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

class Recorder : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Recorder)
  explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {
    expose("Ping", [this] { note("Ping"); });
    expose("Pong", [this] { note("Pong"); });
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { ++steps; }
  void update() override { ++frames; }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  int steps = 0;
  int frames = 0;

 private:
  void note(const std::string& what) { journal().push_back(tag_ + ":" + what); }
  std::string tag_;
};

void runFrames(eng::Engine& e, int n, double dt = kFrame) {
  for (int i = 0; i < n; ++i) e.frame(dt);
}

TEST(Lifecycle, AwakeEnableStartThenFramesInOrder) {
  eng::Engine e;
  auto& r = e.createObject("A").add<Recorder>("a");
  e.frame(kFrame);
  ASSERT_GE(journal().size(), 4u);
  EXPECT_EQ((std::vector<std::string>{journal().begin(), journal().begin() + 4}),
            (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:late"}));
  EXPECT_EQ(r.frames, 1);
}

TEST(Lifecycle, HiddenObjectsTakePartInNothingUntilShown) {
  eng::Engine e;
  auto& parent = e.createObject("Parent");
  auto& child = parent.addChild("Child");
  auto& r = child.add<Recorder>("c");
  parent.setActive(false);
  runFrames(e, 10);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(r.frames, 0);
  EXPECT_EQ(r.steps, 0);

  parent.setActive(true);
  e.frame(kFrame);
  EXPECT_EQ(journal().front(), "c:awake");
  EXPECT_EQ(r.frames, 1);

  parent.setActive(false);
  EXPECT_EQ(journal().back(), "c:disable");
}

// In its update, the first behaviour shows, hides, enables or disables an object or a behaviour
// that comes later in the frame: the later one takes part in that very frame or not, as it is now.
class Switcher : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Switcher)
  std::function<void()> onUpdate;
  void exposeForTest(std::string name, std::function<void()> operation) {
    expose(std::move(name), std::move(operation));
  }
  void update() override {
    if (onUpdate) onUpdate();
  }
};

TEST(Lifecycle, ChangesMadeInAFrameHoldForTheBehavioursLaterInIt) {
  struct Case {
    const char* name;
    bool startsOn;
    std::function<void(eng::GameObject&, Recorder&)> change;
  };
  const std::vector<Case> cases{
      {"hidden", true, [](eng::GameObject& o, Recorder&) { o.setActive(false); }},
      {"disabled", true, [](eng::GameObject&, Recorder& r) { r.setEnabled(false); }},
      {"shown", false, [](eng::GameObject& o, Recorder&) { o.setActive(true); }},
      {"enabled", false,
       [](eng::GameObject& o, Recorder& r) {
         o.setActive(true);
         r.setEnabled(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Engine e;
    auto& first = e.createObject("First").add<Switcher>();
    eng::GameObject& later = e.createObject("Later");
    auto& r = later.add<Recorder>();
    runFrames(e, 3);  // woken and started while shown
    if (!c.startsOn) c.name == std::string("shown") ? later.setActive(false) : r.setEnabled(false);
    e.frame(kFrame);
    const int before = r.frames;
    first.onUpdate = [&] { c.change(later, r); };
    e.frame(kFrame);
    EXPECT_EQ(r.frames - before, c.startsOn ? 0 : 1);
  }
  journal().clear();
}

TEST(Time, PhysicsStepsPerRealSecondFollowTheTimeScale) {
  struct Case {
    float scale;
    int steps;
  };
  for (Case c : {Case{1.0f, 50}, Case{1.5f, 75}, Case{0.0f, 0}, Case{0.4f, 20}}) {
    eng::Engine e;
    auto& r = e.createObject("A").add<Recorder>();
    e.time().setTimeScale(c.scale);
    runFrames(e, 60);
    EXPECT_EQ(r.steps, c.steps) << "time scale " << c.scale;
    EXPECT_NEAR(e.time().realTime(), 1.0, 1e-9);
    EXPECT_NEAR(e.time().gameTime(), c.scale, 1e-6);
  }
}

TEST(Time, DeltaTimeIsTheStepInsidePhysicsAndTheFrameOutside) {
  struct Probe : eng::Behaviour {
    ENG_BEHAVIOUR(Probe)
    float inStep = -1.0f, inFrame = -1.0f;
    void fixedUpdate() override { inStep = engine().time().deltaTime(); }
    void update() override { inFrame = engine().time().deltaTime(); }
  };
  eng::Engine e;
  e.time().setTimeScale(1.5f);
  auto& p = e.createObject("P").add<Probe>();
  runFrames(e, 3);
  EXPECT_FLOAT_EQ(p.inStep, 0.02f);
  EXPECT_FLOAT_EQ(p.inFrame, static_cast<float>(kFrame * 1.5));
}

TEST(CallsByName, RunInDueTimeOrderAndRepeatUntilCancelled) {
  eng::Engine e;
  auto& r = e.createObject("A").add<Recorder>("a");
  e.frame(kFrame);
  journal().clear();
  r.invoke("Pong", 0.30);
  r.invoke("Ping", 0.10);
  r.invoke("Ping", 0.20);
  runFrames(e, 30);  // 0.5 s
  std::vector<std::string> calls;
  for (auto& l : journal())
    if (l != "a:late") calls.push_back(l);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Ping", "a:Ping", "a:Pong"}));

  journal().clear();
  r.invokeRepeating("Ping", 0.0, 0.25);
  runFrames(e, 60);  // 1 s: at 0, 0.25, 0.5, 0.75 and 1.0
  int pings = static_cast<int>(std::count(journal().begin(), journal().end(), "a:Ping"));
  EXPECT_GE(pings, 4);
  EXPECT_LE(pings, 5);
  EXPECT_TRUE(r.isInvoking("Ping"));
  r.cancelInvoke("Ping");
  journal().clear();
  runFrames(e, 60);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Ping"), 0);
}

// A repeating call that cancels itself while it runs, or starts another, leaves the calls sound.
TEST(CallsByName, ARepeatingCallMayCancelItselfOrAddOthersWhileItRuns) {
  eng::Engine e;
  auto& r = e.createObject("A").add<Switcher>();
  int runs = 0, others = 0;
  r.exposeForTest("Tick", [&] {
    if (++runs == 3) r.cancelInvoke("Tick");
    r.invoke("Other", 0.0);
  });
  r.exposeForTest("Other", [&] { ++others; });
  e.frame(kFrame);
  r.invokeRepeating("Tick", 0.0, 0.05);
  runFrames(e, 60);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(others, 3);
  EXPECT_FALSE(r.isInvoking("Tick"));
}

TEST(CallsByName, UnknownNameIsLoggedNotFatal) {
  test::LogCapture log;
  eng::Engine e;
  auto& r = e.createObject("Thing").add<Recorder>();
  r.invoke("NoSuchThing", 0.0);
  runFrames(e, 3);
  EXPECT_EQ(log.count("error|Recorder on \"Thing\" has no operation named \"NoSuchThing\""), 1);
}

TEST(CallsByName, StopAtTimeScaleZeroAndWaitWhileHidden) {
  eng::Engine e;
  auto& obj = e.createObject("A");
  auto& r = obj.add<Recorder>("a");
  e.frame(kFrame);
  journal().clear();
  r.invoke("Ping", 0.1);
  e.time().setTimeScale(0.0f);
  runFrames(e, 60);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Ping"), 0);
  e.time().setTimeScale(1.0f);
  obj.setActive(false);
  runFrames(e, 30);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Ping"), 0);
  obj.setActive(true);
  e.frame(kFrame);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a:Ping"), 1);
}

struct Waiter : eng::Behaviour {
  ENG_BEHAVIOUR(Waiter)
  double gameDoneAt = -1.0, realDoneAt = -1.0;
  long startedFrame = -1, nextFrameAt = -1;
  eng::Routine onGameTime() {
    co_await eng::wait(1.0);
    gameDoneAt = engine().time().realTime();
  }
  eng::Routine onRealTime() {
    co_await eng::waitRealtime(1.0);
    realDoneAt = engine().time().realTime();
  }
  eng::Routine oneFrame() {
    startedFrame = engine().time().frame();
    co_await eng::nextFrame();
    nextFrameAt = engine().time().frame();
  }
};

TEST(Routines, GameTimeWaitsFollowTheScaleRealTimeWaitsDoNot) {
  eng::Engine e;
  auto& w = e.createObject("W").add<Waiter>();
  e.time().setTimeScale(0.4f);
  e.frame(kFrame);
  w.startRoutine(w.onGameTime());
  w.startRoutine(w.onRealTime());
  w.startRoutine(w.oneFrame());
  runFrames(e, 200);
  EXPECT_NEAR(w.realDoneAt, 1.0 + kFrame, 2 * kFrame);
  EXPECT_NEAR(w.gameDoneAt, 2.5 + kFrame, 2 * kFrame);
  EXPECT_EQ(w.nextFrameAt, w.startedFrame + 1);
}

TEST(Routines, EndWithTheirObject) {
  eng::Engine e;
  auto& obj = e.createObject("W");
  auto& w = obj.add<Waiter>();
  e.frame(kFrame);
  w.startRoutine(w.onGameTime());
  EXPECT_EQ(e.scheduler().runningRoutines(), 1u);
  e.destroy(obj);
  e.frame(kFrame);
  EXPECT_EQ(e.scheduler().runningRoutines(), 0u);
  runFrames(e, 120);  // nothing dangles
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
  struct Destroyer : eng::Behaviour {
    ENG_BEHAVIOUR(Destroyer)
    eng::GameObject* victim = nullptr;
    bool seenAfter = false;
    void update() override {
      engine().destroy(*victim);
      seenAfter = engine().find("Victim") == nullptr && victim->name() == "Victim";
    }
  };
  eng::Engine e;
  auto& victim = e.createObject("Victim");
  victim.addChild("Child").add<Recorder>("child");
  auto& d = e.createObject("D").add<Destroyer>();
  d.victim = &victim;
  e.frame(kFrame);
  EXPECT_TRUE(d.seenAfter);  // gone from lookups, still a valid object during the frame
  EXPECT_EQ(journal().back(), "child:destroy");
  EXPECT_EQ(e.find("Victim"), nullptr);
}

TEST(Scenes, LoadIsDeferredAndKeptObjectsSurvive) {
  static int builds = 0;
  eng::SceneRegistration first("First", 90, [](eng::Engine& e) {
    ++builds;
    e.createObject("Scenery").add<Recorder>("scenery");
  });
  eng::SceneRegistration second("Second", 91, [](eng::Engine& e) { e.createObject("Other"); });

  eng::Engine e;
  e.loadSceneNow("First");
  auto& service = e.createObject("Service");
  service.add<Recorder>("service");
  e.keepAcrossLoads(service);
  e.frame(kFrame);

  struct Loader : eng::Behaviour {
    ENG_BEHAVIOUR(Loader)
    void update() override { engine().loadScene("Second"); }
  };
  e.find("Scenery")->add<Loader>();
  e.frame(kFrame);  // wakes the loader
  e.frame(kFrame);
  EXPECT_EQ(e.activeSceneName(), "Second");
  EXPECT_EQ(e.activeSceneIndex(), 91);
  EXPECT_EQ(e.find("Scenery"), nullptr);
  ASSERT_NE(e.find("Service"), nullptr);
  EXPECT_NE(e.find("Other"), nullptr);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "service:destroy"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "scenery:destroy"), 1);

  e.reloadScene();
  e.frame(kFrame);
  EXPECT_NE(e.find("Other"), nullptr);
  EXPECT_EQ(builds, 1);
}

TEST(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
  test::LogCapture log;
  eng::SceneRegistration only("Only", 92, [](eng::Engine& e) { e.createObject("X"); });
  eng::Engine e;
  e.loadSceneNow("Only");
  e.loadScene("Missing");
  e.frame(kFrame);
  EXPECT_EQ(e.activeSceneName(), "Only");
  EXPECT_EQ(log.count("error|no scene named \"Missing\""), 1);
}

TEST(Random, SameSeedSameRunAndRangesIncludeBothEnds) {
  eng::Random a(7), b(7);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 20000; ++i) {
    int v = a.intBetween(1500, 2499);
    ASSERT_EQ(v, b.intBetween(1500, 2499));
    ASSERT_GE(v, 1500);
    ASSERT_LE(v, 2499);
    sawLo |= v == 1500;
    sawHi |= v == 2499;
    float f = a.floatBetween(0.1f, 0.2f);
    ASSERT_EQ(f, b.floatBetween(0.1f, 0.2f));
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.2f);
  }
  EXPECT_TRUE(sawLo);
  EXPECT_TRUE(sawHi);
}

// The kept per-type lists follow every object and component that comes or goes, in hierarchy
// order, destroyed ones left out at once.
TEST(EngineLists, FollowObjectsAndComponentsComingAndGoing) {
  struct Marker : eng::Component {};
  eng::Engine engine;
  eng::GameObject& a = engine.createObject("a");
  Marker& first = a.add<Marker>();
  EXPECT_EQ(engine.all<Marker>(), (std::vector<Marker*>{&first}));
  eng::GameObject& child = a.addChild("child");
  Marker& second = child.add<Marker>();
  Marker& third = engine.createObject("b").add<Marker>();
  EXPECT_EQ(engine.all<Marker>(), (std::vector<Marker*>{&first, &second, &third}));
  engine.destroy(second);
  EXPECT_EQ(engine.all<Marker>(), (std::vector<Marker*>{&first, &third}));
  engine.destroy(a);
  engine.frame(1.0 / 60);
  EXPECT_EQ(engine.all<Marker>(), (std::vector<Marker*>{&third}));
}

}  // namespace
