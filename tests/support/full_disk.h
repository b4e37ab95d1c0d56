#pragma once
// A folder where every write fails for want of room: a small tmpfs filled to its last byte when
// the test may mount one, else a file-size limit of 0 on the test's own process, which fails
// every write of a byte the way a full disk does (the signal it would raise is ignored).
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class FullDisk {
 public:
  // `folders` are made inside before the disk fills up.
  explicit FullDisk(std::filesystem::path folder, const std::vector<std::string>& folders = {})
      : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_);
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    for (const std::string& name : folders) std::filesystem::create_directories(folder_ / name);
    if (mounted_) {
      fill();
      cause_ = std::strerror(ENOSPC);
      return;
    }
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
    cause_ = std::strerror(EFBIG);
  }
  ~FullDisk() {
    if (mounted_)
      ::umount(folder_.c_str());
    else
      ::setrlimit(RLIMIT_FSIZE, &saved_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // What a write there is told.
  const std::string& cause() const { return cause_; }

 private:
  void fill() const {
    const int fd = ::open((folder_ / ".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::fsync(fd);
    ::close(fd);
  }

  std::filesystem::path folder_;
  bool mounted_ = false;
  rlimit saved_{};
  std::string cause_;
};

}  // namespace test
