#include "app/state_dump.h"

#include "common/pad_controls.h"
#include "match3d/player_control.h"

#include "engine/engine.h"
#include "engine/file_write.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/settings_store.h"
#include "engine/state_registry.h"
#include "engine/ui.h"
#include "platform/share_sheet.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <glm/gtc/quaternion.hpp>

namespace app {

namespace {

// The process's resident memory, for long-session checks; 0 where the system does not say.
long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Through the float's shortest decimal form, so 0.1f reads 0.1 in the file and not 0.10000000149.
double tidy(float value) {
  char buffer[32];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double out = value;
  std::from_chars(buffer, written.ptr, out);
  return out;
}

void addObjects(const eng::GameObject& object, nlohmann::ordered_json& out) {
  const eng::Vec2 position = object.position();
  out.push_back({{"name", object.name()},
                 {"path", object.path()},
                 {"active", object.activeInHierarchy()},
                 {"x", tidy(position.x)},
                 {"y", tidy(position.y)},
                 {"angle", tidy(object.rotation())}});
  for (const auto& child : object.children()) addObjects(*child, out);
}

nlohmann::ordered_json vector3(glm::vec3 v) { return {tidy(v.x), tidy(v.y), tidy(v.z)}; }

// Every 3D body's pose (rotation as Euler angles in degrees) and every hinge's angle.
void addPhysics3D(const eng::GameObject& root, nlohmann::ordered_json& bodies, nlohmann::ordered_json& hinges) {
  for (const eng::Rigidbody3D* body : root.getInChildren<eng::Rigidbody3D>())
    bodies.push_back({{"path", body->gameObject().path()},
                      {"position", vector3(body->position())},
                      {"rotation", vector3(glm::degrees(glm::eulerAngles(body->rotation())))}});
  for (const eng::HingeJoint3D* hinge : root.getInChildren<eng::HingeJoint3D>())
    hinges.push_back({{"path", hinge->gameObject().path()}, {"angle", tidy(hinge->angle())}});
}

// The last picture handed to the share sheet, or null.
nlohmann::ordered_json lastShareRequest() {
  const platform::ShareSheet& sheet = platform::shareSheet();
  if (!sheet.lastRequest()) return nullptr;
  const platform::ShareRequest& request = *sheet.lastRequest();
  return {{"file", request.file.string()},
          {"subject", request.subject},
          {"text", request.text},
          {"shared", sheet.lastShared()}};
}

// The name of the button holding the keyboard focus, or null.
nlohmann::ordered_json focusedButton(eng::Engine& engine) {
  const eng::UiButton* button = engine.input().focusedButton();
  if (!button) return nullptr;
  return button->gameObject().name();
}

// Connected controllers in the order they came, each with the player it is and the side it plays.
nlohmann::ordered_json controllers(eng::Engine& engine) {
  const std::string scene = engine.activeSceneName();
  const bool onePlayer = scene == "OnePlayer" || (scene == "GameScene" && PlayerControl::onePlayerPlaying);
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const eng::PadInfo& pad : engine.input().pads())
    out.push_back({{"name", pad.name}, {"player", pad.player + 1}, {"side", padSide(pad.player, onePlayer)}});
  return out;
}

}  // namespace

nlohmann::ordered_json stateDump(eng::Engine& engine) {
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
  nlohmann::ordered_json hinges = nlohmann::ordered_json::array();
  for (eng::GameObject* root : engine.roots()) {
    addObjects(*root, objects);
    addPhysics3D(*root, bodies, hinges);
    for (const eng::UiText* text : root->getInChildren<eng::UiText>())
      texts.push_back(
          {{"name", text->gameObject().name()}, {"text", text->text()}, {"visible", text->isActiveAndEnabled()}});
  }
  eng::Time& time = engine.time();
  return {{"scene", engine.activeSceneName()},
          {"frame", time.frame()},
          {"realTime", time.realTime()},
          {"gameTime", time.gameTime()},
          {"timeScale", tidy(time.timeScale())},
          {"timeHeld", time.held()},
          {"state", nlohmann::ordered_json(eng::StateRegistry::instance().snapshot())},
          {"settings", nlohmann::ordered_json(engine.settings().all())},
          {"residentKiB", residentKiB()},
          {"share", lastShareRequest()},
          {"focus", focusedButton(engine)},
          {"controllers", controllers(engine)},
          {"objects", std::move(objects)},
          {"texts", std::move(texts)},
          {"bodies3d", std::move(bodies)},
          {"hinges3d", std::move(hinges)}};
}

bool writeStateDump(eng::Engine& engine, const std::string& file) {
  // A stray byte in a text must not cost the whole dump.
  const auto invalidUtf8 = nlohmann::ordered_json::error_handler_t::replace;
  const std::string text = stateDump(engine).dump(2, ' ', false, invalidUtf8) + "\n";
  if (const std::optional<std::string> failure = eng::writeWholeFile(file, text)) {
    eng::log::error("cannot write the state dump to \"{}\": {}", file, *failure);
    return false;
  }
  eng::log::info("state written to \"{}\"", file);
  return true;
}

}  // namespace app
