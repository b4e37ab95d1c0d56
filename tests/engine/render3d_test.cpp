// The 3D view drawn headless: projection onto the canvas, far-to-near order, culled back faces,
// the near plane, one shade per face, the 3 x 2 face layout and blob shadows.
#include "engine/render3d.h"
#include "engine/assets.h"
#include "engine/display.h"
#include "engine/engine.h"
#include "engine/render2d.h"

#include "support/canvas_pixels.h"
#include "support/test_folder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const eng::Color kSky{10, 20, 90, 255};
const eng::Color kRed{255, 0, 0, 255};
const eng::Color kGreen{0, 255, 0, 255};
const eng::Color kWhite{255, 255, 255, 255};

// The 3 x 2 layout, one colour per face cell.
const eng::Color kCells[6] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                              {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};

class Headless3D : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test::freshTestFolder("knot_render3d");
    eng::Assets::setRoot(folder);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
    for (int cell = 0; cell < 6; ++cell) {
      const SDL_Rect r{(cell % 3) * 32, (cell / 3) * 32, 32, 32};
      const eng::Color c = kCells[cell];
      SDL_FillRect(atlas, &r, SDL_MapRGBA(atlas->format, c.r, c.g, c.b, 255));
    }
    ASSERT_EQ(IMG_SavePNG(atlas, (folder / "atlas.png").c_str()), 0);
    SDL_FreeSurface(atlas);
    std::string error;
    display = eng::Display::open({.headless = true}, error);
    ASSERT_TRUE(display) << error;
  }
  void TearDown() override {
    view.reset();
    display.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  eng::Camera3D& camera(glm::vec3 at, glm::vec3 target = glm::vec3(0.0f)) {
    eng::GameObject& eye = engine.createObject("Camera");
    eye.setPosition3D(at);
    auto& camera = eye.add<eng::Camera3D>();
    camera.background = kSky;
    camera.ambient = 1.0f;  // exact colours unless a test asks for light
    camera.lookAt(target);
    return camera;
  }
  eng::BoxRenderer3D& box(const std::string& name, glm::vec3 at, glm::vec3 size, eng::Color color) {
    eng::GameObject& o = engine.createObject(name);
    o.setPosition3D(at);
    auto& box = o.add<eng::BoxRenderer3D>(size);
    box.color = color;
    return box;
  }
  void frame() {
    engine.frame(1.0 / 60);  // wakes what the test made
    stats = view->draw(engine, display->renderer(), display->assets());
    pixels.read(display->renderer());
  }
  eng::Color pixel(int x, int y) const { return pixels.at(x, y); }
  eng::Color pixel(eng::Vec2 at) const { return pixel(int(at.x), int(at.y)); }

  eng::Engine engine;
  fs::path folder;
  std::unique_ptr<eng::Display> display;
  std::unique_ptr<eng::View3D> view = std::make_unique<eng::View3D>();
  test::CanvasPixels pixels;
  eng::Frame3DStats stats;
};

TEST_F(Headless3D, ABoxLandsWhereTheCameraProjectsItAndOnlyItsFacingSidesAreDrawn) {
  eng::Camera3D& eye = camera({0.0f, 0.0f, 10.0f});
  box("Centre", glm::vec3(0.0f), glm::vec3(1.0f), kRed);
  box("Right", {3.0f, 0.0f, 0.0f}, glm::vec3(1.0f), kGreen);
  frame();
  const eng::Vec2 centre = *eye.worldToCanvas(glm::vec3(0.0f));
  EXPECT_NEAR(centre.x, 640.0f, 0.5f);
  EXPECT_NEAR(centre.y, 360.0f, 0.5f);
  const eng::Vec2 right = *eye.worldToCanvas({3.0f, 0.0f, 0.0f});
  EXPECT_GT(right.x, 700.0f);
  EXPECT_EQ(pixel(centre), kRed);
  EXPECT_EQ(pixel(right), kGreen);
  EXPECT_EQ(pixel(640, 100), kSky);
  // Straight on, the centre box shows its front only; the one off to the side its front and
  // its left side.
  EXPECT_EQ(stats.triangles, 2 + 4);
  EXPECT_FALSE(eye.worldToCanvas({0.0f, 0.0f, 20.0f}));  // behind the camera
}

TEST_F(Headless3D, FramingFromTheSideShowsBothEndsOfTheStretchInsideTheCanvas) {
  eng::Camera3D& eye = camera(glm::vec3(0.0f));
  eye.frameFromSide({0.0f, 1.0f, 0.0f}, 6.0f, 30.0f);
  const glm::vec3 at = eye.gameObject().position3D();
  EXPECT_NEAR(glm::degrees(std::atan2(at.y - 1.0f, at.x)), 30.0f, 1e-3f);
  const eng::Vec2 centre = *eye.worldToCanvas({0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(centre.x, 640.0f, 0.5f);
  EXPECT_NEAR(centre.y, 360.0f, 0.5f);
  for (float z : {-6.0f, 6.0f}) {
    const eng::Vec2 end = *eye.worldToCanvas({0.0f, 1.0f, z});
    // A tenth to spare on each side: the ends land at 1 / 1.1 of the half width.
    EXPECT_NEAR(std::abs(end.x - 640.0f), 640.0f / 1.1f, 1.0f);
    EXPECT_NEAR(end.y, 360.0f, 0.5f);
  }
}

class Headless3DOrder : public Headless3D, public ::testing::WithParamInterface<bool> {};

TEST_P(Headless3DOrder, NearerTrianglesCoverFartherOnesWhateverTheHierarchy) {
  const bool nearFirst = GetParam();
  camera({0.0f, 2.0f, 10.0f});
  if (nearFirst) box("Near", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f), kRed);
  box("Far", glm::vec3(0.0f), glm::vec3(3.0f), kGreen);
  if (!nearFirst) box("Near", {0.0f, 0.0f, 2.0f}, glm::vec3(1.0f), kRed);
  frame();
  EXPECT_EQ(pixel(640, 360), kRed);
}

INSTANTIATE_TEST_SUITE_P(NearMadeFirstOrLast, Headless3DOrder, ::testing::Bool());

TEST_F(Headless3D, AFloorReachingBehindTheCameraIsClippedAtTheNearPlane) {
  camera({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, -10.0f});
  eng::BoxRenderer3D& floor = box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}, kWhite);
  floor.subdivisions = 4;
  frame();
  EXPECT_EQ(pixel(640, 700), kWhite);  // right under the eye
  EXPECT_EQ(pixel(640, 300), kSky);
  EXPECT_GT(stats.triangles, 0);

  floor.gameObject().setPosition3D({0.0f, -0.5f, 30.0f});  // wholly behind
  frame();
  EXPECT_EQ(stats.triangles, 0);
}

TEST_F(Headless3D, FacesTurnedToTheLightAreBrighter) {
  eng::Camera3D& eye = camera({4.0f, 5.0f, 6.0f});
  eye.ambient = 0.3f;
  eye.towardsLight = {0.0f, 1.0f, 0.0f};
  box("Cube", glm::vec3(0.0f), glm::vec3(2.0f), kWhite);
  frame();
  const eng::Color top = pixel(*eye.worldToCanvas({0.0f, 1.0f, 0.0f}));
  const eng::Color front = pixel(*eye.worldToCanvas({0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(top.r, 255);
  EXPECT_NEAR(front.r, 0.3f * 255, 2.0f);  // lit by the ambient share only
  EXPECT_EQ(stats.triangles, 6);           // three faces seen
}

struct FaceCase {
  const char* name;
  glm::vec3 eye;
  glm::vec3 faceCentre;
  int cell;
};

class Headless3DFaces : public Headless3D, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(Headless3DFaces, EachFaceShowsItsCellOfTheLayout) {
  const FaceCase& c = GetParam();
  eng::Camera3D& eye = camera(c.eye);
  eng::BoxRenderer3D& cube = box("Cube", glm::vec3(0.0f), glm::vec3(2.0f), kWhite);
  cube.setTexture("atlas.png");
  cube.mapping = eng::BoxMapping::Faces3x2;
  cube.subdivisions = 2;
  frame();
  EXPECT_EQ(pixel(*eye.worldToCanvas(c.faceCentre)), kCells[c.cell]);
}

INSTANTIATE_TEST_SUITE_P(SixSides, Headless3DFaces,
                         ::testing::Values(FaceCase{"Front", {0.5f, 0.5f, 8.0f}, {0.0f, 0.0f, 1.0f}, 0},
                                           FaceCase{"Back", {0.5f, 0.5f, -8.0f}, {0.0f, 0.0f, -1.0f}, 1},
                                           FaceCase{"Right", {8.0f, 0.5f, 0.5f}, {1.0f, 0.0f, 0.0f}, 2},
                                           FaceCase{"Left", {-8.0f, 0.5f, 0.5f}, {-1.0f, 0.0f, 0.0f}, 3},
                                           FaceCase{"Top", {0.5f, 8.0f, 0.5f}, {0.0f, 1.0f, 0.0f}, 4},
                                           FaceCase{"Bottom", {0.5f, -8.0f, 0.5f}, {0.0f, -1.0f, 0.0f}, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Headless3D, ABlobShadowDarkensTheFloorUnderItsObjectAndFadesWithHeight) {
  eng::Camera3D& eye = camera({0.0f, 8.0f, 6.0f});
  eng::BoxRenderer3D& floor = box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, kWhite);
  floor.layer = -2;
  eng::GameObject& body = engine.createObject("Body");
  body.setPosition3D({2.0f, 0.5f, 0.0f});
  auto& shadow = body.add<eng::BlobShadow3D>();
  shadow.radius = 1.0f;
  shadow.fadeHeight = 2.0f;
  frame();
  EXPECT_EQ(stats.copies, 1);
  const eng::Color under = pixel(*eye.worldToCanvas({2.0f, 0.0f, 0.0f}));
  EXPECT_LT(under.r, 220);
  EXPECT_EQ(pixel(*eye.worldToCanvas({-2.0f, 0.0f, 0.0f})), kWhite);
  // Softer towards the rim, on either side and towards and away from the eye, and nothing beyond.
  for (glm::vec3 out : {glm::vec3{1, 0, 0}, glm::vec3{-1, 0, 0}, glm::vec3{0, 0, 1}, glm::vec3{0, 0, -1}}) {
    const eng::Color half = pixel(*eye.worldToCanvas(glm::vec3{2.0f, 0.0f, 0.0f} + 0.5f * out));
    EXPECT_GT(half.r, under.r);
    EXPECT_LT(half.r, 255);
    EXPECT_EQ(pixel(*eye.worldToCanvas(glm::vec3{2.0f, 0.0f, 0.0f} + 1.1f * out)), kWhite);
  }

  body.setPosition3D({2.0f, 1.25f, 0.0f});  // higher, so fainter
  frame();
  const eng::Color higher = pixel(*eye.worldToCanvas({2.0f, 0.0f, 0.0f}));
  EXPECT_GT(higher.r, under.r);
  EXPECT_LT(higher.r, 255);

  body.setPosition3D({2.0f, 2.5f, 0.0f});
  frame();
  EXPECT_EQ(stats.copies, 0);
  EXPECT_EQ(pixel(*eye.worldToCanvas({2.0f, 0.0f, 0.0f})), kWhite);
}

// A hall kept drawn: a still floor under a box that moves. What the picture shows must follow the
// camera and every change to the still boxes, and must be drawn again only then.
class Headless3DKept : public Headless3D {
 protected:
  void SetUp() override {
    Headless3D::SetUp();
    eye = &camera({0.0f, 6.0f, 8.0f});
    floor = &box("Floor", {0.0f, -0.5f, 0.0f}, {8.0f, 1.0f, 8.0f}, kWhite);
    floor->layer = -1;
    floor->still = true;
    mover = &box("Mover", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), kRed);
  }
  eng::Color onFloor(glm::vec3 at) const { return pixel(*eye->worldToCanvas(at)); }

  eng::Camera3D* eye = nullptr;
  eng::BoxRenderer3D* floor = nullptr;
  eng::BoxRenderer3D* mover = nullptr;
};

TEST_F(Headless3DKept, TheStillFloorIsDrawnOnceAndCopiedWhileOnlyTheMoverChanges) {
  frame();
  EXPECT_TRUE(stats.keptCopied);
  EXPECT_TRUE(stats.keptRedrawn);
  const glm::vec3 spot{2.5f, 0.0f, 1.0f};
  EXPECT_EQ(onFloor(spot), kWhite);

  mover->gameObject().setPosition3D({2.5f, 0.5f, 1.0f});
  frame();
  EXPECT_TRUE(stats.keptCopied);
  EXPECT_FALSE(stats.keptRedrawn);
  EXPECT_EQ(onFloor({2.5f, 1.0f, 1.0f}), kRed);    // the mover over the kept floor
  EXPECT_EQ(onFloor({0.0f, 0.0f, 0.0f}), kWhite);  // and gone from where it was
}

TEST_F(Headless3DKept, MovingTheCameraDrawsTheKeptFloorAgainFromTheNewView) {
  frame();
  eye->gameObject().setPosition3D({0.0f, 6.0f, 30.0f});  // the floor far off, small
  eye->lookAt(glm::vec3(0.0f));
  frame();
  EXPECT_TRUE(stats.keptRedrawn);
  EXPECT_EQ(pixel(640, 650), kSky);  // where the near floor was
  EXPECT_EQ(onFloor({3.5f, 0.0f, 3.5f}), kWhite);
}

struct StillChange {
  const char* name;
  void (*apply)(eng::BoxRenderer3D& floor);
  eng::Color seen;  // at the floor's far corner after the change
};

class Headless3DKeptChanges : public Headless3DKept, public ::testing::WithParamInterface<StillChange> {};

TEST_P(Headless3DKeptChanges, AChangedStillBoxIsDrawnAgain) {
  frame();
  GetParam().apply(*floor);
  frame();
  EXPECT_FALSE(stats.keptCopied && !stats.keptRedrawn);  // never the old picture as it was
  EXPECT_EQ(onFloor({-3.0f, 0.0f, -3.0f}), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Headless3DKeptChanges,
    ::testing::Values(StillChange{"Colour", [](eng::BoxRenderer3D& f) { f.color = kGreen; }, kGreen},
                      StillChange{"Moved",
                                  [](eng::BoxRenderer3D& f) {
                                    f.gameObject().setPosition3D({0, -0.5f, 6});
                                  },
                                  kSky},
                      StillChange{"Hidden", [](eng::BoxRenderer3D& f) { f.gameObject().setActive(false); }, kSky},
                      StillChange{"Pictured",
                                  [](eng::BoxRenderer3D& f) {
                                    f.setTexture("atlas.png");
                                    f.mapping = eng::BoxMapping::Faces3x2;
                                  },
                                  kCells[4]}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Headless3DKept, AStillBoxOverSomethingThatMovesIsDrawnEachFrameInItsOrder) {
  // A still box in the mover's layer or above is no background: it keeps its depth order.
  eng::BoxRenderer3D& front = box("Front", {0.0f, 0.5f, 2.5f}, glm::vec3(1.0f), kGreen);
  front.still = true;
  mover->gameObject().setPosition3D({0.0f, 0.5f, 1.0f});
  frame();
  frame();
  EXPECT_EQ(onFloor({0.0f, 0.5f, 3.0f}), kGreen);  // the still box hides the mover behind it
  EXPECT_FALSE(stats.keptRedrawn);
  EXPECT_EQ(stats.triangles, 4 + 4);  // two faces each, the floor copied
}

TEST_F(Headless3DKept, ASeeThroughViewKeepsNothing) {
  eye->background.reset();
  frame();
  EXPECT_FALSE(stats.keptCopied);
  EXPECT_EQ(onFloor({2.5f, 0.0f, 1.0f}), kWhite);
}

}  // namespace
