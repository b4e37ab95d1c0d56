#pragma once
// A short message over whatever screen is up, which hides again by itself. Two ways of
// showing it: the fading show (the toast's own group turns opaque, then transparent after a
// delay) and the timed show (the animator's "On" goes true, then false whole seconds later).
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui.h"

#include <string>

// On an object that a message must leave readable (a bought character, a panel's title): the
// toast goes elsewhere while the object is on screen.
class ToastKeepsClear : public eng::Component {};

class Toast : public eng::Behaviour {
 public:
  ENG_BEHAVIOUR(Toast)

  // The toast created last; it stays registered until the next one is created.
  static inline Toast* current = nullptr;

  eng::UiText* toast_Text = nullptr;
  eng::UiGroup* _canvasGroup = nullptr;

  Toast();

  // The first toast in the scene, then among the kept objects; null without one.
  static Toast* findInScene(eng::Engine& engine);

  // Fading show. A second one before the hide restarts the delay.
  void Show(const std::string& message, float hideDelay);
  // Timed show: `time` whole seconds. Runs already under way keep going.
  void Show(const std::string& text, int time);
  void Hide();
  eng::Routine wait(int time);

  void awake() override;
  void onDestroy() override;
  // While a message is up it moves to the first of its places that covers neither the
  // focused button nor an object marked ToastKeepsClear.
  void lateUpdate() override;

 private:
  bool messageUp() const;
  void placeClear();

  eng::Animator* animator_ = nullptr;
  eng::UiGroup* timedGroup_ = nullptr;
};

// Builds the toast object "Toast" on a UI canvas, first placed in the top third.
Toast& buildToast(eng::GameObject& canvas);
