// knot_assetgen OUTPUT_DIR — writes every generated picture (PNG) and sound (WAV) of Knot Rumble.
// Needs no display: nothing but the core of SDL and SDL_image's PNG writer is used.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>
#include <vector>

#include "assetgen.h"

namespace ag {

std::filesystem::path Output::prepare(const std::string& rel) {
  std::filesystem::path p = root_ / rel;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  if (ec) {
    std::fprintf(stderr, "knot_assetgen: cannot create %s: %s\n", p.parent_path().string().c_str(),
                 ec.message().c_str());
    std::lock_guard lock(mutex_);
    ok_ = false;
  }
  return p;
}

void Output::record(bool success) {
  std::lock_guard lock(mutex_);
  if (success)
    ++written_;
  else
    ok_ = false;
}

int Output::written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

bool Output::ok() const {
  std::lock_guard lock(mutex_);
  return ok_;
}

void Output::png(const std::string& rel, const Image& img) { record(img.savePNG(prepare(rel).string())); }

void inParallel(int count, const std::function<void(int)>& make) {
  std::atomic<int> next{0};
  auto work = [&] {
    for (int n = next++; n < count; n = next++) make(n);
  };
  const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(std::max(count, 1))) - 1;
  std::vector<std::jthread> pool;
  for (unsigned i = 0; i < helpers; ++i) pool.emplace_back(work);
  work();
}

void Output::wav(const std::string& rel, const Samples& s) { record(writeWav(prepare(rel).string(), s)); }

}  // namespace ag

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argc > 0 ? argv[0] : "knot_assetgen");
    return 2;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "knot_assetgen: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    // SDL_image can still write PNG through its built-in encoder; only report it.
    std::fprintf(stderr, "knot_assetgen: note: IMG_Init(PNG): %s\n", IMG_GetError());
  }

  ag::Output out{std::filesystem::path(argv[1])};
  auto t0 = std::chrono::steady_clock::now();
  auto step = [&](const char* name, void (*fn)(ag::Output&)) {
    auto a = std::chrono::steady_clock::now();
    fn(out);
    auto b = std::chrono::steady_clock::now();
    std::printf("knot_assetgen: %-10s %6.0f ms\n", name, std::chrono::duration<double, std::milli>(b - a).count());
  };
  step("characters", ag::makeCharacters);
  step("tables", ag::makeTables);
  step("arenas", ag::makeArenas);
  step("ui", ag::makeUi);
  step("3d", ag::makeTextures3D);
  step("sounds", ag::makeSounds);
  step("promotion", ag::makePromotionTiles);
  auto t1 = std::chrono::steady_clock::now();
  std::printf("knot_assetgen: wrote %d files to %s in %.0f ms\n", out.written(), argv[1],
              std::chrono::duration<double, std::milli>(t1 - t0).count());

  IMG_Quit();
  SDL_Quit();
  return out.ok() ? 0 : 1;
}
