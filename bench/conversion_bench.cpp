// How long one conversion of a full memory-point file takes, and its hottest pieces. Run
// build/release/bench/quorvane_bench; nothing here is part of the test suite.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/full_mem_image.h"
#include "conversion/conversion_run.h"
#include "memfile/dms_text.h"
#include "memfile/mem_file.h"
#include "pointfile/coordinate_encoding.h"
#include "pointfile/point_table.h"

namespace {

using namespace quorvane;

class SilentSink : public MessageSink {
 public:
  void Tell(const Diagnostic&) override {}
};

std::string WriteFullMemFile(const std::string& folder) {
  const std::string path = folder + "/points.mem";
  if (!bench::WriteFullMemFile(path)) return {};
  return path;
}

void BM_ConvertFullFile(benchmark::State& state) {
  std::string folder = "/tmp/quorvane-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string input = WriteFullMemFile(folder);
  const std::string output = folder + "/points.pmf";
  MemFile mem_file;
  PointTable table;
  SilentSink sink;
  for (auto _ : state) {
    const ConversionStatus status = ConversionRun(mem_file, table, sink).Run(input, output, 5, 3);
    if (status != ConversionStatus::Done) state.SkipWithError("conversion failed");
  }
  ::unlink(input.c_str());
  ::unlink(output.c_str());
  ::rmdir(folder.c_str());
}
BENCHMARK(BM_ConvertFullFile)->Unit(benchmark::kMicrosecond);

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
