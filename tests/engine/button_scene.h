#pragma once
// A canvas in a test's own engine with buttons that write their events to a journal, for the
// tests of pointers, keys and the keyboard focus.
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

constexpr double kFrame = 1.0 / 60.0;

class ButtonScene : public ::testing::Test {
 protected:
  ButtonScene() : canvas(engine.createObject("Canvas")) { canvas.add<eng::UiCanvas>(); }

  // A button whose events are written to the journal as "name:press" and so on.
  eng::UiButton& button(const std::string& name, eng::Vec2 centre, eng::Vec2 size, eng::GameObject* parent = nullptr) {
    eng::GameObject& object = engine.createObject(name, parent ? parent : &canvas);
    object.transform().localPosition = {centre.x, centre.y, 0.0f};
    object.add<eng::UiRect>(size);
    object.add<eng::UiImage>();
    auto& b = object.add<eng::UiButton>();
    b.onPress.push_back([this, name] { journal.push_back(name + ":press"); });
    b.onRelease.push_back([this, name] { journal.push_back(name + ":release"); });
    b.onClick.push_back([this, name] { journal.push_back(name + ":click"); });
    return b;
  }
  eng::GameObject& image(const std::string& name, eng::Vec2 centre, eng::Vec2 size) {
    eng::GameObject& object = engine.createObject(name, &canvas);
    object.transform().localPosition = {centre.x, centre.y, 0.0f};
    object.add<eng::UiRect>(size);
    object.add<eng::UiImage>();
    return object;
  }
  void frame() { engine.frame(kFrame); }
  eng::Input& input() { return engine.input(); }
  std::vector<std::string> takeJournal() { return std::exchange(journal, {}); }

  eng::Engine engine;
  eng::GameObject& canvas;
  std::vector<std::string> journal;
};

}  // namespace test
