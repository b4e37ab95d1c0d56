// Where UI objects land on the canvas and in which order they are drawn.
#include "engine/engine.h"
#include "engine/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

eng::GameObject& place(eng::Engine& engine, const std::string& name, eng::GameObject* parent, eng::Vec2 position,
                       eng::Vec2 size = {}, eng::Vec2 scale = {1, 1}) {
  eng::GameObject& object = engine.createObject(name, parent);
  object.transform().localPosition = {position.x, position.y, 0.0f};
  object.transform().localScale = scale;
  if (size.x > 0 || size.y > 0) object.add<eng::UiRect>(size);
  return object;
}

TEST(CanvasRect, ComposesParentPositionsAndScales) {
  eng::Engine engine;
  eng::GameObject& canvas = place(engine, "Canvas", nullptr, {0, 0});
  canvas.add<eng::UiCanvas>();
  eng::GameObject& button = place(engine, "button", &canvas, {100, 50}, {40, 20});
  eng::GameObject& panel = place(engine, "panel", &canvas, {640, 360}, {}, {2, 2});
  eng::GameObject& icon = place(engine, "icon", &panel, {10, -5}, {10, 10});
  eng::GameObject& badge = place(engine, "badge", &icon, {5, 5}, {4, 4}, {0.5f, 1});
  eng::GameObject& mirrored = place(engine, "mirrored", &canvas, {300, 300}, {40, 20}, {-1, 1});
  eng::GameObject& offsetCanvas = place(engine, "Offset", nullptr, {10, 20});
  offsetCanvas.add<eng::UiCanvas>();
  eng::GameObject& corner = place(engine, "corner", &offsetCanvas, {0, 0}, {10, 10});

  struct Case {
    const eng::GameObject* object;
    eng::Rect expected;
  };
  const std::vector<Case> cases{
      {&button, {80, 40, 40, 20}},     {&panel, {640, 360, 0, 0}},  // no UiRect: an empty rect at its centre
      {&icon, {650, 340, 20, 20}},                                  // centre 640 + 2*10, 360 + 2*-5; size doubled
      {&badge, {668, 356, 4, 8}},                                   // centre 660 + 2*5, 350 + 2*5; scale (1, 2)
      {&mirrored, {280, 290, 40, 20}},                              // a mirrored rect covers the same pixels
      {&corner, {5, 15, 10, 10}},                                   // the canvas root's position is its top-left
      {&canvas, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::canvasRect(*c.object), c.expected) << c.object->name();
}

TEST(UiOrder, ParentsBeforeChildrenHiddenSkippedCanvasesBySortingOrder) {
  eng::Engine engine;
  eng::GameObject& overlay = place(engine, "Overlay", nullptr, {0, 0});
  overlay.add<eng::UiCanvas>().sortingOrder = 10;
  place(engine, "toast", &overlay, {0, 0});
  eng::GameObject& main = place(engine, "Main", nullptr, {0, 0});
  main.add<eng::UiCanvas>();
  eng::GameObject& panel = place(engine, "panel", &main, {0, 0});
  place(engine, "title", &panel, {0, 0});
  place(engine, "hiddenChild", &panel, {0, 0}).setActive(false);
  place(engine, "play", &main, {0, 0});
  place(engine, "NotUi", nullptr, {0, 0});
  eng::GameObject& off = place(engine, "Off", nullptr, {0, 0});
  off.add<eng::UiCanvas>().setEnabled(false);
  place(engine, "offChild", &off, {0, 0});
  engine.frame(1.0 / 60);

  std::vector<std::string> order;
  eng::forEachShownUi(engine, [&](eng::GameObject& o) { order.push_back(o.name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Main", "panel", "title", "play", "Overlay", "toast"}));
}

TEST(UiAlpha, GroupsMultiplyUpToTheCanvas) {
  eng::Engine engine;
  eng::GameObject& canvas = place(engine, "Canvas", nullptr, {0, 0});
  canvas.add<eng::UiCanvas>();
  eng::GameObject& toast = place(engine, "toast", &canvas, {0, 0});
  toast.add<eng::UiGroup>().alpha = 0.5f;
  eng::GameObject& label = place(engine, "label", &toast, {0, 0});
  auto& inner = label.add<eng::UiGroup>();
  inner.alpha = 0.5f;
  EXPECT_FLOAT_EQ(eng::uiAlpha(label), 0.25f);
  EXPECT_FLOAT_EQ(eng::uiAlpha(canvas), 1.0f);
  inner.setEnabled(false);
  EXPECT_FLOAT_EQ(eng::uiAlpha(label), 0.5f);
}

}  // namespace
