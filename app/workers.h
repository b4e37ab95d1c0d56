#pragma once
// Independent jobs run on worker processes, a few at a time, one process per job. Class-wide game
// state is process-wide, so two matches cannot share a process; each job's process is forked from
// a worker that is itself an untouched fork of the caller, so every job sees the caller's state
// whatever the number of workers, and the results are the same as one after another.
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace app {

// Workers at once: the machine's cores unless set; 1 still runs each job in a process of its own.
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

// Rows of jobs as one run, so no core waits on a row's last jobs before the next row starts:
// job(row, i) for each i below rows[row], the results per row in order.
template <class T>
std::vector<std::vector<T>> runRowsInWorkers(const std::vector<int>& rows, const std::function<T(int, int)>& job) {
  std::vector<std::pair<int, int>> jobs;  // row, number in the row
  for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    for (int i = 0; i < rows[static_cast<std::size_t>(row)]; ++i) jobs.emplace_back(row, i);
  const std::function<T(int)> one = [&](int j) { return job(jobs[j].first, jobs[j].second); };
  std::vector<T> flat;
  if constexpr (std::is_same_v<T, std::string>) {
    flat = runInWorkers(static_cast<int>(jobs.size()), one);
  } else {
    flat = runInWorkers<T>(static_cast<int>(jobs.size()), one);
  }
  std::vector<std::vector<T>> out(rows.size());
  for (std::size_t j = 0; j < jobs.size(); ++j) out[static_cast<std::size_t>(jobs[j].first)].push_back(flat[j]);
  return out;
}

}  // namespace app
