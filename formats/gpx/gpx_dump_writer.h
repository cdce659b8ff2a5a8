#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "formats/dump_writer.h"

namespace quorvane {

// One GPX 1.1 document for all inputs: a wpt per point with the name, the digits as cmt, the
// second text as desc, the input file as src and, when given, a symbol text as sym. Empty texts
// are left out. GPX has no waypoint without a position: such a point cannot be written.
class GpxDumpWriter : public DumpWriter {
 public:
  // `symbol` goes into every wpt's sym; empty for none.
  GpxDumpWriter(std::ostream& stream, std::string symbol)
      : stream_(stream), symbol_(std::move(symbol)) {}
  void Begin() override;
  void Points(std::string_view utf8_file, std::span<const DumpedPoint> points) override;
  void End() override;
  bool KeepsPointsWithoutPosition() const override { return false; }

 private:
  std::ostream& stream_;
  std::string symbol_;
};

}  // namespace quorvane
