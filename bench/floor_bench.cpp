// How far quorvane-convert is from the floor: the same 500 full memory-point files converted by
// quorvane-convert and by quorvane_floor (only the reads, writes, fsyncs and renames of a safe
// replacement), once as one batch and once as one process per file, and the converter's peak
// memory for a small and a large batch. A last row sets a dump of each file (--dump --format
// geojson into a file, one process per file, from the Tokyo datum) against a plain conversion of
// the same file. Another sets the import of a GPX of 10,000 waypoints into point files against
// GPSBabel's GPX -> CSV of the same file. Each figure is the best of several runs, because the
// machine may be busy with other work.
//
//   build/release/bench/quorvane_floor_bench [--files N] [--repeats R] [--dir FOLDER]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/child_process.h"
#include "bench/full_mem_image.h"
#include "bench/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using quorvane::bench::Cost;
using quorvane::bench::RunChild;
using quorvane::bench::ScratchFolder;

// GPSBabel, the peer that reads the same GPX; its conversion to CSV is the least it can do.
constexpr const char* kGpsbabel = "/usr/bin/gpsbabel";

// A GPX of `count` waypoints spread over Japan, each with a name and a description, as a phone
// app exports them.
void WriteWaypoints(const fs::path& path, int count) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path.string());
  std::fprintf(file,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"bench\" "
               "xmlns=\"http://www.topografix.com/GPX/1/1\">\n");
  for (int k = 0; k < count; ++k) {
    const double latitude = 31.0 + (k % 997) * 0.012;
    const double longitude = 130.0 + (k % 991) * 0.014;
    std::fprintf(file,
                 "  <wpt lat=\"%.6f\" lon=\"%.6f\"><name>Point %d</name>"
                 "<desc>stop %d</desc></wpt>\n",
                 latitude, longitude, k + 1, k + 1);
  }
  std::fprintf(file, "</gpx>\n");
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path.string());
}

class Bench {
 public:
  Bench(fs::path folder, int files) : folder_(std::move(folder)) {
    fs::create_directories(folder_ / "in");
    for (int k = 0; k < files; ++k) {
      const fs::path input = folder_ / "in" / ("points" + std::to_string(k) + ".mem");
      if (!quorvane::bench::WriteFullMemFile(input.string(), k)) {
        throw std::runtime_error("cannot write " + input.string());
      }
      inputs_.push_back(input.string());
    }
  }

  // One process for all inputs (per_process false) or one per input, into an empty folder, or
  // over the point files of the previous run (`replacing`).
  Cost Run(const std::vector<std::string>& command, bool per_process,
           bool replacing = false) const {
    const fs::path out = folder_ / "out";
    if (!replacing) fs::remove_all(out);
    fs::create_directories(out);
    Cost cost;
    bool ok = true;
    const auto start = std::chrono::steady_clock::now();
    if (per_process) {
      for (const std::string& input : inputs_) {
        std::vector<std::string> arguments = Arguments(command, out);
        arguments.push_back(input);
        ok = RunChild(arguments, cost) && ok;
      }
    } else {
      std::vector<std::string> arguments = Arguments(command, out);
      arguments.insert(arguments.end(), inputs_.begin(), inputs_.end());
      ok = RunChild(arguments, cost);
    }
    cost.wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) throw std::runtime_error(command.front() + " failed");
    return cost;
  }

 private:
  // The command's arguments with a leading "{out}" replaced by the output folder.
  static std::vector<std::string> Arguments(const std::vector<std::string>& command,
                                            const fs::path& out) {
    constexpr std::string_view kOut = "{out}";
    std::vector<std::string> arguments;
    for (const std::string& argument : command) {
      arguments.push_back(argument.starts_with(kOut) ? out.string() + argument.substr(kOut.size())
                                                     : argument);
    }
    return arguments;
  }

  fs::path folder_;
  std::vector<std::string> inputs_;
};

Cost Best(const std::vector<Cost>& costs) {
  Cost best = costs.front();
  for (const Cost& cost : costs) {
    best.wall_ms = std::min(best.wall_ms, cost.wall_ms);
    best.cpu_ms = std::min(best.cpu_ms, cost.cpu_ms);
    best.peak_rss_kb = std::max(best.peak_rss_kb, cost.peak_rss_kb);
  }
  return best;
}

void PrintPair(const char* mode, const Cost& converter, const Cost& floor,
               const char* first = "converter", const char* second = "floor") {
  std::printf("%-17s %-9s %9.1f ms wall %9.1f ms cpu\n", mode, first, converter.wall_ms,
              converter.cpu_ms);
  std::printf("%-17s %-9s %9.1f ms wall %9.1f ms cpu\n", "", second, floor.wall_ms, floor.cpu_ms);
  std::printf("%-17s ratio     %9.2fx   wall %9.2fx   cpu\n", "", converter.wall_ms / floor.wall_ms,
              converter.cpu_ms / floor.cpu_ms);
}

int Main(int argc, char** argv) {
  int files = 500;
  int repeats = 5;
  fs::path parent = fs::temp_directory_path();
  for (int k = 1; k + 1 < argc; k += 2) {
    if (std::strcmp(argv[k], "--files") == 0) files = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--repeats") == 0) repeats = std::max(1, std::atoi(argv[k + 1]));
    if (std::strcmp(argv[k], "--dir") == 0) parent = argv[k + 1];
  }
  const ScratchFolder scratch(parent, "quorvane-floor-bench");
  if (!scratch.Made()) {
    std::perror("quorvane_floor_bench: temporary folder");
    return 1;
  }
  const fs::path& folder = scratch.Path();
  const std::vector<std::string> converter{QUORVANE_CONVERT_PATH, "-q", "-d", "{out}"};
  const std::vector<std::string> floor{QUORVANE_FLOOR_PATH, "{out}"};
  int status = 0;
  try {
    Bench bench(folder / "small", files);
    std::printf("%d full files of 10,804 bytes in %s; best of %d runs\n", files, folder.c_str(),
                repeats);
    // New point files, the same files replaced, and new ones with a process per file.
    struct Mode {
      const char* name;
      bool per_process;
      bool replacing;
    };
    for (const Mode mode : {Mode{"batch, new", false, false}, Mode{"batch, replacing", false, true},
                            Mode{"one per process", true, false}}) {
      std::vector<Cost> converter_costs;
      std::vector<Cost> floor_costs;
      // Alternating runs share whatever else the machine is doing; replacing runs replace what
      // the other program wrote, the same files.
      if (mode.replacing) bench.Run(floor, false);
      for (int r = 0; r < (mode.per_process ? std::max(1, repeats / 2) : repeats); ++r) {
        converter_costs.push_back(bench.Run(converter, mode.per_process, mode.replacing));
        floor_costs.push_back(bench.Run(floor, mode.per_process, mode.replacing));
      }
      PrintPair(mode.name, Best(converter_costs), Best(floor_costs));
    }
    // A dump costs at most 1.5 times the conversion of the same file.
    const std::vector<std::string> dump{
        QUORVANE_CONVERT_PATH, "--dump", "--format", "geojson", "-o", "{out}/points.geojson"};
    const std::vector<std::string> single{QUORVANE_CONVERT_PATH, "-q", "-d", "{out}"};
    std::vector<Cost> dump_costs;
    std::vector<Cost> conversion_costs;
    for (int r = 0; r < std::max(1, repeats / 2); ++r) {
      dump_costs.push_back(bench.Run(dump, true));
      conversion_costs.push_back(bench.Run(single, true));
    }
    PrintPair("dump per process", Best(dump_costs), Best(conversion_costs), "dump", "convert");
    // Importing 10,000 waypoints takes no longer than GPSBabel's GPX -> CSV of the same file.
    if (access(kGpsbabel, X_OK) == 0) {
      const fs::path waypoints = folder / "waypoints.gpx";
      WriteWaypoints(waypoints, 10000);
      const fs::path out = folder / "import";
      const std::vector<std::string> import{QUORVANE_CONVERT_PATH, "-q", "-o",
                                            (out / "waypoints.pmf").string(), waypoints.string()};
      const std::vector<std::string> gpsbabel{kGpsbabel,
                                              "-i",
                                              "gpx",
                                              "-f",
                                              waypoints.string(),
                                              "-o",
                                              "csv",
                                              "-F",
                                              (out / "waypoints.csv").string()};
      std::vector<Cost> import_costs;
      std::vector<Cost> gpsbabel_costs;
      for (int r = 0; r < repeats; ++r) {
        for (auto [command, costs] :
             {std::pair{&import, &import_costs}, std::pair{&gpsbabel, &gpsbabel_costs}}) {
          fs::remove_all(out);
          fs::create_directories(out);
          Cost cost;
          if (!RunChild(*command, cost)) throw std::runtime_error(command->front() + " failed");
          costs->push_back(cost);
        }
      }
      PrintPair("10,000 waypoints", Best(import_costs), Best(gpsbabel_costs), "import", "gpsbabel");
    } else {
      std::printf("10,000 waypoints: %s is not installed\n", kGpsbabel);
    }
    const long small_rss = bench.Run(converter, false).peak_rss_kb;
    const int large_files = files * 10;
    Bench large(folder / "large", large_files);
    const long large_rss = large.Run(converter, false).peak_rss_kb;
    std::printf("peak RSS of quorvane-convert: %d files %.2f MB, %d files %.2f MB\n", files,
                static_cast<double>(small_rss) / 1024, large_files,
                static_cast<double>(large_rss) / 1024);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvane_floor_bench: %s\n", error.what());
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
