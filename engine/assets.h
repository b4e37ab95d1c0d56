#pragma once
// Pictures and fonts, loaded by path relative to the asset folder and cached per renderer.
// A missing picture is drawn as a magenta/black checker so it is seen, and logged once.
#include "engine/math.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace eng {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
  int size = 32;
  bool bold = false;
  Color color;
  TextAlign align = TextAlign::Centre;  // of the lines against each other
  int outlineThickness = 0;             // pixels; 0 = no outline
  Color outlineColor{0, 0, 0, 255};
};

struct TextImage {
  SDL_Texture* texture = nullptr;  // null for an empty text
  int width = 0;
  int height = 0;
};

class Assets {
 public:
  explicit Assets(SDL_Renderer& renderer);
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  // The asset folder, unless set: "assets/" next to the running program, else the installed
  // one, found by its path from the installed program's folder (set by the build).
  static void setRoot(std::filesystem::path folder);
  static const std::filesystem::path& root();
  // The file a relative asset path names ("Ads/0Ad" may leave out ".png"); empty when
  // there is no such file or the path tries to leave the asset folder.
  static std::filesystem::path resolve(std::string_view relative);
  static bool exists(std::string_view relative) { return !resolve(relative).empty(); }
  // The largest picture side decoded: the game draws nothing wider than its 1280 x 720 canvas.
  static constexpr int kMaxPictureSide = 8192;
  // Decodes a PNG file once its header shows a size within kMaxPictureSide; null otherwise,
  // with the cause in SDL_GetError().
  static SDL_Surface* loadSurface(const std::filesystem::path& file);

  // Never null: a picture that cannot be loaded gives the placeholder.
  SDL_Texture* texture(const std::string& relative);
  SDL_Texture* placeholder() { return placeholder_; }
  bool isPlaceholder(const SDL_Texture* texture) const { return texture == placeholder_; }

  // Draws a texture over a canvas rectangle, tinted; the placeholder keeps its colours.
  void draw(SDL_Texture* texture, const SDL_FRect& where, Color tint, double clockwiseDegrees = 0.0,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  // A plain rectangle of the colour, blended unless opaque.
  void fill(const SDL_FRect& where, Color colour);

  // Between the two, draws and fills are kept and drawn at the end. From the last opaque picture
  // or fill covering the whole canvas on (what is before it is hidden and left out), the draws
  // that repeat the last frame's are kept as one picture and copied in one go while they stay
  // the same: a screen's backdrop, shade and buttons cost one copy. When the frame has the same
  // draws as the last one, only the places where one of them changed are drawn again.
  void beginLayers();
  void endLayers();
  // Something else drew into the frame: the next one is drawn whole.
  void forgetFrame() { lastRun_.clear(); }

  // DejaVu Sans at a point size; null (logged once) when the font is not installed.
  TTF_Font* font(int size, bool bold, int outline = 0);
  // Rendered once per distinct text and style, then reused while it keeps being drawn.
  TextImage text(const std::string& text, const TextStyle& style);

  // Drops text renderings that were not drawn for a while (counters, timers).
  void endFrame();
  // After the render device was lost every texture is gone; they load again on demand.
  void releaseTextures();

 private:
  struct Call {  // a draw, or a fill when there is no texture
    SDL_Texture* texture = nullptr;
    SDL_FRect where{};
    Color tint;
    double clockwiseDegrees = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool operator==(const Call& other) const;
  };
  void add(Call call);
  void run(const Call& call);
  void copyAtOwnSize(SDL_Texture* texture, const SDL_FRect& where);
  SDL_Texture* steadyCopy(SDL_Texture* texture, const SDL_FRect& where, SDL_RendererFlip flip);
  SDL_Texture* makeSteadyCopy(SDL_Texture* texture, int w, int h, SDL_RendererFlip flip);
  void dropSteadyCopies(bool all);
  bool coversCanvasOpaque(const Call& call) const;
  std::size_t bakedCount(const std::vector<Call>& covering);
  void bake(const std::vector<Call>& covering, std::size_t count);
  void redraw(const std::vector<Call>& before, const std::vector<Call>& now, std::size_t baked);
  void drawLayers(const std::vector<Call>& calls, std::size_t baked, const SDL_Rect* area);
  // The canvas pixels a call may touch.
  SDL_Rect reach(const Call& call) const;
  // Where this frame differs from the last when both have the same draws in the same order, in a
  // few rectangles; none when drawing it whole is simpler.
  std::optional<std::vector<SDL_Rect>> changedAreas(const std::vector<Call>& now,
                                                    const std::vector<Call>& before) const;
  using FontKey = std::tuple<int, bool, int>;
  using TextKey = std::tuple<std::string, int, bool, std::uint32_t, int, int, std::uint32_t>;
  struct CachedText {
    TextImage image;
    long lastUsedFrame = 0;
  };

  SDL_Texture* load(const std::string& relative);
  SDL_Surface* renderLines(const std::string& text, const TextStyle& style);
  SDL_Surface* renderLine(const std::string& line, const TextStyle& style);
  void makePlaceholder();
  void freeTextures();

  SDL_Renderer& renderer_;
  SDL_Texture* placeholder_ = nullptr;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
  std::set<const SDL_Texture*> opaque_;  // pictures with no transparent pixel
  // Pictures with fully transparent borders: the part inside them, in the picture's pixels.
  std::map<const SDL_Texture*, SDL_Rect> visible_;
  // Pictures drawn frame after frame at one size other than their own, or mirrored: scaled
  // and mirrored once, then copied as they are.
  using SteadyKey = std::tuple<const SDL_Texture*, int, int, int>;
  struct SteadyCopy {
    SDL_Texture* texture = nullptr;  // made on the second frame in a row it is drawn
    long lastUsedFrame = 0;
  };
  std::map<SteadyKey, SteadyCopy> steady_;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<TextKey, CachedText> texts_;
  long frame_ = 0;
  bool keeping_ = false;
  std::vector<Call> calls_;    // this frame's, while keeping
  std::vector<Call> lastRun_;  // last frame's, from its covering picture on
  std::vector<Call> baked_;    // what bakedLayers_ shows
  SDL_Texture* bakedLayers_ = nullptr;
  // For each draw of the frame, how often it changed in the recent frames that changed at all,
  // 0 to 1, the latest counting most.
  std::vector<float> changeRates_;
};

}  // namespace eng
