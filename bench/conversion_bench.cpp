// How long one conversion of a full memory-point file takes, and its hottest pieces. Run
// build/release/bench/quorvane_bench; nothing here is part of the test suite.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/full_mem_image.h"
#include "bench/scratch_folder.h"
#include "conversion/conversion_run.h"
#include "conversion/point_building.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_file_format.h"
#include "pointfile/point_table.h"

namespace {

using namespace quorvane;

class SilentSink : public MessageSink {
 public:
  void Tell(const Diagnostic&) override {}
};

// A full image in a scratch folder of its own; its path, empty when it could not be written.
std::string WriteFullMemFile(const bench::ScratchFolder& folder) {
  if (!folder.Made()) return {};
  const std::string path = (folder.Path() / "points.mem").string();
  if (!bench::WriteFullMemFile(path)) return {};
  return path;
}

void BM_ConvertFullFile(benchmark::State& state) {
  const bench::ScratchFolder folder(std::filesystem::temp_directory_path(), "quorvane-bench");
  const std::string input = WriteFullMemFile(folder);
  if (input.empty()) {
    state.SkipWithError("cannot write the full image");
    return;
  }
  const std::string output = (folder.Path() / "points.pmf").string();
  MemFile mem_file;
  PointTable table;
  SilentSink sink;
  for (auto _ : state) {
    const ConversionStatus status = ConversionRun(mem_file, table, sink).Run(input, output, 5, 3);
    if (status != ConversionStatus::Done) state.SkipWithError("conversion failed");
  }
}
BENCHMARK(BM_ConvertFullFile)->Unit(benchmark::kMicrosecond);

// The conversion without its files: the points of a full image built into the table and the
// point file's bytes made from it, as each file of a batch has them.
void BM_BuildAndFormatFullTable(benchmark::State& state) {
  const bench::ScratchFolder folder(std::filesystem::temp_directory_path(), "quorvane-bench");
  const std::string input = WriteFullMemFile(folder);
  MemFile mem_file;
  SilentSink sink;
  if (input.empty() || mem_file.Read(input, sink) != 0) {
    state.SkipWithError("cannot read the full image");
    return;
  }
  PointTable table;
  for (auto _ : state) {
    table.Clear();
    BuildPoints(mem_file, table, 5, 3, MemFile::kEntryCapacity);
    benchmark::DoNotOptimize(PointFileContent(table));
  }
}
BENCHMARK(BM_BuildAndFormatFullTable)->Unit(benchmark::kMicrosecond);

void BM_FormatAndEncodeCoordinate(benchmark::State& state) {
  std::uint32_t units = 128'801'408;
  for (auto _ : state) {
    const std::string dms = FormatDms(units++);
    benchmark::DoNotOptimize(EncodeCoordinate(dms));
  }
}
BENCHMARK(BM_FormatAndEncodeCoordinate);

void BM_PointTableClear(benchmark::State& state) {
  PointTable table;
  for (auto _ : state) {
    table.Clear();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PointTableClear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
