// Transforms 100 points from the Tokyo datum in a fresh process and prints how long that took in
// nanoseconds, the embedded grid's first use included: the pages of the table that the lookups
// touch are read then. quorvane_bench starts it (BM_TokyoDatumFirstUseInFreshProcess).

#include <chrono>
#include <cstdio>

#include "bench/map_points.h"
#include "datum/tokyo_datum.h"

int main() {
  using namespace quorvane;
  const auto points = bench::OsakaToTokyoPoints();
  const auto start = std::chrono::steady_clock::now();
  const TokyoDatum datum = TokyoDatum::WithEmbeddedGrid();
  double sum = 0;
  for (const GeoPoint& point : points) sum += datum.ToJgd2000(point).position.longitude;
  const auto end = std::chrono::steady_clock::now();
  std::printf("%lld %.3f\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()),
              sum);
  return 0;
}
