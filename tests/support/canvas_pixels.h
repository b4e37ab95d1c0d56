#pragma once
// The headless canvas as the renderer holds it, read back after a frame is drawn.
#include "engine/math.h"
#include "engine/render2d.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace test {

class CanvasPixels {
 public:
  void read(SDL_Renderer& renderer) {
    bytes_.assign(std::size_t(eng::kCanvasWidth) * eng::kCanvasHeight * 4, 0);
    ASSERT_EQ(SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, bytes_.data(), eng::kCanvasWidth * 4),
              0);
  }
  // Opaque whatever was read: the tests compare colours, not coverage.
  eng::Color at(int x, int y) const {
    const Uint8* p = bytes_.data() + (std::size_t(y) * eng::kCanvasWidth + x) * 4;
    return {p[0], p[1], p[2], 255};
  }

 private:
  std::vector<Uint8> bytes_;
};

}  // namespace test
