// A large GPX brought in by quorvane-convert: a file of about 50 MB, 500,000 track points with
// elevation and time (which are passed over) and 300 waypoints (which become two point files),
// imported by one process. Prints the wall and CPU time and the peak memory of that process and
// how many times the file's size the peak is. Each figure is the best of several runs, because
// the machine may be busy with other work.
//
//   build/release/bench/quorvane_gpx_import_bench [--track-points N] [--repeats R] [--dir FOLDER]
//                                                 [--converter PROGRAM]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using quorvane::bench::ChildErrors;
using quorvane::bench::Cost;
using quorvane::bench::RunChild;
using quorvane::bench::ScratchFolder;

// The waypoints first, as phone apps write them, then one track of `track_points` points with
// an elevation and a time each; positions around Tokyo, so that every waypoint is written.
void WriteGpx(const fs::path& path, int waypoints, int track_points) {
  std::ofstream out(path, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  char line[256];
  for (int k = 0; k < waypoints; ++k) {
    std::snprintf(line, sizeof line,
                  "  <wpt lat=\"%.9f\" lon=\"%.9f\"><name>地点 %d</name><desc>memo %d</desc>"
                  "<sym>%d</sym></wpt>\n",
                  35.0 + k * 0.001, 139.0 + k * 0.001, k + 1, k, 1 + k % 31);
    out << line;
  }
  out << "  <trk><name>drive</name><trkseg>\n";
  for (int k = 0; k < track_points; ++k) {
    const int second = k % 86400;
    std::snprintf(line, sizeof line,
                  "    <trkpt lat=\"%.9f\" lon=\"%.9f\"><ele>%.1f</ele>"
                  "<time>2026-12-13T%02d:%02d:%02dZ</time></trkpt>\n",
                  35.0 + k * 1e-6, 139.0 + k * 1.3e-6, 10.0 + (k % 2000) * 0.5, second / 3600,
                  second / 60 % 60, second % 60);
    out << line;
  }
  out << "  </trkseg></trk>\n</gpx>\n";
}

int Main(int argc, char** argv) {
  int track_points = 500000;
  int repeats = 3;
  fs::path parent = fs::temp_directory_path();
  std::string converter = QUORVANE_CONVERT_PATH;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--track-points") == 0) {
      track_points = std::max(1, std::atoi(argv[k + 1]));
    }
    if (std::strcmp(argv[k], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--dir") == 0) parent = argv[k + 1];
    if (std::strcmp(argv[k], "--converter") == 0) converter = argv[k + 1];
  }
  const ScratchFolder scratch(parent, "quorvane-gpx-bench");
  if (!scratch.Made()) {
    std::perror("quorvane_gpx_import_bench: temporary folder");
    return 1;
  }
  const fs::path& folder = scratch.Path();
  const fs::path gpx = folder / "drive.gpx";
  constexpr int kWaypoints = 300;
  WriteGpx(gpx, kWaypoints, track_points);
  const double megabytes = static_cast<double>(fs::file_size(gpx)) / (1024.0 * 1024.0);
  std::printf("%s: %.1f MB, %d waypoints, %d track points; best of %d runs\n", gpx.c_str(),
              megabytes, kWaypoints, track_points, repeats);
  int status = 0;
  Cost best;
  for (int r = 0; r < repeats; ++r) {
    Cost cost;
    if (!RunChild({converter, "-q", "-o", (folder / "drive.pmf").string(), gpx.string()}, cost,
                  ChildErrors::ThrownAway)) {
      std::fprintf(stderr, "quorvane_gpx_import_bench: quorvane-convert failed\n");
      status = 1;
      break;
    }
    best.wall_ms = r == 0 ? cost.wall_ms : std::min(best.wall_ms, cost.wall_ms);
    best.cpu_ms = r == 0 ? cost.cpu_ms : std::min(best.cpu_ms, cost.cpu_ms);
    best.peak_rss_kb = r == 0 ? cost.peak_rss_kb : std::min(best.peak_rss_kb, cost.peak_rss_kb);
  }
  if (status == 0) {
    const double peak_mb = static_cast<double>(best.peak_rss_kb) / 1024.0;
    std::printf("quorvane-convert: %.1f ms wall, %.1f ms cpu, peak RSS %.1f MB (%.2fx the file)\n",
                best.wall_ms, best.cpu_ms, peak_mb, peak_mb / megabytes);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
