#pragma once
// Independent jobs run in worker processes, a few at a time, one process per job. Class-wide game
// state is process-wide, so two matches cannot share a process; a forked worker starts from the
// caller's state, so every job sees the same start whatever the number of workers, and the
// results are the same as one after another.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace app {

// Workers at once: the machine's cores unless set; 1 still runs each job in a worker of its own.
int workerCount();
void setWorkerCount(int workers);

// The bytes each job returns, in job order. A worker that dies or cannot start ends the run with
// an exception naming the job.
std::vector<std::string> runInWorkers(int jobs, const std::function<std::string(int)>& job);

// The same for jobs whose result is a plain value.
template <class T>
std::vector<T> runInWorkers(int jobs, const std::function<T(int)>& job) {
  static_assert(std::is_trivially_copyable_v<T>, "a plain value crosses the pipe as its bytes");
  std::vector<std::string> bytes = runInWorkers(jobs, [&](int i) {
    const T value = job(i);
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  });
  std::vector<T> out(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) std::memcpy(&out[i], bytes[i].data(), sizeof(T));
  return out;
}

}  // namespace app
