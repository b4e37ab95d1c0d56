#include "common/tug_meter.h"

#include "engine/ui.h"

#include <algorithm>

namespace {

constexpr float kBarHeight = 16.0f;
const eng::Vec2 kMarkerSize{14.0f, 36.0f};

eng::GameObject& rect(eng::GameObject& parent, const std::string& name, eng::Vec2 centre, eng::Vec2 size,
                      eng::Color colour) {
  eng::GameObject& o = parent.addChild(name);
  o.transform().localPosition = {centre.x, centre.y, 0.0f};
  o.add<eng::UiRect>(size);
  o.add<eng::UiImage>("", colour).raycastTarget = false;
  return o;
}

}  // namespace

void TugMeter::update() {
  if (!feed) return;
  position_ = std::clamp(feed(), -1.0f, 1.0f);
  if (marker) marker->transform().localPosition.x = position_ * halfWidth;
}

TugMeter& buildTugMeter(eng::GameObject& canvas, eng::Vec2 centre, float width, eng::Color leftColour,
                        eng::Color rightColour) {
  eng::GameObject& bar = canvas.addChild("TugMeter");
  bar.transform().localPosition = {centre.x, centre.y, 0.0f};
  bar.add<eng::UiRect>(eng::Vec2{width, kMarkerSize.y});
  const float half = width * 0.5f;
  rect(bar, "TugLeft", {-half * 0.5f, 0.0f}, {half, kBarHeight}, leftColour);
  rect(bar, "TugRight", {half * 0.5f, 0.0f}, {half, kBarHeight}, rightColour);
  rect(bar, "TugMiddle", {0.0f, 0.0f}, {3.0f, kBarHeight + 8.0f}, eng::Color::rgb(0xffffff));
  auto& meter = bar.add<TugMeter>();
  meter.marker = &rect(bar, "TugMarker", {0.0f, 0.0f}, kMarkerSize, eng::Color::rgb(0xffd23f));
  meter.halfWidth = half;
  return meter;
}
