#include "app/workers.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <thread>

namespace app {

namespace {

int chosenWorkers = 0;  // 0: one per core

// A worker's answer to a job whose own process died, in place of the size of its bytes.
constexpr std::uint64_t kJobFailed = ~std::uint64_t{0};

// A process forked once per worker: it takes job numbers from the caller and plays each job in
// a process forked from itself, so every job starts from the caller's state while the forks,
// the costly part of a short job, are spread over the workers instead of queueing in the caller.
struct Worker {
  pid_t pid = -1;
  int socket = -1;  // the caller's end: job numbers out; each job's size, then its bytes, in
  int job = -1;     // the job it plays, -1 when it has none
  std::string bytes;
};

// Sends without a SIGPIPE: a reader that has gone is an error to report, not the end of us.
bool sendAll(int fd, const void* data, std::size_t size) {
  const char* from = static_cast<const char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = send(fd, from + done, size - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool readAll(int fd, void* data, std::size_t size) {
  char* to = static_cast<char*>(data);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = read(fd, to + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A forked process that goes when the one that forked it goes.
void endWithParent(pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
}

// In a worker: the job in a process of its own; its bytes, or nothing when that process died.
std::optional<std::string> playJob(int job, const std::function<std::string(int)>& run, int socket) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return std::nullopt;
  const pid_t worker = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    // No destructors and no flushing of the caller's buffers on the way out.
    endWithParent(worker);
    close(socket);
    close(ends[0]);
    const std::string bytes = run(job);
    _exit(sendAll(ends[1], bytes.data(), bytes.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string bytes;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(ends[0], buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (n < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return bytes;
}

[[noreturn]] void serve(int socket, const std::function<std::string(int)>& run) {
  int job = 0;
  while (readAll(socket, &job, sizeof job)) {
    const std::optional<std::string> bytes = playJob(job, run, socket);
    const std::uint64_t size = bytes ? bytes->size() : kJobFailed;
    if (!sendAll(socket, &size, sizeof size) || (bytes && !sendAll(socket, bytes->data(), bytes->size()))) _exit(1);
  }
  _exit(0);
}

// The workers started before it hold sockets of their own that this one must not keep open.
std::optional<Worker> start(const std::vector<Worker>& others, const std::function<std::string(int)>& run) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return std::nullopt;
  const pid_t caller = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(ends[0]);
    close(ends[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    endWithParent(caller);
    for (const Worker& w : others) close(w.socket);
    close(ends[0]);
    serve(ends[1], run);
  }
  close(ends[1]);
  Worker w;
  w.pid = pid;
  w.socket = ends[0];
  return w;
}

// Sends the next job, or tells the worker there is none left; false when the worker is gone.
bool giveWork(Worker& w, int& next, int jobs) {
  w.job = -1;
  if (next >= jobs) {
    shutdown(w.socket, SHUT_WR);
    return true;
  }
  if (!sendAll(w.socket, &next, sizeof next)) return false;
  w.job = next++;
  return true;
}

enum class Answer { Partial, Done, Failed };

// Reads what the worker has sent; Done once a whole answer is in w.bytes.
Answer readAnswer(Worker& w) {
  char buffer[4096];
  const ssize_t n = read(w.socket, buffer, sizeof buffer);
  if (n < 0 && errno == EINTR) return Answer::Partial;
  if (n <= 0) return Answer::Failed;
  w.bytes.append(buffer, static_cast<std::size_t>(n));
  std::uint64_t size = 0;
  if (w.bytes.size() < sizeof size) return Answer::Partial;
  std::copy_n(w.bytes.data(), sizeof size, reinterpret_cast<char*>(&size));
  if (size == kJobFailed) return Answer::Failed;
  return w.bytes.size() - sizeof size >= size ? Answer::Done : Answer::Partial;
}

void stop(Worker& w, bool kill) {
  close(w.socket);
  if (kill) ::kill(w.pid, SIGKILL);
  while (waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

int workerCount() {
  if (chosenWorkers > 0) return chosenWorkers;
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

void setWorkerCount(int workers) { chosenWorkers = std::max(0, workers); }

std::vector<std::string> runInWorkers(int jobs, const std::function<std::string(int)>& job) {
  std::vector<std::string> results(static_cast<std::size_t>(std::max(jobs, 0)));
  std::vector<Worker> workers;
  const auto fail = [&](const std::string& why) {
    for (Worker& w : workers) stop(w, true);
    throw std::runtime_error(why);
  };
  int next = 0;
  const auto gone = [&] { fail("the worker for job " + std::to_string(next) + " is gone"); };
  while (static_cast<int>(workers.size()) < std::min(jobs, workerCount())) {
    std::optional<Worker> w = start(workers, job);
    if (!w) fail("no worker process for job " + std::to_string(next));
    workers.push_back(*w);
    if (!giveWork(workers.back(), next, jobs)) gone();
  }
  for (int done = 0; done < jobs;) {
    std::vector<pollfd> waiting;
    std::vector<Worker*> busy;
    for (Worker& w : workers)
      if (w.job >= 0) {
        waiting.push_back({w.socket, POLLIN, 0});
        busy.push_back(&w);
      }
    if (poll(waiting.data(), waiting.size(), -1) < 0 && errno != EINTR) fail("cannot wait for the workers");
    for (std::size_t i = 0; i < busy.size(); ++i) {
      if (waiting[i].revents == 0) continue;
      Worker& w = *busy[i];
      const Answer answer = readAnswer(w);
      if (answer == Answer::Failed) fail("the worker of job " + std::to_string(w.job) + " failed");
      if (answer == Answer::Partial) continue;
      results[static_cast<std::size_t>(w.job)] = w.bytes.substr(sizeof(std::uint64_t));
      w.bytes.clear();
      ++done;
      if (!giveWork(w, next, jobs)) gone();
    }
  }
  for (Worker& w : workers) stop(w, false);
  return results;
}

}  // namespace app
