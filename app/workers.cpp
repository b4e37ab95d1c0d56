#include "app/workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <thread>

namespace app {

namespace {

int chosenWorkers = 0;  // 0: one per core

struct Worker {
  pid_t pid = -1;
  int pipe = -1;  // read end
  int job = 0;
  std::string bytes;
};

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Worker start(int job, const std::function<std::string(int)>& run) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return {};
  }
  if (pid == 0) {
    // The worker: no destructors and no flushing of the caller's buffers on the way out.
    close(ends[0]);
    const bool sent = writeAll(ends[1], run(job));
    close(ends[1]);
    _exit(sent ? 0 : 1);
  }
  close(ends[1]);
  return {pid, ends[0], job, {}};
}

// Reads what is there; true once the worker has closed its end and exited cleanly.
bool readSome(Worker& worker, bool& finished) {
  char buffer[4096];
  const ssize_t n = read(worker.pipe, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return true;
  if (n > 0) {
    worker.bytes.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  close(worker.pipe);
  int status = 0;
  while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  finished = true;
  return n == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int workerCount() {
  if (chosenWorkers > 0) return chosenWorkers;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void setWorkerCount(int workers) { chosenWorkers = std::max(0, workers); }

std::vector<std::string> runInWorkers(int jobs, const std::function<std::string(int)>& job) {
  std::vector<std::string> results(static_cast<std::size_t>(std::max(jobs, 0)));
  std::vector<Worker> running;
  int next = 0;
  const auto fail = [&](const std::string& why) {
    for (Worker& w : running) {
      close(w.pipe);
      kill(w.pid, SIGKILL);
      waitpid(w.pid, nullptr, 0);
    }
    throw std::runtime_error(why);
  };
  while (next < jobs || !running.empty()) {
    while (next < jobs && static_cast<int>(running.size()) < workerCount()) {
      running.push_back(start(next++, job));
      if (running.back().pid < 0) {
        running.pop_back();
        fail("no worker process for job " + std::to_string(next - 1));
      }
    }
    std::vector<pollfd> waiting;
    for (const Worker& w : running) waiting.push_back({w.pipe, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) fail("cannot wait for the workers");
    for (std::size_t i = running.size(); i-- > 0;) {
      if (waiting[i].revents == 0) continue;
      bool finished = false;
      if (!readSome(running[i], finished)) {
        const int failed = running[i].job;
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        fail("the worker of job " + std::to_string(failed) + " failed");
      }
      if (!finished) continue;
      results[static_cast<std::size_t>(running[i].job)] = std::move(running[i].bytes);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return results;
}

}  // namespace app
