/*
 * Runs one child program to its end and measures it: posix_spawn starts it with standard output,
 * and optionally standard error, sent to /dev/null. wait4 both reaps it and returns its resource
 * usage, which is added into the caller's Cost.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

// Passed to posix_spawn so the child inherits this process's environment.
extern char** environ;

namespace quorvane::bench {

namespace {

double Milliseconds(const timeval& t) {
  // Example: 2 s and 250000 µs give 2000 + 250 = 2250 ms.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

}  // namespace

bool RunChild(const std::vector<std::string>& arguments, Cost& cost, ChildErrors errors) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (errors == ChildErrors::ThrownAway) {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A failed spawn or wait returns before cost is touched, so only finished children are counted.
  if (spawned != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  cost.wall_ms +=
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  cost.cpu_ms += Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
  // Peak memory keeps the largest child rather than a sum; on Linux ru_maxrss is in kilobytes.
  cost.peak_rss_kb = std::max(cost.peak_rss_kb, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quorvane::bench
