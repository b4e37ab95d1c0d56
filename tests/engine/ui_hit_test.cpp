// Presses go by a list of targets kept between events: whatever changes the UI between two
// presses (a panel added, shown, hidden, faded, destroyed, a canvas brought to the front, a
// group added above a button) must reach the next press.
#include "button_scene.h"

namespace {

using test::ButtonScene;

class UiHit : public ButtonScene {
 protected:
  eng::UiButton* at(eng::Vec2 p) { return eng::buttonAt(engine, p); }
  static constexpr eng::Vec2 kMiddle{200.0f, 200.0f};
};

TEST_F(UiHit, APanelAddedShownHiddenOrDestroyedCountsAtTheNextPress) {
  eng::UiButton& below = button("Below", kMiddle, {100.0f, 100.0f});
  frame();
  EXPECT_EQ(at(kMiddle), &below);
  eng::GameObject& panel = image("Panel", kMiddle, {300.0f, 300.0f});
  EXPECT_EQ(at(kMiddle), nullptr) << "a picture added over the button blocks it";
  panel.setActive(false);
  EXPECT_EQ(at(kMiddle), &below);
  panel.setActive(true);
  EXPECT_EQ(at(kMiddle), nullptr);
  panel.get<eng::UiImage>()->setEnabled(false);
  EXPECT_EQ(at(kMiddle), &below);
  panel.get<eng::UiImage>()->setEnabled(true);
  engine.destroy(panel);
  frame();
  EXPECT_EQ(at(kMiddle), &below) << "a destroyed panel is gone from the targets";
  engine.destroy(below.gameObject());
  frame();
  EXPECT_EQ(at(kMiddle), nullptr);
}

TEST_F(UiHit, AGroupAddedAboveOrFadedAndACanvasReorderedCountAtTheNextPress) {
  eng::GameObject& holder = engine.createObject("Holder", &canvas);
  eng::UiButton& inside = button("Inside", kMiddle, {100.0f, 100.0f}, &holder);
  eng::GameObject& front = engine.createObject("Front");
  auto& frontCanvas = front.add<eng::UiCanvas>();
  frontCanvas.sortingOrder = -1;
  eng::UiButton& other = button("Other", kMiddle, {100.0f, 100.0f}, &front);
  frame();
  EXPECT_EQ(at(kMiddle), &inside) << "the canvas with the higher order is on top";
  frontCanvas.sortingOrder = 5;
  EXPECT_EQ(at(kMiddle), &other);
  frontCanvas.sortingOrder = -1;
  EXPECT_EQ(at(kMiddle), &inside);
  auto& group = holder.add<eng::UiGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(at(kMiddle), &other) << "a group added above lets presses through";
  group.blocksRaycasts = true;
  group.alpha = 0.0f;
  EXPECT_EQ(at(kMiddle), &other) << "a faded group lets presses through";
  group.alpha = 1.0f;
  EXPECT_EQ(at(kMiddle), &inside);
  group.interactable = false;
  EXPECT_EQ(at(kMiddle), nullptr) << "a locked group keeps the press and gives it to nobody";
}

}  // namespace
