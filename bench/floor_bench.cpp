// How far quorvane-convert is from its floors and its peers, each row as paired runs: the two
// commands of a row run in turn, A B A B ..., so that both share whatever else the machine is
// doing, and the row gives the median of each command and the median of the ratios A/B pair by
// pair (with their least and greatest), beside the goal the row is held to. The machine's load
// average is printed before and after each row: on a busy machine the ratios spread.
//
// Rows (A against B):
//   - one full .mem per process, converted, against the floor (quorvane_floor: only the reads,
//     writes, fsyncs and renames of a safe replacement), one pair per file;
//   - quorvane-convert --version against a C++ hello-world built with the same flags;
//   - a batch of the files in one process against the floor's batch (wall and CPU);
//   - a GeoJSON dump of one file per process against its conversion;
//   - a GPX of 10,000 waypoints into point files against GPSBabel's GPX -> unicsv of the file;
//   - a one-point GPX brought in against a one-file .mem conversion;
//   - a CSV of 1,000,000 rows into point files against GPSBabel's unicsv -> GPX, with the
//     converter's peak memory against four times the file's size;
//   - a file of 1 GB of zero bytes named .gpx: how long the refusal takes and its peak memory;
//   - the dialog program's start to its first visible window against a bare Qt dialog with the
//     same widgets (bare_qt_dialog.cpp), both ended then by first_expose_plugin.cpp, offscreen
//     unless QT_QPA_PLATFORM says otherwise (xcb under Xvfb); where the dialog is built.
//
//   build/release/bench/quorvane_floor_bench [--files N] [--repeats R] [--csv-rows N]
//                                            [--dir FOLDER] [--converter PROGRAM]
//                                            [--dialog-starts N]
//
// --converter measures another build of quorvane-convert (an earlier commit's) in the same rows.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/child_process.h"
#include "bench/full_mem_image.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using quorvane::bench::ChildErrors;
using quorvane::bench::Cost;
using quorvane::bench::RunChild;
using quorvane::bench::ScratchFolder;

// GPSBabel, the peer that reads the same GPX and CSV. Its unicsv format is the fastest way it
// reads a GPX and writes a CSV (its older csv writer makes a short name for every point).
constexpr const char* kGpsbabel = "/usr/bin/gpsbabel";

using Command = std::vector<std::string>;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A GPX of `count` waypoints spread over Japan, each with a name and a description, as a phone
// app exports them.
void WriteWaypoints(const fs::path& path, int count) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
  char line[256];
  for (int k = 0; k < count; ++k) {
    const double latitude = 31.0 + (k % 997) * 0.012;
    const double longitude = 130.0 + (k % 991) * 0.014;
    std::snprintf(line, sizeof line,
                  "  <wpt lat=\"%.6f\" lon=\"%.6f\"><name>Point %d</name>"
                  "<desc>stop %d</desc></wpt>\n",
                  latitude, longitude, k + 1, k + 1);
    text += line;
  }
  WriteText(path, text + "</gpx>\n");
}

// A CSV of `rows` points with a header GPSBabel's unicsv and Quorvane both read, written as it
// is made: a child's peak memory counts the bench's own when it starts, so the bench stays small.
void WriteCsv(const fs::path& path, int rows) {
  std::ofstream out(path, std::ios::binary);
  out << "name,lat,lon,desc\n";
  char line[128];
  for (int k = 0; k < rows; ++k) {
    std::snprintf(line, sizeof line, "P%d,%.6f,%.6f,d%d\n", k + 1, 31.0 + (k % 997) * 0.012,
                  130.0 + (k % 991) * 0.014, k % 1000);
    out << line;
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// The runs of a row: A's and B's costs, pair by pair.
struct Paired {
  std::vector<Cost> a, b;

  template <typename Figure>
  [[nodiscard]] std::vector<double> Ratios(Figure figure) const {
    std::vector<double> ratios;
    for (std::size_t k = 0; k < a.size(); ++k) {
      const double below = figure(b[k]);
      if (below > 0.0) ratios.push_back(figure(a[k]) / below);
    }
    return ratios;
  }
};

// `pairs` runs of A and B in turn, each given the number of its pair.
Paired RunPairs(int pairs, const std::function<Cost(int)>& a, const std::function<Cost(int)>& b) {
  Paired paired;
  for (int k = 0; k < pairs; ++k) {
    paired.a.push_back(a(k));
    paired.b.push_back(b(k));
  }
  return paired;
}

void PrintRow(const char* row, const char* a_name, const char* b_name, const Paired& paired,
              const std::string& load_before, const char* goal) {
  const auto wall = [](const Cost& cost) { return cost.wall_ms; };
  const auto cpu = [](const Cost& cost) { return cost.cpu_ms; };
  const auto medians = [&](const std::vector<Cost>& costs, auto figure) {
    std::vector<double> values;
    for (const Cost& cost : costs) values.push_back(figure(cost));
    return Median(values);
  };
  const auto spread = [](std::vector<double> ratios) {
    std::sort(ratios.begin(), ratios.end());
    char text[96];
    if (ratios.empty()) return std::string("n/a");
    std::snprintf(text, sizeof text, "%.2fx (%.2f..%.2f)", Median(ratios), ratios.front(),
                  ratios.back());
    return std::string(text);
  };
  std::printf("%s; %zu pairs; load %s -> %s\n", row, paired.a.size(), load_before.c_str(),
              LoadAverage().c_str());
  std::printf("  %-10s median %9.2f ms wall %9.2f ms cpu\n", a_name, medians(paired.a, wall),
              medians(paired.a, cpu));
  std::printf("  %-10s median %9.2f ms wall %9.2f ms cpu\n", b_name, medians(paired.b, wall),
              medians(paired.b, cpu));
  std::printf("  ratio A/B  wall %s, cpu %s; goal %s\n", spread(paired.Ratios(wall)).c_str(),
              spread(paired.Ratios(cpu)).c_str(), goal);
  long peak_kb = 0;
  for (const Cost& cost : paired.a) peak_kb = std::max(peak_kb, cost.peak_rss_kb);
  std::printf("  %s peak RSS %.1f MB\n", a_name, peak_kb / 1024.0);
  std::fflush(stdout);
}

// A command's run; a failure ends the bench unless the command is expected to fail.
Cost Measure(const Command& command, bool must_succeed = true) {
  Cost cost;
  if (!RunChild(command, cost, must_succeed ? ChildErrors::Shown : ChildErrors::ThrownAway) &&
      must_succeed) {
    throw std::runtime_error(command.front() + " failed");
  }
  return cost;
}

// An empty folder for the next run, on a settled file system: what the runs before left to be
// written back, and the removal of their files, are flushed before the clock starts, so that no
// run pays for another's writes (the batch row spread from 0.8x to 1.5x without this).
void Empty(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  sync();
}

Command Joined(Command command, const std::vector<std::string>& more) {
  command.insert(command.end(), more.begin(), more.end());
  return command;
}

int Main(int argc, char** argv) {
  int files = 300;
  int repeats = 15;
  int csv_rows = 1'000'000;
  fs::path parent = fs::temp_directory_path();
  std::string converter = QUORVANE_CONVERT_PATH;
  int dialog_starts = 50;
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--files") == 0) files = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--csv-rows") == 0) csv_rows = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--dir") == 0) parent = argv[k + 1];
    if (std::strcmp(argv[k], "--converter") == 0) converter = argv[k + 1];
    if (std::strcmp(argv[k], "--dialog-starts") == 0) dialog_starts = std::atoi(argv[k + 1]);
  }
  const ScratchFolder scratch(parent, "quorvane-floor-bench");
  if (!scratch.Made()) {
    std::perror("quorvane_floor_bench: temporary folder");
    return 1;
  }
  const fs::path& folder = scratch.Path();
  const fs::path out_a = folder / "out-a";
  const fs::path out_b = folder / "out-b";
  try {
    fs::create_directories(folder / "in");
    std::vector<std::string> inputs;
    for (int k = 0; k < files; ++k) {
      const fs::path input = folder / "in" / ("points" + std::to_string(k) + ".mem");
      if (!quorvane::bench::WriteFullMemFile(input.string(), k)) {
        throw std::runtime_error("cannot write " + input.string());
      }
      inputs.push_back(input.string());
    }
    std::printf("%s against its floors and peers, %d full files of 10,804 bytes in %s\n",
                converter.c_str(), files, folder.c_str());
    const Command convert{converter, "-q", "-d", out_a.string()};
    const Command floor{QUORVANE_FLOOR_PATH, out_b.string()};

    std::string load = LoadAverage();
    Empty(out_a);
    Empty(out_b);
    PrintRow("one .mem per process", "convert", "floor",
             RunPairs(
                 files, [&](int k) { return Measure(Joined(convert, {inputs[k]})); },
                 [&](int k) { return Measure(Joined(floor, {inputs[k]})); }),
             load, "wall <= 1.5x");

    load = LoadAverage();
    PrintRow("--version", "convert", "hello",
             RunPairs(
                 files,
                 [&](int) {
                   return Measure({converter, "--version"});
                 },
                 [&](int) { return Measure({QUORVANE_HELLO_PATH}); }),
             load, "wall <= 1.2x");

    load = LoadAverage();
    PrintRow("a batch of the files", "convert", "floor",
             RunPairs(
                 repeats,
                 [&](int) {
                   Empty(out_a);
                   return Measure(Joined(convert, inputs));
                 },
                 [&](int) {
                   Empty(out_b);
                   return Measure(Joined(floor, inputs));
                 }),
             load, "wall <= 1.2x, cpu <= 1.5x");

    load = LoadAverage();
    const int dumps = std::min(files, 100);
    PrintRow("GeoJSON dump per process", "dump", "convert",
             RunPairs(
                 dumps,
                 [&](int k) {
                   return Measure({converter, "--dump", "--format", "geojson", "-o",
                                   (out_b / "points.geojson").string(), inputs[k]});
                 },
                 [&](int k) { return Measure(Joined(convert, {inputs[k]})); }),
             load, "wall <= 1.5x");

#ifdef QUORVANE_DIALOG_PATH
    if (dialog_starts > 0) {
      // `timeout` keeps a window that the plugin did not end from holding the bench; it starts
      // both programs alike.
      constexpr const char* kTimeout = "/usr/bin/timeout";
      // Qt's runtime folder, where a machine without a session has none.
      const fs::path runtime = folder / "runtime";
      fs::create_directories(runtime);
      fs::permissions(runtime, fs::perms::owner_all);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), /*replace=*/0);
      setenv("QT_QPA_PLATFORM", "offscreen", /*replace=*/0);
      setenv("QT_PLUGIN_PATH", QUORVANE_BENCH_PLUGINS, 1);
      setenv("QT_QPA_GENERIC_PLUGINS", "quorvane_first_expose", 1);
      load = LoadAverage();
      PrintRow("the dialog's start to a visible window", "dialog", "bare Qt",
               RunPairs(
                   dialog_starts,
                   [&](int) {
                     return Measure({kTimeout, "20", QUORVANE_DIALOG_PATH});
                   },
                   [&](int) {
                     return Measure({kTimeout, "20", QUORVANE_BARE_DIALOG_PATH});
                   }),
               load, "wall <= 1.0x");
      unsetenv("QT_QPA_GENERIC_PLUGINS");
      unsetenv("QT_PLUGIN_PATH");
    }
#endif

    const bool gpsbabel = access(kGpsbabel, X_OK) == 0;
    const fs::path waypoints = folder / "waypoints.gpx";
    WriteWaypoints(waypoints, 10000);
    if (gpsbabel) {
      load = LoadAverage();
      PrintRow("10,000 GPX waypoints", "import", "gpsbabel",
               RunPairs(
                   repeats,
                   [&](int) {
                     Empty(out_a);
                     return Measure({converter, "-q", "-o", (out_a / "waypoints.pmf").string(),
                                     waypoints.string()});
                   },
                   [&](int) {
                     Empty(out_b);
                     return Measure({kGpsbabel, "-i", "gpx", "-f", waypoints.string(), "-o",
                                     "unicsv", "-F", (out_b / "waypoints.csv").string()});
                   }),
               load, "wall <= 1.0x");
    } else {
      std::printf("10,000 GPX waypoints: %s is not installed\n", kGpsbabel);
    }

    const fs::path one_point = folder / "one.gpx";
    WriteText(one_point,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">"
              "<wpt lat=\"35.658581\" lon=\"139.745433\"><name>Tokyo Tower</name></wpt></gpx>\n");
    load = LoadAverage();
    PrintRow("one-point GPX", "import", "convert",
             RunPairs(
                 files,
                 [&](int) {
                   return Measure(
                       {converter, "-q", "-o", (out_a / "one.pmf").string(), one_point.string()});
                 },
                 [&](int k) { return Measure(Joined(convert, {inputs[k]})); }),
             load, "wall <= 1.2x");

    const fs::path csv = folder / "rows.csv";
    WriteCsv(csv, csv_rows);
    const double csv_mb = static_cast<double>(fs::file_size(csv)) / (1024.0 * 1024.0);
    if (gpsbabel) {
      load = LoadAverage();
      const Paired rows = RunPairs(
          std::max(1, repeats / 2),
          [&](int) {
            Empty(out_a);
            return Measure({converter, "-q", "-o", (out_a / "rows.pmf").string(), csv.string()});
          },
          [&](int) {
            Empty(out_b);
            return Measure({kGpsbabel, "-i", "unicsv", "-f", csv.string(), "-o", "gpx", "-F",
                            (out_b / "rows.gpx").string()});
          });
      char row[96];
      std::snprintf(row, sizeof row, "CSV of %d rows (%.1f MB)", csv_rows, csv_mb);
      PrintRow(row, "import", "gpsbabel", rows, load, "wall <= 1.0x");
      long peak_kb = 0;
      for (const Cost& cost : rows.a) peak_kb = std::max(peak_kb, cost.peak_rss_kb);
      std::printf("  import peak RSS %.2fx the file; goal <= 4x\n", peak_kb / 1024.0 / csv_mb);
    }

    // A sparse file: its zero bytes cost the disk nothing, a reader that reads it whole 1 GB.
    const fs::path zeros = folder / "zeros.gpx";
    WriteText(zeros, "");
    fs::resize_file(zeros, std::uintmax_t{1} << 30);
    load = LoadAverage();
    std::vector<double> walls;
    long zero_peak_kb = 0;
    for (int r = 0; r < repeats; ++r) {
      const Cost cost =
          Measure({converter, "-q", "-o", (out_a / "zeros.pmf").string(), zeros.string()}, false);
      walls.push_back(cost.wall_ms);
      zero_peak_kb = std::max(zero_peak_kb, cost.peak_rss_kb);
    }
    std::printf("1 GB of zero bytes as .gpx; %d runs; load %s -> %s\n", repeats, load.c_str(),
                LoadAverage().c_str());
    std::printf("  refused in %.2f ms wall (median), peak RSS %.1f MB; goal < 100 ms, < 16 MB\n",
                Median(walls), zero_peak_kb / 1024.0);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane_floor_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
