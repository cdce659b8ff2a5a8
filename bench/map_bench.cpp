// The datum transformation: 100 points from the Tokyo datum and back, and their first use in a
// fresh process.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/map_points.h"
#include "datum/tokyo_datum.h"

// posix_spawn takes the environment explicitly; passing environ gives the child this process's
// environment.
extern char** environ;

namespace {

using namespace quorvane;

void BM_TokyoToJgd2000_100Points(benchmark::State& state) {
  const auto points = bench::OsakaToTokyoPoints();
  // The datum is built before the timed loop, so only the 100 conversions are measured, never the
  // grid setup.
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  for (auto _ : state) {
    for (const GeoPoint& point : points) benchmark::DoNotOptimize(datum.ToJgd2000(point));
  }
}
BENCHMARK(BM_TokyoToJgd2000_100Points)->Unit(benchmark::kMicrosecond);

void BM_Jgd2000ToTokyo_100Points(benchmark::State& state) {
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  auto points = bench::OsakaToTokyoPoints();
  // The inputs are first moved to JGD2000, so the reverse transform starts from exactly the
  // positions ToJgd2000 yields.
  for (GeoPoint& point : points) point = datum.ToJgd2000(point).position;
  for (auto _ : state) {
    for (const GeoPoint& point : points) benchmark::DoNotOptimize(datum.FromJgd2000(point));
  }
}
BENCHMARK(BM_Jgd2000ToTokyo_100Points)->Unit(benchmark::kMicrosecond);

// The whole process (start, 100 points, exit) as wall time, and, as the counter
// first_100_points_us, the 100 points alone as the fresh process measured them.
void BM_TokyoDatumFirstUseInFreshProcess(benchmark::State& state) {
  // Sums the nanoseconds that each child reports over all iterations; kAvgIterations later divides
  // the sum by the iteration count.
  double inside_ns = 0;
  for (auto _ : state) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and the child closes its copy of
    // the read end; the parent closes its write end, so the read returns once the child has
    // written its line or exited.
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    char program[] = QUORVANE_MAP_FIRST_USE_PATH;
    char* argv[] = {program, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    char text[128] = {};
    // A single read of at most 127 bytes; the zeroed buffer keeps its last byte, so text stays
    // terminated for strtod.
    const ssize_t got = spawned == 0 ? ::read(pipe_ends[0], text, sizeof text - 1) : -1;
    ::close(pipe_ends[0]);
    int status = 0;
    // A failed spawn, a failed wait or empty output ends the benchmark with an error instead of
    // adding a zero.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || got <= 0) {
      state.SkipWithError("quorvane_map_first_use did not run");
      return;
    }
    // strtod parses only the leading number, the nanoseconds; the checksum printed after it is
    // ignored.
    inside_ns += std::strtod(text, nullptr);
  }
  // Example: three iterations reporting 250,000 ns each sum to 750,000 ns, which is 750 µs here
  // and 250 µs after averaging over the iterations.
  state.counters["first_100_points_us"] =
      benchmark::Counter(inside_ns / 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TokyoDatumFirstUseInFreshProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
