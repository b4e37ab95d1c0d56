#include "engine/file_write.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace eng {

namespace {

std::optional<std::string> kindOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "not a regular file";
}

std::string lastError() { return std::strerror(errno); }

// A name no other write under way uses, hidden beside the target so the rename stays on one disk.
fs::path temporaryBeside(const fs::path& target) {
  static unsigned written = 0;
  return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "." +
                                 std::to_string(++written) + ".part");
}

std::optional<std::string> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    if (n == 0) return "the disk took no more bytes";
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

// Every byte, on the disk, closed without an error, and the size it should have.
std::optional<std::string> writeChecked(const fs::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return lastError();
  std::optional<std::string> failure = writeAll(fd, bytes);
  struct stat info {};
  if (!failure && ::fsync(fd) != 0) failure = lastError();
  if (!failure && ::fstat(fd, &info) != 0) failure = lastError();
  if (!failure && info.st_size != static_cast<off_t>(bytes.size()))
    failure = "only " + std::to_string(info.st_size) + " of " + std::to_string(bytes.size()) + " bytes were written";
  if (::close(fd) != 0 && !failure) failure = lastError();
  return failure;
}

// SDL's encoder writes through a stream; this one keeps what it is given.
struct MemoryStream {
  static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(bytes(rw).size()); }
  static Sint64 seek(SDL_RWops* rw, Sint64, int) { return size(rw); }
  static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
  static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    const auto* from = static_cast<const char*>(data);
    bytes(rw).insert(bytes(rw).end(), from, from + size * count);
    return count;
  }
  static int close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
  static std::vector<char>& bytes(SDL_RWops* rw) { return *static_cast<std::vector<char>*>(rw->hidden.unknown.data1); }

  static SDL_RWops* into(std::vector<char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = size;
    rw->seek = seek;
    rw->read = read;
    rw->write = write;
    rw->close = close;
    rw->hidden.unknown.data1 = &out;
    return rw;
  }
};

}  // namespace

std::optional<std::string> notARegularFile(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (!S_ISLNK(info.st_mode)) return kindOf(info);
  if (::stat(path.c_str(), &info) != 0) return "a link that leads nowhere";
  if (const auto kind = kindOf(info)) return "a link to " + *kind;
  return std::nullopt;
}

std::optional<std::string> writeWholeFile(const fs::path& target, std::string_view bytes) {
  if (const auto kind = notARegularFile(target)) return "it is " + *kind + ", not a file";
  struct stat info {};
  std::error_code error;
  const bool linked = ::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  const fs::path file = linked ? fs::canonical(target, error) : target;
  if (error) return error.message();
  const fs::path temporary = temporaryBeside(file);
  std::optional<std::string> failure = writeChecked(temporary, bytes);
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = lastError();
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

std::optional<std::string> writePng(SDL_Surface& pixels, const fs::path& target) {
  std::vector<char> encoded;
  SDL_RWops* stream = MemoryStream::into(encoded);
  if (!stream) return std::string(SDL_GetError());
  if (IMG_SavePNG_RW(&pixels, stream, 1) != 0) return std::string(IMG_GetError());
  return writeWholeFile(target, std::string_view(encoded.data(), encoded.size()));
}

}  // namespace eng
