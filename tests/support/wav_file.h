#pragma once
// Writes a PCM WAV file of silence, for tests that need clips of a known length.
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test {

inline void writeSilentWav(const std::filesystem::path& file, double seconds, int frequency = 44100, int channels = 1,
                           int bits = 16) {
  auto put = [](std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xFF));
  };
  std::filesystem::create_directories(file.parent_path());
  const std::uint32_t blockAlign = std::uint32_t(channels * bits / 8);
  const std::uint32_t dataBytes = std::uint32_t(seconds * frequency + 0.5) * blockAlign;
  std::ofstream out(file, std::ios::binary);
  out.write("RIFF", 4);
  put(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, std::uint32_t(channels), 2);
  put(out, std::uint32_t(frequency), 4);
  put(out, std::uint32_t(frequency) * blockAlign, 4);
  put(out, blockAlign, 2);
  put(out, std::uint32_t(bits), 2);
  out.write("data", 4);
  put(out, dataBytes, 4);
  const char quiet = bits == 8 ? char(128) : char(0);
  for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(quiet);
}

}  // namespace test
