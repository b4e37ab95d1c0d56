// Every registered scene, built headless: each button's bound operations exist on their targets,
// so no button in any scene or panel is wired to a name nothing answers.
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "button -> Class "object".operation" for each binding whose target lacks the operation.
std::vector<std::string> brokenBindings(const eng::Engine& engine) {
  std::vector<std::string> broken;
  for (eng::GameObject* root : engine.roots())
    for (eng::UiButton* button : root->getInChildren<eng::UiButton>())
      for (const eng::UiButton::Binding& b : button->bindings())
        if (!b.target->hasOperation(b.operation))
          broken.push_back(button->gameObject().path() + " -> " + std::string(b.target->className()) + " \"" +
                           b.target->gameObject().name() + "\"." + b.operation);
  return broken;
}

TEST(SceneBindings, EveryButtonOfEverySceneIsBoundToAnOperationThatExists) {
  const auto& scenes = eng::SceneRegistry::instance().all();
  for (const char* game : {"Home", "MainMenu", "OnePlayer", "TwoPlayer", "GameScene"})
    ASSERT_TRUE(scenes.contains(game)) << game << " is not registered";
  for (const auto& [name, entry] : scenes) {
    SCOPED_TRACE(name);
    eng::Engine engine(1);
    engine.loadSceneNow(name);
    engine.frame(1.0 / 60.0);  // wakes the scene: panels a behaviour builds on start are in too
    EXPECT_EQ(brokenBindings(engine), std::vector<std::string>{});
  }
}

}  // namespace
