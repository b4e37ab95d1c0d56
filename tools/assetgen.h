#pragma once
// The asset generator's parts: each writes its files below the output folder.
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "raster.h"
#include "synth.h"

namespace ag {

// Where the files go; counts what was written and remembers the first failure. Files may be written
// from several threads at once.
class Output {
 public:
  explicit Output(std::filesystem::path root) : root_(std::move(root)) {}
  void png(const std::string& rel, const Image& img);
  void wav(const std::string& rel, const Samples& s);
  int written() const;
  bool ok() const;

 private:
  std::filesystem::path prepare(const std::string& rel);
  void record(bool success);
  std::filesystem::path root_;
  mutable std::mutex mutex_;
  int written_ = 0;
  bool ok_ = true;
};

// make(0) ... make(count - 1), spread over the machine's cores.
void inParallel(int count, const std::function<void(int)>& make);

// The two side colours and their families.
inline Color blueSide() { return rgb(0x2f7de1); }
inline Color orangeSide() { return rgb(0xf28a1e); }

void makeCharacters(Output& out);
void makeTables(Output& out);
void makeArenas(Output& out);
void makeUi(Output& out);
void makeSounds(Output& out);
void makePromotionTiles(Output& out);
void makeTextures3D(Output& out);

// The colours a character wears in 2D, so its 3D kit matches the one picked on the screen.
struct CharacterColours {
  Color shirt, skin, hair;
};
CharacterColours characterColours(bool blue, int n);

// Shared by the icon: character 0 of a side seated and gripping, facing right, on a 400x400 canvas
// with the hip at (150, 300) and the hand at about (261, 216).
Image seatedFigure(bool blue);

}  // namespace ag
